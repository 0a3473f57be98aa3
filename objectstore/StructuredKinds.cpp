#include "objectstore/StructuredKinds.h"

#include "objectstore/PropertyKindTable.h"
#include "objectstore/StoreMessages.h"
#include "objectstore/ValueHelpers.h"
#include "objectstore/TextCodec.h"
#include "objectstore/UniversalObject.h"

#include <limits>
#include <new>
#include <typeinfo>

namespace zeth {

namespace {

// End byte of a multi-list value.
constexpr std::uint8_t kMultiListEnd = 26;

template <class T>
const T& SameClass(const TCustomPropertyObject& Self, const TCustomPropertyObject& Source) {
    if (typeid(Source) != typeid(Self)) throw EInvalidCast();
    return static_cast<const T&>(Source);
}

// The byte that introduces a nested record; anything else means the data is damaged.
void ExpectMarker(TStream& Stream, std::uint8_t Marker) {
    if (Stream.ReadByte() != Marker) throw EReadError("Stream read error");
}

// A number list behind its marker; a failure it has reported already ends the read.
void ReadNumberList(TStream& Stream, TCustomNumberList& List) {
    List.Clear();
    if (!List.ReadFromStream(Stream)) throw ETarvexReportedError();
}

void ReadIntegerListBlock(TStream& Stream, TIntegerList& List) {
    ExpectMarker(Stream, nlmIntegerList);
    ReadNumberList(Stream, List);
}

// Fills List with one value the way a copy does, so that its change event stays silent.
void SetSingleValue(TIntegerList& List, std::int32_t Value) {
    TIntegerList one;
    one.Add(Value);
    List.Assign(&one);
}

std::int32_t TextSize(const std::string& Text) {
    return 4 + 2 * static_cast<std::int32_t>(Utf16Length(Text));
}

// Reading a value never marks a property modified: its flags are the ones just read.
class TKeepFlags {
  public:
    explicit TKeepFlags(TCustomPropertyObject& Property) : FProperty(Property), FFlags(Property.Flags()) {}
    ~TKeepFlags() { FProperty.SetFlags(FFlags); }

  private:
    TCustomPropertyObject& FProperty;
    std::uint8_t FFlags;
};

void WriteLink(TStream& Stream, const TLinkFields& Link) {
    Stream.WriteByte(Link.LinkType);
    Stream.WriteI32(Link.LinkRef1);
    Stream.WriteI32(Link.LinkRef2);
}

TLinkFields ReadLink(TStream& Stream, std::int32_t Version) {
    TLinkFields link;
    if (Version > 5) {
        link.LinkType = Stream.ReadByte();
        link.LinkRef1 = Stream.ReadI32();
    }
    if (Version > 6) link.LinkRef2 = Stream.ReadI32();
    return link;
}

// The text and the link fields of a full or short link; false for any other property.
bool LinkOf(const TCustomPropertyObject& Property, std::string& Text, TLinkFields& Link) {
    if (auto* full = dynamic_cast<const TPr_Link*>(&Property)) {
        Text = full->Text();
        Link = full->Link();
        return true;
    }
    if (auto* shortLink = dynamic_cast<const TPr_Link_Short*>(&Property)) {
        Text = shortLink->Text();
        Link = shortLink->Link();
        return true;
    }
    return false;
}

std::unique_ptr<TPicture> CopyPicture(const TPicture* Picture) {
    return std::make_unique<TPicture>(Picture ? *Picture : TPicture{});
}

std::int32_t PictureSize(const TPicture* Picture) {
    return 5 + (Picture ? static_cast<std::int32_t>(Picture->Data.size()) : 0);
}

std::unique_ptr<TMemoryStream> CopyStream(const TMemoryStream* Stream) {
    return Stream ? std::make_unique<TMemoryStream>(Stream->Bytes()) : nullptr;
}

std::int32_t StreamBlockSize(const TMemoryStream* Stream) {
    return 4 + (Stream ? static_cast<std::int32_t>(Stream->GetSize()) : 0);
}

// The selection of a choose property: a list block, or in version 10 and below one value.
void ReadSelection(TStream& Stream, std::int32_t Version, TIntegerList& Selection) {
    if (Version > 10) {
        ReadIntegerListBlock(Stream, Selection);
    } else {
        SetSingleValue(Selection, static_cast<std::int32_t>(Stream.ReadU32()));
    }
}

const TIntegerList* SelectionOf(const TCustomPropertyObject& Property) {
    if (auto* full = dynamic_cast<const TPr_Choose*>(&Property)) return &full->Selection();
    if (auto* shortChoose = dynamic_cast<const TPr_Choose_Short*>(&Property))
        return &shortChoose->Selection();
    return nullptr;
}

}  // namespace

// ---- link ----

TPr_Link::TPr_Link(TUniversalObject* Owner, std::int32_t Id, std::string Name)
    : TPr_Text(Owner, Id, std::move(Name), TPropertyKind::pkLink) {}

void TPr_Link::SetLink(const TLinkFields& Value) {
    FLink = Value;
    SetModified();
}

bool TPr_Link::AssignValue(const TCustomPropertyObject& Source) {
    return LinkOf(Source, FText, FLink);
}

void TPr_Link::Assign(const TPropertyObject& Source) {
    FLink = SameClass<TPr_Link>(*this, Source).FLink;
    TPr_Text::Assign(Source);
}

std::int32_t TPr_Link::ValueStreamSize() const {
    return TPr_Text::ValueStreamSize() + 9;
}

void TPr_Link::WriteValue(TStream& Stream, std::int32_t Version) const {
    TPr_Text::WriteValue(Stream, Version);
    WriteLink(Stream, FLink);
}

void TPr_Link::ReadValue(TStream& Stream, std::int32_t Version) {
    TPr_Text::ReadValue(Stream, Version);
    FLink = ReadLink(Stream, Version);
}

TPr_Link_Short::TPr_Link_Short(TUniversalObject* Owner, TPropertyObject* Definition)
    : TPr_Text_Short(Owner, Definition, TPropertyKind::pkLink) {}

void TPr_Link_Short::SetLink(const TLinkFields& Value) {
    FLink = Value;
    SetModified();
}

std::int32_t TPr_Link_Short::CompareValue(const TCustomPropertyObject& Other) const {
    auto* link = dynamic_cast<const TPr_Link_Short*>(&Other);
    if (link && FLink.LinkType != 1 && FLink.LinkType != 5)
        return FLink.LinkRef1 == link->FLink.LinkRef1 && FLink.LinkRef2 == link->FLink.LinkRef2 ? 0 : -1;
    // By text against any short text kind, links of types 1 and 5 included.
    return TPr_Text_Short::CompareValue(Other);
}

bool TPr_Link_Short::AssignValue(const TCustomPropertyObject& Source) {
    return LinkOf(Source, FText, FLink);
}

void TPr_Link_Short::TakeDefault() {
    if (auto* definition = dynamic_cast<const TPr_Link*>(Definition())) {
        FText = definition->Text();
        FLink = definition->Link();
    }
}

void TPr_Link_Short::Assign(const TPropertyObject_Short& Source) {
    FLink = SameClass<TPr_Link_Short>(*this, Source).FLink;
    TPr_Text_Short::Assign(Source);
}

std::int32_t TPr_Link_Short::ValueStreamSize() const {
    return TPr_Text_Short::ValueStreamSize() + 9;
}

void TPr_Link_Short::WriteValue(TStream& Stream, std::int32_t Version) const {
    TPr_Text_Short::WriteValue(Stream, Version);
    WriteLink(Stream, FLink);
}

void TPr_Link_Short::ReadValue(TStream& Stream, std::int32_t Version) {
    TPr_Text_Short::ReadValue(Stream, Version);
    FLink = ReadLink(Stream, Version);
}

// ---- image ----

TPr_Image::TPr_Image(TUniversalObject* Owner, std::int32_t Id, std::string Name)
    : TPropertyObject(TPropertyKind::pkImage, Owner, Id, std::move(Name)) {}

void TPr_Image::SetPicture(const TPicture* Picture) {
    FPicture = CopyPicture(Picture);
    SetModified();
}

void TPr_Image::SetImage(const TImageFields& Value) {
    FImage = Value;
    SetModified();
}

void TPr_Image::Assign(const TPropertyObject& Source) {
    const auto& image = SameClass<TPr_Image>(*this, Source);
    FPicture = CopyPicture(image.FPicture.get());
    FImage = image.FImage;
    AssignNamedHeader(image);
}

std::int32_t TPr_Image::ValueStreamSize() const {
    return PictureSize(FPicture.get()) + 8;
}

void TPr_Image::WriteValue(TStream& Stream, std::int32_t /*Version*/) const {
    WritePicture(Stream, FPicture.get());
    Stream.WriteU32(FImage.ImageLong);
    Stream.WriteI16(FImage.SizeX);
    Stream.WriteI16(FImage.SizeY);
}

void TPr_Image::ReadValue(TStream& Stream, std::int32_t Version) {
    ReadPicture(Stream, FPicture);
    FImage = TImageFields{};
    FImage.ImageLong = Stream.ReadU32();
    if (Version > 10) {
        FImage.SizeX = Stream.ReadI16();
        FImage.SizeY = Stream.ReadI16();
    }
}

TPr_Image_Short::TPr_Image_Short(TUniversalObject* Owner, TPropertyObject* Definition)
    : TPropertyObject_Short(TPropertyKind::pkImage, Owner, Definition) {}

void TPr_Image_Short::SetPicture(const TPicture* Picture) {
    FPicture = CopyPicture(Picture);
    SetModified();
}

void TPr_Image_Short::TakeDefault() {
    if (auto* definition = dynamic_cast<const TPr_Image*>(Definition())) SetPicture(definition->GetPicture());
}

void TPr_Image_Short::Assign(const TPropertyObject_Short& Source) {
    const auto& image = SameClass<TPr_Image_Short>(*this, Source);
    FPicture = CopyPicture(image.FPicture.get());
    TPropertyObject_Short::Assign(Source);
}

std::int32_t TPr_Image_Short::ValueStreamSize() const {
    return PictureSize(FPicture.get());
}

void TPr_Image_Short::WriteValue(TStream& Stream, std::int32_t /*Version*/) const {
    WritePicture(Stream, FPicture.get());
}

void TPr_Image_Short::ReadValue(TStream& Stream, std::int32_t /*Version*/) {
    ReadPicture(Stream, FPicture);
}

// ---- table ----

TPr_Table::TPr_Table(TUniversalObject* Owner, std::int32_t Id, std::string Name)
    : TPropertyObject(TPropertyKind::pkTable, Owner, Id, std::move(Name)), FColumns(Owner) {}

TPropertyObject* TPr_Table::GetColumn(std::int32_t Index) const {
    return FColumns.GetItem(Index);
}

void TPr_Table::SetTable(const TTableFields& Value) {
    FTable = Value;
    SetModified();
}

void TPr_Table::SetTableOption(std::uint8_t Bit, bool On) {
    if (Bit < 1 || Bit > 4) return;
    SetLongBit(FTable.TableOptions, Bit, On);
    SetModified();
}

void TPr_Table::ResetColumnFlags() {
    FColumns.ResetFlags();
}

void TPr_Table::ResetFlags(bool SkipTableRows, bool WithMultiList) {
    TPropertyObject::ResetFlags(SkipTableRows, WithMultiList);
    if (!SkipTableRows) ResetColumnFlags();
}

void TPr_Table::Assign(const TPropertyObject& Source) {
    const auto& table = SameClass<TPr_Table>(*this, Source);
    if (&table == this) return;
    FColumns.Assign(table.FColumns);
    FList1.Assign(&table.FList1);
    FList2.Assign(&table.FList2);
    FTable = table.FTable;
    AssignNamedHeader(table);
}

std::int32_t TPr_Table::ValueStreamSize() const {
    return 4 + FColumns.GetStreamSize() + FList1.GetStreamSize() + FList2.GetStreamSize() + 14;
}

void TPr_Table::WriteValue(TStream& Stream, std::int32_t Version) const {
    Stream.WriteU32(FTable.TableOptions);
    FColumns.WriteToStream(Stream, Version);
    FList1.WriteToStream(Stream, false);
    FList2.WriteToStream(Stream, false);
    Stream.WriteU32(FTable.TableLong1);
    Stream.WriteU32(FTable.TableLong2);
    Stream.WriteU32(FTable.TableLong3);
    Stream.WriteI16(FTable.TableIndex);
}

void TPr_Table::ReadValue(TStream& Stream, std::int32_t Version) {
    FTable = TTableFields{};
    FTable.TableOptions = Stream.ReadU32();
    ExpectMarker(Stream, smPropertyListBegin);
    FColumns.Clear();
    FColumns.ReadFromStream(Stream, Version);
    ReadIntegerListBlock(Stream, FList1);
    if (Version > 12) {
        ReadIntegerListBlock(Stream, FList2);
    } else {
        // Older files have no second list: one 0 per column.
        TIntegerList zeros;
        for (std::int32_t i = 0; i < FColumns.Count(); ++i) zeros.Add(0);
        FList2.Assign(&zeros);
    }
    FTable.TableLong1 = Stream.ReadU32();
    FTable.TableLong2 = Stream.ReadU32();
    FTable.TableLong3 = Stream.ReadU32();
    if (Version > 10) FTable.TableIndex = Stream.ReadI16();
}

TPr_Table_Short::TPr_Table_Short(TUniversalObject* Owner, TPropertyObject* Definition)
    : TPropertyObject_Short(TPropertyKind::pkTable, Owner, Definition) {}

void TPr_Table_Short::SetRowIndex(std::int16_t Value) {
    FRowIndex = Value;
    SetModified();
}

void TPr_Table_Short::ClearRows() {
    FRows.clear();
}

TRowPropertyList_Short* TPr_Table_Short::GetRow(std::int32_t Index) const {
    if (!CheckListIndex(Index, RowCount() - 1)) return nullptr;
    return FRows[static_cast<std::size_t>(Index)].get();
}

std::int16_t TPr_Table_Short::MaxRowNumber() const {
    if (FRows.empty()) return 0;
    std::int16_t result = std::numeric_limits<std::int16_t>::min();
    for (const auto& row : FRows) result = std::max(result, static_cast<std::int16_t>(row->RowWord1));
    return result;
}

TRowPropertyList_Short* TPr_Table_Short::AddRow(bool AssignId, std::int32_t Id) {
    try {
        FRows.push_back(std::make_unique<TRowPropertyList_Short>(Owner(), this));
    } catch (const std::bad_alloc& e) {
        ReportStoreFailure<ETarvexError>(e.what());
        return nullptr;
    }
    TRowPropertyList_Short* row = FRows.back().get();
    if (AssignId) row->SetRowLong1(NextFreeRowId(Id));
    row->RowWord1 = static_cast<std::uint16_t>(MaxRowNumber() + 1);
    return row;
}

std::int32_t TPr_Table_Short::NextFreeRowId(std::int32_t Start) const {
    std::int32_t candidate = Start < -1 ? Start : -1;
    while (FindRowById(candidate)) {
        // The rows are finitely many, so going round past the lowest id finds a free one.
        candidate = candidate == std::numeric_limits<std::int32_t>::min() ? -1 : candidate - 1;
    }
    return candidate;
}

TRowPropertyList_Short* TPr_Table_Short::FindRowById(std::int32_t Id) const {
    for (const auto& row : FRows)
        if (row->RowLong1() == Id) return row.get();
    return nullptr;
}

void TPr_Table_Short::ResetRowFlags() {
    for (const auto& row : FRows) row->ResetFlags();
}

void TPr_Table_Short::ResetFlags(bool SkipTableRows, bool WithMultiList) {
    TPropertyObject_Short::ResetFlags(SkipTableRows, WithMultiList);
    if (!SkipTableRows) ResetRowFlags();
}

bool TPr_Table_Short::InMask(std::uint32_t Mask) const {
    if (TPropertyObject_Short::InMask(Mask)) return true;
    try {
        for (const auto& row : FRows)
            if (row->AnyPropertyInMask(Mask)) return true;
    } catch (const std::exception&) {
    }
    return false;
}

bool TPr_Table_Short::RowsMatch(std::uint8_t Query) const {
    for (const auto& row : FRows)
        if (row->AnyPropertyMatches(Query)) return true;
    return false;
}

bool TPr_Table_Short::AssignValue(const TCustomPropertyObject& Source) {
    if (&Source == this) return true;
    ClearRows();
    auto* table = dynamic_cast<const TPr_Table_Short*>(&Source);
    if (!table) return false;
    for (const auto& sourceRow : table->FRows) {
        if (TRowPropertyList_Short* row = AddRow(false, -1)) row->Assign(*sourceRow, false);
    }
    FRowIndex = table->FRowIndex;
    return true;
}

void TPr_Table_Short::Assign(const TPropertyObject_Short& Source) {
    TPropertyObject_Short::Assign(Source);
    AssignValue(Source);
}

std::int32_t TPr_Table_Short::ValueStreamSize() const {
    std::int32_t size = 6;
    for (const auto& row : FRows) size += row->GetStreamSize();
    return size;
}

void TPr_Table_Short::WriteValue(TStream& Stream, std::int32_t Version) const {
    Stream.WriteU32(static_cast<std::uint32_t>(FRows.size()));
    for (const auto& row : FRows) row->WriteToStream(Stream, Version);
    Stream.WriteI16(FRowIndex);
}

void TPr_Table_Short::ReadValue(TStream& Stream, std::int32_t Version) {
    ClearRows();
    const std::uint32_t count = Stream.ReadU32();
    // Every row takes at least its marker byte, so a damaged count ends with the stream.
    for (std::uint32_t i = 0; i < count; ++i) {
        Stream.ReadByte();
        auto row = std::make_unique<TRowPropertyList_Short>(Owner(), this);
        row->ReadFromStream(Stream, Version);
        FRows.push_back(std::move(row));
    }
    FRowIndex = Version > 10 ? Stream.ReadI16() : -1;
}

// ---- choose ----

TPr_Choose::TPr_Choose(TUniversalObject* Owner, std::int32_t Id, std::string Name)
    : TPropertyObject(TPropertyKind::pkChoose, Owner, Id, std::move(Name)) {
    FSelection.OnChange = [this](TIntegerList&) { SetModified(); };
}

void TPr_Choose::SetChooseLong(std::uint32_t Value) {
    FChooseLong = Value;
    SetModified();
}

bool TPr_Choose::AssignValue(const TCustomPropertyObject& Source) {
    const TIntegerList* selection = SelectionOf(Source);
    if (!selection) return false;
    if (selection != &FSelection) FSelection.Assign(selection);
    return true;
}

void TPr_Choose::Assign(const TPropertyObject& Source) {
    const auto& choose = SameClass<TPr_Choose>(*this, Source);
    AssignNamedHeader(choose);
    FChooseLong = choose.FChooseLong;
    if (&choose != this) FSelection.Assign(&choose.FSelection);
}

std::int32_t TPr_Choose::ValueStreamSize() const {
    return 4 + FSelection.GetStreamSize();
}

void TPr_Choose::WriteValue(TStream& Stream, std::int32_t /*Version*/) const {
    Stream.WriteU32(FChooseLong);
    FSelection.WriteToStream(Stream, false);
}

void TPr_Choose::ReadValue(TStream& Stream, std::int32_t Version) {
    TKeepFlags keep(*this);
    FChooseLong = Stream.ReadU32();
    ReadSelection(Stream, Version, FSelection);
}

TPr_Choose_Short::TPr_Choose_Short(TUniversalObject* Owner, TPropertyObject* Definition)
    : TPropertyObject_Short(TPropertyKind::pkChoose, Owner, Definition) {
    FSelection.OnChange = [this](TIntegerList&) { SetModified(); };
}

std::int32_t TPr_Choose_Short::CompareValue(const TCustomPropertyObject& Other) const {
    auto* choose = dynamic_cast<const TPr_Choose_Short*>(&Other);
    if (!choose) return -2;
    return FSelection.Items() == choose->FSelection.Items() ? 0 : -1;
}

bool TPr_Choose_Short::AssignValue(const TCustomPropertyObject& Source) {
    const TIntegerList* selection = SelectionOf(Source);
    if (!selection) return false;
    if (selection != &FSelection) FSelection.Assign(selection);
    return true;
}

void TPr_Choose_Short::TakeDefault() {
    if (auto* definition = dynamic_cast<const TPr_Choose*>(Definition()))
        FSelection.Assign(&definition->Selection());
}

void TPr_Choose_Short::Assign(const TPropertyObject_Short& Source) {
    const auto& choose = SameClass<TPr_Choose_Short>(*this, Source);
    TPropertyObject_Short::Assign(Source);
    if (&choose != this) FSelection.Assign(&choose.FSelection);
}

std::int32_t TPr_Choose_Short::ValueStreamSize() const {
    return FSelection.GetStreamSize();
}

void TPr_Choose_Short::WriteValue(TStream& Stream, std::int32_t /*Version*/) const {
    FSelection.WriteToStream(Stream, false);
}

void TPr_Choose_Short::ReadValue(TStream& Stream, std::int32_t Version) {
    TKeepFlags keep(*this);
    ReadSelection(Stream, Version, FSelection);
}

// ---- stream ----

TPr_Stream::TPr_Stream(TUniversalObject* Owner, std::int32_t Id, std::string Name)
    : TPropertyObject(TPropertyKind::pkStream, Owner, Id, std::move(Name)) {}

void TPr_Stream::SetStream(const TMemoryStream* Stream) {
    FStream = CopyStream(Stream);
    SetModified();
}

void TPr_Stream::Assign(const TPropertyObject& Source) {
    const auto& stream = SameClass<TPr_Stream>(*this, Source);
    FStream = CopyStream(stream.FStream.get());
    AssignNamedHeader(stream);
}

std::int32_t TPr_Stream::ValueStreamSize() const {
    return StreamBlockSize(FStream.get());
}

void TPr_Stream::WriteValue(TStream& Stream, std::int32_t /*Version*/) const {
    WriteStreamBlock(Stream, FStream.get());
}

void TPr_Stream::ReadValue(TStream& Stream, std::int32_t /*Version*/) {
    std::unique_ptr<TMemoryStream> block;
    // Size 0 keeps an empty stream, -1 none.
    if (ReadStreamBlock(Stream, block) < 0) block.reset();
    FStream = std::move(block);
}

TPr_Stream_Short::TPr_Stream_Short(TUniversalObject* Owner, TPropertyObject* Definition)
    : TPropertyObject_Short(TPropertyKind::pkStream, Owner, Definition) {}

void TPr_Stream_Short::SetStream(const TMemoryStream* Stream) {
    FStream = CopyStream(Stream);
    SetModified();
}

void TPr_Stream_Short::TakeDefault() {
    if (auto* definition = dynamic_cast<const TPr_Stream*>(Definition())) SetStream(definition->GetStream());
}

void TPr_Stream_Short::Assign(const TPropertyObject_Short& Source) {
    const auto& stream = SameClass<TPr_Stream_Short>(*this, Source);
    FStream = CopyStream(stream.FStream.get());
    TPropertyObject_Short::Assign(Source);
}

std::int32_t TPr_Stream_Short::ValueStreamSize() const {
    return StreamBlockSize(FStream.get());
}

void TPr_Stream_Short::WriteValue(TStream& Stream, std::int32_t /*Version*/) const {
    WriteStreamBlock(Stream, FStream.get());
}

void TPr_Stream_Short::ReadValue(TStream& Stream, std::int32_t /*Version*/) {
    std::unique_ptr<TMemoryStream> block;
    // Sizes 0 and -1 both read back as no stream.
    if (ReadStreamBlock(Stream, block) <= 0) block.reset();
    FStream = std::move(block);
}

// ---- error ----

TPr_Error::TPr_Error(TUniversalObject* Owner)
    : TPropertyObject(TPropertyKind::pkError, Owner, kErrorId, "Fehler") {}

void TPr_Error::SetError(const TErrorFields& Value) {
    FError = Value;
    SetModified();
}

void TPr_Error::Assign(const TPropertyObject& Source) {
    FError = SameClass<TPr_Error>(*this, Source).FError;
    AssignNamedHeader(Source);
}

std::int32_t TPr_Error::ValueStreamSize() const {
    return 14 + TextSize(FError.ErrorText1) + TextSize(FError.ErrorMessage) + TextSize(FError.ErrorText2);
}

void TPr_Error::WriteValue(TStream& Stream, std::int32_t Version) const {
    Stream.WriteU32(FError.ErrorLong1);
    Stream.WriteByte(FError.ErrorByte1);
    WriteString(Stream, FError.ErrorText1, Version);
    Stream.WriteByte(FError.ErrorByte2);
    Stream.WriteU32(FError.ErrorLong2);
    WriteString(Stream, FError.ErrorMessage, Version);
    WriteString(Stream, FError.ErrorText2, Version);
}

void TPr_Error::ReadValue(TStream& Stream, std::int32_t Version) {
    FError.ErrorLong1 = Stream.ReadU32();
    FError.ErrorByte1 = Stream.ReadByte();
    ReadString(Stream, FError.ErrorText1, Version);
    FError.ErrorByte2 = Stream.ReadByte();
    FError.ErrorLong2 = Stream.ReadU32();
    ReadString(Stream, FError.ErrorMessage, Version);
    ReadString(Stream, FError.ErrorText2, Version);
}

// ---- graphic link ----

TGraphicLinkValue::TGraphicLinkValue(TCustomPropertyObject& Property) : FProperty(Property) {
    FItems.OnChange = [this](TIntegerList&) { FProperty.SetModified(); };
}

void TGraphicLinkValue::SetGraphic(const TGraphicLinkFields& Value) {
    FFields = Value;
    FProperty.SetModified();
}

void TGraphicLinkValue::CopyFrom(const TGraphicLinkValue& Source) {
    if (&Source == this) return;
    FItems.Assign(&Source.FItems);
    FFields = Source.FFields;
}

std::int32_t TGraphicLinkValue::StreamSize() const {
    return 16 + FItems.GetStreamSize();
}

void TGraphicLinkValue::Write(TStream& Stream) const {
    Stream.WriteU32(FFields.GraphicLong1);
    Stream.WriteU32(FFields.GraphicLong2);
    Stream.WriteByte(FFields.GraphicByte1);
    Stream.WriteByte(FFields.GraphicByte2);
    Stream.WriteByte(FFields.GraphicByte3);
    Stream.WriteU32(FFields.GraphicLong3);
    Stream.WriteByte(FFields.GraphicByte4);
    FItems.WriteToStream(Stream, false);
}

void TGraphicLinkValue::Read(TStream& Stream, std::int32_t Version) {
    TKeepFlags keep(FProperty);
    FFields = TGraphicLinkFields{};
    if (Version > 10) {
        FFields.GraphicLong1 = Stream.ReadU32();
        FFields.GraphicLong2 = Stream.ReadU32();
        FFields.GraphicByte1 = Stream.ReadByte();
        FFields.GraphicByte2 = Stream.ReadByte();
        FFields.GraphicByte3 = Stream.ReadByte();
        FFields.GraphicLong3 = Stream.ReadU32();
        FFields.GraphicByte4 = Stream.ReadByte();
        ReadIntegerListBlock(Stream, FItems);
        return;
    }
    SetSingleValue(FItems, static_cast<std::int32_t>(Stream.ReadU32()));
    FFields.GraphicLong1 = Stream.ReadU32();
    if (Version >= 9) FFields.GraphicLong2 = Stream.ReadU32();
    FFields.GraphicByte1 = Stream.ReadByte();
    FFields.GraphicByte2 = Stream.ReadByte();
}

TPr_GraphicLink::TPr_GraphicLink(TUniversalObject* Owner, std::int32_t Id)
    : TPropertyObject(TPropertyKind::pkGraphicLink, Owner, Id, std::string()), FValue(*this) {}

void TPr_GraphicLink::Assign(const TPropertyObject& Source) {
    FValue.CopyFrom(SameClass<TPr_GraphicLink>(*this, Source).FValue);
    AssignNamedHeader(Source);
}

void TPr_GraphicLink::WriteValue(TStream& Stream, std::int32_t /*Version*/) const {
    FValue.Write(Stream);
}

void TPr_GraphicLink::ReadValue(TStream& Stream, std::int32_t Version) {
    FValue.Read(Stream, Version);
}

TPr_GraphicLink_Short::TPr_GraphicLink_Short(TUniversalObject* Owner, TPropertyObject* Definition)
    : TPropertyObject_Short(TPropertyKind::pkGraphicLink, Owner, Definition), FValue(*this) {}

void TPr_GraphicLink_Short::TakeDefault() {
    if (auto* definition = dynamic_cast<const TPr_GraphicLink*>(Definition()))
        FValue.CopyFrom(definition->Value());
}

void TPr_GraphicLink_Short::Assign(const TPropertyObject_Short& Source) {
    FValue.CopyFrom(SameClass<TPr_GraphicLink_Short>(*this, Source).FValue);
    TPropertyObject_Short::Assign(Source);
}

void TPr_GraphicLink_Short::WriteValue(TStream& Stream, std::int32_t /*Version*/) const {
    FValue.Write(Stream);
}

void TPr_GraphicLink_Short::ReadValue(TStream& Stream, std::int32_t Version) {
    FValue.Read(Stream, Version);
}

// ---- condition ----

TPr_Condition::TPr_Condition(TUniversalObject* Owner, std::int32_t Id, std::string Name)
    : TPropertyObject(TPropertyKind::pkCondition, Owner, Id, std::move(Name)) {}

void TPr_Condition::SetBoolean(bool Value) {
    FValue = Value;
    SetModified();
}

void TPr_Condition::SetCondition(std::uint8_t Flag, std::uint32_t Long) {
    FConditionFlag = Flag;
    FConditionLong = Long;
    SetModified();
}

bool TPr_Condition::AssignValue(const TCustomPropertyObject& Source) {
    const std::optional<bool> value = Source.BooleanValue();
    if (!value) return false;
    SetBoolean(*value);
    return true;
}

void TPr_Condition::Assign(const TPropertyObject& Source) {
    const auto& condition = SameClass<TPr_Condition>(*this, Source);
    AssignNamedHeader(condition);
    FValue = condition.FValue;
    FConditionFlag = condition.FConditionFlag;
    FConditionLong = condition.FConditionLong;
}

void TPr_Condition::WriteValue(TStream& Stream, std::int32_t /*Version*/) const {
    Stream.WriteByte(FValue ? 1 : 0);
    Stream.WriteByte(FConditionFlag);
    Stream.WriteU32(FConditionLong);
}

void TPr_Condition::ReadValue(TStream& Stream, std::int32_t /*Version*/) {
    FValue = Stream.ReadByte() != 0;
    FConditionFlag = Stream.ReadByte();
    FConditionLong = Stream.ReadU32();
}

TPr_Condition_Short::TPr_Condition_Short(TUniversalObject* Owner, TPropertyObject* Definition)
    : TPropertyObject_Short(TPropertyKind::pkCondition, Owner, Definition) {}

void TPr_Condition_Short::SetBoolean(bool Value) {
    FValue = Value;
    SetModified();
}

std::int32_t TPr_Condition_Short::CompareValue(const TCustomPropertyObject& Other) const {
    auto* condition = dynamic_cast<const TPr_Condition_Short*>(&Other);
    if (!condition) return -2;
    if (FValue == condition->FValue) return 0;
    return FValue ? 1 : -1;
}

bool TPr_Condition_Short::AssignValue(const TCustomPropertyObject& Source) {
    const std::optional<bool> value = Source.BooleanValue();
    if (!value) return false;
    SetBoolean(*value);
    return true;
}

void TPr_Condition_Short::TakeDefault() {
    if (auto* definition = dynamic_cast<const TPr_Condition*>(Definition()))
        FValue = definition->GetBoolean();
}

void TPr_Condition_Short::Assign(const TPropertyObject_Short& Source) {
    FValue = SameClass<TPr_Condition_Short>(*this, Source).FValue;
    TPropertyObject_Short::Assign(Source);
}

void TPr_Condition_Short::WriteValue(TStream& Stream, std::int32_t /*Version*/) const {
    Stream.WriteByte(FValue ? 1 : 0);
}

void TPr_Condition_Short::ReadValue(TStream& Stream, std::int32_t /*Version*/) {
    FValue = Stream.ReadByte() != 0;
}

// ---- multi-list ----

TUniversalList& TMultiListValue::Nodes() {
    if (!FNodes) FNodes = std::make_unique<TUniversalList>(nullptr);
    return *FNodes;
}

TIntegerList& TMultiListValue::Integers() {
    if (!FIntegers) FIntegers = std::make_unique<TIntegerList>();
    return *FIntegers;
}

TIntegerList2D& TMultiListValue::Integers2D(std::int32_t Columns) {
    if (!FIntegers2D) FIntegers2D = std::make_unique<TIntegerList2D>(Columns);
    return *FIntegers2D;
}

TDoubleList& TMultiListValue::Doubles() {
    if (!FDoubles) FDoubles = std::make_unique<TDoubleList>();
    return *FDoubles;
}

TDoubleList2D& TMultiListValue::Doubles2D(std::int32_t Columns) {
    if (!FDoubles2D) FDoubles2D = std::make_unique<TDoubleList2D>(Columns);
    return *FDoubles2D;
}

TIntegerDoubleList& TMultiListValue::IntegerDoubles() {
    if (!FIntegerDoubles) FIntegerDoubles = std::make_unique<TIntegerDoubleList>();
    return *FIntegerDoubles;
}

void TMultiListValue::ResetNodeFlags() {
    if (!FNodes) return;
    for (std::int32_t i = 0; i < FNodes->Count(); ++i) FNodes->GetItem(i)->ClearFlags(true);
}

void TMultiListValue::CopyFrom(const TMultiListValue& Source) {
    if (&Source == this) return;
    if (FNodes) FNodes->Clear();
    for (TCustomNumberList* list :
         {static_cast<TCustomNumberList*>(FIntegers.get()),
          static_cast<TCustomNumberList*>(FIntegers2D.get()), static_cast<TCustomNumberList*>(FDoubles.get()),
          static_cast<TCustomNumberList*>(FDoubles2D.get()),
          static_cast<TCustomNumberList*>(FIntegerDoubles.get())}) {
        if (list) list->Clear();
    }
    if (Source.FNodes) Nodes().AssignNodes(*Source.FNodes, false, true, 0, false);
    if (Source.FIntegers) Integers().Assign(Source.FIntegers.get());
    if (Source.FIntegers2D) Integers2D(Source.FIntegers2D->Columns()).Assign(Source.FIntegers2D.get());
    if (Source.FDoubles) Doubles().Assign(Source.FDoubles.get());
    if (Source.FDoubles2D) Doubles2D(Source.FDoubles2D->Columns()).Assign(Source.FDoubles2D.get());
    if (Source.FIntegerDoubles) IntegerDoubles().Assign(Source.FIntegerDoubles.get());
}

std::int32_t TMultiListValue::StreamSize() const {
    std::int32_t size = 1;
    if (FNodes) size += FNodes->GetStreamSize();
    for (const TCustomNumberList* list : {static_cast<const TCustomNumberList*>(FIntegers.get()),
                                          static_cast<const TCustomNumberList*>(FIntegers2D.get()),
                                          static_cast<const TCustomNumberList*>(FDoubles.get()),
                                          static_cast<const TCustomNumberList*>(FDoubles2D.get()),
                                          static_cast<const TCustomNumberList*>(FIntegerDoubles.get())}) {
        if (list) size += list->GetStreamSize();
    }
    return size;
}

void TMultiListValue::Write(TStream& Stream, std::int32_t Version) const {
    if (FNodes) FNodes->WriteToStream(Stream, Version);
    // The number lists in their fixed order, each behind its own marker.
    for (const TCustomNumberList* list : {static_cast<const TCustomNumberList*>(FIntegers.get()),
                                          static_cast<const TCustomNumberList*>(FIntegers2D.get()),
                                          static_cast<const TCustomNumberList*>(FDoubles.get()),
                                          static_cast<const TCustomNumberList*>(FDoubles2D.get()),
                                          static_cast<const TCustomNumberList*>(FIntegerDoubles.get())}) {
        if (list) list->WriteToStream(Stream, false);
    }
    Stream.WriteByte(kMultiListEnd);
}

void TMultiListValue::Read(TStream& Stream, std::int32_t Version) {
    *this = TMultiListValue();
    std::uint8_t b = Stream.ReadByte();
    if (b == smListBegin) {
        Nodes().ReadFromStream(Stream, Version);
        b = Stream.ReadByte();
    }
    // Each block is looked for once, in the fixed order; the byte after the last is the end byte.
    auto readIf = [&](std::uint8_t Marker, auto&& List) {
        if (b != Marker) return;
        ReadNumberList(Stream, List());
        b = Stream.ReadByte();
    };
    readIf(nlmIntegerList, [&]() -> TCustomNumberList& { return Integers(); });
    readIf(nlmIntegerList2D, [&]() -> TCustomNumberList& { return Integers2D(1); });
    readIf(nlmDoubleList, [&]() -> TCustomNumberList& { return Doubles(); });
    readIf(nlmDoubleList2D, [&]() -> TCustomNumberList& { return Doubles2D(1); });
    readIf(nlmIntegerDoubleList, [&]() -> TCustomNumberList& { return IntegerDoubles(); });
}

TPr_MultiList::TPr_MultiList(TUniversalObject* Owner, std::int32_t Id, std::string Name)
    : TPropertyObject(TPropertyKind::pkMultiList, Owner, Id, std::move(Name)) {}

void TPr_MultiList::ResetFlags(bool SkipTableRows, bool WithMultiList) {
    TPropertyObject::ResetFlags(SkipTableRows, WithMultiList);
    if (WithMultiList) FValue.ResetNodeFlags();
}

void TPr_MultiList::Assign(const TPropertyObject& Source) {
    FValue.CopyFrom(SameClass<TPr_MultiList>(*this, Source).FValue);
    AssignNamedHeader(Source);
}

TPr_MultiList_Short::TPr_MultiList_Short(TUniversalObject* Owner, TPropertyObject* Definition)
    : TPropertyObject_Short(TPropertyKind::pkMultiList, Owner, Definition) {}

void TPr_MultiList_Short::ResetFlags(bool SkipTableRows, bool WithMultiList) {
    TPropertyObject_Short::ResetFlags(SkipTableRows, WithMultiList);
    if (WithMultiList) FValue.ResetNodeFlags();
}

void TPr_MultiList_Short::Assign(const TPropertyObject_Short& Source) {
    FValue.CopyFrom(SameClass<TPr_MultiList_Short>(*this, Source).FValue);
    TPropertyObject_Short::Assign(Source);
}

// ---- registration ----

namespace {

template <class TFull>
std::unique_ptr<TPropertyObject> MakeFull(TPropertyKind, TUniversalObject* Owner, std::int32_t Id,
                                          const std::string& Name) {
    return std::make_unique<TFull>(Owner, Id, Name);
}

template <class TShort>
std::unique_ptr<TPropertyObject_Short> MakeShort(TPropertyKind, TUniversalObject* Owner,
                                                 TPropertyObject* Definition) {
    return std::make_unique<TShort>(Owner, Definition);
}

std::unique_ptr<TPropertyObject> MakeError(TPropertyKind, TUniversalObject* Owner, std::int32_t,
                                           const std::string&) {
    return std::make_unique<TPr_Error>(Owner);
}

std::unique_ptr<TPropertyObject> MakeGraphicLink(TPropertyKind, TUniversalObject* Owner, std::int32_t Id,
                                                 const std::string&) {
    return std::make_unique<TPr_GraphicLink>(Owner, Id);
}

}  // namespace

void RegisterStructuredPropertyKinds(TPropertyKindTable& Table) {
    Table.Register(TPropertyKind::pkLink, MakeFull<TPr_Link>, MakeShort<TPr_Link_Short>);
    Table.Register(TPropertyKind::pkImage, MakeFull<TPr_Image>, MakeShort<TPr_Image_Short>);
    Table.Register(TPropertyKind::pkTable, MakeFull<TPr_Table>, MakeShort<TPr_Table_Short>);
    Table.Register(TPropertyKind::pkChoose, MakeFull<TPr_Choose>, MakeShort<TPr_Choose_Short>);
    Table.Register(TPropertyKind::pkStream, MakeFull<TPr_Stream>, MakeShort<TPr_Stream_Short>);
    Table.Register(TPropertyKind::pkError, MakeError, nullptr);
    Table.Register(TPropertyKind::pkGraphicLink, MakeGraphicLink, MakeShort<TPr_GraphicLink_Short>);
    Table.Register(TPropertyKind::pkCondition, MakeFull<TPr_Condition>, MakeShort<TPr_Condition_Short>);
    Table.Register(TPropertyKind::pkMultiList, MakeFull<TPr_MultiList>, MakeShort<TPr_MultiList_Short>);
}

}  // namespace zeth
