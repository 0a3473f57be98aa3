/*
 * Tests TModule::Load, which loads a shared library only from a full path within the installation
 * and binds its exports, putting the reason in Error when it refuses. Each test builds an
 * installation in temporary folders through InstalledModule, which copies the built test module
 * into the Dll folder. The refusal cases look for a phrase in the message, so the loader's texts
 * must keep those phrases.
 */
#include "platform/ModuleLoader.h"
#include "platform/tests/TestEnvironment.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

namespace fs = std::filesystem;
using zeth::TModule;
using zeth::test::TempDir;

namespace {

// An installation in temporary folders with the test module in its Dll folder.
struct InstalledModule : zeth::test::TempInstallation {
    // DllDir() is usable here because the TempInstallation base, which sets the prefix, is
    // constructed before the members.
    std::string File = DllDir() + "TestModule.so";
    InstalledModule() { InstallAs(ZETH_TEST_MODULE, "TestModule.so"); }
};

}  // namespace

TEST(ModuleLoader, BindsAnExportOfAModuleInsideTheInstallation) {
    InstalledModule Installed;
    std::string Error;
    const auto Module = TModule::Load(Installed.File, Error);
    ASSERT_NE(Module, nullptr) << Error;
    // Entry gives the found symbol as the given function type. The test export returns twice its
    // argument, so 21 gives 42, and an unknown name gives nullptr.
    const auto Answer = Module->Entry<int32_t(int32_t)>("ZethTestAnswer");
    ASSERT_NE(Answer, nullptr);
    EXPECT_EQ(Answer(21), 42);
    EXPECT_EQ(Module->Symbol("NoSuchExport"), nullptr);
}

TEST(ModuleLoader, LoadsFromTheUserSharedFolderOfANonLocalInstallation) {
    InstalledModule Installed;
    // Data is the user's data folder, whose "Zeth shared/Dll/" also counts as inside the
    // installation.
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
    const std::string Link = Installed.DllDir() + "Link.so";
    fs::create_symlink(OutsideFile, Link);
    const std::string NotALibrary = Installed.DllDir() + "Broken.so";
    std::ofstream(NotALibrary) << "not a shared library";

    // Bare names are refused even when the dynamic loader would find them, as with libc.so.6. The
    // ".." path climbs from Dll through "Zeth shared", share and the prefix folder into the
    // temporary folder and down into Outside, so it is judged after resolving. The symlink in the
    // Dll folder is judged by its target outside.
    const std::vector<std::pair<std::string, std::string>> Cases = {
        {"TestModule.so", "full path"},
        {"libc.so.6", "full path"},
        {Installed.DllDir() + "Missing.so", "not found"},
        {OutsideFile, "outside the installation"},
        {Installed.DllDir() + "../../../../" + Outside.path().filename().string() + "/TestModule.so",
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

namespace {

// Reads the whole file as bytes; a file that cannot be opened gives an empty vector.
std::vector<char> ReadBytes(const std::string& File) {
    std::ifstream In(File, std::ios::binary);
    return {std::istreambuf_iterator<char>(In), std::istreambuf_iterator<char>()};
}

void WriteBytes(const std::string& File, const std::vector<char>& Bytes) {
    std::ofstream(File, std::ios::binary).write(Bytes.data(), static_cast<std::streamsize>(Bytes.size()));
}

}  // namespace

TEST(ModuleLoader, TruncatedCopiesLoadAndWorkOrAreRefused) {
    InstalledModule Installed;
    const std::vector<char> Whole = ReadBytes(ZETH_TEST_MODULE);
    ASSERT_GT(Whole.size(), 1000u);
    const size_t N = Whole.size();
    int Refused = 0, Loaded = 0;
    // Every size up to 1000 bytes must be refused, including 64, the length of a whole ELF64
    // header, so there are at least six refusals. Only a cut above 1000 bytes may load, and at
    // least one of the larger cuts must.
    for (const size_t Size : {size_t{0}, size_t{4}, size_t{63}, size_t{64}, size_t{200}, size_t{1000}, N / 4,
                              N / 2, 3 * N / 4, N - 100, N - 1}) {
        // A file name of its own each time, so the dynamic loader never hands back an earlier copy.
        const std::string File = Installed.DllDir() + "Cut" + std::to_string(Size) + ".so";
        WriteBytes(File, std::vector<char>(Whole.begin(), Whole.begin() + static_cast<std::ptrdiff_t>(Size)));
        std::string Error;
        const auto Module = TModule::Load(File, Error);
        if (Module == nullptr) {
            ++Refused;
            EXPECT_NE(Error.find("could not be loaded"), std::string::npos) << Size << ": " << Error;
            continue;
        }
        // A cut that spares every loadable segment (only section tables lost) still works.
        ++Loaded;
        EXPECT_GT(Size, 1000u);
        const auto Answer = Module->Entry<int32_t(int32_t)>("ZethTestAnswer");
        ASSERT_NE(Answer, nullptr) << Size;
        EXPECT_EQ(Answer(21), 42) << Size;
    }
    EXPECT_GE(Refused, 6);
    EXPECT_GE(Loaded, 1);
}

TEST(ModuleLoader, RefusesTextFilesAndLibrariesOfAnotherMachine) {
    InstalledModule Installed;
    std::vector<char> Other = ReadBytes(ZETH_TEST_MODULE);
    ASSERT_GT(Other.size(), 20u);
    // e_machine, two bytes at offset 18: turn x86-64 (62) into AArch64 (183) and anything else
    // into x86-64.
    const bool X86 = static_cast<unsigned char>(Other[18]) == 62 && Other[19] == 0;
    // Byte 19 is set to 0 so that the little-endian two-byte field holds just the new value.
    Other[18] = static_cast<char>(X86 ? 183 : 62);
    Other[19] = 0;
    WriteBytes(Installed.DllDir() + "Other.so", Other);
    std::ofstream(Installed.DllDir() + "Text.so") << "#!/bin/sh\necho this is a script, not a library\n";

    // Each kind of refusal has its own message, distinct from the one for a file the dynamic
    // loader could not load.
    const std::pair<std::string, std::string> Cases[] = {
        {"Other.so", "another kind of machine"},
        {"Text.so", "not a library"},
    };
    for (const auto& [Name, Reason] : Cases) {
        std::string Error;
        EXPECT_EQ(TModule::Load(Installed.DllDir() + Name, Error), nullptr) << Name;
        EXPECT_NE(Error.find(Reason), std::string::npos) << Name << ": " << Error;
    }
}
