// The seed files of the fuzz targets: written by this test on request, and every stored
// seed (including inputs that once crashed a target) run through the target's body.
//   Rewrite the seeds: ZETH_WRITE_SEEDS=1 build/tests/objectstore_tests --gtest_filter='FuzzSeeds.*'
#include "objectstore/fuzz/FuzzTargets.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <string>
#include <vector>

namespace zeth {
namespace {

namespace fs = std::filesystem;
using Bytes = std::vector<std::uint8_t>;

const fs::path Corpus = fs::path(ZETH_TEST_SOURCE_DIR).parent_path() / "fuzz" / "corpus";

const std::map<std::string, std::function<void(const std::uint8_t*, std::size_t)>> Targets = {
    {"lzrw1kh_fuzz", fuzz::Lzrw1khBlock},
    {"lzhuf_fuzz", fuzz::LzhufStream},
};

Bytes Text(const std::string& s) {
    return Bytes(s.begin(), s.end());
}

// A few kilobytes of text that looks like a parts list: words, numbers and repeats.
Bytes PartsText(std::size_t size) {
    std::string s;
    for (unsigned i = 0; s.size() < size; ++i)
        s += "Wandhalter WH-" + std::to_string(i * 37 % 211) + " Schiene " + std::to_string(i % 13) + ";    ";
    s.resize(size);
    return Text(s);
}

Bytes LzrwBlock(const Bytes& in) {
    TLZR codec;
    Bytes out(in.size() + TLZR::CompressSlack);
    out.resize(codec.Compress(in, out));
    return out;
}

// The LZHUF target reads the size to decode (divided by 4) from its first two bytes.
Bytes LzhufSeed(const Bytes& in) {
    Bytes seed = {static_cast<std::uint8_t>(in.size() / 4 >> 8), static_cast<std::uint8_t>(in.size() / 4)};
    TLZH().Encode(in, seed);
    return seed;
}

std::map<std::string, std::map<std::string, Bytes>> Seeds() {
    Bytes mixed = PartsText(3000);
    for (std::size_t i = 0; i < 200; ++i) mixed[i * 13] = static_cast<std::uint8_t>(i * 97);
    return {
        {"lzrw1kh_fuzz",
         {{"run.bin", LzrwBlock(Bytes(40, 'A'))},
          {"copies.bin", LzrwBlock(Text("abcabcabxxxxxxabcdefghijklmnopqabcdefghijklmnopq"))},
          {"text.bin", LzrwBlock(PartsText(2000))},
          {"mixed.bin", LzrwBlock(mixed)},
          {"stored.bin", LzrwBlock(Text("0123456789"))}}},
        {"lzhuf_fuzz",
         {{"spaces.bin", LzhufSeed(Bytes(200, ' '))},
          {"text.bin", LzhufSeed(PartsText(2000))},
          {"mixed.bin", LzhufSeed(mixed)}}},
    };
}

TEST(FuzzSeeds, WritesTheSeedsWhenAsked) {
    if (!std::getenv("ZETH_WRITE_SEEDS")) GTEST_SKIP() << "set ZETH_WRITE_SEEDS=1 to rewrite the seed files";
    for (const auto& [target, files] : Seeds()) {
        fs::create_directories(Corpus / target);
        for (const auto& [name, bytes] : files) {
            std::ofstream out(Corpus / target / name, std::ios::binary);
            out.write(reinterpret_cast<const char*>(bytes.data()),
                      static_cast<std::streamsize>(bytes.size()));
        }
    }
}

TEST(FuzzSeeds, EveryStoredSeedRunsCleanly) {
    for (const auto& [target, body] : Targets) {
        int files = 0;
        for (const auto& entry : fs::directory_iterator(Corpus / target)) {
            if (!entry.is_regular_file() || entry.path().extension() == ".md") continue;
            std::ifstream in(entry.path(), std::ios::binary);
            const Bytes bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
            body(bytes.data(), bytes.size());
            ++files;
        }
        EXPECT_GT(files, 0) << target;
    }
}

}  // namespace
}  // namespace zeth
