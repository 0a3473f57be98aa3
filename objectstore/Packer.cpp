/*
 * Tlzrw1 moves data between the caller's two streams through the two codecs. Compress writes the
 * eight-byte header (magic and unpacked size), then either length-prefixed LZRW1/KH blocks or one
 * LZHUF bit stream. Decompress reads the header, tests its claim against the packed bytes left,
 * unpacks, and requires the output to match the claim. Guarded turns every stream failure into
 * ELzrw1Exception, and ReadExact and WriteAll keep the byte counters. TBuffers gives each run its
 * two block buffers, and the automatic choice puts the input position back before Compress reads
 * it.
 */
#include "objectstore/Packer.h"

#include "objectstore/PackerErrors.h"

#include <algorithm>
#include <cstring>
#include <new>
#include <string>
#include <vector>

namespace zeth {

namespace {

// Both buffers of a packing or unpacking run: a block and the codec's spare room.
constexpr std::size_t kBufferSize = TLZR::BlockSize + 16;
// Inputs up to this size are always packed with LZHUF by the automatic choice.
constexpr std::int64_t kSmallInput = 98303;
// An LZHUF symbol costs at least one bit and yields one byte, or at least ten bits for a
// match of at most 60 bytes: a stream can never unpack to more than 48 times its length.
constexpr std::uint64_t kLzhufMaxRatio = 48;
// The least packed data an LZRW1/KH block of a full 32768 bytes takes: its u16 length, the flag,
// one control word and eight run items of four bytes (a run yields at most 4111 bytes, and seven
// fall short). Blocks before the last are full, and the last yields less than a full one.
constexpr std::uint64_t kLzrwLeastFullBlock = 2 + 1 + 2 + 8 * 4;

// Runs a stream operation and turns a stream failure into the packer's message.
template <class F>
auto Guarded(const char* Text, F&& Operation) {
    // Only EStreamError is translated; codec exceptions and any others pass through unchanged.
    try {
        return Operation();
    } catch (const EStreamError&) {
        throw ELzrw1Exception(Text);
    }
}

struct TBuffers {
    std::unique_ptr<std::uint8_t[]> In;
    std::unique_ptr<std::uint8_t[]> Out;

    // The nothrow allocation lets a failed allocation raise the packer's own memory message
    // instead of std::bad_alloc.
    TBuffers()
        : In(new (std::nothrow) std::uint8_t[kBufferSize]),
          Out(new (std::nothrow) std::uint8_t[kBufferSize]) {
        if (!In || !Out) throw ELzrw1Exception(packer_text::NoMemory);
    }
};

// Little-endian: the bytes 01 00 00 00 give 1.
std::uint32_t ReadU32(const std::uint8_t* b) {
    return std::uint32_t{b[0]} | std::uint32_t{b[1]} << 8 | std::uint32_t{b[2]} << 16 |
           std::uint32_t{b[3]} << 24;
}

}  // namespace

Tlzrw1::Tlzrw1() : FLzh(std::make_unique<TLZH>()), FLzr(std::make_unique<TLZR>()) {}

Tlzrw1::~Tlzrw1() = default;

// The bytes actually read are counted before a short read fails.
void Tlzrw1::ReadExact(void* Buffer, std::size_t Count) {
    const std::size_t n = Guarded(packer_text::ReadError, [&] { return InputStream->Read(Buffer, Count); });
    FBytesRead += static_cast<std::int64_t>(n);
    if (n != Count) throw ELzrw1Exception(packer_text::ReadError);
}

// As in ReadExact, a short write is counted first and then fails.
void Tlzrw1::WriteAll(const void* Buffer, std::size_t Count) {
    const std::size_t n =
        Guarded(packer_text::WriteError, [&] { return OutputStream->Write(Buffer, Count); });
    FBytesWritten += static_cast<std::int64_t>(n);
    if (n != Count) throw ELzrw1Exception(packer_text::WriteError);
}

std::int64_t Tlzrw1::Compress() {
    // The method is settled before the counters are reset; ChoosePackMethod seeks the input but
    // returns it to its position.
    const std::uint8_t method =
        Method == pmAutomatic ? static_cast<std::uint8_t>(ChoosePackMethod()) : Method;
    TBuffers buffers;
    FBytesRead = 0;
    FBytesWritten = 0;
    const std::int64_t inputPosition =
        Guarded(packer_text::InputPosition, [&] { return InputStream->GetPosition(); });
    const std::int64_t inputSize = Guarded(packer_text::InputSize, [&] { return InputStream->GetSize(); });
    // The container counts the bytes packed: those from the input's position to its end.
    const std::int64_t toPack = std::max<std::int64_t>(0, inputSize - inputPosition);
    // Refusing anything above MaxUnpackedSize keeps the size within the u32 header and within what
    // Decompress accepts.
    if (toPack > MaxUnpackedSize) throw ELzrw1Exception(packer_text::TooLarge);
    FUnpackedSize = static_cast<std::uint32_t>(toPack);
    const std::int64_t start =
        Guarded(packer_text::OutputPosition, [&] { return OutputStream->GetPosition(); });
    auto* memoryOutput = dynamic_cast<TMemoryStream*>(OutputStream);
    // A memory output is enlarged to a quarter of the input past the start: start 0 and 100000
    // bytes to pack give 25000.
    if (memoryOutput && memoryOutput->GetSize() < start + toPack / 4)
        memoryOutput->SetSize(start + toPack / 4);

    const auto& magic = method == pmLzrw1kh ? kLzrw1khMagic : kLzhufMagic;
    std::uint8_t header[kPackedHeaderSize];
    std::memcpy(header, magic.data(), magic.size());
    // Unpacked size goes into header bytes 4 to 7, low byte first.
    for (int i = 0; i < 4; ++i) header[4 + i] = static_cast<std::uint8_t>(FUnpackedSize >> (8 * i));
    WriteAll(header, sizeof header);
    if (method == pmLzrw1kh) {
        CompressLzrw1kh(buffers.In.get(), buffers.Out.get());
    } else {
        CompressLzhuf();
    }
    // Trims the memory output to what was written, dropping presized room that was not used.
    if (memoryOutput) memoryOutput->SetSize(memoryOutput->GetPosition());
    return FBytesWritten;
}

// The loop ends after a block shorter than BlockSize. An input that is an exact multiple, such as
// 65536 bytes, therefore ends with a third block holding zero bytes, which is what stops the
// decompressor's loop.
void Tlzrw1::CompressLzrw1kh(std::uint8_t* In, std::uint8_t* Out) {
    const std::string readError = std::string(packer_text::ReadError) + packer_text::ReadSuffixLzrw;
    std::size_t n;
    do {
        n = Guarded(readError.c_str(), [&] { return InputStream->Read(In, TLZR::BlockSize); });
        FBytesRead += static_cast<std::int64_t>(n);
        const std::uint16_t packed = FLzr->Compress({In, n}, {Out, kBufferSize});
        const std::uint8_t length[2] = {static_cast<std::uint8_t>(packed),
                                        static_cast<std::uint8_t>(packed >> 8)};
        WriteAll(length, sizeof length);
        WriteAll(Out, packed);
    } while (n == TLZR::BlockSize);
}

void Tlzrw1::CompressLzhuf() {
    const std::string readError = std::string(packer_text::ReadError) + packer_text::ReadSuffixLzh;
    // The whole input is read at once into a buffer of the counted size, and a short read fails.
    std::vector<std::uint8_t> input(FUnpackedSize);
    const std::size_t n =
        Guarded(readError.c_str(), [&] { return InputStream->Read(input.data(), input.size()); });
    FBytesRead += static_cast<std::int64_t>(n);
    if (n != input.size()) throw ELzrw1Exception(readError);
    std::vector<std::uint8_t> stream;
    stream.reserve(input.size() / 2 + 16);
    FLzh->Encode(input, stream);
    WriteAll(stream.data(), stream.size());
}

std::int64_t Tlzrw1::Decompress() {
    TBuffers buffers;
    FBytesRead = 0;
    FBytesWritten = 0;
    std::uint8_t magic[4];
    ReadExact(magic, sizeof magic);
    // Comparing against both magics decides the kind of packed data. Neither magic means the data
    // is not a container.
    const bool lzrw = std::equal(kLzrw1khMagic.begin(), kLzrw1khMagic.end(), magic);
    const bool lzhuf = std::equal(kLzhufMagic.begin(), kLzhufMagic.end(), magic);
    if (!lzrw && !lzhuf) throw ELzrw1Exception(packer_text::BadMagic);
    std::uint8_t size[4];
    ReadExact(size, sizeof size);
    FUnpackedSize = ReadU32(size);
    const std::int64_t packedBytes =
        Guarded(packer_text::InputSize, [&] { return InputStream->Remaining(); });
    // The claim is tested against the bytes left after the header before any room is reserved from
    // it.
    CheckClaim(lzrw, FUnpackedSize, static_cast<std::uint64_t>(packedBytes), MaxUnpackedSize);
    auto* memoryOutput = dynamic_cast<TMemoryStream*>(OutputStream);
    if (memoryOutput)
        memoryOutput->Reserve(static_cast<std::size_t>(memoryOutput->GetPosition()) + FUnpackedSize);
    if (lzrw) {
        DecompressLzrw1kh(buffers.In.get(), buffers.Out.get());
    } else {
        DecompressLzhuf();
    }
    // The total must equal the claim, so data that ends early fails here even when each block
    // decoded.
    if (FBytesWritten != FUnpackedSize) throw ELzrw1Exception(packer_text::SizeMismatch);
    if (memoryOutput) memoryOutput->SetSize(memoryOutput->GetPosition());
    return FBytesWritten;
}

void Tlzrw1::DecompressLzrw1kh(std::uint8_t* In, std::uint8_t* Out) {
    std::size_t n;
    do {
        std::uint8_t length[2];
        ReadExact(length, sizeof length);
        const std::size_t packed = std::size_t{length[0]} | std::size_t{length[1]} << 8;
        // A length above BlockSize + 1 is refused before the read, which keeps it inside the In
        // buffer of BlockSize + 16.
        if (packed > TLZR::BlockSize + 1) throw ELzrw1Exception(packer_text::SizeMismatch);
        ReadExact(In, packed);
        n = FLzr->Decompress({In, packed}, {Out, TLZR::BlockSize});
        // Stop as soon as the blocks claim more than the container does.
        if (static_cast<std::uint64_t>(FBytesWritten) + n > FUnpackedSize)
            throw ELzrw1Exception(packer_text::SizeMismatch);
        WriteAll(Out, n);
    } while (n == TLZR::BlockSize);
}

void Tlzrw1::DecompressLzhuf() {
    // Every byte left in the input is taken as the LZHUF stream; nothing may follow it.
    const std::int64_t remaining = Guarded(packer_text::InputSize, [&] { return InputStream->Remaining(); });
    std::vector<std::uint8_t> stream(static_cast<std::size_t>(remaining));
    ReadExact(stream.data(), stream.size());
    std::vector<std::uint8_t> output;
    output.reserve(FUnpackedSize);
    // The decoder is given the claimed size as its target.
    FLzh->Decode(stream, FUnpackedSize, output);
    WriteAll(output.data(), output.size());
}

void Tlzrw1::CheckClaim(bool Lzrw, std::uint32_t Claim, std::uint64_t PackedBytes,
                        std::uint32_t MaxUnpacked) {
    if (Claim > MaxUnpacked) throw ELzrw1Exception(packer_text::TooLarge);
    // Worked numbers: LZRW1/KH with 370 packed bytes allows (370 / 37 + 1) * 32768 = 360448 bytes,
    // and LZHUF with 1000 packed bytes allows 48000.
    const std::uint64_t mostYield =
        Lzrw ? (PackedBytes / kLzrwLeastFullBlock + 1) * TLZR::BlockSize : kLzhufMaxRatio * PackedBytes;
    if (Claim > mostYield) throw ELzrw1Exception(packer_text::SizeMismatch);
}

std::int32_t Tlzrw1::ChoosePackMethod() {
    const std::int64_t position =
        Guarded(packer_text::InputPosition, [&] { return InputStream->GetPosition(); });
    TBuffers buffers;
    const std::int64_t size = Guarded(packer_text::ChooseInputSize, [&] { return InputStream->GetSize(); });
    // Size and samples are taken over the whole stream from 0, not from the caller's position.
    Guarded(packer_text::ChooseRewind, [&] { return InputStream->Seek(0, TSeekOrigin::soBeginning); });
    std::int32_t choice;
    // Besides returning the choice, a small input sets Method to LZHUF.
    if (size <= kSmallInput) {
        Method = pmLzhuf;
        choice = pmLzhuf;
    } else {
        const std::int64_t block = static_cast<std::int64_t>(TLZR::BlockSize);
        std::int64_t packed = 0;
        std::int64_t sampled = 0;
        // Offsets are rounded down to block multiples. For a 300000-byte input they are 98304 and
        // 196608.
        for (const std::int64_t offset : {size / 3 / block * block, 2 * size / 3 / block * block}) {
            const std::size_t n = Guarded(packer_text::ChooseRead, [&] {
                InputStream->Seek(offset, TSeekOrigin::soBeginning);
                return InputStream->Read(buffers.In.get(), TLZR::BlockSize);
            });
            if (n != TLZR::BlockSize) throw ELzrw1Exception(packer_text::ChooseRead);
            packed += FLzr->Compress({buffers.In.get(), n}, {buffers.Out.get(), kBufferSize});
            sampled += static_cast<std::int64_t>(n);
        }
        // Two full samples total 65536 bytes, so at Threshold 40 LZRW1/KH needs fewer than 26214
        // packed bytes.
        choice = packed < sampled * Threshold / 100 ? pmLzrw1kh : pmLzhuf;
    }
    // Restores the caller's position so that Compress packs from where the input stood.
    Guarded(packer_text::InputPosition,
            [&] { return InputStream->Seek(position, TSeekOrigin::soBeginning); });
    return choice;
}

}  // namespace zeth
