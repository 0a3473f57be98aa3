// Properties of nodes and their lists. A property is a typed value addressed by an integer id,
// either full (TPropertyObject: with a name, four user values and, for numbers, a range; lives in
// a node's TPropertyList) or short (TPropertyObject_Short: header and value only; lives in a node's
// TPropertyList_Short and may be linked to a full property as its definition). The value kinds
// derive from the two bases and are created through the kind table (PropertyKindTable.h).
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "objectstore/NumberLists.h"
#include "objectstore/PropertyKind.h"
#include "objectstore/Stream.h"

namespace zeth {

class TUniversalObject;
class TPropertyObject;

// 1 January 2000, the date of every new property, node and list.
inline constexpr double kStoreStartDate = 36526.0;

// Bits of a property's Flags.
enum TPropertyFlagBit : uint8_t {
    pfModified = 0,
    pfChanged = 1,
    pfNew = 3,
};

// Markers of the list-file record tree.
enum TStoreMarker : uint8_t {
    smListBegin = 1,
    smListEnd = 2,
    smNodeBegin = 3,
    smNodeEnd = 4,
    smPropertyListBegin = 5,
    smPropertyListEnd = 6,
    smPropertyBegin = 7,
    smPropertyValue = 8,
    smShortListBegin = 9,
    smShortListEnd = 10,
    smShortPropertyBegin = 11,
    smRetiredAppointments = 12,
    smRetiredToDo = 15,
    smExtraShortList = 18,
    smRetiredAttributeTable = 20,
};

class TCustomPropertyObject {
  public:
    using TGetTextEvent = std::function<void(const TCustomPropertyObject& Sender, std::string& Text)>;

    virtual ~TCustomPropertyObject();
    TCustomPropertyObject(const TCustomPropertyObject&) = delete;
    TCustomPropertyObject& operator=(const TCustomPropertyObject&) = delete;

    TPropertyKind Kind() const { return FKind; }
    // The node the property belongs to (not owned).
    TUniversalObject* Owner() const { return FOwner; }
    // For short properties: the full property they are linked to (not owned), or null.
    TPropertyObject* Definition() const { return FDefinition; }
    void SetDefinition(TPropertyObject* Definition) { FDefinition = Definition; }

    int32_t Id() const { return FId; }
    // Sets the id and marks the property modified.
    void SetId(int32_t Id);
    uint8_t Flags() const { return FFlags; }
    void SetFlags(uint8_t Flags) { FFlags = Flags; }
    uint8_t MaskBit() const { return FMaskBit; }
    void SetMaskBit(uint8_t MaskBit) { FMaskBit = MaskBit; }
    double Date() const { return FDate; }
    void SetDate(double Date) { FDate = Date; }
    uint16_t UserWord() const { return FUserWord; }
    void SetUserWord(uint16_t UserWord) { FUserWord = UserWord; }
    uint32_t BitSet() const { return FBitSet; }
    void SetBitSet(uint32_t BitSet) { FBitSet = BitSet; }
    bool IsBitSet(uint8_t Bit) const;

    void SetModified();
    bool IsModified() const;
    // Setting the changed bit also marks the property modified.
    void SetChanged();
    bool IsChanged() const;
    void SetNew();
    bool IsNew() const;
    // Clears the modified, changed and new bits; tables and multi-lists extend it to their rows and entries.
    virtual void ResetFlags(bool SkipTableRows = false, bool WithMultiList = false);

    // True when MaskBit is below 32 and that bit of Mask is set (tables also ask their rows).
    virtual bool InMask(uint32_t Mask) const;
    // The flag query of the short properties (codes 0/5 any, 10/18 new, 11/19 modified, 12/20 changed,
    // 13/21 any, 33 always).
    bool Matches(uint8_t Query) const;

    // Extra attribute table: rows of (attribute id, column values), or null.
    TIntegerList2D* ExtraAttributes() const { return FExtra.get(); }
    void SetExtraAttribute(int32_t AttributeId, int32_t Column, int32_t Value, int32_t Columns);
    // The value in Column of the row of AttributeId; 0 when there is none.
    int32_t GetExtraAttribute(int32_t AttributeId, int32_t Column) const;

    // Copies id, mask bit, user word, date, bit set, flags and the extra attribute table.
    void AssignHeader(const TCustomPropertyObject& Source);

    // Lets the owner of the tree supply the display text.
    TGetTextEvent OnGetText;
    // The value as display text, passed through OnGetText.
    std::string GetAsText() const;

    virtual int32_t GetStreamSize() const;
    // Writes the whole record from its marker on.
    virtual void WriteToStream(TStream& Stream, int32_t Version) const = 0;
    // Reads the record after its kind byte.
    virtual void ReadFromStream(TStream& Stream, int32_t Version) = 0;
    // -1, 0 or 1; -2 when the two are not comparable.
    virtual int32_t CompareValue(const TCustomPropertyObject& Other) const;
    // Takes only the value of a compatible property; false when Source is not compatible.
    virtual bool AssignValue(const TCustomPropertyObject& Source);
    // The value of the boolean-like kinds (boolean, condition); empty for every other kind.
    virtual std::optional<bool> BooleanValue() const { return std::nullopt; }
    // The value of the numeric, date and time kinds as a double (money: the amount); empty otherwise.
    virtual std::optional<double> NumericValue() const { return std::nullopt; }

  protected:
    TCustomPropertyObject(TPropertyKind Kind, TUniversalObject* Owner, TPropertyObject* Definition);
    // The value's display text before OnGetText.
    virtual std::string ValueText() const { return std::string(); }
    // Flag query of table rows; false for all other kinds.
    virtual bool RowsMatch(uint8_t /*Query*/) const { return false; }
    void DoGetText(std::string& Text) const;
    // The common header after the kind byte.
    void WriteHeader(TStream& Stream) const;
    void ReadHeader(TStream& Stream, int32_t Version);

  private:
    TPropertyKind FKind;
    TUniversalObject* FOwner;
    TPropertyObject* FDefinition;
    int32_t FId = 0;
    uint8_t FFlags = 0;
    uint8_t FMaskBit = 0;
    double FDate = kStoreStartDate;
    uint16_t FUserWord = 0;
    uint32_t FBitSet = 0;
    std::unique_ptr<TIntegerList2D> FExtra;
};

// A full property: header, name, four user values; kinds add their value behind marker 8.
class TPropertyObject : public TCustomPropertyObject {
  public:
    const std::string& Name() const { return FName; }
    void SetName(std::string Name) { FName = std::move(Name); }
    uint16_t UserWord2() const { return FUserWord2; }
    void SetUserWord2(uint16_t Value) { FUserWord2 = Value; }
    uint32_t UserLong1() const { return FUserLong1; }
    void SetUserLong1(uint32_t Value) { FUserLong1 = Value; }
    uint32_t UserLong2() const { return FUserLong2; }
    void SetUserLong2(uint32_t Value) { FUserLong2 = Value; }
    uint32_t UserLong3() const { return FUserLong3; }
    // Marks the property modified.
    void SetUserLong3(uint32_t Value);
    uint32_t UserLong4() const { return FUserLong4; }
    void SetUserLong4(uint32_t Value) { FUserLong4 = Value; }
    // Extra attribute 1, columns 1 to 4 of a five-column table.
    void SetExtra1(int32_t Value) { SetExtraAttribute(1, 1, Value, 5); }
    void SetExtra2(int32_t Value) { SetExtraAttribute(1, 2, Value, 5); }
    void SetExtra3(int32_t Value) { SetExtraAttribute(1, 3, Value, 5); }
    void SetExtra4(int32_t Value) { SetExtraAttribute(1, 4, Value, 5); }

    int32_t GetStreamSize() const override;
    void WriteToStream(TStream& Stream, int32_t Version) const final;
    void ReadFromStream(TStream& Stream, int32_t Version) final;
    // Copies header, name and user values; kinds extend it with their value and range. Source must
    // be of the same class (EInvalidCast otherwise).
    virtual void Assign(const TPropertyObject& Source);

  protected:
    TPropertyObject(TPropertyKind Kind, TUniversalObject* Owner, int32_t Id, std::string Name);
    // The value behind marker 8: its size estimate, writer and reader.
    virtual int32_t ValueStreamSize() const { return 0; }
    virtual void WriteValue(TStream& /*Stream*/, int32_t /*Version*/) const {}
    virtual void ReadValue(TStream& /*Stream*/, int32_t /*Version*/) {}
    // Header, name and user values of Source.
    void AssignNamedHeader(const TPropertyObject& Source);

  private:
    std::string FName;
    uint16_t FUserWord2 = 0;
    uint32_t FUserLong1 = 0;
    uint32_t FUserLong2 = 0;
    uint32_t FUserLong3 = 0;
    uint32_t FUserLong4 = 0;
};

// A short property: header and value.
class TPropertyObject_Short : public TCustomPropertyObject {
  public:
    // Extra attribute 1, column 1 of a two-column table.
    void SetExtra1(int32_t Value) { SetExtraAttribute(1, 1, Value, 2); }

    int32_t GetStreamSize() const override;
    void WriteToStream(TStream& Stream, int32_t Version) const final;
    void ReadFromStream(TStream& Stream, int32_t Version) final;
    // Takes the default value of the linked definition; nothing without one.
    virtual void TakeDefault() {}
    // Copies the header; kinds add their value. Source must be of the same class.
    virtual void Assign(const TPropertyObject_Short& Source);

  protected:
    TPropertyObject_Short(TPropertyKind Kind, TUniversalObject* Owner, TPropertyObject* Definition);
    virtual int32_t ValueStreamSize() const { return 0; }
    virtual void WriteValue(TStream& /*Stream*/, int32_t /*Version*/) const {}
    virtual void ReadValue(TStream& /*Stream*/, int32_t /*Version*/) {}
};

// The full properties of a node, in order; owns them.
class TPropertyList {
  public:
    explicit TPropertyList(TUniversalObject* Owner) : FOwner(Owner) {}
    ~TPropertyList();
    TPropertyList(const TPropertyList&) = delete;
    TPropertyList& operator=(const TPropertyList&) = delete;

    TUniversalObject* Owner() const { return FOwner; }
    int32_t Count() const { return static_cast<int32_t>(FItems.size()); }
    // Appends a new property of Kind (no test for an existing id); null when creation failed.
    TPropertyObject* Add(int32_t Id, const std::string& Name, TPropertyKind Kind);
    // Appends a copy of Source; null when Source is null or creation failed.
    TPropertyObject* AddCopy(const TPropertyObject* Source);
    void Assign(const TPropertyList& Source);
    // The factory: a property of Kind for this list's node; reports a failure and answers null.
    std::unique_ptr<TPropertyObject> CreateProperty(const std::string& Name, int32_t Id, TPropertyKind Kind);
    int32_t IndexOfId(int32_t Id) const;
    TPropertyObject* FindById(int32_t Id) const;
    TPropertyObject* GetItem(int32_t Index) const;
    bool Delete(int32_t Index);
    bool Reserve(int32_t Count);
    void Clear();
    void ResetFlags();
    bool AnyPropertyInMask(uint32_t Mask) const;

    int32_t GetStreamSize() const;
    void WriteToStream(TStream& Stream, int32_t Version) const;
    // Reads the list after marker 5 (appending); failures are reported at this level.
    void ReadFromStream(TStream& Stream, int32_t Version);

  private:
    // Unlinks the owner node's short properties from definitions this list is about to free.
    void ForgetDefinitions(size_t First, size_t Last) const;
    TUniversalObject* FOwner;
    std::vector<std::unique_ptr<TPropertyObject>> FItems;
};

// The short properties of a node, in order; owns them.
class TPropertyList_Short {
  public:
    explicit TPropertyList_Short(TUniversalObject* Owner) : FOwner(Owner) {}
    virtual ~TPropertyList_Short();
    TPropertyList_Short(const TPropertyList_Short&) = delete;
    TPropertyList_Short& operator=(const TPropertyList_Short&) = delete;

    TUniversalObject* Owner() const { return FOwner; }
    int32_t Count() const { return static_cast<int32_t>(FItems.size()); }
    // Appends a new property of Kind linked to Definition; null when creation failed.
    TPropertyObject_Short* Add(TPropertyObject* Definition, TPropertyKind Kind);
    // Appends a copy of Source linked to Source's definition.
    TPropertyObject_Short* AddCopy(const TPropertyObject_Short* Source);
    // The short factory: reports a failure and answers null.
    std::unique_ptr<TPropertyObject_Short> CreateProperty(TPropertyObject* Definition, TPropertyKind Kind);
    int32_t IndexOfId(int32_t Id) const;
    TPropertyObject_Short* FindById(int32_t Id) const;
    TPropertyObject_Short* GetItem(int32_t Index) const;
    bool Delete(int32_t Index);
    bool Reserve(int32_t Count);
    void Clear();

    virtual int32_t GetStreamSize() const;
    virtual void WriteToStream(TStream& Stream, int32_t Version) const;
    // Reads the list after marker 9 (appending); failures are reported at this level.
    virtual void ReadFromStream(TStream& Stream, int32_t Version);
    virtual void Assign(const TPropertyList_Short& Source, bool ResetFlags);
    virtual void ResetFlags();
    virtual bool AnyPropertyMatches(uint8_t Query) const;
    virtual bool AnyPropertyInMask(uint32_t Mask) const;

  protected:
    void WriteProperties(TStream& Stream, int32_t Version) const;
    void ReadProperties(TStream& Stream, int32_t Version);

  private:
    TUniversalObject* FOwner;
    std::vector<std::unique_ptr<TPropertyObject_Short>> FItems;
};

// One row of a short table property.
class TRowPropertyList_Short : public TPropertyList_Short {
  public:
    TRowPropertyList_Short(TUniversalObject* Owner, const TCustomPropertyObject* Table)
        : TPropertyList_Short(Owner), FTable(Table) {}

    const TCustomPropertyObject* Table() const { return FTable; }
    int32_t RowLong1() const { return FRowLong1; }
    // Marks the row modified.
    void SetRowLong1(int32_t Value);
    int32_t RowLong2 = -1;
    uint16_t RowWord1 = 0;
    uint8_t RowFlags = (1u << pfNew) | (1u << pfModified);
    uint8_t RowMaskBit = 0;
    double RowDate = kStoreStartDate;
    uint16_t RowWord2 = 0;

    void SetRowModified();
    bool IsRowModified() const;
    void SetRowChanged();
    bool IsRowChanged() const;
    void SetRowNew();
    bool IsRowNew() const;
    bool RowInMask(uint32_t Mask) const;

    int32_t GetStreamSize() const override;
    void WriteToStream(TStream& Stream, int32_t Version) const override;
    void ReadFromStream(TStream& Stream, int32_t Version) override;
    void Assign(const TPropertyList_Short& Source, bool ResetFlags) override;
    void ResetFlags() override;
    bool AnyPropertyMatches(uint8_t Query) const override;
    bool AnyPropertyInMask(uint32_t Mask) const override;

  private:
    const TCustomPropertyObject* FTable;
    int32_t FRowLong1 = 0;
};

}  // namespace zeth
