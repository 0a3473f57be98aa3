#include "objectstore/Lzrw1kh.h"

#include "objectstore/PackerErrors.h"

#include <algorithm>
#include <bit>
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
constexpr std::size_t kHashSize = 4096;
constexpr std::uint16_t kHashEmpty = 0xFFFF;

[[noreturn]] void CorruptBlock() {
    throw ELzrw1KHCompressor(packer_text::SizeMismatch);
}

[[gnu::always_inline]] inline void Copy8(std::uint8_t* To, const std::uint8_t* From) {
    std::memcpy(To, From, 8);
}

// Room after the output the unpacker's chunked copies may write into (and later overwrite).
constexpr std::size_t kCopyChunks = 24;

}  // namespace

TLZR::TLZR() : HashTable(new (std::nothrow) std::uint16_t[kHashSize]) {
    if (!HashTable) throw ELzrw1KHCompressor(packer_text::HashTableMemory);
}

namespace {

// The table slot of the three bytes at p (all three inside the input).
[[gnu::always_inline]] inline std::uint32_t HashAt(const std::uint8_t* Source, std::size_t p) {
    const std::uint32_t key = (((std::uint32_t{Source[p]} << 4) ^ Source[p + 1]) << 4) ^ Source[p + 2];
    return ((key * 40543u) >> 4) & 0x0FFF;
}

struct TMatch {
    std::size_t Length = 0;  // 0: no match
    std::size_t Position = 0;
};

// The match search at Position: hash of the three bytes there (bytes behind the input count
// as 0), one probe, the table entry replaced by Position. Inlined into the compressor's loop.
[[gnu::always_inline]] inline TMatch FindMatch(std::uint16_t* HashTable, const std::uint8_t* Source,
                                               std::size_t Count, std::size_t Position) {
    std::uint32_t hash;
    if (Position + 2 < Count) [[likely]] {
        hash = HashAt(Source, Position);
    } else {
        std::uint8_t tail[3] = {};
        std::copy(Source + Position, Source + Count, tail);
        hash = HashAt(tail, 0);
    }
    const std::uint16_t entry = HashTable[hash];
    HashTable[hash] = static_cast<std::uint16_t>(Position);
    if (entry == kHashEmpty || Position - entry > MaxDistance) return {};
    const std::size_t limit = std::min(MaxMatch, Count - Position);
    if (limit < MinMatch) return {};
    const std::uint8_t* a = Source + entry;
    const std::uint8_t* b = Source + Position;
    // Most probes are hash collisions that differ in the first three bytes.
    if (a[0] != b[0] || a[1] != b[1] || a[2] != b[2]) return {};
    std::size_t agree = MinMatch;
    while (agree < limit && a[agree] == b[agree]) ++agree;
    return {agree, entry};
}

// Bytes compared at once by the search away from the end of a block.
constexpr std::size_t kFastTail = 24;

// Number of equal leading bytes of a and b, at most 24; both must have 24 readable bytes.
[[gnu::always_inline]] inline std::size_t CommonPrefix(const std::uint8_t* a, const std::uint8_t* b) {
    static_assert(std::endian::native == std::endian::little, "the first differing byte is the lowest");
    for (std::size_t w = 0; w < kFastTail; w += 8) {
        std::uint64_t x;
        std::uint64_t y;
        std::memcpy(&x, a + w, 8);
        std::memcpy(&y, b + w, 8);
        if (const std::uint64_t d = x ^ y) return w + static_cast<std::size_t>(std::countr_zero(d)) / 8;
    }
    return kFastTail;
}

// FindMatch for Position + 24 <= Count with the slot Hash of Position already known, without
// branches on its outcome: the bytes are compared even for an empty or too distant entry
// (against position 0), and the result is dropped then.
[[gnu::always_inline]] inline TMatch FindMatchFast(std::uint16_t* HashTable, const std::uint8_t* Source,
                                                   std::size_t Position, std::uint32_t Hash) {
    const std::size_t entry = HashTable[Hash];
    HashTable[Hash] = static_cast<std::uint16_t>(Position);
    // An empty entry (0xFFFF) lies above every position of a block, so the distance wraps round.
    const bool near = Position - entry <= MaxDistance;
    const std::size_t from = near ? entry : 0;
    const std::size_t length = std::min(CommonPrefix(Source + from, Source + Position), MaxMatch);
    return {near && length >= MinMatch ? length : 0, from};
}

}  // namespace

bool TLZR::GetMatch(std::span<const std::uint8_t> Source, std::size_t Position, std::size_t& MatchLength,
                    std::size_t& MatchPosition) {
    const TMatch match = FindMatch(HashTable.get(), Source.data(), Source.size(), Position);
    MatchLength = match.Length;
    MatchPosition = match.Position;
    return match.Length != 0;
}

std::uint16_t TLZR::Compress(std::span<const std::uint8_t> Source, std::span<std::uint8_t> Dest) {
    const std::size_t count = Source.size();
    if (count > BlockSize || Dest.size() < count + CompressSlack)
        throw std::length_error("TLZR::Compress: block or destination size out of range");
    std::uint16_t* table = HashTable.get();
    std::fill_n(table, kHashSize, kHashEmpty);
    const std::uint8_t* src = Source.data();
    std::uint8_t* dst = Dest.data();
    dst[0] = PackedFlag;
    std::size_t controlPos = 1;
    std::size_t out = 3;
    std::uint32_t control = 0;
    int items = 0;
    std::size_t p = 0;
    // The slot of p, carried along while p stays 24 bytes or more away from the end.
    std::uint32_t hash = count >= kFastTail ? HashAt(src, 0) : 0;
    while (p < count && out <= count) {
        if (items == ItemsPerGroup) {
            dst[controlPos] = static_cast<std::uint8_t>(control >> 8);
            dst[controlPos + 1] = static_cast<std::uint8_t>(control);
            controlPos = out;
            out += 2;
            items = 0;
        }
        const std::uint8_t b = src[p];
        // Only runs of 16 bytes or more count: their 16th byte is a cheap first test.
        std::size_t run = 1;
        if (p + MinRun <= count && src[p + MinRun - 1] == b && src[p + 1] == b) {
            const std::size_t runLimit = std::min(MaxRun, count - p);
            while (run < runLimit && src[p + run] == b) ++run;
        }
        std::uint32_t bit = 1;
        TMatch match;
        if (run >= MinRun) {
            const std::size_t code = run - MinRun;
            dst[out] = 0;
            dst[out + 1] = static_cast<std::uint8_t>(code >> 8);
            dst[out + 2] = static_cast<std::uint8_t>(code);
            dst[out + 3] = b;
            out += 4;
            p += run;
            if (p + kFastTail <= count) hash = HashAt(src, p);
        } else if (p + kFastTail <= count) [[likely]] {
            // The slot of the next position is computed alongside the search, ready for a literal.
            const std::uint32_t nextHash = HashAt(src, p + 1);
            match = FindMatchFast(table, src, p, hash);
            bit = match.Length != 0;
            const std::size_t item = ((p - match.Position) << 4) | (match.Length - MinMatch);
            dst[out] = bit ? static_cast<std::uint8_t>(item >> 8) : b;
            dst[out + 1] = static_cast<std::uint8_t>(item);
            out += 1 + bit;
            p += bit ? match.Length : 1;
            hash = bit ? HashAt(src, p) : nextHash;
        } else if ((match = FindMatch(table, src, count, p)).Length != 0) {
            const std::size_t item = ((p - match.Position) << 4) | (match.Length - MinMatch);
            dst[out] = static_cast<std::uint8_t>(item >> 8);
            dst[out + 1] = static_cast<std::uint8_t>(item);
            out += 2;
            p += match.Length;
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
            // Sixteen literals in a row go in one copy.
            if (control == 0 && pos + ItemsPerGroup <= length && out + ItemsPerGroup <= limit) {
                std::memcpy(dst + out, src + pos, ItemsPerGroup);
                out += ItemsPerGroup;
                pos += ItemsPerGroup;
                bitsLeft = 0;
                continue;
            }
        }
        if (control & 0x8000) {
            if (pos + 2 > length) CorruptBlock();
            const std::size_t item = (std::size_t{src[pos]} << 8) | src[pos + 1];
            const std::size_t distance = item >> 4;
            if (distance != 0) {
                const std::size_t len = (item & 0x0F) + MinMatch;
                if (distance > out || out + len > limit) CorruptBlock();
                if (distance >= 8 && out + kCopyChunks <= limit) [[likely]] {
                    // Fixed 8-byte chunks, each read from bytes already in place (the distance is
                    // at least 8); what lands beyond the copy's length is overwritten later.
                    std::uint8_t* to = dst + out;
                    const std::uint8_t* from = to - distance;
                    Copy8(to, from);
                    Copy8(to + 8, from + 8);
                    if (len > 16) Copy8(to + 16, from + 16);
                    out += len;
                } else {
                    // Near the end of the room, or a copy of the last few bytes over and over.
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
