// The C boundary of the calculation modules, driven from the caller's side: the real module's
// entry refuses malformed streams, a module of another interface version is not run, and the
// text callback keeps the caller-owned-buffer contract.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "calc/CalcModuleApi.h"
#include "calc/CalcModuleRunner.h"
#include "calc/CustomCalc.h"
#include "objectstore/Stream.h"
#include "platform/Folders.h"
#include "platform/ModuleLoader.h"
#include "platform/tests/TestEnvironment.h"
#include "project/Runtimeparameter.h"

using namespace zeth;

namespace {

// What the stream's callbacks saw during one call.
struct TCallRecord {
    // Value RecordReplace hands back to the module; the "a refused copy" case sets 1, after which
    // the module fails and reports an error starting "The caller did not take".
    int32_t ReplaceAnswer = 0;
    int32_t Replaced = 0;
    std::string Error;
};

// Counts each call and answers with the preset value; the bytes are ignored, so the test checks
// only how often the module tries to hand a document back.
int32_t RecordReplace(void* Context, const unsigned char*, size_t) {
    auto* record = static_cast<TCallRecord*>(Context);
    ++record->Replaced;
    return record->ReplaceAnswer;
}

// Keeps the last reported text, so an empty Error after a call means the module reported nothing.
void RecordError(void* Context, const char* Text, size_t Length) {
    static_cast<TCallRecord*>(Context)->Error.assign(Text, Length);
}

// A saved default project, the well-formed input the module is expected to accept.
std::vector<uint8_t> DefaultDocument() {
    TRuntimeparameter document;
    document.SetDefaults();
    TMemoryStream stream;
    EXPECT_TRUE(document.SaveToStream(stream));
    return stream.Bytes();
}

}  // namespace

TEST(CalcModuleEntry, RefusesMalformedStreamsAndReportsARefusedCopy) {
    // The variable is set for the whole test, before the module folder is looked up and the
    // library loaded.
    test::ScopedEnv env{{"ZETH_PREFIX", ZETH_STAGE_DIR}};
    std::string error;
    const auto module = TModule::Load(GetDllDir(true) + TCustomCalc::UndercutModule, error);
    ASSERT_NE(module, nullptr) << error;
    const auto calc = reinterpret_cast<ZethCalcFn>(module->Symbol("calc"));
    const auto version =
        reinterpret_cast<ZethCalcModuleAbiVersionFn>(module->Symbol("ZethCalcModuleAbiVersion"));
    ASSERT_NE(calc, nullptr);
    ASSERT_NE(version, nullptr);
    // The module's reported interface version must match the header's before any call through calc
    // is trusted to the test's expectations.
    EXPECT_EQ(version(), ZETH_CALC_ABI_VERSION);

    const std::vector<uint8_t> document = DefaultDocument();
    struct TCase {
        const char* Name;
        uint32_t Size;
        bool Data, Replace;
        int32_t ReplaceAnswer;
        int32_t Result, Replaced;
        const char* Error;  // start of the reported error; nullptr: none reported
    };
    // Only this exact structure size is accepted: 8 bytes less, 8 more or 0 each give
    // ZETH_CALC_FAILED without any replace call.
    const uint32_t size = sizeof(ZethCalcStream);
    const TCase cases[] = {
        {"a whole stream", size, true, true, 0, ZETH_CALC_OK, 1, nullptr},
        {"a smaller structure", size - 8, true, true, 0, ZETH_CALC_FAILED, 0, nullptr},
        {"a larger structure", size + 8, true, true, 0, ZETH_CALC_FAILED, 0, nullptr},
        {"no structure size", 0, true, true, 0, ZETH_CALC_FAILED, 0, nullptr},
        {"no replace callback", size, true, false, 0, ZETH_CALC_FAILED, 0, nullptr},
        {"a length without data", size, false, true, 0, ZETH_CALC_FAILED, 0, nullptr},
        {"a refused copy", size, true, true, 1, ZETH_CALC_FAILED, 1, "The caller did not take"},
    };
    for (const TCase& c : cases) {
        TCallRecord record;
        record.ReplaceAnswer = c.ReplaceAnswer;
        // The length is always the document's size, so "a length without data" pairs a nonzero
        // length with a null pointer.
        ZethCalcStream stream{c.Size,     c.Data ? document.data() : nullptr,  document.size(),
                              &record,    c.Replace ? RecordReplace : nullptr, nullptr,
                              RecordError};
        EXPECT_EQ(calc(1, &stream), c.Result) << c.Name;
        EXPECT_EQ(record.Replaced, c.Replaced) << c.Name;
        if (c.Error == nullptr) {
            EXPECT_EQ(record.Error, "") << c.Name;
        } else {
            // rfind with position 0 matches only at the start, so this checks the reported text
            // begins with the expected words.
            EXPECT_EQ(record.Error.rfind(c.Error, 0), 0u) << c.Name << ": " << record.Error;
        }
    }
    // A null stream pointer is refused too.
    EXPECT_EQ(calc(1, nullptr), ZETH_CALC_FAILED);
}

TEST(CalcModuleEntry, ModuleOfAnotherInterfaceVersionIsNotRun) {
    test::TempInstallation installation;
    // A module built for another interface version is placed under the plug module's file name,
    // where the runner will look.
    installation.InstallAs(ZETH_OTHER_ABI_MODULE, TCustomCalc::PlugModule);
    const std::vector<uint8_t> document = DefaultDocument();
    const TCalcModuleRun run = RunCalcModule(installation.DllDir() + TCustomCalc::PlugModule, true,
                                             document.data(), document.size(), {});
    EXPECT_EQ(run.Status, TCalcModuleStatus::NotLoaded);
    EXPECT_NE(run.Error.find("another version of the calculation interface"), std::string::npos) << run.Error;
    // A run refused for its version hands back no document.
    EXPECT_TRUE(run.Document.empty());
}

TEST(CalcModuleEntry, ModuleThatCannotReadTheDocumentHandsNothingBack) {
    test::ScopedEnv env{{"ZETH_PREFIX", ZETH_STAGE_DIR}};
    // 100 bytes that are no saved project: the module is loaded and called but cannot read them,
    // so the status is Failed, not NotLoaded.
    const std::vector<uint8_t> garbage(100, 0x5A);
    const TCalcModuleRun run = RunCalcModule(GetDllDir(true) + TCustomCalc::UndercutModule, true,
                                             garbage.data(), garbage.size(), {});
    EXPECT_EQ(run.Status, TCalcModuleStatus::Failed);
    EXPECT_FALSE(run.Error.empty());
    EXPECT_TRUE(run.Document.empty());
}
