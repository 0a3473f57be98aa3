// The fuzz seed writer: the stored seeds are what it makes, and it replaces seed files only.
#include "tools/FuzzSeeds.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <fstream>
#include <iterator>

#include "objectstore/tests/StoreFixture.h"
#include "platform/tests/TestEnvironment.h"

namespace zeth {
namespace {

namespace fs = std::filesystem;
using Bytes = std::vector<std::uint8_t>;

// Shares two file helpers on top of the store fixture: Read returns a whole file as bytes and
// Write puts text into a file.
class FuzzSeeds : public testing::StoreTest {
  protected:
    // A missing file gives an empty vector, not an exception, so a missing seed shows up as a
    // failed comparison that names the file.
    static Bytes Read(const fs::path& Path) {
        std::ifstream in(Path, std::ios::binary);
        return Bytes(std::istreambuf_iterator<char>(in), {});
    }
    // Creates any missing parent folders first, so a case can place a file at any depth below a
    // folder that does not exist yet.
    static void Write(const fs::path& Path, const std::string& Text) {
        fs::create_directories(Path.parent_path());
        std::ofstream(Path, std::ios::binary) << Text;
    }
};

// The stored seeds still are the bytes the writer makes: the store's writers and packers give the
// same bytes as when the seeds were written.
TEST_F(FuzzSeeds, StoredSeedsAreWhatTheWriterMakes) {
    // The stored corpus lies two levels above the test sources, under objectstore/fuzz/corpus,
    // with one subfolder per target and one file per seed name.
    const fs::path corpus = fs::path(ZETH_TEST_SOURCE_DIR) / ".." / ".." / "objectstore" / "fuzz" / "corpus";
    // Each seed the writer makes is compared with its stored file, and a failure names the target
    // and the file.
    for (const auto& [target, files] : MakeFuzzSeeds())
        for (const auto& [name, bytes] : files) EXPECT_EQ(Read(corpus / target / name), bytes) << target << "/" << name;
}

// A file the writer does not make, crash-found.bin, must come through untouched, while the target
// folder also holds run.bin with content the writer did not produce.
TEST_F(FuzzSeeds, FillsAFolderAndReplacesOnlySeedFiles) {
    test::TempDir dir;
    const fs::path folder = dir.path() / "corpus";
    const fs::path found = folder / "lzrw1kh_fuzz" / "crash-found.bin";
    Write(found, "found input");
    Write(folder / "lzrw1kh_fuzz" / "run.bin", "old seed");
    std::string error;
    // ASSERT stops the test at once if the write fails, before any file is compared, and prints
    // the writer's error text.
    ASSERT_TRUE(WriteFuzzSeeds(folder, error)) << error;
    for (const auto& [target, files] : MakeFuzzSeeds())
        for (const auto& [name, bytes] : files) EXPECT_EQ(Read(folder / target / name), bytes) << target << "/" << name;
    // The found input still holds its 11 original bytes.
    EXPECT_EQ(Read(found), Bytes({'f', 'o', 'u', 'n', 'd', ' ', 'i', 'n', 'p', 'u', 't'}));
}

// Anything but a plain folder or a seed file in a seed's place: refused before anything is written.
TEST_F(FuzzSeeds, RefusesToReplaceAnythingButSeedFiles) {
    // Each case puts one obstacle below Folder; Outside is a file beside the corpus whose content
    // "keep" must survive the refused write.
    const struct {
        const char* What;
        std::function<void(const fs::path& Folder, const fs::path& Outside)> Prepare;
    } cases[] = {
        {"a folder in a seed's place",
         [](const fs::path& Folder, const fs::path&) { fs::create_directories(Folder / "lzhuf_fuzz" / "text.bin"); }},
        {"a link in a seed's place",
         [](const fs::path& Folder, const fs::path& Outside) {
             fs::create_directories(Folder / "lzhuf_fuzz");
             // Writing a seed through this link would overwrite the outside file.
             fs::create_symlink(Outside, Folder / "lzhuf_fuzz" / "text.bin");
         }},
        {"a linked target folder",
         [](const fs::path& Folder, const fs::path& Outside) {
             fs::create_directories(Folder);
             // The whole target folder is a link to the outside folder, so any seed written into
             // it would land outside the corpus.
             fs::create_directory_symlink(Outside.parent_path(), Folder / "lzhuf_fuzz");
         }},
        {"a file in the target folder's place",
         [](const fs::path& Folder, const fs::path&) { Write(Folder / "objectstore_listfile_fuzzer", "x"); }},
        {"a file as the folder", [](const fs::path& Folder, const fs::path&) { Write(Folder, "x"); }},
    };
    // Each case gets its own temporary folder, so no obstacle carries over to the next case.
    for (const auto& c : cases) {
        test::TempDir dir;
        const fs::path folder = dir.path() / "corpus";
        const fs::path outside = dir.path() / "outside" / "text.bin";
        Write(outside, "keep");
        c.Prepare(folder, outside);
        std::string error;
        EXPECT_FALSE(WriteFuzzSeeds(folder, error)) << c.What;
        EXPECT_NE(error.find("nothing written"), std::string::npos) << c.What << ": " << error;
        EXPECT_EQ(Read(outside), Bytes({'k', 'e', 'e', 'p'})) << c.What;
        // run.bin belongs to a different target than the obstacle, so its absence shows that the
        // writer refuses before it writes any target, not only the one in the way.
        EXPECT_FALSE(fs::exists(folder / "lzrw1kh_fuzz" / "run.bin")) << c.What;
    }
}

}  // namespace
}  // namespace zeth
