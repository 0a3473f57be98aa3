#include "platform/ModuleLoader.h"
#include "platform/tests/TestEnvironment.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace fs = std::filesystem;
using zeth::TModule;
using zeth::test::ScopedEnv;
using zeth::test::TempDir;

namespace {

// An installation in a temporary folder with the test module in its Dll folder.
struct InstalledModule {
    TempDir Prefix;
    TempDir Data;
    ScopedEnv Env{{"ZETH_PREFIX", Prefix.path().string()}, {"XDG_DATA_HOME", Data.path().string()}};
    std::string File = Prefix.dir() + "share/Zeth shared/Dll/TestModule.so";

    InstalledModule() {
        fs::create_directories(fs::path(File).parent_path());
        fs::copy_file(ZETH_TEST_MODULE, File);
    }
};

}  // namespace

TEST(ModuleLoader, BindsAnExportOfAModuleInsideTheInstallation) {
    InstalledModule Installed;
    std::string Error;
    const auto Module = TModule::Load(Installed.File, Error);
    ASSERT_NE(Module, nullptr) << Error;
    const auto Answer = Module->Entry<int32_t(int32_t)>("ZethTestAnswer");
    ASSERT_NE(Answer, nullptr);
    EXPECT_EQ(Answer(21), 42);
    EXPECT_EQ(Module->Symbol("NoSuchExport"), nullptr);
}

TEST(ModuleLoader, LoadsFromTheUserSharedFolderOfANonLocalInstallation) {
    InstalledModule Installed;
    const std::string UserFile = Installed.Data.dir() + "Zeth shared/Dll/TestModule.so";
    fs::create_directories(fs::path(UserFile).parent_path());
    fs::copy_file(ZETH_TEST_MODULE, UserFile);
    std::string Error;
    EXPECT_NE(TModule::Load(UserFile, Error), nullptr) << Error;
}

TEST(ModuleLoader, RefusesRelativeMissingAndOutsidePathsWithAMessage) {
    InstalledModule Installed;
    TempDir Outside;
    const std::string OutsideFile = Outside.dir() + "TestModule.so";
    fs::copy_file(ZETH_TEST_MODULE, OutsideFile);
    const std::string Link = Installed.Prefix.dir() + "share/Zeth shared/Dll/Link.so";
    fs::create_symlink(OutsideFile, Link);
    const std::string NotALibrary = Installed.Prefix.dir() + "share/Zeth shared/Dll/Broken.so";
    std::ofstream(NotALibrary) << "not a shared library";

    const std::vector<std::pair<std::string, std::string>> Cases = {
        {"TestModule.so", "full path"},
        {"libc.so.6", "full path"},
        {Installed.Prefix.dir() + "share/Zeth shared/Dll/Missing.so", "not found"},
        {OutsideFile, "outside the installation"},
        {Installed.Prefix.dir() + "share/Zeth shared/Dll/../../../../" + Outside.path().filename().string() +
             "/TestModule.so",
         "outside the installation"},
        {Link, "outside the installation"},
        {NotALibrary, "could not be loaded"},
    };
    for (const auto& [File, Reason] : Cases) {
        std::string Error;
        EXPECT_EQ(TModule::Load(File, Error), nullptr) << File;
        EXPECT_NE(Error.find(Reason), std::string::npos) << File << ": " << Error;
    }
}
