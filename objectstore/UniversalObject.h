// A node of the object store: a key (Id and IdPage), a type tag, a name, a date, an optional child
// list and up to three property lists whose properties are addressed by integer id.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "objectstore/Property.h"
#include "objectstore/PropertyKind.h"
#include "objectstore/Stream.h"
#include "platform/Clock.h"

namespace zeth {

class TUniversalList;
class TPr_Text_Short;
class TPr_Text;

// Bits of a node's Flags.
enum TNodeFlagBit : uint8_t {
    nfModified = 3,
    nfState4 = 4,
    nfState5 = 5,
    nfState8 = 8,
    nfState9 = 9,
};

class TUniversalObject {
  public:
    // Nodes are created by their list (TUniversalList::Add and friends).
    TUniversalObject(int32_t Id, uint8_t IdPage, int32_t NodeType, int32_t ParentId, uint8_t ParentIdPage,
                     std::string Name, TUniversalList* Owner);
    ~TUniversalObject();
    TUniversalObject(const TUniversalObject&) = delete;
    TUniversalObject& operator=(const TUniversalObject&) = delete;

    const std::string& Name() const { return FName; }
    void SetName(std::string Name);
    int32_t Id() const { return FId; }
    void SetId(int32_t Id);
    uint8_t IdPage() const { return FIdPage; }
    void SetIdPage(uint8_t IdPage);
    int32_t ParentId() const { return FParentId; }
    uint8_t ParentIdPage() const { return FParentIdPage; }
    void SetParentKey(int32_t ParentId, uint8_t ParentIdPage);
    int32_t NodeType() const { return FNodeType; }
    void SetNodeType(int32_t Value);
    uint32_t KindMask() const { return FKindMask; }
    void SetKindMask(uint32_t Value);
    uint32_t Flags() const { return FFlags; }
    void SetFlags(uint32_t Value) { FFlags = Value; }
    void SetFlag(uint8_t Bit, bool On);
    bool IsFlagSet(uint8_t Bit) const;
    bool IsModified() const { return IsFlagSet(nfModified); }
    double Date() const { return FDate; }
    void SetDate(double Value) { FDate = Value; }

    // Stored and copied unchanged.
    uint32_t UserLong1 = 0;
    uint32_t UserLong2 = 0;
    uint32_t UserLong3 = 0;
    uint16_t UserWord1 = 0;
    uint16_t UserWord2 = 0;
    uint16_t UserWord3 = 0;
    uint8_t UserByte = 0;
    // Copied by Assign, never stored.
    uint32_t Transient = 0;

    // The list that holds the node (not owned); null for a node taken out of its list.
    TUniversalList* OwnerList() const { return FOwnerList; }

    // Clears flag bits 3, 4, 5, 8 and 9; with AlsoProperties also the flags of every property.
    void ClearFlags(bool AlsoProperties);
    // Removes the node from its owner list and destroys it; the node must not be used afterwards.
    void Free();
    // Deep copy of Source into this node (the key too). Levels 0 copies the whole subtree, n copies n
    // levels. Source null frees this node (as Free). Copying a node into itself changes nothing; a
    // copy from one of this node's descendants copies a snapshot of it.
    void Assign(const TUniversalObject* Source, bool WithProperties, bool WithChildren, uint16_t Levels);

    // Bit 8: the child list exists and is not empty; another Bit: some child's KindMask has Bit set
    // (Bit must be 7 or at most MaxKindBit).
    bool HasChildren(uint8_t Bit = 8) const;
    bool HasProperties() const;
    bool HasShortProperties() const;
    bool HasExtraProperties() const;

    // The lists, created empty on first request.
    TUniversalList& GetChildList();
    TPropertyList& GetPropertyList();
    TPropertyList_Short& GetShortPropertyList();
    // The lists as they are (null when not created).
    TUniversalList* ChildList() const { return FChildren.get(); }
    TPropertyList* PropertyList() const { return FProperties.get(); }
    TPropertyList_Short* ShortPropertyList() const { return FShortProperties.get(); }
    TPropertyList_Short* ExtraPropertyList() const { return FExtraProperties.get(); }
    void FreeExtraList();

    // ---- short properties ----
    // The first short property with Id, or null.
    TPropertyObject_Short* FindShortProperty(int32_t Id) const;
    // The short property with Id, created with Kind when missing; null when it exists with another kind.
    TPropertyObject_Short* GetOrAddShortProperty(TPropertyKind Kind, int32_t Id);

    // The setters create the property on first use and store nothing (null) when Id holds another kind.
    TPropertyObject_Short* SetShortText(const std::string& Value, int32_t Id);
    TPropertyObject_Short* SetShortLongInt(int32_t Value, int32_t Id);
    TPropertyObject_Short* SetShortSingle(int32_t Id, float Value);
    TPropertyObject_Short* SetShortDouble(int32_t Id, double Value);
    TPropertyObject_Short* SetShortBoolean(bool Value, int32_t Id);
    TPropertyObject_Short* SetShortDate(int32_t Id, TDateTime Value);

    // The getters answer the default (empty text, 0, false, today's date) and null when Id is
    // missing or holds another kind; text reads every text kind.
    TPropertyObject_Short* GetShortText(int32_t Id, std::string& Value) const;
    TPropertyObject_Short* GetShortLongInt(int32_t Id, int32_t& Value) const;
    TPropertyObject_Short* GetShortSingle(int32_t Id, float& Value) const;
    TPropertyObject_Short* GetShortDouble(int32_t Id, double& Value) const;
    TPropertyObject_Short* GetShortBoolean(int32_t Id, bool& Value) const;
    TPropertyObject_Short* GetShortDate(int32_t Id, TDateTime& Value) const;

    // The same getters answering the value alone.
    std::string ShortText(int32_t Id) const;
    int32_t ShortLongInt(int32_t Id) const;
    float ShortSingle(int32_t Id) const;
    double ShortDouble(int32_t Id) const;
    bool ShortBoolean(int32_t Id) const;
    TDateTime ShortDate(int32_t Id) const;

    // ---- full properties ----
    // Append a new full property with this name and id (without looking for an existing one).
    TPropertyObject* AddTextProperty(const std::string& Name, const std::string& Value, int32_t Id);
    TPropertyObject* AddSmallIntProperty(const std::string& Name, int16_t Value, int32_t Id);
    TPropertyObject* AddDoubleProperty(const std::string& Name, int32_t Id, double Value);
    TPropertyObject* AddBooleanProperty(const std::string& Name, bool Value, int32_t Id);
    TPropertyObject* FindProperty(int32_t Id) const;
    // As the short accessors, on the full list; a property created here has an empty name.
    TPropertyObject* GetOrAddProperty(TPropertyKind Kind, int32_t Id);
    TPropertyObject* SetTextProperty(const std::string& Value, int32_t Id);
    TPropertyObject* SetSmallIntProperty(int16_t Value, int32_t Id);
    TPropertyObject* SetDoubleProperty(int32_t Id, double Value);
    TPropertyObject* GetTextProperty(int32_t Id, std::string& Value) const;
    TPropertyObject* GetSmallIntProperty(int32_t Id, int16_t& Value) const;
    TPropertyObject* GetDoubleProperty(int32_t Id, double& Value) const;
    TPropertyObject* GetBooleanProperty(int32_t Id, bool& Value) const;

    // ---- records ----
    int32_t GetStreamSize() const;
    // Writes the node record from marker 3 to marker 4.
    void WriteToStream(TStream& Stream, int32_t Version) const;
    // Reads the node record after marker 3.
    void ReadFromStream(TStream& Stream, int32_t Version);

  private:
    friend class TUniversalList;
    void CopyFrom(const TUniversalObject& Source, bool WithProperties, bool WithChildren, uint16_t Levels);
    bool IsDescendant(const TUniversalObject& Node) const;

    std::string FName;
    int32_t FId;
    uint8_t FIdPage;
    int32_t FParentId;
    uint8_t FParentIdPage;
    int32_t FNodeType;
    uint32_t FFlags = 0;
    double FDate = kStoreStartDate;
    uint32_t FKindMask = 0;
    TUniversalList* FOwnerList;
    int32_t FCachedIndex = -1;
    std::unique_ptr<TUniversalList> FChildren;
    std::unique_ptr<TPropertyList> FProperties;
    std::unique_ptr<TPropertyList_Short> FShortProperties;
    std::unique_ptr<TPropertyList_Short> FExtraProperties;
};

}  // namespace zeth
