// The whole-file packer: packs a stream into the packed container and back. The container
// is the magic "WRZL" (LZRW1/KH blocks) or "!HZL" (one LZHUF bit stream), the unpacked size
// as u32 and the packed data; all integers little-endian. Every project, catalog and
// exchange file is such a container around its list stream.
#pragma once

#include <array>
#include <cstdint>
#include <memory>

#include "objectstore/Lzhuf.h"
#include "objectstore/Lzrw1kh.h"
#include "objectstore/Stream.h"

namespace zeth {

enum TPackMethod : std::uint8_t {
    pmLzhuf = 0,
    pmLzrw1kh = 1,
    pmAutomatic = 2,
};

inline constexpr std::array<std::uint8_t, 4> kLzrw1khMagic = {'W', 'R', 'Z', 'L'};
inline constexpr std::array<std::uint8_t, 4> kLzhufMagic = {'!', 'H', 'Z', 'L'};
// Magic and unpacked size in front of the packed data.
inline constexpr std::int64_t kPackedHeaderSize = 8;
// The most a container may hold unpacked. The largest real documents unpack to a few dozen MB;
// a claim above this is damage or an attack and is refused before anything is allocated, and
// nothing larger is ever packed, so every file the packer writes can be read again.
inline constexpr std::uint32_t kMaxUnpackedSize = 1u << 30;

class Tlzrw1 {
  public:
    // Method LZHUF, threshold 40, both codecs created.
    Tlzrw1();
    ~Tlzrw1();
    Tlzrw1(const Tlzrw1&) = delete;
    Tlzrw1& operator=(const Tlzrw1&) = delete;

    // 0 LZHUF, 1 LZRW1/KH, 2 automatic choice (TPackMethod).
    std::uint8_t Method = pmLzhuf;
    // Percent: the automatic choice takes LZRW1/KH when it packs its samples below this.
    std::int32_t Threshold = 40;
    // The most Compress packs and Decompress unpacks; smaller only in tests.
    std::uint32_t MaxUnpackedSize = kMaxUnpackedSize;
    // Set by the caller, not owned.
    TStream* InputStream = nullptr;
    TStream* OutputStream = nullptr;

    // Packs the input from its position to its end into the output at its position and
    // returns the container length. Failures raise ELzrw1Exception (or a codec's exception).
    std::int64_t Compress();
    // Unpacks a container from the input's position into the output and returns the number
    // of bytes produced. Raises ELzrw1Exception, ELzrw1KHCompressor or ElzhException for
    // a container that cannot be what it claims or claims more than MaxUnpackedSize; a memory
    // output gets its room once, from a claim that CheckClaim has found possible.
    std::int64_t Decompress();
    // The automatic choice (0 or 1): LZHUF for inputs up to 98303 bytes, else LZRW1/KH when
    // it packs two 32768-byte samples (at a third and two thirds of the input) below
    // Threshold percent. The input position is kept.
    std::int32_t ChoosePackMethod();

    // Raises ELzrw1Exception when a container of the given kind ("WRZL" when Lzrw, else "!HZL")
    // that claims Claim unpacked bytes cannot be true: a claim above MaxUnpacked, or more than
    // PackedBytes bytes of packed data of that kind can ever yield. A container that passes may
    // still be damaged, but its claim is small enough to give room for at once.
    static void CheckClaim(bool Lzrw, std::uint32_t Claim, std::uint64_t PackedBytes,
                           std::uint32_t MaxUnpacked);

    std::int64_t BytesRead() const { return FBytesRead; }
    std::int64_t BytesWritten() const { return FBytesWritten; }
    std::uint32_t UnpackedSize() const { return FUnpackedSize; }

  private:
    void CompressLzrw1kh(std::uint8_t* In, std::uint8_t* Out);
    void CompressLzhuf();
    void DecompressLzrw1kh(std::uint8_t* In, std::uint8_t* Out);
    void DecompressLzhuf();
    // Reads exactly Count bytes or fails with the read message.
    void ReadExact(void* Buffer, std::size_t Count);
    void WriteAll(const void* Buffer, std::size_t Count);

    std::unique_ptr<TLZH> FLzh;
    std::unique_ptr<TLZR> FLzr;
    std::int64_t FBytesRead = 0;
    std::int64_t FBytesWritten = 0;
    std::uint32_t FUnpackedSize = 0;
};

}  // namespace zeth
