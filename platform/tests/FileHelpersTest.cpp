/*
 * Checks the file helpers against tables of cases and against real files in a fresh TempDir. The
 * cases cover folder names cut from paths, file names shortened to fit 255 bytes together with
 * their extension, folders made with all their parents, and the regular-file and read-only checks.
 * Each table-driven test loops over a local array and streams the input into the failure message,
 * so a failing case can be told apart. ReadRegularFile is tried on a FIFO, symlinks, a missing
 * path and a device as well as on a plain file.
 */
#include "platform/FileHelpers.h"
#include "platform/tests/TestEnvironment.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>

using zeth::test::TempDir;

TEST(FileHelpers, FolderOfAName) {
    const struct {
        const char* Name;
        const char* Folder;
    } Cases[] = {
        {"/home/anna/Projekt.zeth", "/home/anna"},
        {"Projekt.zeth", ""},
        {"/Projekt.zeth", ""},
        {"a/b/", "a/b"},
    };
    // A name directly under the root gives an empty folder rather than "/". A trailing '/' is
    // dropped, so "a/b/" names the folder "a/b".
    for (const auto& Case : Cases) EXPECT_EQ(zeth::FolderOf(Case.Name), Case.Folder) << Case.Name;
}

// A proposal is cut at the end of a character so that it takes its extension within 255 bytes:
// a shorter one stays, a longer one loses what is beyond, and no character of two, three or four
// bytes is split (the cut lands before it when it would not fit whole). A byte that is no
// well-formed UTF-8 counts as a character of one byte.
TEST(FileHelpers, ShortenFileNameKeepsWholeCharactersWithinTheLongestName) {
    const auto Repeat = [](const std::string& Piece, int Times) {
        std::string Result;
        for (int i = 0; i < Times; ++i) Result += Piece;
        return Result;
    };
    const std::string A = "a";
    // With ".zeth" (5 bytes) a name may keep 250 bytes, and with ".pdf" 251. So 249 bytes followed
    // by a two-byte character would make 251 and the cut falls before it, while 248 followed by a
    // three-byte one overflows by one as well. Likewise 150 two-byte characters keep 125 (250
    // bytes), 100 three-byte ones keep 83 (249) and 75 four-byte ones keep 62 (248).
    const struct {
        std::string Name;
        std::string Extension;
        std::string Expected;
    } Cases[] = {
        {"Tower North", ".zeth", "Tower North"},
        {"", ".pdf", ""},
        {Repeat(A, 250), ".zeth", Repeat(A, 250)},
        {Repeat(A, 251), ".zeth", Repeat(A, 250)},
        {Repeat(A, 300), ".pdf", Repeat(A, 251)},
        {Repeat(A, 248) + "\u00df", ".zeth", Repeat(A, 248) + "\u00df"},
        {Repeat(A, 249) + "\u00df", ".zeth", Repeat(A, 249)},
        {Repeat(A, 248) + "\u20ac", ".zeth", Repeat(A, 248)},
        {Repeat(A, 247) + "\U0001F3E0", ".pdf", Repeat(A, 247) + "\U0001F3E0"},
        {Repeat(A, 248) + "\U0001F3E0x", ".pdf", Repeat(A, 248)},
        {Repeat("\u00df", 150), ".zeth", Repeat("\u00df", 125)},
        {Repeat("\u20ac", 100), ".pdf", Repeat("\u20ac", 83)},
        {Repeat("\U0001F3E0", 75), ".zeth", Repeat("\U0001F3E0", 62)},
        {Repeat(A, 249) + "\xE2\x80", ".zeth", Repeat(A, 249) + "\xE2"},
        {"x", Repeat(A, 300), ""},
    };
    for (const auto& Case : Cases) {
        const std::string Result = zeth::ShortenFileName(Case.Name, Case.Extension);
        EXPECT_EQ(Result, Case.Expected) << Case.Name.size() << " bytes with " << Case.Extension.size();
        // The incomplete "\xE2\x80" after 249 bytes counts as two one-byte characters, so one of
        // them still fits. The bound is checked only when the extension alone fits, because the
        // last case's 300-byte extension leaves an empty name and a sum above 255.
        if (Case.Extension.size() <= 255) {
            EXPECT_LE(Result.size() + Case.Extension.size(), 255u);
        }
    }
}

TEST(FileHelpers, ForceDirectoriesMakesEveryMissingParent) {
    TempDir Dir;
    // The doubled trailing '/' must be accepted like a single one.
    const std::string Deep = Dir.dir() + "a/b/c//";
    EXPECT_FALSE(zeth::DirectoryExists(Dir.dir() + "a"));
    EXPECT_TRUE(zeth::ForceDirectories(Deep));
    EXPECT_TRUE(zeth::DirectoryExists(Dir.dir() + "a/b/c"));
    EXPECT_TRUE(zeth::ForceDirectories(Deep)) << "a folder that exists is no failure";
    // An empty path is refused.
    EXPECT_FALSE(zeth::ForceDirectories(""));
    std::ofstream(Dir.dir() + "file") << "x";
    EXPECT_FALSE(zeth::ForceDirectories(Dir.dir() + "file/sub")) << "a file stands in the way";
    // The blocking file does not become a folder.
    EXPECT_FALSE(zeth::DirectoryExists(Dir.dir() + "file"));
}

TEST(FileHelpers, RegularAndReadOnlyFiles) {
    TempDir Dir;
    const std::string File = Dir.dir() + "Katalog.q_db";
    EXPECT_FALSE(zeth::IsRegularFile(File));
    EXPECT_FALSE(zeth::IsFileReadOnly(File)) << "a missing file is not read-only";
    std::ofstream(File) << "x";
    EXPECT_TRUE(zeth::IsRegularFile(File));
    EXPECT_FALSE(zeth::IsRegularFile(Dir.dir()));
    EXPECT_FALSE(zeth::IsFileReadOnly(File));
    // Leaving only the read bits for owner and group removes every write bit, which makes the file
    // read-only. TempDir still removes it afterwards, since removal needs only a writable folder.
    std::filesystem::permissions(File,
                                 std::filesystem::perms::owner_read | std::filesystem::perms::group_read);
    EXPECT_TRUE(zeth::IsFileReadOnly(File));
}

// The one way user files are read: a regular file within the limit, and nothing else, without ever
// waiting on a FIFO or reading a device.
TEST(FileHelpers, OnlyRegularFilesWithinTheLimitAreRead) {
    using zeth::TFileOpenResult;
    TempDir Dir;
    const std::string File = Dir.dir() + "settings.conf";
    std::ofstream(File) << "abc";
    const std::string Fifo = Dir.dir() + "fifo";
    // Opening a FIFO for reading without O_NONBLOCK waits for a writer, so this case would hang
    // rather than fail if the FIFO were opened like a plain file.
    ASSERT_EQ(::mkfifo(Fifo.c_str(), 0600), 0);
    std::filesystem::create_symlink(File, Dir.dir() + "link");
    std::filesystem::create_symlink(Dir.dir() + "nowhere", Dir.dir() + "dangling");
    // The limit is inclusive: the 3-byte file opens with a limit of 3 and is TooLarge with 2. A
    // symlink is followed to its file, while a dangling one and a path running through a file
    // count as Missing.
    const struct {
        std::string Name;
        uint64_t Limit;
        TFileOpenResult Result;
        const char* Bytes;
    } Cases[] = {
        {File, 3, TFileOpenResult::Opened, "abc"},
        {Dir.dir() + "link", 3, TFileOpenResult::Opened, "abc"},
        {File, 2, TFileOpenResult::TooLarge, ""},
        {Dir.dir() + "missing", 3, TFileOpenResult::Missing, ""},
        {Dir.dir() + "dangling", 3, TFileOpenResult::Missing, ""},
        {File + "/below", 3, TFileOpenResult::Missing, ""},
        {Dir.dir(), 3, TFileOpenResult::NotRegular, ""},
        {Fifo, 3, TFileOpenResult::NotRegular, ""},
        {"/dev/zero", 3, TFileOpenResult::NotRegular, ""},
    };
    for (const auto& Case : Cases) {
        // Bytes starts non-empty so that every refusal is seen to clear it rather than leave the
        // old text.
        std::string Bytes = "old";
        EXPECT_EQ(zeth::ReadRegularFile(Case.Name, Case.Limit, Bytes), Case.Result) << Case.Name;
        EXPECT_EQ(Bytes, Case.Bytes) << Case.Name;
    }
    zeth::TRegularFile Large(File, 2);
    EXPECT_FALSE(Large.IsOpen());
    EXPECT_EQ(Large.Size(), 3u) << "the size found is told with the refusal";
}

TEST(FileHelpers, SplitLinesKeepsALastLineWithoutLineFeed) {
    using Lines = std::vector<std::string_view>;
    EXPECT_EQ(zeth::SplitLines(""), Lines{});
    // A CR before the LF stays with its line, and a final LF ends the last line without adding an
    // empty one after it.
    EXPECT_EQ(zeth::SplitLines("a\n\nb\r\n"), (Lines{"a", "", "b\r"}));
    EXPECT_EQ(zeth::SplitLines("a\nb"), (Lines{"a", "b"}));
}
