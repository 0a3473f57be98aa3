// Structured kinds whose value is a block of bytes: image (a picture, with a number and a size in
// the full form) and stream (a memory stream).
#pragma once

#include <cstdint>
#include <memory>

#include "objectstore/StreamIO.h"
#include "objectstore/StructuredKind.h"

namespace zeth {

// ---- image ----

// The picture of an image property, as the short form holds it.
class TPictureValue {
  public:
    explicit TPictureValue(TCustomPropertyObject& Property) : FProperty(Property) {}
    // The picture, or null.
    const TPicture* GetPicture() const { return FPicture.get(); }
    // Replaces the picture by a copy (an empty picture when none is given); marks modified.
    void SetPicture(const TPicture* Picture);
    void TakeDefault(const TPictureValue& Definition) { SetPicture(Definition.GetPicture()); }
    std::int32_t StreamSize() const;
    void Write(TStream& Stream, std::int32_t Version) const;
    void Read(TStream& Stream, std::int32_t Version);
    void CopyFrom(const TPictureValue& Source);

  protected:
    TCustomPropertyObject& FProperty;

  private:
    std::unique_ptr<TPicture> FPicture;
};

struct TImageFields {
    std::uint32_t ImageLong = 0;
    std::int16_t SizeX = 35;
    std::int16_t SizeY = 45;
};

// The full form adds a number and a size.
class TImageValue : public TPictureValue {
  public:
    using TPictureValue::TPictureValue;
    const TImageFields& Image() const { return FImage; }
    void SetImage(const TImageFields& Value);
    std::int32_t StreamSize() const { return TPictureValue::StreamSize() + 8; }
    void Write(TStream& Stream, std::int32_t Version) const;
    void Read(TStream& Stream, std::int32_t Version);
    void CopyFrom(const TImageValue& Source);

  private:
    TImageFields FImage;
};

struct TImageTraits {
    static constexpr TPropertyKind Kind = TPropertyKind::pkImage;
    using FullValue = TImageValue;
    using ShortValue = TPictureValue;
    static constexpr const char* Text = "Image";
};

using TPr_Image = TPr_Structured<TImageTraits>;
using TPr_Image_Short = TPr_Structured_Short<TImageTraits>;

// ---- stream ----

// The bytes of a stream property, or none. A stored empty stream reads back as an empty stream in
// the full form (KeepsEmpty) and as none in the short form.
template <bool KeepsEmpty>
class TStreamValue {
  public:
    explicit TStreamValue(TCustomPropertyObject& Property) : FProperty(Property) {}
    // The stream, or null.
    const TMemoryStream* GetStream() const { return FStream.get(); }
    // Replaces the stream by a copy of all bytes of Stream (none when null); marks modified.
    void SetStream(const TMemoryStream* Stream);
    void TakeDefault(const TStreamValue<true>& Definition) { SetStream(Definition.GetStream()); }
    std::int32_t StreamSize() const;
    void Write(TStream& Stream, std::int32_t Version) const;
    void Read(TStream& Stream, std::int32_t Version);
    void CopyFrom(const TStreamValue& Source);

  private:
    TCustomPropertyObject& FProperty;
    std::unique_ptr<TMemoryStream> FStream;
};

extern template class TStreamValue<true>;
extern template class TStreamValue<false>;

struct TStreamTraits {
    static constexpr TPropertyKind Kind = TPropertyKind::pkStream;
    using FullValue = TStreamValue<true>;
    using ShortValue = TStreamValue<false>;
    static constexpr const char* Text = "Stream";
};

using TPr_Stream = TPr_Structured<TStreamTraits>;
using TPr_Stream_Short = TPr_Structured_Short<TStreamTraits>;

}  // namespace zeth
