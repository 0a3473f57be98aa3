// LZRW1/KH: the fast block codec of the whole-file packer. One block holds at most
// 32768 bytes; the block format is read by every project and catalog file, so it is
// kept exactly: a flag byte (0x40 packed, 0x80 stored), then groups of a big-endian
// 16-bit control word and up to 16 items (literal, copy of 3..18 bytes at distance
// 1..4095, or run of 16..4095 equal bytes).
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>

namespace zeth {

class TLZR {
  public:
    static constexpr std::size_t BlockSize = 32768;
    // The packer may write this many bytes beyond the input length before it decides
    // to store the block, so the destination of Compress needs that much room.
    static constexpr std::size_t CompressSlack = 6;
    static constexpr std::uint8_t PackedFlag = 0x40;
    static constexpr std::uint8_t StoredFlag = 0x80;

    // Allocates the 4096-entry hash table; raises ELzrw1KHCompressor when it cannot.
    TLZR();

    // Packs Source (at most BlockSize bytes) into Dest, which must hold
    // Source.size() + CompressSlack bytes. Returns the block length: a packed block is
    // kept when it is no longer than its input, else the input is stored (length + 1).
    std::uint16_t Compress(std::span<const std::uint8_t> Source, std::span<std::uint8_t> Dest);

    // Unpacks one block into Dest (at most Dest.size() bytes) and returns the number of
    // bytes produced. A block that would read beyond its end, copy from before the start
    // of its output or produce more than Dest holds raises ELzrw1KHCompressor.
    std::uint16_t Decompress(std::span<const std::uint8_t> Source, std::span<std::uint8_t> Dest);

    // The match search of the compressor at Position: looks up the hash of the three
    // bytes there (bytes beyond the input count as 0), enters Position into the table and
    // answers whether the earlier position found agrees in at least 3 bytes (at most 18).
    bool GetMatch(std::span<const std::uint8_t> Source, std::size_t Position, std::size_t& MatchLength,
                  std::size_t& MatchPosition);

  private:
    // 4096 entries: the latest position of each hash, 0xFFFF for none.
    std::unique_ptr<std::uint16_t[]> HashTable;
};

}  // namespace zeth
