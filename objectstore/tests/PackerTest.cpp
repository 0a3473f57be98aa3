// The packed container: exact bytes, block boundaries, the automatic method choice,
// the two unit routines and the refusal of containers that cannot be what they claim.
#include "objectstore/Packer.h"
#include "objectstore/PackerErrors.h"
#include "objectstore/Packing.h"
#include "objectstore/StoreExceptions.h"
#include "objectstore/StoreSettings.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

namespace zeth {
namespace {

using Bytes = std::vector<std::uint8_t>;

// Seeded generator, so each seed always gives the same bytes and the tests repeat exactly.
Bytes Random(std::size_t n, unsigned seed) {
    std::mt19937 gen(seed);
    Bytes b(n);
    for (auto& x : b) x = static_cast<std::uint8_t>(gen());
    return b;
}

// Repeats one phrase with 97 different numbers, so the text compresses well; it is cut to exactly
// n bytes.
Bytes Text(std::size_t n) {
    std::string s;
    for (unsigned i = 0; s.size() < n; ++i) s += "Lastfall " + std::to_string(i % 97) + ": Ankerkraft; ";
    s.resize(n);
    return Bytes(s.begin(), s.end());
}

// Compress returns the number of bytes written, which must equal what the output stream holds; it
// reads from the input's current position.
Bytes Pack(const Bytes& in, std::uint8_t method) {
    TMemoryStream input(in);
    TMemoryStream output;
    Tlzrw1 packer;
    packer.Method = method;
    packer.InputStream = &input;
    packer.OutputStream = &output;
    const std::int64_t written = packer.Compress();
    EXPECT_EQ(written, output.GetSize());
    return output.Bytes();
}

// Method is left unset: containers of either codec unpack through this helper, so the container's
// own magic decides the codec.
Bytes Unpack(const Bytes& container) {
    TMemoryStream input(container);
    TMemoryStream output;
    Tlzrw1 packer;
    packer.InputStream = &input;
    packer.OutputStream = &output;
    const std::int64_t produced = packer.Decompress();
    EXPECT_EQ(produced, output.GetSize());
    return output.Bytes();
}

// Any std::exception becomes its message, and a missing throw gives "no failure", so each
// expectation compares one string.
std::string UnpackFailure(const Bytes& container) {
    try {
        Unpack(container);
    } catch (const std::exception& e) {
        return e.what();
    }
    return "no failure";
}

TEST(Packer, EmptyInputPacksToExactContainers) {
    // Magic, a four-byte little-endian size of 0, then one block of length 1 holding only the
    // stored flag.
    EXPECT_EQ(Pack({}, pmLzrw1kh), (Bytes{'W', 'R', 'Z', 'L', 0, 0, 0, 0, 0x01, 0x00, 0x80}));
    // LZHUF codes the space at the ring position and flushes it: 110101100 padded.
    EXPECT_EQ(Pack({}, pmLzhuf), (Bytes{'!', 'H', 'Z', 'L', 0, 0, 0, 0, 0xD6, 0x00}));
    EXPECT_TRUE(Unpack(Pack({}, pmLzrw1kh)).empty());
    EXPECT_TRUE(Unpack(Pack({}, pmLzhuf)).empty());
}

TEST(Packer, SixtyFourKilobytesMakeThreeBlocksTheLastEmpty) {
    const Bytes in(65536, 'x');
    const Bytes c = Pack(in, pmLzrw1kh);
    // Each full block of one byte repeated: runs of 4095 (8 items) and of 8 bytes.
    std::size_t pos = 8;
    std::vector<std::size_t> blocks;
    while (pos < c.size()) {
        // Each block is a two-byte little-endian length followed by that many bytes; the walk
        // starts behind the magic and the size.
        const std::size_t length = c[pos] | c[pos + 1] << 8;
        blocks.push_back(length);
        pos += 2 + length;
    }
    // Two full blocks of 32768 bytes, then a third holding only the stored flag: input that ends
    // on a block boundary still gets a final empty block.
    ASSERT_EQ(blocks.size(), 3u);
    EXPECT_EQ(blocks[2], 1u);
    EXPECT_EQ(c.back(), TLZR::StoredFlag);
    // The size field is little-endian: 65536 is 0x010000, so byte 6 is 1.
    EXPECT_EQ(c[4] | c[5] << 8 | c[6] << 16, 65536);
    EXPECT_EQ(Unpack(c), in);
}

TEST(Packer, RoundTripsAcrossBlockBoundaries) {
    // Sizes one below, at and one above a block's length, plus several blocks, for both codecs and
    // for both text and noise.
    for (std::size_t size : {1u, 32767u, 32768u, 32769u, 100000u}) {
        for (const Bytes& in : {Text(size), Random(size, 5)}) {
            EXPECT_EQ(Unpack(Pack(in, pmLzrw1kh)), in) << size;
            EXPECT_EQ(Unpack(Pack(in, pmLzhuf)), in) << size;
        }
    }
}

TEST(Packer, PacksFromTheInputPosition) {
    const Bytes in = Text(1000);
    TMemoryStream input(in);
    input.SetPosition(100);
    TMemoryStream output;
    Tlzrw1 packer;
    packer.Method = pmLzrw1kh;
    packer.InputStream = &input;
    packer.OutputStream = &output;
    packer.Compress();
    // Packing starts at position 100 and covers only what follows it.
    EXPECT_EQ(Unpack(output.Bytes()), Bytes(in.begin() + 100, in.end()));
}

TEST(Packer, AutomaticChoiceSamplesAThirdAndTwoThirds) {
    // 98303 bytes of text choose LZHUF, and ChoosePackMethod also stores its answer in Method.
    TMemoryStream small(Text(98303));
    Tlzrw1 packer;
    packer.Method = pmAutomatic;
    packer.InputStream = &small;
    EXPECT_EQ(packer.ChoosePackMethod(), pmLzhuf);
    EXPECT_EQ(packer.Method, pmLzhuf);

    // 200000 bytes are sampled at 65536 and 131072: compressible samples in random data
    // choose LZRW1/KH, random samples in compressible data choose LZHUF.
    Bytes samplesPack = Random(200000, 1);
    Bytes samplesRandom(200000, 'a');
    for (std::size_t offset : {65536u, 131072u}) {
        std::fill_n(samplesPack.begin() + static_cast<std::ptrdiff_t>(offset), 32768, 'a');
        const Bytes noise = Random(32768, 2);
        std::copy(noise.begin(), noise.end(), samplesRandom.begin() + static_cast<std::ptrdiff_t>(offset));
    }
    for (const auto& [data, expected] :
         {std::pair{samplesPack, pmLzrw1kh}, std::pair{samplesRandom, pmLzhuf}}) {
        TMemoryStream input(data);
        // A position other than 0 shows that sampling restores it afterwards.
        input.SetPosition(7);
        packer.Method = pmAutomatic;
        packer.InputStream = &input;
        EXPECT_EQ(packer.ChoosePackMethod(), expected);
        EXPECT_EQ(input.GetPosition(), 7);
    }
    // The container's first byte tells which codec Compress chose: 'W' for LZRW1/KH, '!' for
    // LZHUF.
    EXPECT_EQ(Pack(samplesPack, pmAutomatic)[0], 'W');
    EXPECT_EQ(Pack(Text(98303), pmAutomatic)[0], '!');
}

TEST(Packer, RefusesContainersThatCannotBeWhatTheyClaim) {
    Bytes tooLarge = Pack(Text(5000), pmLzrw1kh);
    // Raising the low byte of the size claims one byte more than the blocks or bits yield.
    tooLarge[4] += 1;
    Bytes lzhufTooLarge = Pack(Text(5000), pmLzhuf);
    lzhufTooLarge[4] += 1;
    Bytes truncated = Pack(Text(5000), pmLzrw1kh);
    truncated.resize(truncated.size() - 3);
    // Claims 65536 bytes, then a block of 0x8002 = 32770 bytes, longer than a stored block's flag
    // plus 32768 bytes can be.
    Bytes blockTooLong = {'W', 'R', 'Z', 'L', 0, 0, 1, 0, 0x02, 0x80};
    blockTooLong.resize(blockTooLong.size() + 32770);
    // A claim far beyond what the LZHUF bits can hold is refused before decoding.
    const Bytes lzhufClaim = {'!', 'H', 'Z', 'L', 0x00, 0x00, 0x10, 0x00, 0x00};
    // A container whose first block stops short but whose size says there is more.
    const Bytes shortBlock = {'W', 'R', 'Z', 'L', 0x00, 0x00, 0x01, 0x00, 0x01, 0x00, 0x80};

    // A cut header or cut blocks read as ReadError, claims the data cannot meet as SizeMismatch,
    // and a foreign magic as BadMagic.
    const std::vector<std::pair<Bytes, const char*>> cases = {
        {tooLarge, packer_text::SizeMismatch},
        {lzhufTooLarge, packer_text::SizeMismatch},
        {truncated, packer_text::ReadError},
        {blockTooLong, packer_text::SizeMismatch},
        {lzhufClaim, packer_text::SizeMismatch},
        {shortBlock, packer_text::SizeMismatch},
        {{'W', 'R', 'Z'}, packer_text::ReadError},
        {{'W', 'R', 'Z', 'L', 0, 0}, packer_text::ReadError},
        {{'Z', 'I', 'P', '!', 0, 0, 0, 0}, packer_text::BadMagic},
    };
    for (const auto& [container, message] : cases) EXPECT_EQ(UnpackFailure(container), message);
}

// Runs of zeros pack to a few bytes a block, so a small container can claim a very large output.
TEST(Packer, ClaimsAboveTheLimitAreRefusedBeforeAnythingIsAllocated) {
    const Bytes zeros = Pack(Bytes(3 * TLZR::BlockSize, 0), pmLzrw1kh);
    // Three blocks of zeros shrink to under 200 bytes, so the limit, not the container's size,
    // must stop large claims.
    ASSERT_LT(zeros.size(), 200u);
    Bytes claimsFourGigabytes = zeros;
    for (int i = 4; i < 8; ++i) claimsFourGigabytes[i] = 0xFF;
    const Bytes lzhuf = Pack(Text(5000), pmLzhuf);
    const struct {
        const Bytes* Container;
        std::uint32_t Limit;
        bool Refused;
    } cases[] = {
        {&claimsFourGigabytes, kMaxUnpackedSize, true},
        {&zeros, 3 * TLZR::BlockSize - 1, true},
        {&zeros, 3 * TLZR::BlockSize, false},
        {&lzhuf, 4999, true},
        {&lzhuf, 5000, false},
    };
    // The limit is inclusive: a claim equal to MaxUnpackedSize unpacks, one byte less of limit is
    // refused.
    for (const auto& c : cases) {
        TMemoryStream input(*c.Container);
        TMemoryStream output;
        Tlzrw1 packer;
        packer.MaxUnpackedSize = c.Limit;
        packer.InputStream = &input;
        packer.OutputStream = &output;
        if (c.Refused) {
            try {
                packer.Decompress();
                ADD_FAILURE() << "claim accepted with the limit " << c.Limit;
            } catch (const ELzrw1Exception& e) {
                EXPECT_STREQ(e.what(), packer_text::TooLarge);
            }
            EXPECT_EQ(output.Bytes().capacity(), 0u) << "room made before the claim was checked";
        } else {
            EXPECT_EQ(packer.Decompress(), c.Limit);
            EXPECT_EQ(output.Bytes().capacity(), c.Limit) << "the output is sized once, from the claim";
        }
    }
}

// A full LZRW1/KH block takes at least 37 packed bytes (its length, the flag, a control word and
// eight runs), so R packed bytes yield at most (R / 37 + 1) blocks. Containers of such densest
// blocks unpack; a claim beyond that yield is refused before any room is made for it, however
// much below the limit it stays (a 523-byte file claiming 1 GiB once cost seconds a load).
TEST(Packer, ClaimsBeyondWhatThePackedBytesCanYieldAreRefusedBeforeAnythingIsAllocated) {
    Bytes densest = {'W', 'R', 'Z', 'L', 0, 0, 0, 0};
    const int fullBlocks = 3;
    for (int b = 0; b < fullBlocks; ++b) {
        // Block length 35: the packed flag, a control word flagging the first eight items as
        // non-literal, and eight four-byte runs.
        densest.insert(densest.end(), {35, 0, TLZR::PackedFlag, 0xFF, 0x00});
        // A run item begins with a zero byte, then a two-byte count and the repeated byte; count
        // plus 16 is its length: 0xFFF + 16 = 4111, 0xF87 + 16 = 3991, and 7 × 4111 + 3991 =
        // 32768, one full block.
        for (int run = 0; run < 7; ++run) densest.insert(densest.end(), {0, 0x0F, 0xFF, 0x5A});  // 4111 bytes
        densest.insert(densest.end(), {0, 0x0F, 0x87, 0x5A});  // 3991 bytes
    }
    densest.insert(densest.end(), {0, 0});  // the empty last block
    // 8 header bytes, 37 per full block and 2 for the empty last block make 121 bytes, 113 of them
    // after the header.
    ASSERT_EQ(densest.size(), 8u + 37 * fullBlocks + 2);
    auto withClaim = [](Bytes Container, std::uint32_t Claim) {
        // Writes the claim into bytes 4 to 7, low byte first.
        for (int i = 0; i < 4; ++i) Container[4 + i] = static_cast<std::uint8_t>(Claim >> (8 * i));
        return Container;
    };
    const Bytes unpacked = Unpack(withClaim(densest, fullBlocks * TLZR::BlockSize));
    EXPECT_EQ(unpacked, Bytes(fullBlocks * TLZR::BlockSize, 0x5A));

    const Bytes lzhuf = Pack(Text(5000), pmLzhuf);
    // Ten bits code at most 60 bytes, so each packed byte after the 8 header bytes yields at most
    // 8 × 60 / 10 = 48 bytes.
    const auto lzhufMost = static_cast<std::uint32_t>(48 * (lzhuf.size() - 8));  // ten bits for 60 bytes
    Bytes small(523, 0);
    for (std::size_t i = 0; i < 4; ++i) small[i] = kLzrw1khMagic[i];
    const struct {
        Bytes Container;
        bool Refused;
    } cases[] = {
        {withClaim(densest, (fullBlocks + 1) * TLZR::BlockSize), false},  // the most 113 bytes can hold
        {withClaim(densest, (fullBlocks + 1) * TLZR::BlockSize + 1), true},
        {withClaim(small, 1u << 30), true},
        {withClaim(lzhuf, lzhufMost + 1), true},
    };
    // 113 / 37 = 3, plus one gives four blocks, so a claim of 4 × 32768 passes the bound and fails
    // only while unpacking, while one byte more is refused up front; the 523-byte file may yield
    // 515 / 37 + 1 = 14 blocks, far short of 1 GiB.
    for (const auto& c : cases) {
        TMemoryStream input(c.Container);
        TMemoryStream output;
        Tlzrw1 packer;
        packer.InputStream = &input;
        packer.OutputStream = &output;
        // Every case ends in SizeMismatch; only the capacity check tells a claim refused before
        // allocation from one that failed while unpacking.
        try {
            packer.Decompress();
            ADD_FAILURE() << "a claim of " << packer.UnpackedSize() << " bytes was fulfilled";
        } catch (const ELzrw1Exception& e) {
            EXPECT_STREQ(e.what(), packer_text::SizeMismatch);
        }
        if (c.Refused) {
            EXPECT_EQ(output.Bytes().capacity(), 0u) << "room made for " << packer.UnpackedSize();
        }
    }
}

TEST(Packer, NothingLargerThanTheLimitIsPacked) {
    TMemoryStream input(Text(5000));
    TMemoryStream output;
    Tlzrw1 packer;
    packer.Method = pmLzrw1kh;
    packer.MaxUnpackedSize = 4999;
    packer.InputStream = &input;
    packer.OutputStream = &output;
    // 5000 input bytes exceed the limit of 4999, so Compress throws and writes nothing.
    EXPECT_THROW(packer.Compress(), ELzrw1Exception);
    EXPECT_EQ(output.GetSize(), 0);
}

// A memory stream whose chosen operation fails the way a file stream does.
class TFaultyStream : public TMemoryStream {
  public:
    // Each value makes one operation fail; None passes everything through to TMemoryStream.
    enum TFault { None, FailRead, ShortWrite, FailSize, FailSeek };
    TFaultyStream(std::vector<std::uint8_t> b, TFault f) : TMemoryStream(std::move(b)), Fault(f) {}
    std::size_t Read(void* Buffer, std::size_t Count) override {
        if (Fault == FailRead) throw EReadError("Stream read error");
        return TMemoryStream::Read(Buffer, Count);
    }
    std::size_t Write(const void* Buffer, std::size_t Count) override {
        // Passes on only half the requested count, so fewer bytes land than the caller asked for.
        return TMemoryStream::Write(Buffer, Fault == ShortWrite ? Count / 2 : Count);
    }
    std::int64_t GetSize() const override {
        if (Fault == FailSize) throw EStreamError("Stream size error");
        return TMemoryStream::GetSize();
    }
    std::int64_t Seek(std::int64_t Offset, TSeekOrigin Origin) override {
        // Seek(0, soCurrent) moves nothing and still succeeds; every other seek throws.
        if (Fault == FailSeek && !(Offset == 0 && Origin == TSeekOrigin::soCurrent))
            throw EStreamError("Stream seek error");
        return TMemoryStream::Seek(Offset, Origin);
    }
    TFault Fault;
};

TEST(Packer, StreamFailuresGiveThePackersMessages) {
    struct TCase {
        std::uint8_t Method;
        TFaultyStream::TFault InputFault;
        TFaultyStream::TFault OutputFault;
        std::string Message;
    };
    // Read failures name the codec in brackets; the automatic choice has its own messages for a
    // failing size, rewind or read.
    const std::vector<TCase> cases = {
        {pmLzrw1kh, TFaultyStream::FailRead, TFaultyStream::None,
         std::string(packer_text::ReadError) + " (LZRW1/KH)"},
        {pmLzhuf, TFaultyStream::FailRead, TFaultyStream::None,
         std::string(packer_text::ReadError) + " (LZH)"},
        {pmLzrw1kh, TFaultyStream::None, TFaultyStream::ShortWrite, packer_text::WriteError},
        {pmLzrw1kh, TFaultyStream::FailSize, TFaultyStream::None, packer_text::InputSize},
        {pmAutomatic, TFaultyStream::FailSize, TFaultyStream::None, packer_text::ChooseInputSize},
        {pmAutomatic, TFaultyStream::FailSeek, TFaultyStream::None, packer_text::ChooseRewind},
        {pmAutomatic, TFaultyStream::FailRead, TFaultyStream::None, packer_text::ChooseRead},
    };
    for (const TCase& c : cases) {
        TFaultyStream input(Text(200000), c.InputFault);
        TFaultyStream output({}, c.OutputFault);
        Tlzrw1 packer;
        packer.Method = c.Method;
        packer.InputStream = &input;
        packer.OutputStream = &output;
        try {
            packer.Compress();
            ADD_FAILURE() << c.Message;
        } catch (const ELzrw1Exception& e) {
            EXPECT_EQ(e.what(), c.Message);
        }
    }
}

TEST(Packing, PackStreamAndUnpackStreamReplaceTheWholeStream) {
    PackMethod = pmLzrw1kh;
    const Bytes in = Text(70000);
    TMemoryStream stream(in);
    stream.SetPosition(500);
    // PackStream packs the whole stream, not just from position 500, since unpacking gives back
    // all 70000 bytes; IsPackedStream recognises the result.
    PackStream(stream, true, "");
    EXPECT_TRUE(IsPackedStream(stream));
    EXPECT_LT(stream.GetSize(), 20000);
    UnpackStream(stream, "");
    EXPECT_EQ(stream.Bytes(), in);
    // Without Compress nothing changes.
    PackStream(stream, false, "");
    EXPECT_EQ(stream.Bytes(), in);
}

TEST(Packing, UnpackStreamLeavesAListStreamUntouched) {
    // These bytes begin with neither packer magic, so UnpackStream must leave them as they are.
    const Bytes list = {0x01, 0x45, 0xAD, 0xF4, 0x4E, 0x00, 0, 0, 0, 0, 0x11, 0x00, 0x01};
    TMemoryStream stream(list);
    UnpackStream(stream, "");
    EXPECT_EQ(stream.Bytes(), list);
}

TEST(Packing, FailuresKeepTheCallersStream) {
    Bytes damaged = Pack(Text(5000), pmLzrw1kh);
    damaged[4] += 1;
    const std::vector<std::pair<Bytes, std::string>> cases = {
        {damaged, packer_text::SizeMismatch},
        {{'W', 'R'}, "Stream read error"},
    };
    for (const auto& [bytes, reason] : cases) {
        TMemoryStream stream(bytes);
        try {
            UnpackStream(stream, "");
            ADD_FAILURE() << reason;
        } catch (const ETarvexReadError& e) {
            // The reason follows a fixed sentence and a CRLF in the ETarvexReadError message, and
            // the stream keeps its original bytes.
            EXPECT_EQ(
                std::string(e.what()),
                "Beim entschlüsseln bzw. entpacken des Streams ist ein Fehler aufgetreten.\r\n" + reason);
        }
        EXPECT_EQ(stream.Bytes(), bytes);
    }
}

}  // namespace
}  // namespace zeth
