/*
 * Caller side of the module interface. RunCalcModule loads the module file and refuses it unless
 * it exports `calc` and answers the matching interface version. It then calls `calc` with a stream
 * whose callbacks write into a TCallContext on its own stack. The replace callback copies the
 * module's bytes into that context, so the result outlives the module, which is unloaded when
 * RunCalcModule returns.
 */
#include "calc/CalcModuleRunner.h"

#include "calc/CalcModuleApi.h"
#include "platform/ModuleLoader.h"
#include "textmodule/TextBuffer.h"

namespace zeth {

namespace {

// What the callbacks of one call work on.
struct TCallContext {
    std::vector<uint8_t> Result;
    // Tells a replace with an empty document apart from no replace at all.
    bool Replaced = false;
    std::string Error;
    // Points at the caller's Text for the length of one RunCalcModule call only.
    const std::function<std::string(int32_t)>* Text = nullptr;
};

// The callbacks the module receives: nothing may leave them but their status.
int32_t ReplaceDocument(void* Context, const unsigned char* Data, size_t Length) noexcept {
    auto* call = static_cast<TCallContext*>(Context);
    if (Data == nullptr && Length != 0) return 1;
    try {
        // The copy may throw on allocation; status 1 then tells the module its result was not
        // taken.
        call->Result.assign(Data, Data + Length);
        call->Replaced = true;
        return 0;
    } catch (...) {
        return 1;
    }
}

int32_t CopyText(void* Context, int32_t Id, char* Buffer, int32_t Capacity, int32_t* Length) noexcept {
    auto* call = static_cast<TCallContext*>(Context);
    std::string text;
    try {
        // A throwing text function yields an empty text instead of letting the exception reach the
        // module.
        if (call->Text != nullptr && *call->Text) text = (*call->Text)(Id);
    } catch (...) {
        text.clear();
    }
    return CopyTextToCaller(text, Buffer, Capacity, Length);
}

void KeepError(void* Context, const char* Text, size_t Length) noexcept {
    auto* call = static_cast<TCallContext*>(Context);
    try {
        if (Text != nullptr) call->Error.assign(Text, Length);
    } catch (...) {
        call->Error.clear();
    }
}

}  // namespace

TCalcModuleRun RunCalcModule(const std::string& File, bool FolderFlag, const uint8_t* Data, size_t Length,
                             const std::function<std::string(int32_t)>& Text) {
    TCalcModuleRun run;
    const std::unique_ptr<TModule> module = TModule::Load(File, run.Error);
    if (!module) return run;
    const auto calc = reinterpret_cast<ZethCalcFn>(module->Symbol("calc"));
    if (calc == nullptr) {
        run.Error = "The module \"" + File + "\" has no entry \"calc\".";
        return run;
    }
    const auto abiVersion =
        reinterpret_cast<ZethCalcModuleAbiVersionFn>(module->Symbol("ZethCalcModuleAbiVersion"));
    // A module without the version entry counts as built for another version; this case and a
    // missing `calc` leave the status NotLoaded.
    if (abiVersion == nullptr || abiVersion() != ZETH_CALC_ABI_VERSION) {
        run.Error = "The module \"" + File + "\" was built for another version of the calculation interface.";
        return run;
    }
    TCallContext context;
    context.Text = &Text;
    ZethCalcStream stream{sizeof(ZethCalcStream), Data,     Length,   &context,
                          ReplaceDocument,        CopyText, KeepError};
    // A module that answers OK but never called replace still counts as failed, since there is no
    // result to hand back.
    if (calc(FolderFlag ? 1 : 0, &stream) != ZETH_CALC_OK || !context.Replaced) {
        run.Status = TCalcModuleStatus::Failed;
        run.Error = context.Error.empty() ? "The module \"" + File + "\" failed." : context.Error;
        return run;
    }
    run.Document = std::move(context.Result);
    run.Status = TCalcModuleStatus::Done;
    run.Error.clear();
    return run;
}

}  // namespace zeth
