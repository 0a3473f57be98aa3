/*
 * Tests reading the version marker carried inside a module or file: "ZethFileVersion=" followed by
 * four dotted numbers and a NUL. FindFileVersion takes a callable that fills a buffer and returns
 * how many bytes it gave, so the local TCountingReader can hand it any stream in pieces of a
 * chosen size and count what was taken; ReadFileVersion does the same on a named file. The checks
 * cover markers split across pieces, invalid markers skipped, the whole stream read when no valid
 * marker exists, and reading stopped at the first valid one. The last test works on the class
 * registry kept in the user's config folder.
 */
#include "platform/ClassRegistry.h"
#include "platform/FileVersion.h"
#include "platform/tests/TestEnvironment.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

using zeth::test::ScopedEnv;
using zeth::test::TempDir;

TEST(FileVersion, ReadsTheEmbeddedVersionWithoutLoadingTheFile) {
    // ZETH_TEST_MODULE names the built test module, whose embedded version is 1.2.3.4.
    const auto Version = zeth::ReadFileVersion(ZETH_TEST_MODULE);
    ASSERT_TRUE(Version.has_value());
    EXPECT_EQ(zeth::VersionText(*Version), "1.2.3.4");
}

TEST(FileVersion, FilesWithoutAValidVersionHaveNone) {
    TempDir Dir;
    // The explicit lengths keep the embedded NUL, where a plain literal would end at it. None of
    // these is valid: three parts with their NUL, a fourth part of 70000, and four parts followed
    // by 'x' instead of a NUL.
    const std::vector<std::string> Contents = {
        "", "no version here", std::string("ZethFileVersion=1.2.3\0", 22),
        std::string("ZethFileVersion=1.2.3.70000\0", 28), std::string("ZethFileVersion=1.2.3.4x", 24)};
    for (size_t i = 0; i < Contents.size(); ++i) {
        const std::string File = Dir.dir() + std::to_string(i);
        std::ofstream(File, std::ios::binary) << Contents[i];
        EXPECT_FALSE(zeth::ReadFileVersion(File).has_value()) << Contents[i];
    }
    EXPECT_FALSE(zeth::ReadFileVersion(Dir.dir() + "missing").has_value());
}

namespace {

// Delivers Bytes in pieces as a file would and counts what was read.
struct TCountingReader {
    std::string Bytes;
    size_t Position = 0;
    size_t Delivered = 0;

    size_t operator()(char* Buffer, size_t Size) {
        // Position only grows by Count, so the subtraction never underflows. Once every byte is
        // delivered, each call returns 0, as a read at the end of a file does.
        const size_t Count = std::min(Size, Bytes.size() - Position);
        std::copy_n(Bytes.data() + Position, Count, Buffer);
        Position += Count;
        Delivered += Count;
        return Count;
    }
};

// The bytes this process has read from files so far (zero when the system does not say).
uint64_t BytesReadByProcess() {
    // Each entry of /proc/self/io is a key with its colon followed by a number, so reading pairs
    // reaches "rchar:". Where the file cannot be read the loop ends at once and 0 comes back.
    std::ifstream Io("/proc/self/io");
    std::string Key;
    uint64_t Value = 0;
    while (Io >> Key >> Value)
        if (Key == "rchar:") return Value;
    return 0;
}

}  // namespace

TEST(FileVersion, FindsAMarkerAcrossPiecesAtEveryOffset) {
    // A marker split between two pieces at every place, the version and its NUL included, and an
    // earlier invalid marker cut at the same places: the first valid one is found each time.
    const std::string Version = std::string("ZethFileVersion=12.345.6.7890\0", 30);
    const std::string Invalid = std::string("ZethFileVersion=1.2.3.x", 23);
    const size_t Piece = 32;
    // Before runs over two 32-byte pieces, so the 30-byte marker starts at every offset of a piece
    // and is cut at every place. The 23-byte invalid marker, which ends in 'x', shifts it by its
    // own length.
    for (size_t Before = 0; Before < 2 * Piece; ++Before) {
        for (const bool WithInvalid : {false, true}) {
            TCountingReader Reader;
            Reader.Bytes = std::string(Before, 'Z') + (WithInvalid ? Invalid : "") + Version + "ZethFileVersion=9.9.9.9";
            Reader.Bytes.push_back('\0');
            const auto Found = zeth::FindFileVersion(std::ref(Reader), Piece);
            ASSERT_TRUE(Found.has_value()) << Before << " " << WithInvalid;
            EXPECT_EQ(zeth::VersionText(*Found), "12.345.6.7890") << Before << " " << WithInvalid;
        }
    }
}

TEST(FileVersion, WithoutAValidMarkerTheWholeStreamIsReadAndNothingFound) {
    // None has a valid marker: the name alone, a version with no NUL before the end, a first
    // marker ended by a space and a second with three parts, and a version behind 100 leading
    // zeros.
    const std::vector<std::string> Contents = {
        "", std::string(1000, 'x'), "ZethFileVersion", "ZethFileVersion=1.2.3.4",
        std::string("ZethFileVersion=1.2.3.4 ZethFileVersion=1.2.3\0", 46),
        "ZethFileVersion=" + std::string(100, '0') + std::string("1.2.3.4\0", 8)};
    for (const std::string& Bytes : Contents) {
        // A 7-byte piece is shorter than the 15-byte name, so the marker always spans pieces.
        // Delivered equal to the stream size shows that the search read to the end.
        for (const size_t Piece : {size_t{7}, size_t{16}, size_t{4096}}) {
            TCountingReader Reader;
            Reader.Bytes = Bytes;
            EXPECT_FALSE(zeth::FindFileVersion(std::ref(Reader), Piece).has_value()) << Bytes << " " << Piece;
            EXPECT_EQ(Reader.Delivered, Bytes.size());
        }
    }
}

TEST(FileVersion, StopsReadingAtTheMarker) {
    // A module with debug information: the marker near the start of many megabytes.
    TCountingReader Reader;
    Reader.Bytes = std::string(1000, 'a') + std::string("ZethFileVersion=1.0.1.4\0", 24) + std::string(8u << 20, 'b');
    const auto Found = zeth::FindFileVersion(std::ref(Reader), 64u << 10);
    ASSERT_TRUE(Found.has_value());
    EXPECT_EQ(zeth::VersionText(*Found), "1.0.1.4");
    // The marker ends at byte 1024, inside the first 64 KiB piece, so exactly one piece of 65536
    // bytes is delivered out of the more than 8 MiB.
    EXPECT_EQ(Reader.Delivered, size_t{64} << 10);
    Reader.Bytes.clear();

    // The same as a file (sparse, so it costs no disk): far less than the file is read.
    TempDir Dir;
    const std::string File = Dir.dir() + "big.so";
    std::ofstream(File, std::ios::binary) << std::string(1000, 'a') << std::string("ZethFileVersion=1.0.1.4\0", 24);
    // resize_file extends the file to 200 MiB with a hole after the marker.
    std::filesystem::resize_file(File, uint64_t{200} << 20);
    const uint64_t Before = BytesReadByProcess();
    const auto FromFile = zeth::ReadFileVersion(File);
    const uint64_t Read = BytesReadByProcess() - Before;
    ASSERT_TRUE(FromFile.has_value());
    EXPECT_EQ(zeth::VersionText(*FromFile), "1.0.1.4");
    // Where /proc/self/io is missing, both readings are 0 and this check passes without measuring
    // anything.
    EXPECT_LT(Read, uint64_t{1} << 20);
}

TEST(ClassRegistry, RegistersAndForgetsTheControlLibrary) {
    TempDir Config;
    // XDG_CONFIG_HOME points at a fresh folder, so the registry starts empty and its file lands at
    // Zeth/classes.conf there.
    ScopedEnv Env{{"XDG_CONFIG_HOME", Config.path().string()}};
    EXPECT_EQ(zeth::GetInprocServerPath(zeth::ControlClassId), "");
    ASSERT_TRUE(zeth::RegisterInprocServer(zeth::ControlClassId, "/opt/zeth/lib/ZethCalcX.so"));
    EXPECT_EQ(zeth::ClassRegistryFile(), Config.dir() + "Zeth/classes.conf");
    EXPECT_EQ(zeth::GetInprocServerPath(zeth::ControlClassId), "/opt/zeth/lib/ZethCalcX.so");
    EXPECT_EQ(zeth::GetInprocServerPath("{00000000-0000-0000-0000-000000000000}"), "");
    // Unregistering removes the entry, so the path reads empty again.
    ASSERT_TRUE(zeth::UnregisterInprocServer(zeth::ControlClassId));
    EXPECT_EQ(zeth::GetInprocServerPath(zeth::ControlClassId), "");
}
