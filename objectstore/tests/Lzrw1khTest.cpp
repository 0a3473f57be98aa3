// Block format of the LZRW1/KH codec: exact bytes of small blocks, round trips and
// the refusal of blocks that cannot be unpacked.
#include "objectstore/Lzrw1kh.h"
#include "objectstore/PackerErrors.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

namespace zeth {
namespace {

using Bytes = std::vector<std::uint8_t>;

Bytes Pack(const Bytes& in) {
    TLZR codec;
    Bytes out(in.size() + TLZR::CompressSlack);
    out.resize(codec.Compress(in, out));
    return out;
}

Bytes Unpack(const Bytes& block) {
    TLZR codec;
    Bytes out(TLZR::BlockSize);
    out.resize(codec.Decompress(block, out));
    return out;
}

Bytes Text(const std::string& s) {
    return Bytes(s.begin(), s.end());
}

Bytes Random(std::size_t n, unsigned seed) {
    std::mt19937 gen(seed);
    Bytes b(n);
    for (auto& x : b) x = static_cast<std::uint8_t>(gen());
    return b;
}

struct ExactCase {
    const char* Name;
    Bytes Input;
    Bytes Block;
};

TEST(Lzrw1kh, PacksSmallBlocksToExactBytes) {
    const std::vector<ExactCase> cases = {
        {"empty block is stored", {}, {0x80}},
        // 40 equal bytes: one run item for length 40 - 16 = 0x18.
        {"run of 40", Bytes(40, 'A'), {0x40, 0x80, 0x00, 0x00, 0x00, 0x18, 'A'}},
        // A literal, then a copy at distance 1 that overlaps what it produces; 6 bytes
        // packed equal the input length, so the block stays packed.
        {"overlapping copy", Text("xxxxxx"), {0x40, 0x40, 0x00, 'x', 0x00, 0x12}},
        // Three literals and a copy of 5 at distance 3: exactly as long as the input.
        {"packed form as long as input", Text("abcabcab"), {0x40, 0x10, 0x00, 'a', 'b', 'c', 0x00, 0x32}},
        {"longest run", Bytes(4095, 7), {0x40, 0x80, 0x00, 0x00, 0x0F, 0xEF, 7}},
        {"longest run and a literal", Bytes(4096, 7), {0x40, 0x80, 0x00, 0x00, 0x0F, 0xEF, 7, 7}},
        {"incompressible", Text("abcdefgh"), {0x80, 'a', 'b', 'c', 'd', 'e', 'f', 'g', 'h'}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Pack(c.Input), c.Block) << c.Name;
        EXPECT_EQ(Unpack(c.Block), c.Input) << c.Name;
    }
}

TEST(Lzrw1kh, SeventeenthItemStartsASecondControlWord) {
    // Literals a..q, then a copy of all 17 at distance 17: the second control word
    // follows item 16 and is left-aligned (literal 0, copy 1: 0x4000).
    Bytes in;
    for (int round = 0; round < 2; ++round)
        for (int i = 0; i < 17; ++i) in.push_back(static_cast<std::uint8_t>('a' + i));
    Bytes expected = {0x40, 0x00, 0x00};
    expected.insert(expected.end(), in.begin(), in.begin() + 16);
    expected.insert(expected.end(), {0x40, 0x00, 'q', 0x01, 0x1E});
    EXPECT_EQ(Pack(in), expected);
    EXPECT_EQ(Unpack(expected), in);
}

TEST(Lzrw1kh, RandomDataIsStoredWithOneExtraByte) {
    const Bytes in = Random(TLZR::BlockSize, 1);
    const Bytes block = Pack(in);
    ASSERT_EQ(block.size(), in.size() + 1);
    EXPECT_EQ(block[0], TLZR::StoredFlag);
    EXPECT_EQ(Unpack(block), in);
}

TEST(Lzrw1kh, RoundTripsMixedBlocks) {
    std::mt19937 gen(7);
    for (std::size_t size : {1u, 2u, 3u, 17u, 1000u, 32767u, 32768u}) {
        Bytes in(size);
        // Words from a small vocabulary with runs and noise: copies, runs and literals.
        for (std::size_t i = 0; i < size; ++i)
            in[i] = (gen() % 8 == 0) ? static_cast<std::uint8_t>(gen())
                                     : static_cast<std::uint8_t>("abcab  "[gen() % 7]);
        const Bytes block = Pack(in);
        EXPECT_LE(block.size(), size + 1);
        EXPECT_EQ(Unpack(block), in) << size;
    }
}

TEST(Lzrw1kh, DecodesCopyOfDistanceOneAndLengthEighteen) {
    // Hand-made: a literal 'x' and a copy item of distance 1, length 18.
    EXPECT_EQ(Unpack({0x40, 0x40, 0x00, 'x', 0x00, 0x1F}), Bytes(19, 'x'));
}

TEST(Lzrw1kh, RefusesBlocksThatCannotBeUnpacked) {
    const std::vector<std::pair<const char*, Bytes>> cases = {
        {"copy before the start", {0x40, 0x80, 0x00, 0x00, 0x10}},
        {"copy item cut off", {0x40, 0x40, 0x00, 'x', 0x00}},
        {"run item cut off", {0x40, 0x80, 0x00, 0x00, 0x00, 0x18}},
        {"packed block without control word", {0x40, 0x00}},
        {"control word cut off",
         [] {
             Bytes b = {0x40, 0x00, 0x00};
             b.insert(b.end(), 16, 'x');
             b.push_back(0x00);
             return b;
         }()},
    };
    for (const auto& [name, block] : cases) {
        try {
            Unpack(block);
            ADD_FAILURE() << name;
        } catch (const ELzrw1KHCompressor& e) {
            EXPECT_STREQ(e.what(), packer_text::SizeMismatch) << name;
        }
    }
}

TEST(Lzrw1kh, RefusesOutputBeyondTheBlockSize) {
    // Nine runs of 4095 bytes make 36855 bytes, more than one block may hold.
    Bytes block = {0x40, 0xFF, 0x80};
    for (int i = 0; i < 9; ++i) block.insert(block.end(), {0x00, 0x0F, 0xEF, 1});
    EXPECT_THROW(Unpack(block), ELzrw1KHCompressor);
    // A stored block longer than a block.
    Bytes stored(TLZR::BlockSize + 2, 0);
    stored[0] = TLZR::StoredFlag;
    EXPECT_THROW(Unpack(stored), ELzrw1KHCompressor);
}

}  // namespace
}  // namespace zeth
