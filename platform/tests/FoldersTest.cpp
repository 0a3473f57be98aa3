/*
 * Tests how the program's folders are found from environment variables, each set or unset for one
 * test by ScopedEnv and restored afterwards. The install prefix comes from ZETH_PREFIX or from the
 * program's own location, the shared and user folders from the prefix and XDG_DATA_HOME, and the
 * config folder from XDG_CONFIG_HOME. The InstallConfig tests read values from install.conf.
 * Folder answers end in '/'.
 */
#include "platform/Folders.h"
#include "platform/InstallConfig.h"
#include "platform/tests/TestEnvironment.h"

#include <gtest/gtest.h>

#include <fstream>

using zeth::test::ScopedEnv;
using zeth::test::TempDir;

TEST(Folders, SharedFoldersFollowThePrefixOrTheUserDataFolder) {
    TempDir Prefix, Data;
    ScopedEnv Env{{"ZETH_PREFIX", Prefix.path().string()}, {"XDG_DATA_HOME", Data.path().string()}};
    // true asks for the shared folders under the prefix, false for those in the user's data
    // folder. The Products folder exists only under the prefix and comes back empty otherwise.
    const std::string Shared = Prefix.dir() + "share/Zeth shared/";
    EXPECT_EQ(zeth::InstallPrefix(), Prefix.dir());
    EXPECT_EQ(zeth::GetDllDir(true), Shared + "Dll/");
    EXPECT_EQ(zeth::GetDataDir(true), Shared + "Data/");
    EXPECT_EQ(zeth::GetImagesDir(true), Shared + "Images/");
    EXPECT_EQ(zeth::GetProductsDir(true), Shared + "Products/");
    EXPECT_EQ(zeth::GetDllDir(false), Data.dir() + "Zeth shared/Dll/");
    EXPECT_EQ(zeth::GetDataDir(false), Data.dir() + "Zeth shared/Data/");
    EXPECT_EQ(zeth::GetImagesDir(false), Data.dir() + "Zeth shared/Images/");
    EXPECT_EQ(zeth::GetProductsDir(false), "");
    EXPECT_EQ(zeth::GetUserDir(), Data.dir() + "Zeth/");
}

TEST(Folders, XdgFoldersFallBackToHomeWhenUnsetOrRelative) {
    TempDir Home;
    // A relative XDG_DATA_HOME is ignored like an unset one, so both folders fall back under HOME.
    ScopedEnv Env{{"HOME", Home.path().string()},
                  {"XDG_DATA_HOME", "relative/data"},
                  {"XDG_CONFIG_HOME", std::nullopt}};
    EXPECT_EQ(zeth::GetAppDataDir(), Home.dir() + ".local/share/");
    EXPECT_EQ(zeth::GetConfigDir(), Home.dir() + ".config/");
}

TEST(Folders, PrefixWithoutOverrideIsTheParentOfTheProgramFolder) {
    ScopedEnv Env{{"ZETH_PREFIX", std::nullopt}};
    // With no override the prefix is two levels above the executable named by /proc/self/exe, so
    // /opt/zeth/bin/prog gives /opt/zeth/.
    const auto Program = std::filesystem::read_symlink("/proc/self/exe");
    EXPECT_EQ(zeth::InstallPrefix(), Program.parent_path().parent_path().string() + "/");
}

TEST(InstallConfig, ReadsValuesAndTreatsMalformedOnesAsMissing) {
    TempDir Dir;
    const std::string File = Dir.dir() + "install.conf";
    // Keys match without regard to case, so "installlanguage" answers "InstallLanguage"; spaces
    // around '=' and a trailing CR are dropped. Some values give nullopt: 4294967296 (2^32), "2x",
    // and text asked for as an integer. -1 is read.
    std::ofstream(File) << "# chosen at installation\n"
                           "installlanguage = 2\r\n"
                           "InstallDir=/opt/zeth\n"
                           "NotANumber=2x\n"
                           "TooLarge=4294967296\n"
                           "Negative=-1\n"
                           "no equals sign\n";
    ScopedEnv Env{{"ZETH_INSTALL_CONF", File}};
    EXPECT_EQ(zeth::ReadInstallInteger("InstallLanguage"), 2);
    EXPECT_EQ(zeth::ReadInstallText("InstallDir"), "/opt/zeth");
    EXPECT_EQ(zeth::ReadInstallInteger("Negative"), -1);
    EXPECT_EQ(zeth::ReadInstallInteger("NotANumber"), std::nullopt);
    EXPECT_EQ(zeth::ReadInstallInteger("TooLarge"), std::nullopt);
    EXPECT_EQ(zeth::ReadInstallInteger("InstallDir"), std::nullopt);
    EXPECT_EQ(zeth::ReadInstallText("Missing"), std::nullopt);
}

TEST(InstallConfig, MissingFileHasNoValuesAndTheStagedTreeChoosesEnglish) {
    TempDir Prefix;
    {
        // Without ZETH_INSTALL_CONF the file is etc/zeth/install.conf under the prefix. The empty
        // prefix folder has none, so no value is found.
        ScopedEnv Env{{"ZETH_INSTALL_CONF", std::nullopt}, {"ZETH_PREFIX", Prefix.path().string()}};
        EXPECT_EQ(zeth::InstallConfigFile(), Prefix.dir() + "etc/zeth/install.conf");
        EXPECT_EQ(zeth::ReadInstallInteger("InstallLanguage"), std::nullopt);
    }
    // The staged build tree carries an install.conf holding InstallLanguage 2.
    ScopedEnv Env{{"ZETH_INSTALL_CONF", std::nullopt}, {"ZETH_PREFIX", ZETH_STAGE_DIR}};
    EXPECT_EQ(zeth::ReadInstallInteger("InstallLanguage"), 2);
}
