/*
 * Implements the choose, graphic link and multi-list values, each bound to its owning property and
 * marking it modified when changed. The full choose form writes its extra number first and then
 * defers to the short form, so both forms share the selection layout. Each Read holds a
 * structured::TKeepFlags guard on the property for its whole run. Streams of version 10 and older
 * hold one value where later versions hold a list, and Read turns it into the list. The multi-list
 * creates its lists on first access, writes only those present, each behind its marker, and ends
 * with kMultiListEnd.
 */
#include "objectstore/ListKinds.h"

#include <initializer_list>

namespace zeth {

namespace {

// End byte of a multi-list value.
constexpr std::uint8_t kMultiListEnd = 26;

// Returns the selection of a full or short choose property, or null for any other kind, which
// AssignFrom reports as false.
const TIntegerList* SelectionOf(const TCustomPropertyObject& Property) {
    if (const auto* full = dynamic_cast<const TPr_Choose*>(&Property)) return &full->Value().Selection();
    if (const auto* shortChoose = dynamic_cast<const TPr_Choose_Short*>(&Property))
        return &shortChoose->Value().Selection();
    return nullptr;
}

}  // namespace

// ---- choose ----

TSelectionValue::TSelectionValue(TCustomPropertyObject& Property) : FProperty(Property) {
    // Edits made through Selection() mark the property modified here, so callers need not call
    // SetModified themselves.
    FSelection.OnChange = [this](TIntegerList&) { FProperty.SetModified(); };
}

bool TSelectionValue::AssignFrom(const TCustomPropertyObject& Source) {
    const TIntegerList* selection = SelectionOf(Source);
    if (!selection) return false;
    // Assigning a property to itself would copy the list onto itself, so it is skipped.
    if (selection != &FSelection) FSelection.Assign(selection);
    return true;
}

// Only the selections are compared; the number of the full form plays no part.
std::int32_t TSelectionValue::Compare(const TCustomPropertyObject& Other) const {
    const auto* choose = dynamic_cast<const TPr_Choose_Short*>(&Other);
    if (!choose) return -2;
    return FSelection.Items() == choose->Value().FSelection.Items() ? 0 : -1;
}

// Version is unused, so every version is written with the list layout that Read expects above
// version 10.
void TSelectionValue::Write(TStream& Stream, std::int32_t /*Version*/) const {
    FSelection.WriteToStream(Stream, false);
}

void TSelectionValue::Read(TStream& Stream, std::int32_t Version) {
    structured::TKeepFlags keep(FProperty);
    // Version 10 and older hold one value instead of the list.
    if (Version > 10) {
        structured::ReadIntegerListBlock(Stream, FSelection);
    } else {
        structured::SetSingleValue(FSelection, static_cast<std::int32_t>(Stream.ReadU32()));
    }
}

void TSelectionValue::CopyFrom(const TSelectionValue& Source) {
    if (&Source != this) FSelection.Assign(&Source.FSelection);
}

void TChooseValue::SetChooseLong(std::uint32_t Value) {
    FChooseLong = Value;
    FProperty.SetModified();
}

// The 4-byte number comes first, matching the 4 in StreamSize and the order of Read below.
void TChooseValue::Write(TStream& Stream, std::int32_t Version) const {
    Stream.WriteU32(FChooseLong);
    TSelectionValue::Write(Stream, Version);
}

void TChooseValue::Read(TStream& Stream, std::int32_t Version) {
    structured::TKeepFlags keep(FProperty);
    // Read before the base Read, whose guard nests inside this one.
    FChooseLong = Stream.ReadU32();
    TSelectionValue::Read(Stream, Version);
}

void TChooseValue::CopyFrom(const TChooseValue& Source) {
    FChooseLong = Source.FChooseLong;
    TSelectionValue::CopyFrom(Source);
}

// ---- graphic link ----

TGraphicLinkValue::TGraphicLinkValue(TCustomPropertyObject& Property) : FProperty(Property) {
    // Edits made through LinkItems() mark the property modified, as for the choose selection.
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

// Three 4-byte numbers and four single bytes make the fixed 16 bytes of StreamSize, followed by
// the list.
void TGraphicLinkValue::Write(TStream& Stream, std::int32_t /*Version*/) const {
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
    structured::TKeepFlags keep(FProperty);
    // Cleared first, so fields missing from older versions read as zero.
    FFields = TGraphicLinkFields{};
    if (Version > 10) {
        FFields.GraphicLong1 = Stream.ReadU32();
        FFields.GraphicLong2 = Stream.ReadU32();
        FFields.GraphicByte1 = Stream.ReadByte();
        FFields.GraphicByte2 = Stream.ReadByte();
        FFields.GraphicByte3 = Stream.ReadByte();
        FFields.GraphicLong3 = Stream.ReadU32();
        FFields.GraphicByte4 = Stream.ReadByte();
        structured::ReadIntegerListBlock(Stream, FItems);
        return;
    }
    // Up to version 10 the layout is one item value, GraphicLong1, GraphicLong2 only from version
    // 9, then two bytes; GraphicByte3, GraphicByte4 and GraphicLong3 stay zero.
    structured::SetSingleValue(FItems, static_cast<std::int32_t>(Stream.ReadU32()));
    FFields.GraphicLong1 = Stream.ReadU32();
    if (Version >= 9) FFields.GraphicLong2 = Stream.ReadU32();
    FFields.GraphicByte1 = Stream.ReadByte();
    FFields.GraphicByte2 = Stream.ReadByte();
}

// ---- multi-list ----

TUniversalList& TMultiListValue::Nodes() {
    // Every accessor below creates its list on the first call; once present, the list is written
    // by Write even when empty.
    if (!FNodes) FNodes = std::make_unique<TUniversalList>(nullptr);
    return *FNodes;
}

TIntegerList& TMultiListValue::Integers() {
    if (!FIntegers) FIntegers = std::make_unique<TIntegerList>();
    return *FIntegers;
}

TIntegerList2D& TMultiListValue::Integers2D(std::int32_t Columns) {
    // Columns is used only when the list is created; later calls return the existing list
    // unchanged.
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

// SkipTableRows is ignored; only nodes carry flags here.
void TMultiListValue::ResetFlags(bool /*SkipTableRows*/, bool WithMultiList) {
    if (WithMultiList) ResetNodeFlags();
}

void TMultiListValue::CopyFrom(const TMultiListValue& Source) {
    if (&Source == this) return;
    // Present lists are emptied rather than destroyed, so a list that Source lacks stays present
    // and empty and is still written with its marker.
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
    // A row list missing here is created with the column count of Source's list before Assign.
    if (Source.FIntegers2D) Integers2D(Source.FIntegers2D->Columns()).Assign(Source.FIntegers2D.get());
    if (Source.FDoubles) Doubles().Assign(Source.FDoubles.get());
    if (Source.FDoubles2D) Doubles2D(Source.FDoubles2D->Columns()).Assign(Source.FDoubles2D.get());
    if (Source.FIntegerDoubles) IntegerDoubles().Assign(Source.FIntegerDoubles.get());
}

std::int32_t TMultiListValue::StreamSize() const {
    // Starts at 1 for the end byte; with no nodes and only an integer list of stream size 9 the
    // result is 10.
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
    // Read recognises the node block by its leading smListBegin byte.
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
        structured::ReadNumberList(Stream, List());
        // The next byte is either the following block's marker or the end byte.
        b = Stream.ReadByte();
    };
    readIf(nlmIntegerList, [&]() -> TCustomNumberList& { return Integers(); });
    // Row lists created while reading start with one column.
    readIf(nlmIntegerList2D, [&]() -> TCustomNumberList& { return Integers2D(1); });
    readIf(nlmDoubleList, [&]() -> TCustomNumberList& { return Doubles(); });
    readIf(nlmDoubleList2D, [&]() -> TCustomNumberList& { return Doubles2D(1); });
    readIf(nlmIntegerDoubleList, [&]() -> TCustomNumberList& { return IntegerDoubles(); });
}

}  // namespace zeth
