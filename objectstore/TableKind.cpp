/*
 * Implements the two values of the table kind. TTableColumns, the full form, holds the column
 * properties, two integer lists and the option fields; TTableRows, the short form, holds the rows.
 * Both mark their owning property modified from their setters and report a stream size that
 * matches what they write. Reading follows the write order and fills in what older versions lack.
 * Row ids are kept negative and unique through NextFreeRowId, and each new row is numbered one
 * above the largest number present.
 */
#include "objectstore/TableKind.h"

#include <algorithm>
#include <limits>
#include <new>

#include "objectstore/StoreMessages.h"
#include "objectstore/ValueHelpers.h"

namespace zeth {

// ---- columns ----

TTableColumns::TTableColumns(TCustomPropertyObject& Property)
    : FProperty(Property), FColumns(Property.Owner()) {}

TPropertyObject* TTableColumns::GetColumn(std::int32_t Index) const {
    return FColumns.GetItem(Index);
}

void TTableColumns::SetTable(const TTableFields& Value) {
    FTable = Value;
    FProperty.SetModified();
}

void TTableColumns::SetTableOption(std::uint8_t Bit, bool On) {
    // Bits outside 1 to 4 are ignored, and the property is then not marked modified.
    if (Bit < 1 || Bit > 4) return;
    SetLongBit(FTable.TableOptions, Bit, On);
    FProperty.SetModified();
}

void TTableColumns::ResetColumnFlags() {
    FColumns.ResetFlags();
}

void TTableColumns::ResetFlags(bool SkipTableRows, bool /*WithMultiList*/) {
    // SkipTableRows also skips the column flags here.
    if (!SkipTableRows) ResetColumnFlags();
}

std::int32_t TTableColumns::StreamSize() const {
    // 4 bytes for the options, the three lists, then 14 bytes for the three 32-bit fields and the
    // 16-bit index.
    return 4 + FColumns.GetStreamSize() + FList1.GetStreamSize() + FList2.GetStreamSize() + 14;
}

void TTableColumns::Write(TStream& Stream, std::int32_t Version) const {
    Stream.WriteU32(FTable.TableOptions);
    FColumns.WriteToStream(Stream, Version);
    FList1.WriteToStream(Stream, false);
    FList2.WriteToStream(Stream, false);
    Stream.WriteU32(FTable.TableLong1);
    Stream.WriteU32(FTable.TableLong2);
    Stream.WriteU32(FTable.TableLong3);
    Stream.WriteI16(FTable.TableIndex);
}

void TTableColumns::Read(TStream& Stream, std::int32_t Version) {
    // Resetting to the defaults first means a file of version 10 or older, which has no index,
    // leaves TableIndex at -1.
    FTable = TTableFields{};
    FTable.TableOptions = Stream.ReadU32();
    // The marker before the column list is consumed here, before the list's own read.
    structured::ExpectMarker(Stream, smPropertyListBegin);
    FColumns.Clear();
    FColumns.ReadFromStream(Stream, Version);
    structured::ReadIntegerListBlock(Stream, FList1);
    if (Version > 12) {
        structured::ReadIntegerListBlock(Stream, FList2);
    } else {
        // Older files have no second list: one 0 per column.
        TIntegerList zeros;
        // For example, three columns read from a version 12 file give a second list of 0, 0, 0.
        for (std::int32_t i = 0; i < FColumns.Count(); ++i) zeros.Add(0);
        FList2.Assign(&zeros);
    }
    FTable.TableLong1 = Stream.ReadU32();
    FTable.TableLong2 = Stream.ReadU32();
    FTable.TableLong3 = Stream.ReadU32();
    if (Version > 10) FTable.TableIndex = Stream.ReadI16();
}

void TTableColumns::CopyFrom(const TTableColumns& Source) {
    if (&Source == this) return;
    FColumns.Assign(Source.FColumns);
    FList1.Assign(&Source.FList1);
    FList2.Assign(&Source.FList2);
    FTable = Source.FTable;
}

// ---- rows ----

void TTableRows::SetRowIndex(std::int16_t Value) {
    FRowIndex = Value;
    FProperty.SetModified();
}

TRowPropertyList_Short* TTableRows::GetRow(std::int32_t Index) const {
    // Valid indexes run from 0 to RowCount - 1.
    if (!CheckListIndex(Index, RowCount() - 1)) return nullptr;
    return FRows[static_cast<std::size_t>(Index)].get();
}

std::int16_t TTableRows::MaxRowNumber() const {
    if (FRows.empty()) return 0;
    // Row numbers are stored unsigned but compared as signed 16-bit values, so a RowWord1 of 65535
    // counts as -1.
    std::int16_t result = std::numeric_limits<std::int16_t>::min();
    for (const auto& row : FRows) result = std::max(result, static_cast<std::int16_t>(row->RowWord1));
    return result;
}

TRowPropertyList_Short* TTableRows::AddRow(bool AssignId, std::int32_t Id) {
    try {
        FRows.push_back(std::make_unique<TRowPropertyList_Short>(FProperty.Owner(), &FProperty));
    } catch (const std::bad_alloc& e) {
        // On an allocation failure the error is reported and null is returned, and no row is
        // added.
        ReportStoreFailure<ETarvexError>(e.what());
        return nullptr;
    }
    TRowPropertyList_Short* row = FRows.back().get();
    // With AssignId false, the row keeps the id it was created with.
    if (AssignId) row->SetRowLong1(NextFreeRowId(Id));
    // MaxRowNumber runs after the new row is already in the list, so the new row's own current
    // number takes part in the maximum.
    row->RowWord1 = static_cast<std::uint16_t>(MaxRowNumber() + 1);
    return row;
}

std::int32_t TTableRows::NextFreeRowId(std::int32_t Start) const {
    // The search starts at -1 unless Start is lower. With rows -1 and -2, Start 0 tries -1 and -2
    // and returns -3; Start -10 returns -10 if no row has it.
    std::int32_t candidate = Start < -1 ? Start : -1;
    while (FindRowById(candidate)) {
        // The rows are finitely many, so going round past the lowest id finds a free one.
        candidate = candidate == std::numeric_limits<std::int32_t>::min() ? -1 : candidate - 1;
    }
    return candidate;
}

TRowPropertyList_Short* TTableRows::FindRowById(std::int32_t Id) const {
    // The search is linear and returns the first row with the id.
    for (const auto& row : FRows)
        if (row->RowLong1() == Id) return row.get();
    return nullptr;
}

void TTableRows::ResetRowFlags() {
    for (const auto& row : FRows) row->ResetFlags();
}

void TTableRows::ResetFlags(bool SkipTableRows, bool /*WithMultiList*/) {
    if (!SkipTableRows) ResetRowFlags();
}

bool TTableRows::InMask(std::uint32_t Mask) const {
    // An exception from any row's check gives false instead of propagating.
    try {
        for (const auto& row : FRows)
            if (row->AnyPropertyInMask(Mask)) return true;
    } catch (const std::exception&) {
    }
    return false;
}

bool TTableRows::RowsMatch(std::uint8_t Query) const {
    for (const auto& row : FRows)
        if (row->AnyPropertyMatches(Query)) return true;
    return false;
}

bool TTableRows::AssignFrom(const TCustomPropertyObject& Source) {
    // Assigning from its own property changes nothing and reports success.
    if (&Source == &FProperty) return true;
    const auto* table = dynamic_cast<const TPr_Table_Short*>(&Source);
    if (!table) {
        // A source that is not a short table leaves this table with no rows and gives false.
        ClearRows();
        return false;
    }
    CopyFrom(table->Value());
    return true;
}

std::int32_t TTableRows::StreamSize() const {
    // 6 bytes: the 32-bit row count and the 16-bit row index.
    std::int32_t size = 6;
    for (const auto& row : FRows) size += row->GetStreamSize();
    return size;
}

void TTableRows::Write(TStream& Stream, std::int32_t Version) const {
    Stream.WriteU32(static_cast<std::uint32_t>(FRows.size()));
    for (const auto& row : FRows) row->WriteToStream(Stream, Version);
    Stream.WriteI16(FRowIndex);
}

void TTableRows::Read(TStream& Stream, std::int32_t Version) {
    ClearRows();
    const std::uint32_t count = Stream.ReadU32();
    // Every row takes at least its marker byte, so a damaged count ends with the stream.
    for (std::uint32_t i = 0; i < count; ++i) {
        // Each row's marker byte is read and not checked.
        Stream.ReadByte();
        auto row = std::make_unique<TRowPropertyList_Short>(FProperty.Owner(), &FProperty);
        row->ReadFromStream(Stream, Version);
        FRows.push_back(std::move(row));
    }
    // Files of version 10 or older carry no row index, so -1 is used.
    FRowIndex = Version > 10 ? Stream.ReadI16() : -1;
}

void TTableRows::CopyFrom(const TTableRows& Source) {
    if (&Source == this) return;
    ClearRows();
    for (const auto& sourceRow : Source.FRows) {
        // Rows are added without new ids, and Assign then brings in the source row's data. A row
        // whose allocation fails is skipped, so the copy can end up with fewer rows than the
        // source.
        if (TRowPropertyList_Short* row = AddRow(false, -1)) row->Assign(*sourceRow, false);
    }
    FRowIndex = Source.FRowIndex;
}

}  // namespace zeth
