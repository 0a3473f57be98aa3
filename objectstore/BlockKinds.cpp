/*
 * Holds the picture, image and stream values of blocks and moves them to and from a stream.
 * Setters copy what they are given and mark the property modified, while Read and CopyFrom replace
 * the value without marking it. An image value writes its picture first, then its own fields, and
 * reads them back in that order.
 */
#include "objectstore/BlockKinds.h"

namespace zeth {

namespace {

std::unique_ptr<TPicture> CopyPicture(const TPicture* Picture) {
    // A null picture becomes a copy of a default one, so FPicture holds a picture after SetPicture
    // or CopyFrom.
    return std::make_unique<TPicture>(Picture ? *Picture : TPicture{});
}

}  // namespace

// ---- image ----

void TPictureValue::SetPicture(const TPicture* Picture) {
    FPicture = CopyPicture(Picture);
    FProperty.SetModified();
}

std::int32_t TPictureValue::StreamSize() const {
    // Five bytes on top of the picture data; with no picture the size is 5.
    return 5 + (FPicture ? static_cast<std::int32_t>(FPicture->Data.size()) : 0);
}

void TPictureValue::Write(TStream& Stream, std::int32_t /*Version*/) const {
    WritePicture(Stream, FPicture.get());
}

void TPictureValue::Read(TStream& Stream, std::int32_t /*Version*/) {
    ReadPicture(Stream, FPicture);
}

void TPictureValue::CopyFrom(const TPictureValue& Source) {
    FPicture = CopyPicture(Source.FPicture.get());
}

void TImageValue::SetImage(const TImageFields& Value) {
    FImage = Value;
    FProperty.SetModified();
}

void TImageValue::Write(TStream& Stream, std::int32_t Version) const {
    TPictureValue::Write(Stream, Version);
    Stream.WriteU32(FImage.ImageLong);
    Stream.WriteI16(FImage.SizeX);
    Stream.WriteI16(FImage.SizeY);
}

void TImageValue::Read(TStream& Stream, std::int32_t Version) {
    TPictureValue::Read(Stream, Version);
    // Cleared first so that a block of version 10 or older leaves both sizes at their defaults,
    // not at the values held before.
    FImage = TImageFields{};
    FImage.ImageLong = Stream.ReadU32();
    if (Version > 10) {
        FImage.SizeX = Stream.ReadI16();
        FImage.SizeY = Stream.ReadI16();
    }
}

void TImageValue::CopyFrom(const TImageValue& Source) {
    TPictureValue::CopyFrom(Source);
    FImage = Source.FImage;
}

// ---- stream ----

template <bool KeepsEmpty>
void TStreamValue<KeepsEmpty>::SetStream(const TMemoryStream* Stream) {
    FStream = Stream ? std::make_unique<TMemoryStream>(Stream->Bytes()) : nullptr;
    FProperty.SetModified();
}

template <bool KeepsEmpty>
std::int32_t TStreamValue<KeepsEmpty>::StreamSize() const {
    return 4 + (FStream ? static_cast<std::int32_t>(FStream->GetSize()) : 0);
}

template <bool KeepsEmpty>
void TStreamValue<KeepsEmpty>::Write(TStream& Stream, std::int32_t /*Version*/) const {
    WriteStreamBlock(Stream, FStream.get());
}

template <bool KeepsEmpty>
void TStreamValue<KeepsEmpty>::Read(TStream& Stream, std::int32_t /*Version*/) {
    std::unique_ptr<TMemoryStream> block;
    // Size -1 is no stream; size 0 an empty one or none.
    const std::int32_t size = ReadStreamBlock(Stream, block);
    // With KeepsEmpty true a zero-size block stays an empty stream; with false it ends as no
    // stream, just as size -1 does.
    if (size < 0 || (size == 0 && !KeepsEmpty)) block.reset();
    FStream = std::move(block);
}

template <bool KeepsEmpty>
void TStreamValue<KeepsEmpty>::CopyFrom(const TStreamValue& Source) {
    if (&Source != this)
        FStream = Source.FStream ? std::make_unique<TMemoryStream>(Source.FStream->Bytes()) : nullptr;
}

// The member definitions live in this file, so both variants are instantiated here for other files
// to link against.
template class TStreamValue<true>;
template class TStreamValue<false>;

}  // namespace zeth
