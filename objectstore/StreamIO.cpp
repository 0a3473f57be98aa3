/*
 * Encodes the strings, optional byte blocks and pictures of list files. Strings are UTF-8 in
 * memory. From version 17 they are stored as UTF-16LE with the length in code units, before that
 * as cp1252 with the length in bytes. Blocks and pictures share a u32 size prefix in which
 * 0xFFFFFFFF marks absence; a picture adds its type byte after the block. Each reader checks a
 * read length against the remaining bytes before it allocates.
 */
#include "objectstore/StreamIO.h"

#include "objectstore/TextCodec.h"

#include <algorithm>
#include <bit>
#include <iterator>

namespace zeth {

namespace {

// ReadStreamBlock compares against this marker before it rejects other sizes above INT32_MAX.
constexpr uint32_t kNoBlock = 0xFFFFFFFFu;

}  // namespace

void WriteString(TStream& Stream, const std::string& Value, int32_t Version) {
    if (Version >= 17) {
        // Short plain-ASCII texts, most names and values, are widened on the stack.
        char16_t ascii[64];
        // ASCII bytes widen to UTF-16 units of the same value, and the buffer is written raw, so
        // this path is limited to little-endian hosts: "Name" gives length 4 and 8 bytes.
        if (Value.size() <= std::size(ascii) && std::endian::native == std::endian::little &&
            std::all_of(Value.begin(), Value.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; })) {
            std::copy(Value.begin(), Value.end(), ascii);
            Stream.WriteU32(static_cast<uint32_t>(Value.size()));
            Stream.WriteBuffer(ascii, Value.size() * 2);
            return;
        }
        const std::u16string wide = Utf8ToUtf16(Value);
        // The length counts UTF-16 units, not UTF-8 bytes: "ä" is two UTF-8 bytes but one unit,
        // and characters outside the BMP take two units.
        Stream.WriteU32(static_cast<uint32_t>(wide.size()));
        if constexpr (std::endian::native == std::endian::little) {
            Stream.WriteBuffer(wide.data(), wide.size() * 2);
        } else {
            std::string bytes;
            bytes.reserve(wide.size() * 2);
            for (const char16_t u : wide) {
                bytes += static_cast<char>(u & 0xFF);
                bytes += static_cast<char>(u >> 8);
            }
            Stream.WriteBuffer(bytes.data(), bytes.size());
        }
    } else {
        const std::string ansi = Utf8ToCp1252(Value);
        // Here the length counts cp1252 bytes.
        Stream.WriteU32(static_cast<uint32_t>(ansi.size()));
        Stream.WriteBuffer(ansi.data(), ansi.size());
    }
}

int32_t ReadString(TStream& Stream, std::string& Value, int32_t Version) {
    const uint32_t length = Stream.ReadU32();
    // Doubling in 64 bits keeps a length of 0xFFFFFFFF at 8589934590 bytes, which then fails
    // RequireRemaining instead of wrapping.
    const uint64_t bytes = Version >= 17 ? static_cast<uint64_t>(length) * 2 : length;
    Stream.RequireRemaining(bytes);
    std::string raw(static_cast<size_t>(bytes), '\0');
    Stream.ReadBuffer(raw.data(), raw.size());
    if (Version >= 17) {
        std::u16string wide(length, u'\0');
        // Each unit is assembled low byte first, independent of the host's byte order.
        for (uint32_t i = 0; i < length; ++i)
            wide[i] = static_cast<char16_t>(static_cast<unsigned char>(raw[2 * i]) |
                                            (static_cast<unsigned char>(raw[2 * i + 1]) << 8));
        Value = Utf16ToUtf8(wide);
    } else {
        Value = Cp1252ToUtf8(raw);
    }
    // Returns L, the stored unit or byte count, not the UTF-8 length of Value.
    return static_cast<int32_t>(length);
}

void WriteStreamBlock(TStream& Stream, const TMemoryStream* Block) {
    if (!Block) {
        Stream.WriteU32(kNoBlock);
        return;
    }
    Stream.WriteU32(static_cast<uint32_t>(Block->GetSize()));
    Stream.WriteBuffer(Block->Memory(), static_cast<size_t>(Block->GetSize()));
}

int32_t ReadStreamBlock(TStream& Stream, std::unique_ptr<TMemoryStream>& Block) {
    // An empty stream is answered without an attempt to read, which would throw.
    if (Stream.GetSize() == 0) return -1;
    const uint32_t size = Stream.ReadU32();
    if (size == kNoBlock) return -1;
    // The result is an int32_t, so sizes above INT32_MAX other than the marker are rejected.
    if (size > static_cast<uint32_t>(INT32_MAX)) throw EReadError("Stream read error");
    Stream.RequireRemaining(size);
    if (!Block) Block = std::make_unique<TMemoryStream>();
    std::vector<uint8_t> bytes(size);
    Stream.ReadBuffer(bytes.data(), bytes.size());
    // An existing Block receives the bytes at its current position, overwriting or appending from
    // there, and is rewound after.
    Block->WriteBuffer(bytes.data(), bytes.size());
    Block->SetPosition(0);
    return static_cast<int32_t>(size);
}

void WritePicture(TStream& Stream, const TPicture* Picture) {
    // An empty picture is written as absent, so reading it back gives null.
    if (!Picture || Picture->Data.empty()) {
        Stream.WriteU32(kNoBlock);
        return;
    }
    Stream.WriteU32(static_cast<uint32_t>(Picture->Data.size()));
    Stream.WriteBuffer(Picture->Data.data(), Picture->Data.size());
    Stream.WriteByte(static_cast<uint8_t>(Picture->Type));
}

void ReadPicture(TStream& Stream, std::unique_ptr<TPicture>& Picture) {
    Picture.reset();
    std::unique_ptr<TMemoryStream> block;
    const int32_t size = ReadStreamBlock(Stream, block);
    // An absent or empty block returns before a type byte is read, matching WritePicture, which
    // writes none after the marker.
    if (size < 1 || !block) return;
    const uint8_t type = Stream.ReadByte();
    // The type byte is consumed even when rejected, so the stream stays positioned after the
    // picture.
    if (type < 1 || type > 4) return;
    auto picture = std::make_unique<TPicture>();
    picture->Type = static_cast<TGraphicType>(type);
    picture->Data = block->Bytes();
    Picture = std::move(picture);
}

}  // namespace zeth
