// LZHUF: the second codec of the whole-file packer. LZSS over a 4096-byte ring buffer
// with binary search trees; literals and match lengths are coded with an adaptive
// Huffman code, match positions with a fixed prefix code for their upper 6 bits plus
// 6 plain bits. The bit stream carries no length: the container stores the unpacked size.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

namespace zeth {

class TLZH {
  public:
    // Codes the whole Input and appends the bit stream to Output, the last partial byte
    // padded with 0 bits. Returns the number of input bytes (the unpacked size).
    std::size_t Encode(std::span<const std::uint8_t> Input, std::vector<std::uint8_t>& Output);

    // Decodes symbols until Count bytes have been appended to Output. A stream that would
    // need more bits than Input holds, or whose last copy runs past Count, cannot be what
    // the container claims and raises ElzhException.
    void Decode(std::span<const std::uint8_t> Input, std::size_t Count, std::vector<std::uint8_t>& Output);
};

}  // namespace zeth
