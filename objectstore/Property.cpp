/*
 * Property values of a stored object come in two forms sharing one header: id, flags, mask bit,
 * date, user word, bit set and an optional table of extra attributes. Named TPropertyObject
 * definitions live in a TPropertyList; TPropertyObject_Short values live in a TPropertyList_Short
 * and may point at such a definition. Both lists create items through the property-kind table's
 * factories and write them between marker bytes. They read them back with version-dependent
 * layouts, emptying the list and reporting through FailReadLevel on any failure. Removing
 * definitions clears matching pointers in the owner's short and extra lists, and
 * TRowPropertyList_Short adds row fields and flags after its properties.
 */
#include "objectstore/Property.h"

#include <algorithm>
#include <exception>
#include <typeinfo>

#include "objectstore/PropertyKindTable.h"
#include "objectstore/ListHelpers.h"
#include "objectstore/ValueHelpers.h"
#include "platform/Format.h"
#include "objectstore/StreamIO.h"
#include "objectstore/TextCodec.h"
#include "objectstore/UniversalObject.h"

namespace zeth {

namespace {

// New objects start new and modified; ResetFlags clears only these three bits and keeps every
// other bit of the flag byte.
constexpr uint8_t kNewAndModified = (1u << pfNew) | (1u << pfModified);
constexpr uint8_t kFlagBits = kNewAndModified | (1u << pfChanged);

const char* const kUnsupportedKind = "Die angeforderte Eigenschaftsart wird nicht unterstützt.";
const char* const kNoUnicode = "Die Programmseitige Unterstützung für Unicode ist nicht aktiviert!";
const char* const kFullListMessage =
    "Beim Laden des Memory-Streams ist in einer Propertyliste ein Fehler aufgetreten.";
const char* const kShortListMessage =
    "Beim Laden des Memory-Streams ist in einer Propertylist_Short ein Fehler aufgetreten.";

// Query codes on the new, modified and changed bits.
bool FlagsMatch(uint8_t Flags, uint8_t Query, uint8_t Any1, uint8_t Any2, uint8_t Any3, uint8_t New,
                uint8_t Modified, uint8_t Changed) {
    // The caller names which query codes mean any, new, modified and changed.
    // TRowPropertyList_Short passes 0, 5 and 9 for any and 30, 31 and 32 for the single bits, so
    // with only the new bit set queries 9 and 30 are true and 31 false. Codes not passed give
    // false.
    const bool isNew = (Flags >> pfNew) & 1u;
    const bool isModified = (Flags >> pfModified) & 1u;
    const bool isChanged = (Flags >> pfChanged) & 1u;
    if (Query == Any1 || Query == Any2 || Query == Any3) return isNew || isModified || isChanged;
    if (Query == New) return isNew;
    if (Query == Modified) return isModified;
    if (Query == Changed) return isChanged;
    return false;
}

// Fixed code set for single properties: 0, 5, 13 and 21 test for any of the three bits; 10/18,
// 11/19 and 12/20 test new, modified and changed; 33 is always true and every other code false.
// Example: only the modified bit set gives true for 11 and 13, false for 10.
bool PropertyFlagsMatch(uint8_t Flags, uint8_t Query) {
    switch (Query) {
        case 0:
        case 5:
        case 13:
        case 21:
            return (Flags & kFlagBits) != 0;
        case 10:
        case 18:
            return (Flags >> pfNew) & 1u;
        case 11:
        case 19:
            return (Flags >> pfModified) & 1u;
        case 12:
        case 20:
            return (Flags >> pfChanged) & 1u;
        case 33:
            return true;
        default:
            return false;
    }
}

// A retired attribute table: u32 count, each entry byte, u32, u32 and (versions above 7) one more u32.
void SkipRetiredAttributeTable(TStream& Stream, int32_t Version) {
    // Example: count 3 skips 39 bytes at version 8 and 27 bytes at version 7.
    const uint32_t count = Stream.ReadU32();
    const uint64_t entry = Version > 7 ? 13 : 9;
    // The byte total is checked against the remaining bytes before seeking, so a count from a
    // damaged file is not applied blindly.
    Stream.RequireRemaining(count * entry);
    Stream.Seek(static_cast<int64_t>(count * entry), TSeekOrigin::soCurrent);
}

// The retired kind 26, read only to be skipped.
class TRetiredProperty : public TPropertyObject {
  public:
    // Used only as a temporary reader in TPropertyList::ReadFromStream; nothing it reads is kept.
    explicit TRetiredProperty(TUniversalObject* Owner)
        : TPropertyObject(TPropertyKind::pkRetired26, Owner, 0, "") {}

  protected:
    // Consumes the value layout of kind 26: two u32, a string and a byte.
    void ReadValue(TStream& Stream, int32_t Version) override {
        Stream.ReadU32();
        Stream.ReadU32();
        std::string text;
        ReadString(Stream, text, Version);
        Stream.ReadByte();
    }
};

class TRetiredProperty_Short : public TPropertyObject_Short {
  public:
    explicit TRetiredProperty_Short(TUniversalObject* Owner)
        : TPropertyObject_Short(TPropertyKind::pkRetired26, Owner, nullptr) {}

  protected:
    // The short form of kind 26 carries only a string.
    void ReadValue(TStream& Stream, int32_t Version) override {
        std::string text;
        ReadString(Stream, text, Version);
    }
};

// Room for the records a count announces, but never more than the remaining bytes can hold.
int32_t PlausibleCount(TStream& Stream, uint32_t Count, int64_t MinRecordSize) {
    // MinRecordSize is the smallest encoded item and must be nonzero. Example: a count of 1000000
    // with 400 bytes left and size 20 reserves 20 items.
    const int64_t fit = Stream.Remaining() / MinRecordSize;
    return static_cast<int32_t>(std::min<int64_t>(Count, fit));
}

// Returns nullptr after reporting, letting CreateProperty return its result directly.
std::unique_ptr<TPropertyObject_Short> ReportShortFactoryFailure(const std::string& Failure,
                                                                 TPropertyKind Kind) {
    ReportStoreFailure<ETarvexError>(
        Failure + kCrLf +
        Format("Beim Erzeugen eines Eigenschaftswertes vom Typ %s ist ein Fehler aufgetreten.",
               {GetPropertyKindName(Kind)}));
    return nullptr;
}

}  // namespace

// ---- TCustomPropertyObject ----

TCustomPropertyObject::TCustomPropertyObject(TPropertyKind Kind, TUniversalObject* Owner,
                                             TPropertyObject* Definition)
    : FKind(Kind), FOwner(Owner), FDefinition(Definition), FFlags(kNewAndModified) {}

TCustomPropertyObject::~TCustomPropertyObject() = default;

// Every id change marks the property modified, including the one made by the constructors.
void TCustomPropertyObject::SetId(int32_t Id) {
    FId = Id;
    SetModified();
}

bool TCustomPropertyObject::IsBitSet(uint8_t Bit) const {
    return IsLongBitSet(FBitSet, Bit);
}

void TCustomPropertyObject::SetModified() {
    FFlags |= 1u << pfModified;
}
bool TCustomPropertyObject::IsModified() const {
    return (FFlags >> pfModified) & 1u;
}
// Changed implies modified: both bits are set together.
void TCustomPropertyObject::SetChanged() {
    FFlags |= (1u << pfChanged) | (1u << pfModified);
}
bool TCustomPropertyObject::IsChanged() const {
    return (FFlags >> pfChanged) & 1u;
}
void TCustomPropertyObject::SetNew() {
    FFlags |= 1u << pfNew;
}
bool TCustomPropertyObject::IsNew() const {
    return (FFlags >> pfNew) & 1u;
}

// Both parameters are ignored here; only the new, modified and changed bits are cleared.
void TCustomPropertyObject::ResetFlags(bool /*SkipTableRows*/, bool /*WithMultiList*/) {
    FFlags = static_cast<uint8_t>(FFlags & ~kFlagBits);
}

// FMaskBit is a bit index into Mask; indices of 32 and above match nothing, which also avoids a
// shift of 32 or more. Example: mask bit 3 matches Mask 0x8, mask bit 40 matches no mask.
bool TCustomPropertyObject::InMask(uint32_t Mask) const {
    return FMaskBit < 32 && ((Mask >> FMaskBit) & 1u) != 0;
}

bool TCustomPropertyObject::Matches(uint8_t Query) const {
    return PropertyFlagsMatch(FFlags, Query) || RowsMatch(Query);
}

// The table is created lazily: setting 0 with no table creates nothing. A new row is only added
// for a nonzero value; a zero aimed at an existing row is written and the row stays.
void TCustomPropertyObject::SetExtraAttribute(int32_t AttributeId, int32_t Column, int32_t Value,
                                              int32_t Columns) {
    if (Value == 0 && !FExtra) return;
    if (!FExtra) {
        FExtra = std::make_unique<TIntegerList2D>(Columns);
        FExtra->Reserve(2);
    }
    // Column 0 holds the attribute id; a column past the table's width (a narrower table read from
    // a file) is not written.
    if (Column < 1 || Column >= FExtra->Columns()) return;
    // Rows are keyed by the attribute id in column 0.
    const int32_t index = FExtra->FindRow(AttributeId, 0);
    TIntegerList* row = nullptr;
    if (index >= 0) {
        row = FExtra->GetRow(index);
    } else {
        if (Value == 0) return;
        row = FExtra->AddEmptyRow();
        // When no row can be added nothing is stored and the modified bit is left as it was.
        if (!row) return;
        row->SetItem(0, AttributeId);
    }
    row->SetItem(Column, Value);
    SetModified();
}

// Returns 0 for a missing table, a missing row or a column outside the table, so 0 also stands for
// unset; column 0 returns the attribute id itself.
int32_t TCustomPropertyObject::GetExtraAttribute(int32_t AttributeId, int32_t Column) const {
    if (!FExtra) return 0;
    const int32_t index = FExtra->FindRow(AttributeId, 0);
    if (index < 0 || Column < 0 || Column >= FExtra->Columns()) return 0;
    return FExtra->GetRow(index)->Items()[static_cast<size_t>(Column)];
}

// Copies header fields but not kind, owner or definition. The extra table is deep-copied with its
// sorting and duplicate settings, and a source without one clears ours.
void TCustomPropertyObject::AssignHeader(const TCustomPropertyObject& Source) {
    if (&Source == this) return;
    FId = Source.FId;
    FMaskBit = Source.FMaskBit;
    FUserWord = Source.FUserWord;
    FDate = Source.FDate;
    FBitSet = Source.FBitSet;
    FFlags = Source.FFlags;
    if (Source.FExtra) {
        auto copy = std::make_unique<TIntegerList2D>(Source.FExtra->Columns());
        copy->Assign(Source.FExtra.get());
        copy->Sorted = Source.FExtra->Sorted;
        copy->AllowDuplicates = Source.FExtra->AllowDuplicates;
        FExtra = std::move(copy);
    } else {
        FExtra.reset();
    }
}

// OnGetText, when set, may rewrite the text GetAsText returns.
void TCustomPropertyObject::DoGetText(std::string& Text) const {
    if (OnGetText) OnGetText(*this, Text);
}

std::string TCustomPropertyObject::GetAsText() const {
    std::string text = ValueText();
    DoGetText(text);
    return text;
}

int32_t TCustomPropertyObject::GetStreamSize() const {
    return 30 + (FExtra ? FExtra->GetStreamSize() : 0);
}

int32_t TCustomPropertyObject::CompareValue(const TCustomPropertyObject& /*Other*/) const {
    return -2;
}

bool TCustomPropertyObject::AssignValue(const TCustomPropertyObject& /*Source*/) {
    return false;
}

// The kind byte is written here but ReadHeader does not read it: the list readers consume it first
// to choose the factory.
void TCustomPropertyObject::WriteHeader(TStream& Stream) const {
    Stream.WriteByte(static_cast<uint8_t>(FKind));
    Stream.WriteI32(FId);
    Stream.WriteByte(FFlags);
    Stream.WriteByte(FMaskBit);
    Stream.WriteDouble(FDate);
    Stream.WriteU16(FUserWord);
    Stream.WriteU32(FBitSet);
    // One presence byte, then the table itself when present.
    Stream.WriteByte(FExtra ? 1 : 0);
    if (FExtra) FExtra->WriteToStream(Stream, false);
}

// Fields missing from old versions get defaults. Before version 3 the date is kStoreStartDate and
// the user word 0; the bit set is absent before 4, one byte from 4 to 10 and a u32 from 11; the
// extra table exists only from 15.
void TCustomPropertyObject::ReadHeader(TStream& Stream, int32_t Version) {
    FId = Stream.ReadI32();
    FFlags = Stream.ReadByte();
    FMaskBit = Stream.ReadByte();
    FDate = kStoreStartDate;
    FUserWord = 0;
    FBitSet = 0;
    if (Version >= 3) {
        FDate = Stream.ReadDouble();
        FUserWord = Stream.ReadU16();
    }
    if (Version >= 4) FBitSet = Version >= 11 ? Stream.ReadU32() : Stream.ReadByte();
    // Reset first, so a header without a table keeps no table from before.
    FExtra.reset();
    if (Version >= 15 && Stream.ReadByte() != 0) {
        // The table must carry the 2D integer list type marker; anything else is a read error.
        if (Stream.ReadByte() != nlmIntegerList2D) throw EReadError("Stream read error");
        auto extra = std::make_unique<TIntegerList2D>(0);
        if (!extra->ReadFromStream(Stream)) throw ETarvexReportedError();
        FExtra = std::move(extra);
    }
}

// ---- TPropertyObject ----

TPropertyObject::TPropertyObject(TPropertyKind Kind, TUniversalObject* Owner, int32_t Id, std::string Name)
    : TCustomPropertyObject(Kind, Owner, nullptr), FName(std::move(Name)) {
    // SetId sets the modified bit, which the base constructor already set.
    SetId(Id);
}

void TPropertyObject::SetUserLong3(uint32_t Value) {
    FUserLong3 = Value;
    SetModified();
}

int32_t TPropertyObject::GetStreamSize() const {
    return TCustomPropertyObject::GetStreamSize() + static_cast<int32_t>(Utf16Length(FName)) + 23 +
           ValueStreamSize();
}

// Layout: begin marker, header, second user word, name, four u32 user values, a value marker, then
// the kind's own value.
void TPropertyObject::WriteToStream(TStream& Stream, int32_t Version) const {
    Stream.WriteByte(smPropertyBegin);
    WriteHeader(Stream);
    Stream.WriteU16(FUserWord2);
    WriteString(Stream, FName, Version);
    Stream.WriteU32(FUserLong1);
    Stream.WriteU32(FUserLong2);
    Stream.WriteU32(FUserLong3);
    Stream.WriteU32(FUserLong4);
    Stream.WriteByte(smPropertyValue);
    WriteValue(Stream, Version);
}

void TPropertyObject::ReadFromStream(TStream& Stream, int32_t Version) {
    ReadHeader(Stream, Version);
    // Before version 3 there is no second user word; before 11 there are only two user longs.
    FUserWord2 = Version >= 3 ? Stream.ReadU16() : 0;
    ReadString(Stream, FName, Version);
    FUserLong1 = Stream.ReadU32();
    FUserLong2 = Stream.ReadU32();
    FUserLong3 = Version >= 11 ? Stream.ReadU32() : 0;
    FUserLong4 = Version >= 11 ? Stream.ReadU32() : 0;
    if (Version >= 12 && Version <= 14) {
        // Legacy extra attributes become extra attribute 1; the flags stay as stored.
        const uint8_t flags = Flags();
        SetExtra1(static_cast<int32_t>(Stream.ReadU32()));
        SetExtra2(Stream.ReadByte());
        if (Version >= 13) SetExtra3(Stream.ReadByte());
        if (Version == 14) SetExtra4(static_cast<int32_t>(Stream.ReadU32()));
        SetFlags(flags);
    }
    // This byte is normally the value marker. When it marks a retired attribute table, the table
    // is skipped and the byte after it takes the marker's place.
    if (Stream.ReadByte() == smRetiredAttributeTable) {
        SkipRetiredAttributeTable(Stream, Version);
        Stream.ReadByte();
    }
    ReadValue(Stream, Version);
}

// Adds the named part on top of AssignHeader; the value itself is not copied here.
void TPropertyObject::AssignNamedHeader(const TPropertyObject& Source) {
    AssignHeader(Source);
    FName = Source.FName;
    FUserWord2 = Source.FUserWord2;
    FUserLong1 = Source.FUserLong1;
    FUserLong2 = Source.FUserLong2;
    FUserLong3 = Source.FUserLong3;
    FUserLong4 = Source.FUserLong4;
}

void TPropertyObject::Assign(const TPropertyObject& Source) {
    // Only the exact same dynamic type is accepted, so neither a derived kind nor its base can be
    // assigned across.
    if (typeid(Source) != typeid(*this)) throw EInvalidCast();
    AssignNamedHeader(Source);
}

// ---- TPropertyObject_Short ----

TPropertyObject_Short::TPropertyObject_Short(TPropertyKind Kind, TUniversalObject* Owner,
                                             TPropertyObject* Definition)
    : TCustomPropertyObject(Kind, Owner, Definition) {
    // A short property takes its id from its definition; without one SetId is not called.
    if (Definition) SetId(Definition->Id());
}

int32_t TPropertyObject_Short::GetStreamSize() const {
    return TCustomPropertyObject::GetStreamSize() + 1 + ValueStreamSize();
}

// Unlike the full form there is no name, no user fields and no value marker: header, then value.
void TPropertyObject_Short::WriteToStream(TStream& Stream, int32_t Version) const {
    Stream.WriteByte(smShortPropertyBegin);
    WriteHeader(Stream);
    WriteValue(Stream, Version);
}

void TPropertyObject_Short::ReadFromStream(TStream& Stream, int32_t Version) {
    ReadHeader(Stream, Version);
    // Version 3 stores the bit set as a u32 after the header, and ReadHeader reads it only from
    // version 4 on.
    if (Version == 3) SetBitSet(Stream.ReadU32());
    // Version 14 carries one legacy extra value; the flags are restored so the conversion leaves
    // them as stored.
    if (Version == 14) {
        const uint8_t flags = Flags();
        SetExtra1(static_cast<int32_t>(Stream.ReadU32()));
        SetFlags(flags);
    }
    ReadValue(Stream, Version);
}

void TPropertyObject_Short::Assign(const TPropertyObject_Short& Source) {
    if (typeid(Source) != typeid(*this)) throw EInvalidCast();
    AssignHeader(Source);
}

// ---- TPropertyList ----

TPropertyList::~TPropertyList() = default;

// pkWideString is always refused. A kind whose table entry has no full factory, or whose factory
// returns null, is reported as unsupported, and an exception's message is reported instead.
// Callers treat null as failure and add nothing.
std::unique_ptr<TPropertyObject> TPropertyList::CreateProperty(const std::string& Name, int32_t Id,
                                                               TPropertyKind Kind) {
    std::string failure;
    const TPropertyKindEntry& entry = PropertyKindTable().Entry(static_cast<uint8_t>(Kind));
    if (Kind == TPropertyKind::pkWideString) {
        failure = kNoUnicode;
    } else if (!entry.Full) {
        failure = kUnsupportedKind;
    } else {
        try {
            if (auto property = entry.Full(Kind, FOwner, Id, Name)) return property;
            failure = kUnsupportedKind;
        } catch (const std::exception& e) {
            failure = e.what();
        }
    }
    ReportStoreFailure<ETarvexError>(
        failure + kCrLf +
        Format("Beim Erzeugen einer Eigenschaft vom Typ %s ist ein Fehler aufgetreten.",
               {GetPropertyKindName(Kind)}));
    return nullptr;
}

TPropertyObject* TPropertyList::Add(int32_t Id, const std::string& Name, TPropertyKind Kind) {
    auto property = CreateProperty(Name, Id, Kind);
    if (!property) return nullptr;
    FItems.push_back(std::move(property));
    return FItems.back().get();
}

// A fresh item of the same kind is created and then takes over the source's header and named
// fields through Assign.
TPropertyObject* TPropertyList::AddCopy(const TPropertyObject* Source) {
    if (!Source) return nullptr;
    auto property = CreateProperty(Source->Name(), Source->Id(), Source->Kind());
    if (!property) return nullptr;
    property->Assign(*Source);
    FItems.push_back(std::move(property));
    return FItems.back().get();
}

// Clear releases our items and detaches short properties pointing at them. Items whose creation
// fails are skipped, so the copy can be shorter than the source.
void TPropertyList::Assign(const TPropertyList& Source) {
    if (&Source == this) return;
    Clear();
    Reserve(Source.Count());
    for (const auto& property : Source.FItems) AddCopy(property.get());
}

int32_t TPropertyList::IndexOfId(int32_t Id) const {
    for (size_t i = 0; i < FItems.size(); ++i)
        if (FItems[i]->Id() == Id) return static_cast<int32_t>(i);
    return -1;
}

TPropertyObject* TPropertyList::FindById(int32_t Id) const {
    const int32_t index = IndexOfId(Id);
    return index < 0 ? nullptr : FItems[static_cast<size_t>(index)].get();
}

TPropertyObject* TPropertyList::GetItem(int32_t Index) const {
    if (!CheckListIndex(Index, Count() - 1)) return nullptr;
    return FItems[static_cast<size_t>(Index)].get();
}

// Short properties in the owner's short and extra lists that point at items First to Last-1 lose
// their definition pointer, so none keeps pointing at a deleted item. The cost is the number of
// short items times the range.
void TPropertyList::ForgetDefinitions(size_t First, size_t Last) const {
    if (!FOwner) return;
    for (TPropertyList_Short* list : {FOwner->ShortPropertyList(), FOwner->ExtraPropertyList()}) {
        if (!list) continue;
        for (int32_t i = 0; i < list->Count(); ++i) {
            TPropertyObject_Short* property = list->GetItem(i);
            for (size_t j = First; j < Last; ++j)
                if (property->Definition() == FItems[j].get()) property->SetDefinition(nullptr);
        }
    }
}

// Definitions are detached only for a valid index; DeleteItem deals with the rest.
bool TPropertyList::Delete(int32_t Index) {
    if (Index >= 0 && Index < Count())
        ForgetDefinitions(static_cast<size_t>(Index), static_cast<size_t>(Index) + 1);
    return DeleteItem(FItems, Index);
}

bool TPropertyList::Reserve(int32_t Count) {
    // Full lists report a failed reservation as ETarvexError, short lists as ETarvexReadError.
    return ReserveItems<ETarvexError>(FItems, Count);
}

void TPropertyList::Clear() {
    ForgetDefinitions(0, FItems.size());
    ClearItems(FItems);
}

void TPropertyList::ResetFlags() {
    for (const auto& property : FItems) property->ResetFlags(false, false);
}

bool TPropertyList::AnyPropertyInMask(uint32_t Mask) const {
    for (const auto& property : FItems)
        if (property->InMask(Mask)) return true;
    return false;
}

int32_t TPropertyList::GetStreamSize() const {
    int32_t size = 5;
    for (const auto& property : FItems) size += property->GetStreamSize();
    return size;
}

// The count is written, but the reader stops at the end marker, not after count items.
void TPropertyList::WriteToStream(TStream& Stream, int32_t Version) const {
    Stream.WriteByte(smPropertyListBegin);
    Stream.WriteU32(static_cast<uint32_t>(FItems.size()));
    for (const auto& property : FItems) property->WriteToStream(Stream, Version);
    Stream.WriteByte(smPropertyListEnd);
}

// The begin marker is consumed by the caller; this reads the count, then items until the end
// marker.
void TPropertyList::ReadFromStream(TStream& Stream, int32_t Version) {
    try {
        const uint32_t count = Stream.ReadU32();
        // The count only sizes the reservation, capped by PlausibleCount at 20 bytes per item.
        const int32_t room = PlausibleCount(Stream, count, 20);
        if (room > 0) Reserve(room);
        for (uint8_t b = Stream.ReadByte(); b != smPropertyListEnd; b = Stream.ReadByte()) {
            // Bytes other than a property begin marker are skipped.
            if (b != smPropertyBegin) continue;
            const uint8_t kind = Stream.ReadByte();
            // These two kinds are refused outright; the throw lands in the catch below.
            if (kind == static_cast<uint8_t>(TPropertyKind::pkMorlUser))
                throw std::runtime_error("Die Eigenschaftsart pkCalcIntern wird nicht mehr unterstützt!");
            if (kind == static_cast<uint8_t>(TPropertyKind::pkMultiBit))
                throw std::runtime_error("Die Eigenschaftsart pkCalcLevel wird nicht mehr unterstützt!");
            // Kind 26 is read and discarded so the stream stays in step.
            if (kind == static_cast<uint8_t>(TPropertyKind::pkRetired26)) {
                TRetiredProperty(FOwner).ReadFromStream(Stream, Version);
                continue;
            }
            // Name and id are placeholders that ReadFromStream fills.
            auto property = CreateProperty("", 0, static_cast<TPropertyKind>(kind));
            if (!property) throw std::runtime_error(kUnsupportedKind);
            property->ReadFromStream(Stream, Version);
            FItems.push_back(std::move(property));
        }
    } catch (const std::exception& e) {
        // Any failure leaves the list empty rather than half-read before the error is raised at
        // list level.
        Clear();
        FailReadLevel(kFullListMessage, e);
    }
}

// ---- TPropertyList_Short ----

TPropertyList_Short::~TPropertyList_Short() = default;

// Like TPropertyList::CreateProperty, but pkError is refused too and the definition pointer goes
// to the factory.
std::unique_ptr<TPropertyObject_Short> TPropertyList_Short::CreateProperty(TPropertyObject* Definition,
                                                                           TPropertyKind Kind) {
    const TPropertyKindEntry& entry = PropertyKindTable().Entry(static_cast<uint8_t>(Kind));
    if (Kind == TPropertyKind::pkWideString) return ReportShortFactoryFailure(kNoUnicode, Kind);
    if (Kind == TPropertyKind::pkError || !entry.Short)
        return ReportShortFactoryFailure(kUnsupportedKind, Kind);
    try {
        if (auto property = entry.Short(Kind, FOwner, Definition)) return property;
        return ReportShortFactoryFailure(kUnsupportedKind, Kind);
    } catch (const std::exception& e) {
        return ReportShortFactoryFailure(e.what(), Kind);
    }
}

TPropertyObject_Short* TPropertyList_Short::Add(TPropertyObject* Definition, TPropertyKind Kind) {
    auto property = CreateProperty(Definition, Kind);
    if (!property) return nullptr;
    FItems.push_back(std::move(property));
    return FItems.back().get();
}

TPropertyObject_Short* TPropertyList_Short::AddCopy(const TPropertyObject_Short* Source) {
    if (!Source) return nullptr;
    auto property = CreateProperty(Source->Definition(), Source->Kind());
    if (!property) return nullptr;
    property->Assign(*Source);
    FItems.push_back(std::move(property));
    return FItems.back().get();
}

// With ResetFlags the copies lose their new, modified and changed bits, so the copied list does
// not look edited.
void TPropertyList_Short::Assign(const TPropertyList_Short& Source, bool ResetFlags) {
    if (&Source == this) return;
    Clear();
    Reserve(Source.Count());
    for (const auto& property : Source.FItems) {
        TPropertyObject_Short* copy = AddCopy(property.get());
        if (copy && ResetFlags) copy->ResetFlags(false, false);
    }
}

int32_t TPropertyList_Short::IndexOfId(int32_t Id) const {
    for (size_t i = 0; i < FItems.size(); ++i)
        if (FItems[i]->Id() == Id) return static_cast<int32_t>(i);
    return -1;
}

TPropertyObject_Short* TPropertyList_Short::FindById(int32_t Id) const {
    const int32_t index = IndexOfId(Id);
    return index < 0 ? nullptr : FItems[static_cast<size_t>(index)].get();
}

TPropertyObject_Short* TPropertyList_Short::GetItem(int32_t Index) const {
    if (!CheckListIndex(Index, Count() - 1)) return nullptr;
    return FItems[static_cast<size_t>(Index)].get();
}

// Definition pointers are TPropertyObject*, so deleting a short item has nothing to detach.
bool TPropertyList_Short::Delete(int32_t Index) {
    return DeleteItem(FItems, Index);
}

bool TPropertyList_Short::Reserve(int32_t Count) {
    return ReserveItems<ETarvexReadError>(FItems, Count);
}

void TPropertyList_Short::Clear() {
    ClearItems(FItems);
}

void TPropertyList_Short::ResetFlags() {
    for (const auto& property : FItems) property->ResetFlags(false, false);
}

// True at the first item whose flags or rows match Query; an empty list gives false.
bool TPropertyList_Short::AnyPropertyMatches(uint8_t Query) const {
    for (const auto& property : FItems)
        if (property->Matches(Query)) return true;
    return false;
}

bool TPropertyList_Short::AnyPropertyInMask(uint32_t Mask) const {
    for (const auto& property : FItems)
        if (property->InMask(Mask)) return true;
    return false;
}

int32_t TPropertyList_Short::GetStreamSize() const {
    int32_t size = 6;
    for (const auto& property : FItems) size += property->GetStreamSize();
    return size;
}

// Shared by plain and row lists; a row list writes its row fields after the end marker.
void TPropertyList_Short::WriteProperties(TStream& Stream, int32_t Version) const {
    Stream.WriteByte(smShortListBegin);
    Stream.WriteU32(static_cast<uint32_t>(FItems.size()));
    for (const auto& property : FItems) property->WriteToStream(Stream, Version);
    Stream.WriteByte(smShortListEnd);
}

void TPropertyList_Short::WriteToStream(TStream& Stream, int32_t Version) const {
    WriteProperties(Stream, Version);
}

// Same scheme as TPropertyList::ReadFromStream with 15 bytes as the smallest item. Items are
// created without a definition, so Definition is null after loading.
void TPropertyList_Short::ReadProperties(TStream& Stream, int32_t Version) {
    try {
        const uint32_t count = Stream.ReadU32();
        const int32_t room = PlausibleCount(Stream, count, 15);
        if (room > 0) Reserve(room);
        for (uint8_t b = Stream.ReadByte(); b != smShortListEnd; b = Stream.ReadByte()) {
            if (b != smShortPropertyBegin) continue;
            const uint8_t kind = Stream.ReadByte();
            // Only pkMultiBit is refused here; unlike the full list, pkMorlUser goes to the
            // factory.
            if (kind == static_cast<uint8_t>(TPropertyKind::pkMultiBit))
                throw std::runtime_error("Die Eigenschaftsart pkCalcLevel wird nicht mehr unterstützt!");
            if (kind == static_cast<uint8_t>(TPropertyKind::pkRetired26)) {
                TRetiredProperty_Short(FOwner).ReadFromStream(Stream, Version);
                continue;
            }
            auto property = CreateProperty(nullptr, static_cast<TPropertyKind>(kind));
            if (!property) throw std::runtime_error(kUnsupportedKind);
            property->ReadFromStream(Stream, Version);
            FItems.push_back(std::move(property));
        }
    } catch (const std::exception& e) {
        Clear();
        FailReadLevel(kShortListMessage, e);
    }
}

void TPropertyList_Short::ReadFromStream(TStream& Stream, int32_t Version) {
    ReadProperties(Stream, Version);
}

// ---- TRowPropertyList_Short ----

void TRowPropertyList_Short::SetRowLong1(int32_t Value) {
    FRowLong1 = Value;
    SetRowModified();
}

void TRowPropertyList_Short::SetRowModified() {
    RowFlags |= 1u << pfModified;
}
bool TRowPropertyList_Short::IsRowModified() const {
    return (RowFlags >> pfModified) & 1u;
}
void TRowPropertyList_Short::SetRowChanged() {
    // Changed implies modified for the row as well.
    RowFlags |= (1u << pfChanged) | (1u << pfModified);
}
bool TRowPropertyList_Short::IsRowChanged() const {
    return (RowFlags >> pfChanged) & 1u;
}
void TRowPropertyList_Short::SetRowNew() {
    RowFlags |= 1u << pfNew;
}
bool TRowPropertyList_Short::IsRowNew() const {
    return (RowFlags >> pfNew) & 1u;
}

bool TRowPropertyList_Short::RowInMask(uint32_t Mask) const {
    return RowMaskBit < 32 && ((Mask >> RowMaskBit) & 1u) != 0;
}

int32_t TRowPropertyList_Short::GetStreamSize() const {
    return TPropertyList_Short::GetStreamSize() + 30;
}

// Row fields follow the properties' end marker: first word, flags, mask bit, date, second word,
// then the two longs.
void TRowPropertyList_Short::WriteToStream(TStream& Stream, int32_t Version) const {
    WriteProperties(Stream, Version);
    Stream.WriteU16(RowWord1);
    Stream.WriteByte(RowFlags);
    Stream.WriteByte(RowMaskBit);
    Stream.WriteDouble(RowDate);
    Stream.WriteU16(RowWord2);
    Stream.WriteI32(FRowLong1);
    Stream.WriteI32(RowLong2);
}

// Before version 5 the row gets flags new and modified, mask bit 0 and kStoreStartDate; the two
// longs are present in every version.
void TRowPropertyList_Short::ReadFromStream(TStream& Stream, int32_t Version) {
    ReadProperties(Stream, Version);
    RowWord1 = Version >= 3 ? Stream.ReadU16() : 0;
    if (Version >= 5) {
        RowFlags = Stream.ReadByte();
        RowMaskBit = Stream.ReadByte();
        RowDate = Stream.ReadDouble();
        RowWord2 = Stream.ReadU16();
    } else {
        RowFlags = kNewAndModified;
        RowMaskBit = 0;
        RowDate = kStoreStartDate;
        RowWord2 = 0;
    }
    FRowLong1 = Stream.ReadI32();
    RowLong2 = Stream.ReadI32();
}

// Row fields come from another row list. A plain short list gives defaults instead, with RowLong2
// -1 and flags new and modified. The base Assign then copies the properties.
void TRowPropertyList_Short::Assign(const TPropertyList_Short& Source, bool ResetFlags) {
    if (&Source == this) return;
    if (const auto* row = dynamic_cast<const TRowPropertyList_Short*>(&Source)) {
        FRowLong1 = row->FRowLong1;
        RowLong2 = row->RowLong2;
        RowWord1 = row->RowWord1;
        RowFlags = row->RowFlags;
        RowMaskBit = row->RowMaskBit;
        RowDate = row->RowDate;
        RowWord2 = row->RowWord2;
    } else {
        FRowLong1 = 0;
        RowLong2 = -1;
        RowWord1 = 0;
        RowFlags = kNewAndModified;
        RowMaskBit = 0;
        RowDate = kStoreStartDate;
        RowWord2 = 0;
    }
    TPropertyList_Short::Assign(Source, ResetFlags);
}

void TRowPropertyList_Short::ResetFlags() {
    // Clears the row's own bits first, then each property's.
    RowFlags = static_cast<uint8_t>(RowFlags & ~kFlagBits);
    TPropertyList_Short::ResetFlags();
}

bool TRowPropertyList_Short::AnyPropertyMatches(uint8_t Query) const {
    // Properties are tested with the fixed codes of PropertyFlagsMatch, the row flags with the
    // codes passed here. So 9 tests the row bits while PropertyFlagsMatch gives false for it.
    return TPropertyList_Short::AnyPropertyMatches(Query) || FlagsMatch(RowFlags, Query, 0, 5, 9, 30, 31, 32);
}

bool TRowPropertyList_Short::AnyPropertyInMask(uint32_t Mask) const {
    // The row's own mask bit counts as well, under the same rule that bits 32 and above match
    // nothing.
    return TPropertyList_Short::AnyPropertyInMask(Mask) || RowInMask(Mask);
}

}  // namespace zeth
