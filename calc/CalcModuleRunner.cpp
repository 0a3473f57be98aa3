#include "calc/CalcModuleRunner.h"

#include <cstring>
#include <exception>

#include "calc/CalcModuleApi.h"
#include "platform/ModuleLoader.h"
#include "textmodule/TextModuleApi.h"

namespace zeth {

namespace {

// What the callbacks of one call work on.
struct TCallContext {
    std::vector<uint8_t> Result;
    bool Replaced = false;
    std::string Error;
    const std::function<std::string(int32_t)>* Text = nullptr;
};

int32_t ReplaceDocument(void* Context, const unsigned char* Data, size_t Length) {
    auto* call = static_cast<TCallContext*>(Context);
    try {
        call->Result.assign(Data, Data + Length);
        call->Replaced = true;
        return 0;
    } catch (const std::exception&) {
        return 1;
    }
}

int32_t CopyText(void* Context, int32_t Id, char* Buffer, int32_t Capacity, int32_t* Length) {
    auto* call = static_cast<TCallContext*>(Context);
    if (Length == nullptr || Capacity < 0 || (Buffer == nullptr && Capacity > 0))
        return ZETH_TEXT_INVALID_ARGUMENT;
    std::string text;
    try {
        if (call->Text != nullptr && *call->Text) text = (*call->Text)(Id);
    } catch (const std::exception&) {
        text.clear();
    }
    *Length = static_cast<int32_t>(text.size());
    if (Capacity < *Length + 1) {
        if (Capacity > 0) Buffer[0] = '\0';
        return ZETH_TEXT_BUFFER_TOO_SMALL;
    }
    std::memcpy(Buffer, text.c_str(), text.size() + 1);
    return ZETH_TEXT_OK;
}

void KeepError(void* Context, const char* Text, size_t Length) {
    auto* call = static_cast<TCallContext*>(Context);
    try {
        call->Error.assign(Text, Length);
    } catch (const std::exception&) {
        call->Error.clear();
    }
}

}  // namespace

TCalcModuleRun RunCalcModule(const std::string& File, bool FolderFlag, std::vector<uint8_t>& Document,
                             const std::function<std::string(int32_t)>& Text) {
    TCalcModuleRun run;
    const std::unique_ptr<TModule> module = TModule::Load(File, run.Error);
    if (!module) return run;
    const auto calc = reinterpret_cast<ZethCalcFn>(module->Symbol("calc"));
    if (calc == nullptr) {
        run.Error = "The module \"" + File + "\" has no entry \"calc\".";
        return run;
    }
    TCallContext context;
    context.Text = &Text;
    ZethCalcStream stream{sizeof(ZethCalcStream), Document.data(), Document.size(), &context,
                          ReplaceDocument,        CopyText,        KeepError};
    if (calc(FolderFlag ? 1 : 0, &stream) != ZETH_CALC_OK || !context.Replaced) {
        run.Status = TCalcModuleStatus::Failed;
        run.Error = context.Error.empty() ? "The module \"" + File + "\" failed." : context.Error;
        return run;
    }
    Document = std::move(context.Result);
    run.Status = TCalcModuleStatus::Done;
    run.Error.clear();
    return run;
}

}  // namespace zeth
