/*
 * A tree node that holds a key (id and page), its parent's key, a type, a name, user values and
 * flag bits, and optionally a child list, a full property list, a short property list and an extra
 * short list. Setters mark the node modified. Those that change the key report the old and new key
 * span to the owning list, so its cached next free key stays right. Assign and CopyFrom copy one
 * node into another, going through a temporary list when the two subtrees overlap. Typed accessors
 * find or create short and full properties by id, and the record methods write and read the node
 * between its begin and end markers, recursing into the child and property lists.
 */
#include "objectstore/UniversalObject.h"

#include "objectstore/ScalarKinds.h"
#include "objectstore/StoreMessages.h"
#include "objectstore/ValueHelpers.h"
#include "objectstore/StreamIO.h"
#include "objectstore/TextCodec.h"
#include "objectstore/UniversalList.h"

namespace zeth {

namespace {

// The message handed to FailReadLevel when any read inside a node record throws.
const char* const kNodeMessage =
    "Beim Einlesen des Memory-Streams eines Objektes ist ein Fehler aufgetreten.";

// The bits ClearFlags removes: the modified bit and the listed state bits. All other bits of
// FFlags are kept.
constexpr uint32_t kStateBits =
    (1u << nfModified) | (1u << nfState4) | (1u << nfState5) | (1u << nfState8) | (1u << nfState9);

// dynamic_cast yields null both for a null property and for one of another class, so callers only
// need to test the result.
template <class T>
T* As(TCustomPropertyObject* Property) {
    return dynamic_cast<T*>(Property);
}

// Points every short property that was linked to a full property of Source at the full property
// of Target in the same position, so that copies never refer into another node.
void RelinkDefinitions(TPropertyList_Short* List, const TUniversalObject& Source,
                       const TUniversalObject& Target) {
    // Without both full property lists there is no position to map by, so every definition is left
    // as it is.
    if (!List || !Source.PropertyList() || !Target.PropertyList()) return;
    for (int32_t i = 0; i < List->Count(); ++i) {
        TPropertyObject_Short* property = List->GetItem(i);
        TPropertyObject* definition = property->Definition();
        // Only definitions owned by Source are remapped. Absent ones, or ones that belong to a
        // third node, stay unchanged.
        if (!definition || definition->Owner() != &Source) continue;
        TPropertyObject* replacement = nullptr;
        // Matching is by index, up to the shorter list. A definition at index 2 of Source becomes
        // item 2 of Target. If Target has only 2 items, replacement stays null and the link is
        // cleared.
        for (int32_t j = 0; j < Source.PropertyList()->Count() && j < Target.PropertyList()->Count(); ++j)
            if (Source.PropertyList()->GetItem(j) == definition)
                replacement = Target.PropertyList()->GetItem(j);
        property->SetDefinition(replacement);
    }
}

}  // namespace

// A new node starts with only the modified bit set, so it counts as changed until ClearFlags runs.
TUniversalObject::TUniversalObject(int32_t Id, uint8_t IdPage, int32_t NodeType, int32_t ParentId,
                                   uint8_t ParentIdPage, std::string Name, TUniversalList* Owner)
    : FName(std::move(Name)),
      FId(Id),
      FIdPage(IdPage),
      FParentId(ParentId),
      FParentIdPage(ParentIdPage),
      FNodeType(NodeType),
      FFlags(1u << nfModified),
      FOwnerList(Owner) {}

TUniversalObject::~TUniversalObject() = default;

void TUniversalObject::SetName(std::string Name) {
    FName = std::move(Name);
    SetFlag(nfModified, true);
}

// The old span is taken before the change, so the owning list can swap this key's old contribution
// for the new one instead of rescanning the tree.
void TUniversalObject::SetId(int32_t Id) {
    const TKeySpan old = TUniversalList::KeyOf(*this);
    FId = Id;
    if (FOwnerList) FOwnerList->KeysReplaced(old, TUniversalList::KeyOf(*this));
    SetFlag(nfModified, true);
}

void TUniversalObject::SetIdPage(uint8_t IdPage) {
    const TKeySpan old = TUniversalList::KeyOf(*this);
    FIdPage = IdPage;
    if (FOwnerList) FOwnerList->KeysReplaced(old, TUniversalList::KeyOf(*this));
    SetFlag(nfModified, true);
}

// Unlike the other setters, this one neither sets the modified bit nor reports to the owning list.
void TUniversalObject::SetParentKey(int32_t ParentId, uint8_t ParentIdPage) {
    FParentId = ParentId;
    FParentIdPage = ParentIdPage;
}

void TUniversalObject::SetNodeType(int32_t Value) {
    FNodeType = Value;
    SetFlag(nfModified, true);
}

void TUniversalObject::SetKindMask(uint32_t Value) {
    FKindMask = Value;
    SetFlag(nfModified, true);
}

// Setting nfState4 also sets nfModified. Clearing nfState4 leaves nfModified alone.
void TUniversalObject::SetFlag(uint8_t Bit, bool On) {
    SetLongBit(FFlags, Bit, On);
    if (On && Bit == nfState4) SetLongBit(FFlags, nfModified, true);
}

bool TUniversalObject::IsFlagSet(uint8_t Bit) const {
    return IsLongBitSet(FFlags, Bit);
}

// The child nodes' flags are not touched. With AlsoProperties, the flags of all three property
// lists are reset as well.
void TUniversalObject::ClearFlags(bool AlsoProperties) {
    FFlags &= ~kStateBits;
    if (!AlsoProperties) return;
    if (FProperties) FProperties->ResetFlags();
    if (FShortProperties) FShortProperties->ResetFlags();
    if (FExtraProperties) FExtraProperties->ResetFlags();
}

// The owning list removes and frees this node, so the caller must not use it afterwards. A node
// without an owning list is left alone.
void TUniversalObject::Free() {
    if (FOwnerList) FOwnerList->Remove(this);
}

// Walks up from Node through each owning list's owner node. The result is true when this node owns
// one of those lists, that is, when Node lies anywhere below this node. Node equal to this gives
// false. The walk ends at a list without an owner.
bool TUniversalObject::IsDescendant(const TUniversalObject& Node) const {
    for (const TUniversalList* list = Node.FOwnerList; list && list->Owner();
         list = list->Owner()->FOwnerList)
        if (list->Owner() == this) return true;
    return false;
}

void TUniversalObject::Assign(const TUniversalObject* Source, bool WithProperties, bool WithChildren,
                              uint16_t Levels) {
    // A null source frees this node and removes it from its list.
    if (!Source) {
        Free();
        return;
    }
    if (Source == this) return;
    // The two nodes overlap when either lies below the other.
    if (IsDescendant(*Source) || Source->IsDescendant(*this)) {
        // The two subtrees overlap: copy from a snapshot so the copy never reads what it is replacing.
        TUniversalList snapshot;
        // The snapshot list owns a full copy of Source, which is freed when the block ends. If
        // AddCopy returns null, nothing is copied.
        const TUniversalObject* copy = snapshot.AddCopy(Source, WithProperties, WithChildren, Levels);
        if (copy) CopyFrom(*copy, WithProperties, WithChildren, Levels);
        return;
    }
    CopyFrom(*Source, WithProperties, WithChildren, Levels);
}

// Copies the fields, and depending on the flags the properties and children. The extra short list
// is copied in every case.
void TUniversalObject::CopyFrom(const TUniversalObject& Source, bool WithProperties, bool WithChildren,
                                uint16_t Levels) {
    // The old key is taken before FId and FIdPage are overwritten. The owning list is then told at
    // once, before the children change.
    const TKeySpan oldKey = TUniversalList::KeyOf(*this);
    FName = Source.FName;
    FId = Source.FId;
    FIdPage = Source.FIdPage;
    if (FOwnerList) FOwnerList->KeysReplaced(oldKey, TUniversalList::KeyOf(*this));
    FParentId = Source.FParentId;
    FParentIdPage = Source.FParentIdPage;
    FNodeType = Source.FNodeType;
    UserLong1 = Source.UserLong1;
    FKindMask = Source.FKindMask;
    FDate = Source.FDate;
    UserWord3 = Source.UserWord3;
    Transient = Source.Transient;
    // The flags are copied whole, so the target takes over the source's modified and state bits.
    FFlags = Source.FFlags;
    UserByte = Source.UserByte;
    UserLong2 = Source.UserLong2;
    UserLong3 = Source.UserLong3;
    UserWord2 = Source.UserWord2;
    UserWord1 = Source.UserWord1;
    if (WithProperties) {
        if (FProperties) FProperties->Clear();
        // The target's full list is emptied first, so a source without properties leaves the
        // target with none.
        if (Source.HasProperties()) GetPropertyList().Assign(*Source.FProperties);
        if (FShortProperties) FShortProperties->Clear();
        if (Source.HasShortProperties()) GetShortPropertyList().Assign(*Source.FShortProperties, false);
        // The copied short properties still point at Source's full properties. Relinking moves
        // them to this node's full properties at the same positions.
        RelinkDefinitions(FShortProperties.get(), Source, *this);
    }
    // This runs whatever WithProperties says. A source without extra properties leaves the target
    // without an extra list.
    FreeExtraList();
    if (Source.HasExtraProperties()) {
        FExtraProperties = std::make_unique<TPropertyList_Short>(this);
        FExtraProperties->Assign(*Source.FExtraProperties, false);
        RelinkDefinitions(FExtraProperties.get(), Source, *this);
    }
    if (WithChildren) {
        if (FChildren) FChildren->Clear();
        // TopLevelOnly false and Append false replace the whole child list. Levels is passed on
        // unchanged.
        if (Source.HasChildren())
            GetChildList().AssignNodes(*Source.FChildren, false, WithProperties, Levels, false);
    }
}

// A Bit of 8 makes any child count. Other values test that kind bit in each child's kind mask. A
// missing or empty child list gives false.
bool TUniversalObject::HasChildren(uint8_t Bit) const {
    if (!FChildren || FChildren->Count() == 0) return false;
    if (Bit == 8) return true;
    for (int32_t i = 0; i < FChildren->Count(); ++i)
        if (IsKindBitSet(Bit, FChildren->FItems[static_cast<size_t>(i)]->FKindMask)) return true;
    return false;
}

bool TUniversalObject::HasProperties() const {
    return FProperties && FProperties->Count() > 0;
}
bool TUniversalObject::HasShortProperties() const {
    return FShortProperties && FShortProperties->Count() > 0;
}
bool TUniversalObject::HasExtraProperties() const {
    return FExtraProperties && FExtraProperties->Count() > 0;
}

// The child and property lists are created on first use, with this node as their owner.
TUniversalList& TUniversalObject::GetChildList() {
    if (!FChildren) FChildren = std::make_unique<TUniversalList>(this);
    return *FChildren;
}

TPropertyList& TUniversalObject::GetPropertyList() {
    if (!FProperties) FProperties = std::make_unique<TPropertyList>(this);
    return *FProperties;
}

TPropertyList_Short& TUniversalObject::GetShortPropertyList() {
    if (!FShortProperties) FShortProperties = std::make_unique<TPropertyList_Short>(this);
    return *FShortProperties;
}

void TUniversalObject::FreeExtraList() {
    FExtraProperties.reset();
}

// ---- short properties ----

TPropertyObject_Short* TUniversalObject::FindShortProperty(int32_t Id) const {
    return FShortProperties ? FShortProperties->FindById(Id) : nullptr;
}

// An id that is already held by a property of another kind yields null. The existing property is
// not replaced. A new property gets its id after Add, and a null result from Add is passed on.
TPropertyObject_Short* TUniversalObject::GetOrAddShortProperty(TPropertyKind Kind, int32_t Id) {
    TPropertyList_Short& list = GetShortPropertyList();
    TPropertyObject_Short* property = list.FindById(Id);
    if (!property) {
        property = list.Add(nullptr, Kind);
        if (property) property->SetId(Id);
        return property;
    }
    return property->Kind() == Kind ? property : nullptr;
}

// Null when the id belongs to another kind or the created property is not of the expected class.
// Otherwise the value is stored and the property returned.
TPropertyObject_Short* TUniversalObject::SetShortText(const std::string& Value, int32_t Id) {
    auto* property = As<TPr_Text_Short>(GetOrAddShortProperty(TPropertyKind::pkText, Id));
    if (property) property->SetText(Value);
    return property;
}

TPropertyObject_Short* TUniversalObject::SetShortLongInt(int32_t Value, int32_t Id) {
    auto* property = As<TPr_LongInt_Short>(GetOrAddShortProperty(TPropertyKind::pkLongInt, Id));
    if (property) property->SetTypedValue(Value);
    return property;
}

TPropertyObject_Short* TUniversalObject::SetShortSingle(int32_t Id, float Value) {
    auto* property = As<TPr_Single_Short>(GetOrAddShortProperty(TPropertyKind::pkSingle, Id));
    if (property) property->SetTypedValue(Value);
    return property;
}

TPropertyObject_Short* TUniversalObject::SetShortDouble(int32_t Id, double Value) {
    auto* property = As<TPr_Double_Short>(GetOrAddShortProperty(TPropertyKind::pkDouble, Id));
    if (property) property->SetTypedValue(Value);
    return property;
}

TPropertyObject_Short* TUniversalObject::SetShortBoolean(bool Value, int32_t Id) {
    auto* property = As<TPr_Boolean_Short>(GetOrAddShortProperty(TPropertyKind::pkBoolean, Id));
    if (property) property->SetBoolean(Value);
    return property;
}

TPropertyObject_Short* TUniversalObject::SetShortDate(int32_t Id, TDateTime Value) {
    auto* property = As<TPr_Date_Short>(GetOrAddShortProperty(TPropertyKind::pkDate, Id));
    if (property) property->SetTypedValue(Value);
    return property;
}

// Value is reset first, so it is empty whenever no text property has this id.
TPropertyObject_Short* TUniversalObject::GetShortText(int32_t Id, std::string& Value) const {
    Value.clear();
    auto* property = As<TPr_Text_Short>(FindShortProperty(Id));
    if (property) Value = property->Text();
    return property;
}

TPropertyObject_Short* TUniversalObject::GetShortLongInt(int32_t Id, int32_t& Value) const {
    auto* property = As<TPr_LongInt_Short>(FindShortProperty(Id));
    Value = property ? property->GetTypedValue() : 0;
    return property;
}

TPropertyObject_Short* TUniversalObject::GetShortSingle(int32_t Id, float& Value) const {
    auto* property = As<TPr_Single_Short>(FindShortProperty(Id));
    Value = property ? property->GetTypedValue() : 0.0f;
    return property;
}

TPropertyObject_Short* TUniversalObject::GetShortDouble(int32_t Id, double& Value) const {
    auto* property = As<TPr_Double_Short>(FindShortProperty(Id));
    Value = property ? property->GetTypedValue() : 0.0;
    return property;
}

TPropertyObject_Short* TUniversalObject::GetShortBoolean(int32_t Id, bool& Value) const {
    auto* property = As<TPr_Boolean_Short>(FindShortProperty(Id));
    Value = property ? property->GetBoolean() : false;
    return property;
}

// A missing date property yields today's date rather than zero.
TPropertyObject_Short* TUniversalObject::GetShortDate(int32_t Id, TDateTime& Value) const {
    auto* property = As<TPr_Date_Short>(FindShortProperty(Id));
    Value = property ? property->GetTypedValue() : Today();
    return property;
}

// These wrappers return only the value. A missing property gives the getter's default, which for
// ShortDate is today, not the 0.0 it starts from.
std::string TUniversalObject::ShortText(int32_t Id) const {
    std::string value;
    GetShortText(Id, value);
    return value;
}

int32_t TUniversalObject::ShortLongInt(int32_t Id) const {
    int32_t value = 0;
    GetShortLongInt(Id, value);
    return value;
}

float TUniversalObject::ShortSingle(int32_t Id) const {
    float value = 0.0f;
    GetShortSingle(Id, value);
    return value;
}

double TUniversalObject::ShortDouble(int32_t Id) const {
    double value = 0.0;
    GetShortDouble(Id, value);
    return value;
}

bool TUniversalObject::ShortBoolean(int32_t Id) const {
    bool value = false;
    GetShortBoolean(Id, value);
    return value;
}

TDateTime TUniversalObject::ShortDate(int32_t Id) const {
    TDateTime value = 0.0;
    GetShortDate(Id, value);
    return value;
}

// ---- full properties ----

TPropertyObject* TUniversalObject::AddTextProperty(const std::string& Name, const std::string& Value,
                                                   int32_t Id) {
    // Goes straight to Add without looking up the id first, unlike SetTextProperty.
    auto* property = As<TPr_Text>(GetPropertyList().Add(Id, Name, TPropertyKind::pkText));
    if (property) property->SetText(Value);
    return property;
}

TPropertyObject* TUniversalObject::AddSmallIntProperty(const std::string& Name, int16_t Value, int32_t Id) {
    auto* property = As<TPr_SmallInt>(GetPropertyList().Add(Id, Name, TPropertyKind::pkSmallInt));
    if (property) property->SetTypedValue(Value);
    return property;
}

TPropertyObject* TUniversalObject::AddDoubleProperty(const std::string& Name, int32_t Id, double Value) {
    auto* property = As<TPr_Double>(GetPropertyList().Add(Id, Name, TPropertyKind::pkDouble));
    if (property) property->SetTypedValue(Value);
    return property;
}

TPropertyObject* TUniversalObject::AddBooleanProperty(const std::string& Name, bool Value, int32_t Id) {
    auto* property = As<TPr_Boolean>(GetPropertyList().Add(Id, Name, TPropertyKind::pkBoolean));
    if (property) property->SetBoolean(Value);
    return property;
}

TPropertyObject* TUniversalObject::FindProperty(int32_t Id) const {
    return FProperties ? FProperties->FindById(Id) : nullptr;
}

TPropertyObject* TUniversalObject::GetOrAddProperty(TPropertyKind Kind, int32_t Id) {
    TPropertyList& list = GetPropertyList();
    TPropertyObject* property = list.FindById(Id);
    // A new property found missing here gets an empty name.
    if (!property) return list.Add(Id, "", Kind);
    return property->Kind() == Kind ? property : nullptr;
}

TPropertyObject* TUniversalObject::SetTextProperty(const std::string& Value, int32_t Id) {
    auto* property = As<TPr_Text>(GetOrAddProperty(TPropertyKind::pkText, Id));
    if (property) property->SetText(Value);
    return property;
}

TPropertyObject* TUniversalObject::SetSmallIntProperty(int16_t Value, int32_t Id) {
    auto* property = As<TPr_SmallInt>(GetOrAddProperty(TPropertyKind::pkSmallInt, Id));
    if (property) property->SetTypedValue(Value);
    return property;
}

TPropertyObject* TUniversalObject::SetDoubleProperty(int32_t Id, double Value) {
    auto* property = As<TPr_Double>(GetOrAddProperty(TPropertyKind::pkDouble, Id));
    if (property) property->SetTypedValue(Value);
    return property;
}

TPropertyObject* TUniversalObject::GetTextProperty(int32_t Id, std::string& Value) const {
    Value.clear();
    auto* property = As<TPr_Text>(FindProperty(Id));
    if (property) Value = property->Text();
    return property;
}

TPropertyObject* TUniversalObject::GetSmallIntProperty(int32_t Id, int16_t& Value) const {
    auto* property = As<TPr_SmallInt>(FindProperty(Id));
    Value = property ? property->GetTypedValue() : 0;
    return property;
}

TPropertyObject* TUniversalObject::GetDoubleProperty(int32_t Id, double& Value) const {
    auto* property = As<TPr_Double>(FindProperty(Id));
    Value = property ? property->GetTypedValue() : 0.0;
    return property;
}

TPropertyObject* TUniversalObject::GetBooleanProperty(int32_t Id, bool& Value) const {
    auto* property = As<TPr_Boolean>(FindProperty(Id));
    Value = property ? property->GetBoolean() : false;
    return property;
}

// ---- records ----

int32_t TUniversalObject::GetStreamSize() const {
    // The name counts as its UTF-16 length and the remaining fixed part as 55 bytes. The extra
    // list adds one byte for its marker plus its own size.
    int32_t size = static_cast<int32_t>(Utf16Length(FName));
    size += FExtraProperties ? 56 + FExtraProperties->GetStreamSize() : 55;
    if (FChildren) size += FChildren->GetStreamSize();
    if (FProperties) size += FProperties->GetStreamSize();
    if (FShortProperties) size += FShortProperties->GetStreamSize();
    return size;
}

// The field order here must match ReadFromStream for the current version. The optional sections
// follow in a fixed order (extra list, children, properties, short properties), and each is
// written only when its list exists.
void TUniversalObject::WriteToStream(TStream& Stream, int32_t Version) const {
    Stream.WriteByte(smNodeBegin);
    WriteString(Stream, FName, Version);
    Stream.WriteI32(FId);
    Stream.WriteByte(FIdPage);
    Stream.WriteI32(FNodeType);
    Stream.WriteU32(UserLong2);
    Stream.WriteU32(UserLong3);
    Stream.WriteU16(UserWord1);
    Stream.WriteU16(UserWord2);
    Stream.WriteDouble(FDate);
    Stream.WriteU16(UserWord3);
    Stream.WriteU32(FKindMask);
    Stream.WriteU32(UserLong1);
    Stream.WriteU32(FFlags);
    Stream.WriteI32(FParentId);
    Stream.WriteByte(FParentIdPage);
    Stream.WriteByte(UserByte);
    if (FExtraProperties) {
        Stream.WriteByte(smExtraShortList);
        FExtraProperties->WriteToStream(Stream, Version);
    }
    if (FChildren) FChildren->WriteToStream(Stream, Version);
    if (FProperties) FProperties->WriteToStream(Stream, Version);
    if (FShortProperties) FShortProperties->WriteToStream(Stream, Version);
    Stream.WriteByte(smNodeEnd);
}

void TUniversalObject::ReadFromStream(TStream& Stream, int32_t Version) {
    // The key span is marked unknown before anything is read, because the key and the whole child
    // list may change.
    if (FOwnerList) FOwnerList->KeysChanged();
    try {
        ReadString(Stream, FName, Version);
        FId = Stream.ReadI32();
        FIdPage = Stream.ReadByte();
        FNodeType = Stream.ReadI32();
        // Older formats lack these fields. UserLong2 comes from version 3 and UserLong3 from
        // version 9; before that they are set to 0.
        UserLong2 = Version >= 3 ? Stream.ReadU32() : 0;
        UserLong3 = Version >= 9 ? Stream.ReadU32() : 0;
        UserWord1 = Stream.ReadU16();
        UserWord2 = Stream.ReadU16();
        FDate = Stream.ReadDouble();
        UserWord3 = Stream.ReadU16();
        FKindMask = Stream.ReadU32();
        UserLong1 = Stream.ReadU32();
        // Before version 15 the flags were stored as a single byte.
        FFlags = Version >= 15 ? Stream.ReadU32() : Stream.ReadByte();
        FParentId = Stream.ReadI32();
        FParentIdPage = Stream.ReadByte();
        UserByte = Stream.ReadByte();
        // b holds the next marker. Each optional section is recognized only in the order the
        // writer uses, and after a section the following byte becomes the next marker.
        uint8_t b = Stream.ReadByte();
        if (b == smExtraShortList) {
            // One byte following the extra-list marker is skipped before the list reads its body.
            Stream.ReadByte();
            if (!FExtraProperties) FExtraProperties = std::make_unique<TPropertyList_Short>(this);
            FExtraProperties->ReadFromStream(Stream, Version);
            b = Stream.ReadByte();
        }
        if (b == smListBegin) {
            GetChildList().ReadFromStream(Stream, Version);
            b = Stream.ReadByte();
        }
        if (b == smPropertyListBegin) {
            GetPropertyList().ReadFromStream(Stream, Version);
            b = Stream.ReadByte();
        }
        if (b == smShortListBegin) {
            GetShortPropertyList().ReadFromStream(Stream, Version);
            b = Stream.ReadByte();
        }
        // Sections of these retired kinds throw, and the handler below reports them.
        if (b == smRetiredToDo) throw ETarvexReadError("ToDoListe wird nicht mehr unterstützt!");
        if (b == smRetiredAppointments) throw ETarvexReadError("TerminListe wird nicht mehr unterstützt!");
        // A retired attribute table is skipped: count entries of 13 bytes each, or 9 before
        // version 8. For example, 10 entries at version 17 skip 130 bytes. Because entry is
        // 64-bit, the product cannot wrap. The stream must hold the bytes before the seek, and one
        // more byte is read after them.
        if (b == smRetiredAttributeTable) {
            const uint32_t count = Stream.ReadU32();
            const uint64_t entry = Version > 7 ? 13 : 9;
            Stream.RequireRemaining(count * entry);
            Stream.Seek(static_cast<int64_t>(count * entry), TSeekOrigin::soCurrent);
            Stream.ReadByte();
        }
    } catch (const std::exception& e) {
        FailReadLevel(kNodeMessage, e);
    }
}

}  // namespace zeth
