/*
 * Tests the settings store and atomic file writing against real files in temporary folders.
 * Settings round-trip string and integer values, including backslashes, line breaks and equals
 * signs, through Save and a fresh Load. Special files read as missing and are never replaced.
 * Damaged lines are skipped without failing the load. WriteFileAtomically either replaces a whole
 * file or leaves nothing behind.
 */
#include "platform/AtomicFile.h"
#include "platform/UserSettings.h"
#include "platform/tests/TestEnvironment.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>

using zeth::TUserSettings;
using zeth::test::ScopedEnv;
using zeth::test::TempDir;

namespace {

// Binary mode and streaming the whole buffer keep every byte, NULs included, so contents compare
// exactly.
std::string ReadAll(const std::string& File) {
    std::ifstream In(File, std::ios::binary);
    std::ostringstream Out;
    Out << In.rdbuf();
    return Out.str();
}

}  // namespace

TEST(UserSettings, LivesInTheConfigFolderAndRoundTripsItsValues) {
    TempDir Config;
    // The settings path follows XDG_CONFIG_HOME while Env lives.
    ScopedEnv Env{{"XDG_CONFIG_HOME", Config.path().string()}};
    TUserSettings Settings;
    EXPECT_EQ(Settings.FileName(), Config.dir() + "Zeth/settings.conf");
    // No file exists yet, so Load reports false and the store stays empty.
    EXPECT_FALSE(Settings.Load());
    EXPECT_FALSE(Settings.HasKey("RecentItems"));

    Settings.WriteString("RecentItems", "RecentItem0", "/home/planer/Projekt Süd\\a.zeth");
    // A line break, a carriage return, an equals sign and a trailing space must come back
    // unchanged, so the file format has to escape them.
    Settings.WriteString("RecentItems", "RecentItem1", "line\nbreak\r= ");
    Settings.WriteInteger("Window", "State", -3);
    ASSERT_TRUE(Settings.Save());

    TUserSettings Again;
    ASSERT_TRUE(Again.Load());
    EXPECT_EQ(Again.ReadString("RecentItems", "RecentItem0"), "/home/planer/Projekt Süd\\a.zeth");
    EXPECT_EQ(Again.ReadString("RecentItems", "RecentItem1"), "line\nbreak\r= ");
    EXPECT_EQ(Again.ReadInteger("Window", "State"), -3);
    // A stored text that is no number reads as no integer rather than as 0.
    EXPECT_EQ(Again.ReadInteger("RecentItems", "RecentItem0"), std::nullopt);
    EXPECT_EQ(Again.ValueNames("RecentItems"), (std::vector<std::string>{"RecentItem0", "RecentItem1"}));
    EXPECT_TRUE(Again.DeleteValue("RecentItems", "RecentItem0"));
    // A second delete of the same value reports that nothing was removed.
    EXPECT_FALSE(Again.DeleteValue("RecentItems", "RecentItem0"));
    EXPECT_EQ(Again.ReadString("RecentItems", "RecentItem0"), std::nullopt);
}

// A FIFO would hang the start for good and /dev/zero would eat memory: both read as missing, and
// a save leaves them as they are (the program's settings are written silently, so no word).
TEST(UserSettings, ASettingsFileThatIsNoFileReadsAsMissingAndStays) {
    TempDir Dir;
    const std::string Fifo = Dir.dir() + "settings.conf";
    ASSERT_EQ(::mkfifo(Fifo.c_str(), 0600), 0);
    const std::string Zero = Dir.dir() + "zero.conf";
    std::filesystem::create_symlink("/dev/zero", Zero);
    for (const std::string& File : {Fifo, Zero}) {
        TUserSettings Settings(File);
        EXPECT_FALSE(Settings.Load()) << File;
        EXPECT_FALSE(Settings.HasKey("RecentItems"));
        Settings.WriteString("RecentItems", "RecentItem0", "/a.zeth");
        EXPECT_FALSE(Settings.Save()) << File;
    }
    EXPECT_TRUE(std::filesystem::is_fifo(Fifo));
    EXPECT_EQ(std::filesystem::read_symlink(Zero), "/dev/zero");
    // Only the FIFO and the link remain, so the refused saves left no temporary file behind.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(Dir.path()), std::filesystem::directory_iterator()), 2);
}

TEST(UserSettings, ToleratesDamagedLines) {
    TempDir Dir;
    const std::string File = Dir.dir() + "settings.conf";
    // The damage is a value before any section, an unclosed section header, a line without '=' and
    // a value ending in a backslash.
    std::ofstream(File) << "orphan=1\n[Key\n[RecentItems]\nno equals\nRecentItem0=a\\\n\0\1\n";
    TUserSettings Settings(File);
    // Damaged lines are skipped, and the load still succeeds.
    EXPECT_TRUE(Settings.Load());
    EXPECT_FALSE(Settings.HasKey("Key"));
    // A trailing backslash escapes nothing and is kept literally.
    EXPECT_EQ(Settings.ReadString("RecentItems", "RecentItem0"), "a\\");
}

TEST(AtomicFile, ReplacesTheWholeFileOrLeavesItUntouched) {
    TempDir Dir;
    // The parent folders do not exist yet and must be created by the write.
    const std::string File = Dir.dir() + "new/folder/file.bin";
    std::string Error;
    // A three-byte content with a NUL in the middle must be written whole.
    ASSERT_TRUE(zeth::WriteFileAtomically(File, std::string("a\0b", 3), Error)) << Error;
    EXPECT_EQ(ReadAll(File), std::string("a\0b", 3));
    ASSERT_TRUE(zeth::WriteFileAtomically(File, "second", Error)) << Error;
    EXPECT_EQ(ReadAll(File), "second");

    // A file whose name is taken by a folder cannot be replaced; nothing is left behind.
    const std::string Blocked = Dir.dir() + "blocked";
    std::filesystem::create_directories(Blocked + "/inside");
    EXPECT_FALSE(zeth::WriteFileAtomically(Blocked, "x", Error));
    EXPECT_NE(Error.find("could not be written"), std::string::npos);
    // Only the folders new and blocked remain, so the failed write left no temporary file.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(Dir.path()), {}), 2);
}
