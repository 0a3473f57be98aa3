// The LZHUF codec: exact bits of the first symbols, round trips across tree rebuilds
// and ring wrap-arounds, and streams that cannot be what they claim.
#include "objectstore/Lzhuf.h"
#include "objectstore/PackerErrors.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

namespace zeth {
namespace {

using Bytes = std::vector<std::uint8_t>;

Bytes Encode(const Bytes& in) {
    Bytes out;
    EXPECT_EQ(TLZH().Encode(in, out), in.size());
    return out;
}

Bytes Decode(const Bytes& stream, std::size_t count) {
    Bytes out;
    TLZH().Decode(stream, count, out);
    return out;
}

TEST(Lzhuf, EmptyInputCodesOneSpaceAndItsFlushByte) {
    // In the starting tree the leaf of the space (symbol 32) lies at depth 9 with the
    // path 110101100 from the root; padded to two bytes.
    const Bytes stream = Encode({});
    EXPECT_EQ(stream, (Bytes{0xD6, 0x00}));
    EXPECT_TRUE(Decode(stream, 0).empty());
}

TEST(Lzhuf, FirstLiteralIsItsStartingTreePath) {
    // Symbol 'A' (65): leaf 65 and the inner nodes 346, 487, 557, 592, 610, 619, 623
    // and 625 above it; their lowest bits from the root down are 1 1 1 0 0 1 1 0 1.
    const Bytes stream = Encode({'A'});
    EXPECT_EQ(stream, (Bytes{0xE6, 0x80}));
    EXPECT_EQ(Decode(stream, 1), (Bytes{'A'}));
}

TEST(Lzhuf, SpacesMatchTheRingsStartingFill) {
    const Bytes in(200, ' ');
    const Bytes stream = Encode(in);
    // Four matches of 60 and one of 20: a handful of bytes, no literal.
    EXPECT_LT(stream.size(), 20u);
    EXPECT_EQ(Decode(stream, in.size()), in);
}

TEST(Lzhuf, RoundTripsAcrossTreeRebuildsAndRingWraps) {
    std::mt19937 gen(3);
    // Random bytes: every symbol is a literal, so the tree is rebuilt after 32454 symbols.
    Bytes noise(100000);
    for (auto& b : noise) b = static_cast<std::uint8_t>(gen());
    // Text with long repeats at all distances up to the ring size.
    std::string text;
    while (text.size() < 300000) {
        text += "Wandhalter " + std::to_string(gen() % 5000) + "; ";
        if (gen() % 50 == 0) text += std::string(gen() % 200, '-');
    }
    // A skewed distribution grows deep Huffman paths.
    Bytes skewed(200000);
    for (std::size_t i = 0; i < skewed.size(); ++i)
        skewed[i] = static_cast<std::uint8_t>(__builtin_ctz(gen() | 0x100000));
    for (const Bytes& in : {noise, Bytes(text.begin(), text.end()), skewed, Bytes(70000, 0)}) {
        const Bytes stream = Encode(in);
        EXPECT_EQ(Decode(stream, in.size()), in);
    }
}

TEST(Lzhuf, StreamThatRunsOutOfBitsIsRefused) {
    const std::string s = "Beim Laden des Memory-Streams ist ein Fehler aufgetreten.";
    const Bytes in(s.begin(), s.end());
    Bytes stream = Encode(in);
    stream.resize(stream.size() / 2);
    try {
        Decode(stream, in.size());
        FAIL();
    } catch (const ElzhException& e) {
        EXPECT_STREQ(e.what(), packer_text::SizeMismatch);
    }
    // An empty stream claiming a size.
    EXPECT_THROW(Decode({}, 1000000), ElzhException);
}

TEST(Lzhuf, CopyRunningPastTheClaimedSizeIsRefused) {
    const Bytes in(100, 'x');
    const Bytes stream = Encode(in);
    EXPECT_THROW(Decode(stream, 50), ElzhException);
}

}  // namespace
}  // namespace zeth
