// The structured property kinds: link, image, table, choose, stream, error, graphic link,
// condition and multi-list, each in a full form (behind marker 8 of a full property record)
// and a short form (behind the short header); the error kind has no short form. The
// system's documents do not use them; the store reads, writes and copies them so that every
// list file keeps them intact. Fields whose meaning the store does not fix are kept, written,
// read and copied as they are.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "objectstore/NumberLists.h"
#include "objectstore/Property.h"
#include "objectstore/ScalarKinds.h"
#include "objectstore/StreamIO.h"
#include "objectstore/UniversalList.h"

namespace zeth {

// ---- link ----

// What a link adds to its text: its type and two references. Types 1 and 5 compare by
// their text, all others by the two references.
struct TLinkFields {
    std::uint8_t LinkType = 1;
    std::int32_t LinkRef1 = 0;
    std::int32_t LinkRef2 = 0;
};

class TPr_Link : public TPr_Text {
  public:
    TPr_Link(TUniversalObject* Owner, std::int32_t Id, std::string Name);
    const TLinkFields& Link() const { return FLink; }
    // Stores the type and references and marks the property modified.
    void SetLink(const TLinkFields& Value);
    // From a link (full or short) only: text, type and references, without marking modified.
    bool AssignValue(const TCustomPropertyObject& Source) override;
    void Assign(const TPropertyObject& Source) override;

  protected:
    std::int32_t ValueStreamSize() const override;
    void WriteValue(TStream& Stream, std::int32_t Version) const override;
    void ReadValue(TStream& Stream, std::int32_t Version) override;

  private:
    TLinkFields FLink;
};

class TPr_Link_Short : public TPr_Text_Short {
  public:
    TPr_Link_Short(TUniversalObject* Owner, TPropertyObject* Definition);
    const TLinkFields& Link() const { return FLink; }
    void SetLink(const TLinkFields& Value);
    // Against a short link: by text for types 1 and 5, else 0 when both references agree and
    // -1 otherwise; against another short text: by text; else -2.
    std::int32_t CompareValue(const TCustomPropertyObject& Other) const override;
    bool AssignValue(const TCustomPropertyObject& Source) override;
    // Text, type and references of the definition (not its text attribute).
    void TakeDefault() override;
    void Assign(const TPropertyObject_Short& Source) override;

  protected:
    std::int32_t ValueStreamSize() const override;
    void WriteValue(TStream& Stream, std::int32_t Version) const override;
    void ReadValue(TStream& Stream, std::int32_t Version) override;

  private:
    TLinkFields FLink;
};

// ---- image ----

struct TImageFields {
    std::uint32_t ImageLong = 0;
    std::int16_t SizeX = 35;
    std::int16_t SizeY = 45;
};

class TPr_Image : public TPropertyObject {
  public:
    TPr_Image(TUniversalObject* Owner, std::int32_t Id, std::string Name);
    // The picture, or null.
    const TPicture* GetPicture() const { return FPicture.get(); }
    // Replaces the picture by a copy (an empty picture when none is given); marks modified.
    void SetPicture(const TPicture* Picture);
    const TImageFields& Image() const { return FImage; }
    void SetImage(const TImageFields& Value);
    void Assign(const TPropertyObject& Source) override;

  protected:
    std::string ValueText() const override { return "Image"; }
    std::int32_t ValueStreamSize() const override;
    void WriteValue(TStream& Stream, std::int32_t Version) const override;
    void ReadValue(TStream& Stream, std::int32_t Version) override;

  private:
    std::unique_ptr<TPicture> FPicture;
    TImageFields FImage;
};

class TPr_Image_Short : public TPropertyObject_Short {
  public:
    TPr_Image_Short(TUniversalObject* Owner, TPropertyObject* Definition);
    const TPicture* GetPicture() const { return FPicture.get(); }
    void SetPicture(const TPicture* Picture);
    void TakeDefault() override;
    void Assign(const TPropertyObject_Short& Source) override;

  protected:
    std::string ValueText() const override { return "Image"; }
    std::int32_t ValueStreamSize() const override;
    void WriteValue(TStream& Stream, std::int32_t Version) const override;
    void ReadValue(TStream& Stream, std::int32_t Version) override;

  private:
    std::unique_ptr<TPicture> FPicture;
};

// ---- table ----

struct TTableFields {
    std::uint32_t TableOptions = 30;  // bits 1 to 4 set
    std::uint32_t TableLong1 = 24;
    std::uint32_t TableLong2 = 64;
    std::uint32_t TableLong3 = 24;
    std::int16_t TableIndex = -1;
};

// The definition of a table: one full property per column.
class TPr_Table : public TPropertyObject {
  public:
    TPr_Table(TUniversalObject* Owner, std::int32_t Id, std::string Name);
    TPropertyList& ColumnList() { return FColumns; }
    const TPropertyList& ColumnList() const { return FColumns; }
    // The column property, or null after the index message.
    TPropertyObject* GetColumn(std::int32_t Index) const;
    std::int32_t GetColumnCount() const { return FColumns.Count(); }
    TIntegerList& TableList1() { return FList1; }
    // One entry per column.
    TIntegerList& TableList2() { return FList2; }
    const TTableFields& Table() const { return FTable; }
    void SetTable(const TTableFields& Value);
    // Sets or clears one of the option bits 1 to 4; other bits are left alone.
    void SetTableOption(std::uint8_t Bit, bool On);
    void ResetColumnFlags();
    void ResetFlags(bool SkipTableRows = false, bool WithMultiList = false) override;
    void Assign(const TPropertyObject& Source) override;

  protected:
    std::string ValueText() const override { return "Tabelle"; }
    std::int32_t ValueStreamSize() const override;
    void WriteValue(TStream& Stream, std::int32_t Version) const override;
    void ReadValue(TStream& Stream, std::int32_t Version) override;

  private:
    TPropertyList FColumns;
    TIntegerList FList1;
    TIntegerList FList2;
    TTableFields FTable;
};

// The rows of a table: each row a short property list with a row id (RowLong1, negative
// and unique within the table) and a row number (RowWord1).
class TPr_Table_Short : public TPropertyObject_Short {
  public:
    TPr_Table_Short(TUniversalObject* Owner, TPropertyObject* Definition);
    std::int32_t RowCount() const { return static_cast<std::int32_t>(FRows.size()); }
    std::int16_t RowIndex() const { return FRowIndex; }
    void SetRowIndex(std::int16_t Value);
    void ClearRows();
    // The row, or null after the index message.
    TRowPropertyList_Short* GetRow(std::int32_t Index) const;
    // The largest row number as a signed 16-bit number; 0 without rows.
    std::int16_t MaxRowNumber() const;
    // Appends a row numbered MaxRowNumber + 1; with AssignId its id is NextFreeRowId(Id).
    TRowPropertyList_Short* AddRow(bool AssignId, std::int32_t Id);
    // Start when below -1, else -1, lowered until no row has it.
    std::int32_t NextFreeRowId(std::int32_t Start) const;
    TRowPropertyList_Short* FindRowById(std::int32_t Id) const;
    void ResetRowFlags();
    void ResetFlags(bool SkipTableRows = false, bool WithMultiList = false) override;
    bool InMask(std::uint32_t Mask) const override;
    // Clears the rows whatever Source is; from a short table copies its rows and row index.
    bool AssignValue(const TCustomPropertyObject& Source) override;
    void Assign(const TPropertyObject_Short& Source) override;

  protected:
    std::string ValueText() const override { return "Tabelle"; }
    bool RowsMatch(std::uint8_t Query) const override;
    std::int32_t ValueStreamSize() const override;
    void WriteValue(TStream& Stream, std::int32_t Version) const override;
    void ReadValue(TStream& Stream, std::int32_t Version) override;

  private:
    std::vector<std::unique_ptr<TRowPropertyList_Short>> FRows;
    std::int16_t FRowIndex = -1;
};

// ---- choose ----

class TPr_Choose : public TPropertyObject {
  public:
    TPr_Choose(TUniversalObject* Owner, std::int32_t Id, std::string Name);
    // The chosen values; a change through the list marks the property modified.
    TIntegerList& Selection() { return FSelection; }
    const TIntegerList& Selection() const { return FSelection; }
    std::uint32_t ChooseLong() const { return FChooseLong; }
    void SetChooseLong(std::uint32_t Value);
    bool AssignValue(const TCustomPropertyObject& Source) override;
    void Assign(const TPropertyObject& Source) override;

  protected:
    std::string ValueText() const override { return "Auswahleigenschaft"; }
    std::int32_t ValueStreamSize() const override;
    void WriteValue(TStream& Stream, std::int32_t Version) const override;
    void ReadValue(TStream& Stream, std::int32_t Version) override;

  private:
    TIntegerList FSelection;
    std::uint32_t FChooseLong = 0;
};

class TPr_Choose_Short : public TPropertyObject_Short {
  public:
    TPr_Choose_Short(TUniversalObject* Owner, TPropertyObject* Definition);
    TIntegerList& Selection() { return FSelection; }
    const TIntegerList& Selection() const { return FSelection; }
    // 0 when both selections are equal value by value, else -1; -2 for other kinds.
    std::int32_t CompareValue(const TCustomPropertyObject& Other) const override;
    bool AssignValue(const TCustomPropertyObject& Source) override;
    void TakeDefault() override;
    void Assign(const TPropertyObject_Short& Source) override;

  protected:
    std::string ValueText() const override { return "Auswahleigenschaft"; }
    std::int32_t ValueStreamSize() const override;
    void WriteValue(TStream& Stream, std::int32_t Version) const override;
    void ReadValue(TStream& Stream, std::int32_t Version) override;

  private:
    TIntegerList FSelection;
};

// ---- stream ----

class TPr_Stream : public TPropertyObject {
  public:
    TPr_Stream(TUniversalObject* Owner, std::int32_t Id, std::string Name);
    // The stream (empty when an empty one was stored), or null.
    const TMemoryStream* GetStream() const { return FStream.get(); }
    // Replaces the stream by a copy of all bytes of Stream (none when null); marks modified.
    void SetStream(const TMemoryStream* Stream);
    void Assign(const TPropertyObject& Source) override;

  protected:
    std::string ValueText() const override { return "Stream"; }
    std::int32_t ValueStreamSize() const override;
    void WriteValue(TStream& Stream, std::int32_t Version) const override;
    void ReadValue(TStream& Stream, std::int32_t Version) override;

  private:
    std::unique_ptr<TMemoryStream> FStream;
};

class TPr_Stream_Short : public TPropertyObject_Short {
  public:
    TPr_Stream_Short(TUniversalObject* Owner, TPropertyObject* Definition);
    // The stream, or null; an empty stream reads back as none.
    const TMemoryStream* GetStream() const { return FStream.get(); }
    void SetStream(const TMemoryStream* Stream);
    void TakeDefault() override;
    void Assign(const TPropertyObject_Short& Source) override;

  protected:
    std::string ValueText() const override { return "Stream"; }
    std::int32_t ValueStreamSize() const override;
    void WriteValue(TStream& Stream, std::int32_t Version) const override;
    void ReadValue(TStream& Stream, std::int32_t Version) override;

  private:
    std::unique_ptr<TMemoryStream> FStream;
};

// ---- error ----

struct TErrorFields {
    std::uint32_t ErrorLong1 = 0;
    std::uint8_t ErrorByte1 = 0;
    std::string ErrorText1;
    std::uint8_t ErrorByte2 = 0;
    std::uint32_t ErrorLong2 = 0;
    std::string ErrorMessage;
    std::string ErrorText2;
};

// An error record; created with the id 999 and the name "Fehler". Full form only.
class TPr_Error : public TPropertyObject {
  public:
    static constexpr std::int32_t kErrorId = 999;
    explicit TPr_Error(TUniversalObject* Owner);
    const TErrorFields& Error() const { return FError; }
    void SetError(const TErrorFields& Value);
    void Assign(const TPropertyObject& Source) override;

  protected:
    std::string ValueText() const override { return FError.ErrorMessage; }
    std::int32_t ValueStreamSize() const override;
    void WriteValue(TStream& Stream, std::int32_t Version) const override;
    void ReadValue(TStream& Stream, std::int32_t Version) override;

  private:
    TErrorFields FError;
};

// ---- graphic link ----

struct TGraphicLinkFields {
    std::uint32_t GraphicLong1 = 0;
    std::uint32_t GraphicLong2 = 0;
    std::uint8_t GraphicByte1 = 0;
    std::uint8_t GraphicByte2 = 0;
    std::uint8_t GraphicByte3 = 0;
    std::uint32_t GraphicLong3 = 0;
    std::uint8_t GraphicByte4 = 0;
};

// The value of a graphic link, shared by its full and short form.
class TGraphicLinkValue {
  public:
    explicit TGraphicLinkValue(TCustomPropertyObject& Property);
    TIntegerList& LinkItems() { return FItems; }
    const TIntegerList& LinkItems() const { return FItems; }
    const TGraphicLinkFields& Graphic() const { return FFields; }
    void SetGraphic(const TGraphicLinkFields& Value);
    void CopyFrom(const TGraphicLinkValue& Source);
    std::int32_t StreamSize() const;
    void Write(TStream& Stream) const;
    void Read(TStream& Stream, std::int32_t Version);

  private:
    TCustomPropertyObject& FProperty;
    TIntegerList FItems;
    TGraphicLinkFields FFields;
};

// Created with the id it is given and an empty name.
class TPr_GraphicLink : public TPropertyObject {
  public:
    TPr_GraphicLink(TUniversalObject* Owner, std::int32_t Id);
    TGraphicLinkValue& Value() { return FValue; }
    const TGraphicLinkValue& Value() const { return FValue; }
    void Assign(const TPropertyObject& Source) override;

  protected:
    std::string ValueText() const override { return "Grafikverknüpfung"; }
    std::int32_t ValueStreamSize() const override { return FValue.StreamSize(); }
    void WriteValue(TStream& Stream, std::int32_t Version) const override;
    void ReadValue(TStream& Stream, std::int32_t Version) override;

  private:
    TGraphicLinkValue FValue;
};

class TPr_GraphicLink_Short : public TPropertyObject_Short {
  public:
    TPr_GraphicLink_Short(TUniversalObject* Owner, TPropertyObject* Definition);
    TGraphicLinkValue& Value() { return FValue; }
    const TGraphicLinkValue& Value() const { return FValue; }
    // The link items and all fields of the definition.
    void TakeDefault() override;
    void Assign(const TPropertyObject_Short& Source) override;

  protected:
    std::string ValueText() const override { return "Grafikverknüpfung"; }
    std::int32_t ValueStreamSize() const override { return FValue.StreamSize(); }
    void WriteValue(TStream& Stream, std::int32_t Version) const override;
    void ReadValue(TStream& Stream, std::int32_t Version) override;

  private:
    TGraphicLinkValue FValue;
};

// ---- condition ----

class TPr_Condition : public TPropertyObject {
  public:
    TPr_Condition(TUniversalObject* Owner, std::int32_t Id, std::string Name);
    bool GetBoolean() const { return FValue; }
    void SetBoolean(bool Value);
    std::uint8_t ConditionFlag() const { return FConditionFlag; }
    std::uint32_t ConditionLong() const { return FConditionLong; }
    void SetCondition(std::uint8_t Flag, std::uint32_t Long);
    std::optional<bool> BooleanValue() const override { return FValue; }
    // From a condition or a boolean (full or short).
    bool AssignValue(const TCustomPropertyObject& Source) override;
    void Assign(const TPropertyObject& Source) override;

  protected:
    std::string ValueText() const override { return BooleanToText(FValue); }
    std::int32_t ValueStreamSize() const override { return 6; }
    void WriteValue(TStream& Stream, std::int32_t Version) const override;
    void ReadValue(TStream& Stream, std::int32_t Version) override;

  private:
    bool FValue = false;
    std::uint8_t FConditionFlag = 1;
    std::uint32_t FConditionLong = 0;
};

class TPr_Condition_Short : public TPropertyObject_Short {
  public:
    TPr_Condition_Short(TUniversalObject* Owner, TPropertyObject* Definition);
    bool GetBoolean() const { return FValue; }
    void SetBoolean(bool Value);
    std::optional<bool> BooleanValue() const override { return FValue; }
    // Against a short condition: 0 when equal, 1 when this one is true, else -1.
    std::int32_t CompareValue(const TCustomPropertyObject& Other) const override;
    bool AssignValue(const TCustomPropertyObject& Source) override;
    void TakeDefault() override;
    void Assign(const TPropertyObject_Short& Source) override;

  protected:
    std::string ValueText() const override { return BooleanToText(FValue); }
    std::int32_t ValueStreamSize() const override { return 1; }
    void WriteValue(TStream& Stream, std::int32_t Version) const override;
    void ReadValue(TStream& Stream, std::int32_t Version) override;

  private:
    bool FValue = false;
};

// ---- multi-list ----

// Up to six lists, each created on first access and owned: nodes, integers, integer rows,
// doubles, double rows and integer-double pairs. Shared by the full and the short form.
class TMultiListValue {
  public:
    TUniversalList& Nodes();
    TIntegerList& Integers();
    TIntegerList2D& Integers2D(std::int32_t Columns);
    TDoubleList& Doubles();
    TDoubleList2D& Doubles2D(std::int32_t Columns);
    TIntegerDoubleList& IntegerDoubles();
    // The lists as they are (null when absent).
    TUniversalList* NodesIfPresent() const { return FNodes.get(); }
    TIntegerList* IntegersIfPresent() const { return FIntegers.get(); }
    TIntegerList2D* Integers2DIfPresent() const { return FIntegers2D.get(); }
    TDoubleList* DoublesIfPresent() const { return FDoubles.get(); }
    TDoubleList2D* Doubles2DIfPresent() const { return FDoubles2D.get(); }
    TIntegerDoubleList* IntegerDoublesIfPresent() const { return FIntegerDoubles.get(); }
    // Clears the flags of every node of Nodes and of their properties.
    void ResetNodeFlags();
    // Empties the present lists, then copies every list present in Source (nodes deeply).
    void CopyFrom(const TMultiListValue& Source);
    std::int32_t StreamSize() const;
    void Write(TStream& Stream, std::int32_t Version) const;
    void Read(TStream& Stream, std::int32_t Version);

  private:
    std::unique_ptr<TUniversalList> FNodes;
    std::unique_ptr<TIntegerList> FIntegers;
    std::unique_ptr<TIntegerList2D> FIntegers2D;
    std::unique_ptr<TDoubleList> FDoubles;
    std::unique_ptr<TDoubleList2D> FDoubles2D;
    std::unique_ptr<TIntegerDoubleList> FIntegerDoubles;
};

class TPr_MultiList : public TPropertyObject {
  public:
    TPr_MultiList(TUniversalObject* Owner, std::int32_t Id, std::string Name);
    TMultiListValue& Value() { return FValue; }
    const TMultiListValue& Value() const { return FValue; }
    void ResetFlags(bool SkipTableRows = false, bool WithMultiList = false) override;
    void Assign(const TPropertyObject& Source) override;

  protected:
    std::string ValueText() const override { return "Multiliste"; }
    std::int32_t ValueStreamSize() const override { return FValue.StreamSize(); }
    void WriteValue(TStream& Stream, std::int32_t Version) const override { FValue.Write(Stream, Version); }
    void ReadValue(TStream& Stream, std::int32_t Version) override { FValue.Read(Stream, Version); }

  private:
    TMultiListValue FValue;
};

class TPr_MultiList_Short : public TPropertyObject_Short {
  public:
    TPr_MultiList_Short(TUniversalObject* Owner, TPropertyObject* Definition);
    TMultiListValue& Value() { return FValue; }
    const TMultiListValue& Value() const { return FValue; }
    void ResetFlags(bool SkipTableRows = false, bool WithMultiList = false) override;
    void Assign(const TPropertyObject_Short& Source) override;

  protected:
    std::string ValueText() const override { return "Multiliste"; }
    std::int32_t ValueStreamSize() const override { return FValue.StreamSize(); }
    void WriteValue(TStream& Stream, std::int32_t Version) const override { FValue.Write(Stream, Version); }
    void ReadValue(TStream& Stream, std::int32_t Version) override { FValue.Read(Stream, Version); }

  private:
    TMultiListValue FValue;
};

}  // namespace zeth
