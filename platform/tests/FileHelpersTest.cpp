#include "platform/FileHelpers.h"
#include "platform/tests/TestEnvironment.h"

#include <gtest/gtest.h>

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
    for (const auto& Case : Cases) EXPECT_EQ(zeth::FolderOf(Case.Name), Case.Folder) << Case.Name;
}

TEST(FileHelpers, ForceDirectoriesMakesEveryMissingParent) {
    TempDir Dir;
    const std::string Deep = Dir.dir() + "a/b/c//";
    EXPECT_FALSE(zeth::DirectoryExists(Dir.dir() + "a"));
    EXPECT_TRUE(zeth::ForceDirectories(Deep));
    EXPECT_TRUE(zeth::DirectoryExists(Dir.dir() + "a/b/c"));
    EXPECT_TRUE(zeth::ForceDirectories(Deep)) << "a folder that exists is no failure";
    EXPECT_FALSE(zeth::ForceDirectories(""));
    std::ofstream(Dir.dir() + "file") << "x";
    EXPECT_FALSE(zeth::ForceDirectories(Dir.dir() + "file/sub")) << "a file stands in the way";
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
    std::filesystem::permissions(File,
                                 std::filesystem::perms::owner_read | std::filesystem::perms::group_read);
    EXPECT_TRUE(zeth::IsFileReadOnly(File));
}
