// Strings, stream blocks and pictures inside list files.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "objectstore/Stream.h"

namespace zeth {

// u32 length L in UTF-16 code units, then from version 17 on 2L bytes of UTF-16LE, before it L bytes
// of cp1252 text.
void WriteString(TStream& Stream, const std::string& Value, int32_t Version);
// Reads a string (checked against the bytes that remain); returns L.
int32_t ReadString(TStream& Stream, std::string& Value, int32_t Version);

// u32 size and that many bytes; a missing block is the size 0xFFFFFFFF alone.
void WriteStreamBlock(TStream& Stream, const TMemoryStream* Block);
// -1 without reading anything more when Stream is empty or the size is -1; otherwise the block's
// bytes are written into Block at its position (a new stream when Block is null), Block is rewound
// and the size returned.
int32_t ReadStreamBlock(TStream& Stream, std::unique_ptr<TMemoryStream>& Block);

// Graphic types of a picture block.
enum class TGraphicType : uint8_t {
    gtBitmap = 1,
    gtMetafile = 2,
    gtJpeg = 3,
    gtIcon = 4,
    gtOther = 10,
};

// A picture as stored: the graphic's own file bytes and its type.
struct TPicture {
    TGraphicType Type = TGraphicType::gtBitmap;
    std::vector<uint8_t> Data;
};

// A stream block of the graphic bytes followed by the type byte; no picture, or an empty one, is
// the size -1 alone.
void WritePicture(TStream& Stream, const TPicture* Picture);
// Replaces Picture; null for no picture, a size below 1, type 10 or an unknown type.
void ReadPicture(TStream& Stream, std::unique_ptr<TPicture>& Picture);

}  // namespace zeth
