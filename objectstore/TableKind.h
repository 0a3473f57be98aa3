// The table kind: the full form defines the columns (one full property each), the short form holds
// the rows (one short property list each).
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "objectstore/NumberLists.h"
#include "objectstore/Property.h"
#include "objectstore/StructuredKind.h"

namespace zeth {

struct TTableFields {
    std::uint32_t TableOptions = 30;  // bits 1 to 4 set
    std::uint32_t TableLong1 = 24;
    std::uint32_t TableLong2 = 64;
    std::uint32_t TableLong3 = 24;
    std::int16_t TableIndex = -1;
};

// The definition of a table: its columns, two integer lists and its fields.
class TTableColumns {
  public:
    explicit TTableColumns(TCustomPropertyObject& Property);
    TPropertyList& ColumnList() { return FColumns; }
    const TPropertyList& ColumnList() const { return FColumns; }
    // The column property, or null after the index message.
    TPropertyObject* GetColumn(std::int32_t Index) const;
    std::int32_t GetColumnCount() const { return FColumns.Count(); }
    TIntegerList& TableList1() { return FList1; }
    const TIntegerList& TableList1() const { return FList1; }
    // One entry per column.
    TIntegerList& TableList2() { return FList2; }
    const TIntegerList& TableList2() const { return FList2; }
    const TTableFields& Table() const { return FTable; }
    void SetTable(const TTableFields& Value);
    // Sets or clears one of the option bits 1 to 4; other bits are left alone.
    void SetTableOption(std::uint8_t Bit, bool On);
    void ResetColumnFlags();
    void ResetFlags(bool SkipTableRows, bool WithMultiList);
    std::int32_t StreamSize() const;
    void Write(TStream& Stream, std::int32_t Version) const;
    void Read(TStream& Stream, std::int32_t Version);
    void CopyFrom(const TTableColumns& Source);

  private:
    TCustomPropertyObject& FProperty;
    TPropertyList FColumns;
    TIntegerList FList1;
    TIntegerList FList2;
    TTableFields FTable;
};

// The rows of a table: each row a short property list with a row id (RowLong1, negative and
// unique within the table) and a row number (RowWord1).
class TTableRows {
  public:
    explicit TTableRows(TCustomPropertyObject& Property) : FProperty(Property) {}
    std::int32_t RowCount() const { return static_cast<std::int32_t>(FRows.size()); }
    std::int16_t RowIndex() const { return FRowIndex; }
    void SetRowIndex(std::int16_t Value);
    void ClearRows() { FRows.clear(); }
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
    void ResetFlags(bool SkipTableRows, bool WithMultiList);
    // Some row has a property in Mask.
    bool InMask(std::uint32_t Mask) const;
    bool RowsMatch(std::uint8_t Query) const;
    // Clears the rows whatever Source is; from a short table copies its rows and row index.
    bool AssignFrom(const TCustomPropertyObject& Source);
    std::int32_t StreamSize() const;
    void Write(TStream& Stream, std::int32_t Version) const;
    void Read(TStream& Stream, std::int32_t Version);
    void CopyFrom(const TTableRows& Source);

  private:
    TCustomPropertyObject& FProperty;
    std::vector<std::unique_ptr<TRowPropertyList_Short>> FRows;
    std::int16_t FRowIndex = -1;
};

struct TTableTraits {
    static constexpr TPropertyKind Kind = TPropertyKind::pkTable;
    using FullValue = TTableColumns;
    using ShortValue = TTableRows;
    static constexpr const char* Text = "Tabelle";
};

using TPr_Table = TPr_Structured<TTableTraits>;
// A short table takes no default from its definition.
using TPr_Table_Short = TPr_Structured<TTableTraits, TPropertyObject_Short>;

}  // namespace zeth
