// Bodies of the libFuzzer targets of the object store. The fuzz targets call them on
// generated inputs, and the tests call them on every stored seed, so an input that once
// crashed stays a regression test. Each body aborts on a wrong result; the exceptions the
// store raises for bad data are the expected way out.
#pragma once

#include "objectstore/Lzhuf.h"
#include "objectstore/Lzrw1kh.h"
#include "objectstore/PackerErrors.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace zeth::fuzz {

// One LZRW1/KH block: unpacking succeeds within the block size or raises the codec's
// exception; bytes short enough to be a block also survive a round trip.
inline void Lzrw1khBlock(const std::uint8_t* data, std::size_t size) {
    TLZR codec;
    std::vector<std::uint8_t> out(TLZR::BlockSize);
    try {
        codec.Decompress({data, size}, out);
    } catch (const ELzrw1KHCompressor&) {
    }
    if (size > TLZR::BlockSize) return;
    std::vector<std::uint8_t> block(size + TLZR::CompressSlack);
    block.resize(codec.Compress({data, size}, block));
    if (block.size() > size + 1) std::abort();
    const std::size_t n = codec.Decompress(block, out);
    if (n != size || (size > 0 && std::memcmp(out.data(), data, size) != 0)) std::abort();
}

// An LZHUF bit stream: the first two bytes give the size to decode (times 4); decoding
// produces exactly that or raises the codec's exception. The bytes also survive a round
// trip through the encoder.
inline void LzhufStream(const std::uint8_t* data, std::size_t size) {
    TLZH codec;
    if (size >= 2) {
        const std::size_t count = (std::size_t{data[0]} << 8 | data[1]) * 4;
        std::vector<std::uint8_t> out;
        try {
            codec.Decode({data + 2, size - 2}, count, out);
            if (out.size() != count) std::abort();
        } catch (const ElzhException&) {
        }
    }
    std::vector<std::uint8_t> stream;
    codec.Encode({data, size}, stream);
    std::vector<std::uint8_t> back;
    codec.Decode(stream, size, back);
    if (back != std::vector<std::uint8_t>(data, data + size)) std::abort();
}

}  // namespace zeth::fuzz
