#include "objectstore/Lzrw1kh.h"

#include "objectstore/PackerErrors.h"

#include <algorithm>
#include <cstring>
#include <new>
#include <stdexcept>

namespace zeth {

namespace {

constexpr std::size_t MinMatch = 3;
constexpr std::size_t MaxMatch = 18;
constexpr std::size_t MaxDistance = 4095;
constexpr std::size_t MinRun = 16;
constexpr std::size_t MaxRun = 4095;
constexpr int ItemsPerGroup = 16;

[[noreturn]] void CorruptBlock() {
    throw ELzrw1KHCompressor(packer_text::SizeMismatch);
}

}  // namespace

TLZR::TLZR() : HashTable(new (std::nothrow) std::uint16_t[HashSize]) {
    if (!HashTable) throw ELzrw1KHCompressor(packer_text::HashTableMemory);
}

bool TLZR::GetMatch(std::span<const std::uint8_t> Source, std::size_t Position, std::size_t& MatchLength,
                    std::size_t& MatchPosition) {
    const std::size_t count = Source.size();
    const std::uint8_t* src = Source.data();
    auto at = [&](std::size_t i) -> std::uint32_t { return i < count ? src[i] : 0; };
    const std::uint32_t key = (((at(Position) << 4) ^ at(Position + 1)) << 4) ^ at(Position + 2);
    const std::uint32_t hash = ((key * 40543u) >> 4) & 0x0FFF;
    const std::uint16_t entry = HashTable[hash];
    HashTable[hash] = static_cast<std::uint16_t>(Position);
    if (entry == HashEmpty || Position - entry > MaxDistance) return false;
    const std::size_t limit = std::min(MaxMatch, count - Position);
    std::size_t agree = 0;
    while (agree < limit && src[entry + agree] == src[Position + agree]) ++agree;
    if (agree < MinMatch) return false;
    MatchLength = agree;
    MatchPosition = entry;
    return true;
}

std::uint16_t TLZR::Compress(std::span<const std::uint8_t> Source, std::span<std::uint8_t> Dest) {
    const std::size_t count = Source.size();
    if (count > BlockSize || Dest.size() < count + CompressSlack)
        throw std::length_error("TLZR::Compress: block or destination size out of range");
    std::fill_n(HashTable.get(), HashSize, HashEmpty);
    const std::uint8_t* src = Source.data();
    std::uint8_t* dst = Dest.data();
    dst[0] = PackedFlag;
    std::size_t controlPos = 1;
    std::size_t out = 3;
    std::uint32_t control = 0;
    int items = 0;
    std::size_t p = 0;
    while (p < count && out <= count) {
        if (items == ItemsPerGroup) {
            dst[controlPos] = static_cast<std::uint8_t>(control >> 8);
            dst[controlPos + 1] = static_cast<std::uint8_t>(control);
            controlPos = out;
            out += 2;
            items = 0;
        }
        const std::uint8_t b = src[p];
        const std::size_t runLimit = std::min(MaxRun, count - p);
        std::size_t run = 1;
        while (run < runLimit && src[p + run] == b) ++run;
        std::uint32_t bit = 1;
        std::size_t matchLength = 0;
        std::size_t matchPosition = 0;
        if (run >= MinRun) {
            const std::size_t code = run - MinRun;
            dst[out] = 0;
            dst[out + 1] = static_cast<std::uint8_t>(code >> 8);
            dst[out + 2] = static_cast<std::uint8_t>(code);
            dst[out + 3] = b;
            out += 4;
            p += run;
        } else if (GetMatch(Source, p, matchLength, matchPosition)) {
            const std::size_t item = ((p - matchPosition) << 4) | (matchLength - MinMatch);
            dst[out] = static_cast<std::uint8_t>(item >> 8);
            dst[out + 1] = static_cast<std::uint8_t>(item);
            out += 2;
            p += matchLength;
        } else {
            dst[out++] = b;
            ++p;
            bit = 0;
        }
        control = ((control << 1) | bit) & 0xFFFF;
        ++items;
    }
    control = (control << (ItemsPerGroup - items)) & 0xFFFF;
    dst[controlPos] = static_cast<std::uint8_t>(control >> 8);
    dst[controlPos + 1] = static_cast<std::uint8_t>(control);
    if (out <= count) return static_cast<std::uint16_t>(out);
    dst[0] = StoredFlag;
    if (count > 0) std::memcpy(dst + 1, src, count);
    return static_cast<std::uint16_t>(count + 1);
}

std::uint16_t TLZR::Decompress(std::span<const std::uint8_t> Source, std::span<std::uint8_t> Dest) {
    const std::size_t length = Source.size();
    const std::size_t capacity = Dest.size();
    if (length < 2) return 0;
    const std::uint8_t* src = Source.data();
    std::uint8_t* dst = Dest.data();
    if (src[0] == StoredFlag) {
        if (length - 1 > capacity || length - 1 > BlockSize) CorruptBlock();
        std::memcpy(dst, src + 1, length - 1);
        return static_cast<std::uint16_t>(length - 1);
    }
    if (length < 3) CorruptBlock();
    std::size_t pos = 3;
    std::uint32_t control = (std::uint32_t{src[1]} << 8) | src[2];
    int bitsLeft = ItemsPerGroup;
    std::size_t out = 0;
    const std::size_t limit = std::min(capacity, BlockSize);
    while (pos < length) {
        if (bitsLeft == 0) {
            if (pos + 2 > length) CorruptBlock();
            control = (std::uint32_t{src[pos]} << 8) | src[pos + 1];
            pos += 2;
            bitsLeft = ItemsPerGroup;
            // A control word at the very end of the block announces no items.
            if (pos == length) break;
        }
        if (control & 0x8000) {
            if (pos + 2 > length) CorruptBlock();
            const std::size_t item = (std::size_t{src[pos]} << 8) | src[pos + 1];
            const std::size_t distance = item >> 4;
            if (distance != 0) {
                const std::size_t len = (item & 0x0F) + MinMatch;
                if (distance > out || out + len > limit) CorruptBlock();
                if (distance >= len) {
                    std::memcpy(dst + out, dst + out - distance, len);
                    out += len;
                } else {
                    // The copy overlaps the bytes it produces: byte by byte on purpose.
                    for (std::size_t i = 0; i < len; ++i, ++out) dst[out] = dst[out - distance];
                }
                pos += 2;
            } else {
                if (pos + 4 > length) CorruptBlock();
                const std::size_t len = (((item & 0x0F) << 8) | src[pos + 2]) + MinRun;
                if (out + len > limit) CorruptBlock();
                std::memset(dst + out, src[pos + 3], len);
                out += len;
                pos += 4;
            }
        } else {
            if (out + 1 > limit) CorruptBlock();
            dst[out++] = src[pos++];
        }
        control = (control << 1) & 0xFFFF;
        --bitsLeft;
    }
    return static_cast<std::uint16_t>(out);
}

}  // namespace zeth
