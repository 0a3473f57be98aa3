/*
 * Keeps three kinds of number lists (int32 values, doubles, and key/value pairs of an int32 key
 * and a double) and a table whose rows are such lists, each with optional sorted insertion,
 * duplicate rejection and a binary stream form. Every list writes a marker byte, a 32-bit count
 * and its values; a table writes its marker, column count, sort and duplicate flags and row count,
 * then each row in full. The ReadFromStream methods expect the caller to have consumed the marker;
 * the table does this itself for each row. Only the integer list fires change, add and delete
 * events, and it silences change events while loading. Failures are reported through the shared
 * helpers and turn into a false return.
 */
#include "objectstore/NumberLists.h"

#include <algorithm>
#include <exception>

#include "objectstore/ListHelpers.h"
#include "platform/Format.h"

namespace zeth {

namespace {

// Shell sort with halving gaps; Greater(a, b) says a must come after b.
template <class T, class Greater>
void ShellSort(std::vector<T>& Items, Greater greater) {
    // Halving gaps: for 5 items the passes use gaps 2 and 1; the final gap-1 pass is an insertion
    // sort, so the result is fully ordered. An empty or single-item list runs no pass.
    const int64_t n = static_cast<int64_t>(Items.size());
    for (int64_t gap = n / 2; gap > 0; gap /= 2)
        for (int64_t i = gap; i < n; ++i)
            for (int64_t j = i - gap; j >= 0 && greater(Items[j], Items[j + gap]); j -= gap)
                std::swap(Items[j], Items[j + gap]);
}

// After appending to a kept-order list: the index in front of the first greater element, or -1.
template <class T, class Greater>
int64_t SortedSlot(const std::vector<T>& Items, Greater greater) {
    // Only the last element is compared, so the rest must already be in order. For {1,3,5,4} the
    // first greater element is 5 at index 2, and moving 4 there gives {1,3,4,5}. A one-element
    // list returns -1.
    const int64_t last = static_cast<int64_t>(Items.size()) - 1;
    for (int64_t i = 0; i < last; ++i)
        if (greater(Items[i], Items[last])) return i;
    return -1;
}

template <class T>
void MoveUnchecked(std::vector<T>& Items, int32_t From, int32_t To) {
    // To indexes the list after From is removed: moving 0 to 2 in {a,b,c} gives {b,c,a}.
    if (From == To) return;
    T item = std::move(Items[From]);
    Items.erase(Items.begin() + From);
    Items.insert(Items.begin() + To, std::move(item));
}

// Deletes, from the last element to the first, every element whose first occurrence lies earlier.
template <class List, class Same>
void RemoveLaterDuplicates(List& list, int32_t count, Same same) {
    // Walking i downward means a deletion never shifts the indices j < i still to be compared;
    // {7,7,7} loses index 2, then index 1. Deletion goes through the list's own Delete, so a
    // handler that can veto deletes may keep a duplicate.
    for (int32_t i = count - 1; i > 0; --i)
        for (int32_t j = 0; j < i; ++j)
            if (same(j, i)) {
                list.Delete(i);
                break;
            }
}

// Always false, so a failing Add can return this call directly.
bool ReportGrowthFailure(const std::exception& e) {
    ReportStoreFailure<ETarvexError>(e.what());
    return false;
}

// Reports a failed read of a number list: the store's own failures are passed on (exception mode)
// or end the read (message mode); any other failure is reported with the list's message.
bool ReportReadFailure(const char* Message, const std::exception& e) {
    // Store errors are rethrown as read errors when not in message mode; the caller's catch has
    // already cleared the list by then.
    if (dynamic_cast<const ETarvexError*>(&e)) {
        if (!MessageMode()) throw ETarvexReadError(e.what());
        return false;
    }
    ReportStoreFailure<ETarvexReadError>(Message);
    return false;
}

// A count read from a stream, checked against the bytes that remain (ElementSize each).
uint32_t ReadCount(TStream& Stream, uint32_t ElementSize) {
    // The product is formed in 64 bits, so a count near 2^32 times 16 bytes cannot wrap to a small
    // number.
    const uint32_t count = Stream.ReadU32();
    Stream.RequireRemaining(static_cast<uint64_t>(count) * ElementSize);
    return count;
}

// Grows the stream by the estimate beyond its current size, ahead of the writes.
void Presize(TStream& Stream, int32_t Estimate) {
    Stream.SetSize(Stream.GetSize() + Estimate);
}

}  // namespace

// ---- TIntegerList ----

TIntegerList::TIntegerList() {
    FState = ilsIdle;
}

TIntegerList::~TIntegerList() {
    FState = ilsDestroying;
    ClearItems();
}

void TIntegerList::Changed() {
    // Only the idle state fires OnChange; Assign and ReadFromStream switch to the loading state so
    // bulk fills fire nothing per value.
    if (FState == ilsIdle && OnChange) OnChange(*this);
}

bool TIntegerList::Add(int32_t Value) {
    if (!AllowDuplicates && IndexOf(Value) >= 0) return false;
    try {
        // The change event fires before the value is appended, so a handler still sees the old
        // contents.
        Changed();
        FItems.push_back(Value);
    } catch (const std::exception& e) {
        return ReportGrowthFailure(e);
    }
    const int32_t appended = Count() - 1;
    // OnAdd receives the index at the end of the list, before any sorted move; after that move the
    // value can sit elsewhere, and Changed fires a second time.
    if (OnAdd) OnAdd(*this, appended);
    if (Sorted) {
        const int64_t slot = SortedSlot(FItems, [](int32_t a, int32_t b) { return a > b; });
        if (slot >= 0) {
            MoveUnchecked(FItems, appended, static_cast<int32_t>(slot));
            Changed();
        }
    }
    return true;
}

int32_t TIntegerList::IndexOf(int32_t Value) const {
    const auto it = std::find(FItems.begin(), FItems.end(), Value);
    return it == FItems.end() ? -1 : static_cast<int32_t>(it - FItems.begin());
}

int32_t TIntegerList::GetItem(int32_t Index) const {
    // An index out of range yields 0, which cannot be told from a stored 0.
    if (!CheckListIndex(Index, Count() - 1)) return 0;
    return FItems[Index];
}

void TIntegerList::SetItem(int32_t Index, int32_t Value) {
    if (!CheckListIndex(Index, Count() - 1)) return;
    // Writing the value already held fires no change event.
    if (FItems[Index] == Value) return;
    FItems[Index] = Value;
    Changed();
}

bool TIntegerList::Delete(int32_t Index) {
    if (!CheckListIndex(Index, Count() - 1)) return false;
    bool allow = true;
    // The handler can clear allow to veto; nothing is removed then and false is returned.
    if (OnDelete) OnDelete(*this, Index, allow);
    if (!allow) return false;
    FItems.erase(FItems.begin() + Index);
    Changed();
    return true;
}

void TIntegerList::Move(int32_t From, int32_t To) {
    // Both indices are checked against the current count; To is then the position in the list
    // after From is taken out.
    if (!CheckListIndex(From, Count() - 1) || !CheckListIndex(To, Count() - 1)) return;
    MoveUnchecked(FItems, From, To);
    Changed();
}

bool TIntegerList::Reserve(int32_t Count) {
    return ReserveItems<ETarvexError>(FItems, Count);
}

void TIntegerList::ClearItems() {
    // Here allow is ignored: every element is removed whatever the handler answers. Capacity of up
    // to 4 is kept.
    if (OnDelete)
        for (int32_t i = 0; i < Count(); ++i) {
            bool allow = true;
            OnDelete(*this, i, allow);
        }
    FItems.clear();
    if (FItems.capacity() > 4) FItems.shrink_to_fit();
}

void TIntegerList::Clear() {
    ClearItems();
}

void TIntegerList::Assign(const TIntegerList* Source) {
    // Values go through Add, so this list's own AllowDuplicates and Sorted apply and OnAdd fires
    // per value; a null Source just clears. The earlier state is restored afterwards.
    const uint8_t old = FState;
    FState = ilsLoading;
    Clear();
    if (Source)
        for (const int32_t v : Source->FItems) Add(v);
    FState = old;
}

bool TIntegerList::Equals(const TIntegerList& Other) const {
    // Only values and their order count, not the flags.
    return FItems == Other.FItems;
}

void TIntegerList::Sort() {
    // Ascending order.
    ShellSort(FItems, [](int32_t a, int32_t b) { return a > b; });
}

void TIntegerList::SortBy(const TCompare& Compare) {
    // Compare must answer like Greater: true when its first argument belongs after its second.
    ShellSort(FItems, Compare);
}

void TIntegerList::RemoveDuplicates() {
    RemoveLaterDuplicates(*this, Count(), [this](int32_t j, int32_t i) { return FItems[j] == FItems[i]; });
}

int32_t TIntegerList::GetStreamSize() const {
    // One marker byte, a 4-byte count and 4 bytes per value: three values take 17 bytes.
    return Count() * 4 + 5;
}

void TIntegerList::WriteToStream(TStream& Stream, bool Presize_) const {
    if (Presize_) Presize(Stream, GetStreamSize());
    Stream.WriteByte(nlmIntegerList);
    Stream.WriteU32(static_cast<uint32_t>(FItems.size()));
    for (const int32_t v : FItems) Stream.WriteI32(v);
}

bool TIntegerList::ReadFromStream(TStream& Stream) {
    const uint8_t old = FState;
    FState = ilsLoading;
    try {
        // Values pass through Add, so with duplicates disallowed a repeated value in the stream is
        // dropped and with Sorted set the order is rebuilt.
        const uint32_t count = ReadCount(Stream, 4);
        if (count > 0) Reserve(static_cast<int32_t>(count));
        for (uint32_t i = 0; i < count; ++i) Add(Stream.ReadI32());
        FState = old;
        return true;
    } catch (const std::exception& e) {
        // After a failure the list is empty and the state is forced to idle rather than to the one
        // saved before.
        Clear();
        FState = ilsIdle;
        return ReportReadFailure("Beim Laden des Memory-Streams der IntegerListe ist ein Fehler aufgetreten.",
                                 e);
    }
}

// ---- TDoubleList ----

bool TDoubleList::Add(double Value) {
    // No events for this list. IndexOf uses ==, so 0.0 and -0.0 count as duplicates while a NaN
    // never matches and is always appended.
    if (!AllowDuplicates && IndexOf(Value) >= 0) return false;
    try {
        FItems.push_back(Value);
    } catch (const std::exception& e) {
        return ReportGrowthFailure(e);
    }
    if (Sorted) {
        const int64_t slot = SortedSlot(FItems, [](double a, double b) { return a > b; });
        if (slot >= 0) MoveUnchecked(FItems, Count() - 1, static_cast<int32_t>(slot));
    }
    return true;
}

int32_t TDoubleList::IndexOf(double Value) const {
    const auto it = std::find(FItems.begin(), FItems.end(), Value);
    return it == FItems.end() ? -1 : static_cast<int32_t>(it - FItems.begin());
}

double TDoubleList::GetItem(int32_t Index) const {
    if (!CheckListIndex(Index, Count() - 1)) return 0.0;
    return FItems[Index];
}

void TDoubleList::SetItem(int32_t Index, double Value) {
    if (CheckListIndex(Index, Count() - 1)) FItems[Index] = Value;
}

bool TDoubleList::Delete(int32_t Index) {
    return DeleteItem(FItems, Index);
}

void TDoubleList::Move(int32_t From, int32_t To) {
    MoveItem(FItems, From, To);
}

bool TDoubleList::Reserve(int32_t Count) {
    return ReserveItems<ETarvexError>(FItems, Count);
}

void TDoubleList::Clear() {
    ClearItems(FItems);
}

void TDoubleList::Assign(const TDoubleList* Source) {
    Clear();
    if (Source)
        for (const double v : Source->FItems) Add(v);
}

void TDoubleList::Sort() {
    ShellSort(FItems, [](double a, double b) { return a > b; });
}

void TDoubleList::RemoveDuplicates() {
    RemoveLaterDuplicates(*this, Count(), [this](int32_t j, int32_t i) { return FItems[j] == FItems[i]; });
}

int32_t TDoubleList::GetStreamSize() const {
    // Marker, count and 8 bytes per value.
    return Count() * 8 + 5;
}

void TDoubleList::WriteToStream(TStream& Stream, bool Presize_) const {
    if (Presize_) Presize(Stream, GetStreamSize());
    Stream.WriteByte(nlmDoubleList);
    Stream.WriteU32(static_cast<uint32_t>(FItems.size()));
    for (const double v : FItems) Stream.WriteDouble(v);
}

bool TDoubleList::ReadFromStream(TStream& Stream) {
    try {
        const uint32_t count = ReadCount(Stream, 8);
        if (count > 0) Reserve(static_cast<int32_t>(count));
        for (uint32_t i = 0; i < count; ++i) Add(Stream.ReadDouble());
        return true;
    } catch (const std::exception& e) {
        Clear();
        return ReportReadFailure("Beim Laden des Memory-Streams der DoubleListe ist ein Fehler aufgetreten.",
                                 e);
    }
}

// ---- TIntegerDoubleList ----

bool TIntegerDoubleList::Add(int32_t Key, double Value) {
    // Duplicates are judged by key alone; a second entry with the same key and another value is
    // refused.
    if (!AllowDuplicates && IndexOfKey(Key) >= 0) return false;
    try {
        FItems.push_back(TIntegerDoubleEntry{Key, Value});
    } catch (const std::exception& e) {
        return ReportGrowthFailure(e);
    }
    if (Sorted) {
        const int64_t slot = SortedSlot(
            FItems, [](const TIntegerDoubleEntry& a, const TIntegerDoubleEntry& b) { return a.Key > b.Key; });
        if (slot >= 0) MoveUnchecked(FItems, Count() - 1, static_cast<int32_t>(slot));
    }
    return true;
}

int32_t TIntegerDoubleList::IndexOfKey(int32_t Key) const {
    for (size_t i = 0; i < FItems.size(); ++i)
        if (FItems[i].Key == Key) return static_cast<int32_t>(i);
    return -1;
}

bool TIntegerDoubleList::GetEntry(int32_t Index, TIntegerDoubleEntry& Entry) const {
    // The entry is reset first, so a caller ignoring the false result sees a zero entry.
    Entry = TIntegerDoubleEntry{};
    if (!CheckListIndex(Index, Count() - 1)) return false;
    Entry = FItems[Index];
    return true;
}

bool TIntegerDoubleList::Delete(int32_t Index) {
    return DeleteItem(FItems, Index);
}

void TIntegerDoubleList::Move(int32_t From, int32_t To) {
    MoveItem(FItems, From, To);
}

bool TIntegerDoubleList::Reserve(int32_t Count) {
    return ReserveItems<ETarvexError>(FItems, Count);
}

void TIntegerDoubleList::Clear() {
    // Unlike the integer list, all capacity is released.
    FItems.clear();
    FItems.shrink_to_fit();
}

void TIntegerDoubleList::Assign(const TIntegerDoubleList* Source) {
    Clear();
    if (Source)
        for (const TIntegerDoubleEntry& e : Source->FItems) Add(e.Key, e.Value);
}

void TIntegerDoubleList::Sort() {
    ShellSort(FItems,
              [](const TIntegerDoubleEntry& a, const TIntegerDoubleEntry& b) { return a.Key > b.Key; });
}

void TIntegerDoubleList::RemoveDuplicates() {
    RemoveLaterDuplicates(*this, Count(),
                          [this](int32_t j, int32_t i) { return FItems[j].Key == FItems[i].Key; });
}

int32_t TIntegerDoubleList::GetStreamSize() const {
    return Count() * 12 + 5;
}

void TIntegerDoubleList::WriteToStream(TStream& Stream, bool Presize_) const {
    if (Presize_) Presize(Stream, GetStreamSize());
    Stream.WriteByte(nlmIntegerDoubleList);
    Stream.WriteU32(static_cast<uint32_t>(FItems.size()));
    for (const TIntegerDoubleEntry& e : FItems) {
        Stream.WriteI32(e.Key);
        // Four zero bytes after each key make every entry 16 bytes; reading skips them.
        Stream.WriteU32(0);
        Stream.WriteDouble(e.Value);
    }
}

bool TIntegerDoubleList::ReadFromStream(TStream& Stream) {
    try {
        // 16 bytes per entry: key, four padding bytes, value.
        const uint32_t count = ReadCount(Stream, 16);
        if (count > 0) Reserve(static_cast<int32_t>(count));
        for (uint32_t i = 0; i < count; ++i) {
            const int32_t key = Stream.ReadI32();
            Stream.ReadU32();
            Add(key, Stream.ReadDouble());
        }
        return true;
    } catch (const std::exception& e) {
        Clear();
        return ReportReadFailure(
            "Beim Laden des Memory-Streams der IntegerDoubleListe ist ein Fehler aufgetreten.", e);
    }
}

// ---- tables ----

namespace {

// Every row type other than TIntegerList maps to the double markers; the two instantiations below
// are the only row types.
template <class TRow>
constexpr uint8_t kTableMarker = std::is_same_v<TRow, TIntegerList> ? nlmIntegerList2D : nlmDoubleList2D;
template <class TRow>
constexpr uint8_t kRowMarker = std::is_same_v<TRow, TIntegerList> ? nlmIntegerList : nlmDoubleList;
template <class TRow>
constexpr int32_t kValueSize = std::is_same_v<TRow, TIntegerList> ? 4 : 8;
template <class TRow>
constexpr const char* kTableReadMessage =
    std::is_same_v<TRow, TIntegerList>
        ? "Beim Laden des Memory-Streams der IntegerListe2D ist ein Fehler aufgetreten."
        : "Beim Laden des Memory-Streams der DoubleListe2D ist ein Fehler aufgetreten.";

}  // namespace

template <class TRow>
TNumberList2D<TRow>::TNumberList2D(int32_t Columns) : FColumns(Columns < 0 ? 0 : Columns) {}

template <class TRow>
bool TNumberList2D<TRow>::RowsEqual(const TRow& A, const TRow& B) {
    return A.Items() == B.Items();
}

template <class TRow>
bool TNumberList2D<TRow>::CheckRow(const TRow* Row) const {
    // A null row or one of the wrong length is refused; the message is shown only when range
    // messages are on.
    if (Row && Row->Count() == FColumns) return true;
    if (RangeMessages())
        ShowStoreMessage(
            Format("Das gegebene Listenelement hat nicht die richtige Länge! ( %d Spalten sind erforderlich)",
                   {FColumns}),
            TMsgDlgType::mtError, TMsgDlgButtons::OK, 0);
    return false;
}

template <class TRow>
TRow* TNumberList2D<TRow>::AddEmptyRow() {
    try {
        auto row = std::make_unique<TRow>();
        // Rows must accept repeated values, since every cell starts at 0 and each Add(0) would
        // otherwise be refused after the first.
        row->AllowDuplicates = true;
        if (FColumns > 0) row->Reserve(FColumns);
        for (int32_t c = 0; c < FColumns; ++c) row->Add(0);
        FRows.push_back(std::move(row));
    } catch (const std::exception& e) {
        ReportGrowthFailure(e);
        return nullptr;
    }
    return FRows.back().get();
}

template <class TRow>
TRow* TNumberList2D<TRow>::Add(const TRow& Row) {
    // The row must have exactly FColumns values, and with duplicates disallowed an equal row
    // already present refuses it.
    if (!CheckRow(&Row)) return nullptr;
    if (!AllowDuplicates && IndexOf(Row) >= 0) return nullptr;
    TRow* row = AddEmptyRow();
    if (!row) return nullptr;
    for (int32_t c = 0; c < FColumns; ++c) row->SetItem(c, Row.Items()[c]);
    // Sorting uses the first column only: the new row goes in front of the first row whose first
    // value is greater. A table without columns is never sorted.
    if (Sorted && FColumns > 0) {
        const int64_t last = Count() - 1;
        for (int64_t i = 0; i < last; ++i)
            if (FRows[i]->Items()[0] > row->Items()[0]) {
                MoveUnchecked(FRows, static_cast<int32_t>(last), static_cast<int32_t>(i));
                break;
            }
    }
    return row;
}

template <class TRow>
int32_t TNumberList2D<TRow>::IndexOf(const TRow& Row) const {
    // A row of another length never matches.
    if (FRows.empty() || Row.Count() != FColumns) return -1;
    for (size_t i = 0; i < FRows.size(); ++i)
        if (RowsEqual(*FRows[i], Row)) return static_cast<int32_t>(i);
    return -1;
}

template <class TRow>
TRow* TNumberList2D<TRow>::GetRow(int32_t Index) const {
    // Null for an index out of range.
    if (!CheckListIndex(Index, Count() - 1)) return nullptr;
    return FRows[Index].get();
}

template <class TRow>
void TNumberList2D<TRow>::SortByColumn(int32_t Column) {
    // A column out of range leaves the order untouched; otherwise rows are ordered ascending by
    // that column.
    if (Column < 0 || Column >= FColumns) return;
    ShellSort(FRows, [Column](const std::unique_ptr<TRow>& a, const std::unique_ptr<TRow>& b) {
        return a->Items()[Column] > b->Items()[Column];
    });
}

template <class TRow>
int32_t TNumberList2D<TRow>::FindRow(TValue Value, int32_t Column) const {
    // The first row whose cell in Column equals Value, or -1, also for a column out of range.
    if (Column < 0 || Column >= FColumns) return -1;
    for (size_t i = 0; i < FRows.size(); ++i)
        if (FRows[i]->Items()[Column] == Value) return static_cast<int32_t>(i);
    return -1;
}

template <class TRow>
bool TNumberList2D<TRow>::Delete(int32_t Index) {
    return DeleteItem(FRows, Index);
}

template <class TRow>
void TNumberList2D<TRow>::Move(int32_t From, int32_t To) {
    MoveItem(FRows, From, To);
}

template <class TRow>
bool TNumberList2D<TRow>::Reserve(int32_t Count) {
    return ReserveItems<ETarvexError>(FRows, Count);
}

template <class TRow>
void TNumberList2D<TRow>::Clear() {
    FRows.clear();
    FRows.shrink_to_fit();
}

template <class TRow>
void TNumberList2D<TRow>::Assign(const TNumberList2D* Source) {
    Clear();
    if (!Source) return;
    // The column count is taken over before the rows so CheckRow accepts them; Add then applies
    // this table's own Sorted and AllowDuplicates.
    FColumns = Source->FColumns;
    for (const auto& row : Source->FRows) Add(*row);
}

template <class TRow>
void TNumberList2D<TRow>::RemoveDuplicates() {
    RemoveLaterDuplicates(*this, Count(),
                          [this](int32_t j, int32_t i) { return RowsEqual(*FRows[j], *FRows[i]); });
}

template <class TRow>
int32_t TNumberList2D<TRow>::GetStreamSize() const {
    // The column count comes from the file, so the product is formed in 64 bits; the answer is
    // only a size hint and saturates.
    const int64_t Size = (int64_t{FColumns} * kValueSize<TRow> + 5) * Count() + 8;
    return static_cast<int32_t>(std::min<int64_t>(Size, INT32_MAX));
}

template <class TRow>
void TNumberList2D<TRow>::WriteToStream(TStream& Stream, bool Presize_) const {
    if (Presize_) Presize(Stream, GetStreamSize());
    Stream.WriteByte(kTableMarker<TRow>);
    Stream.WriteU32(static_cast<uint32_t>(FColumns));
    // Each flag is one byte, 1 or 0.
    Stream.WriteByte(Sorted ? 1 : 0);
    Stream.WriteByte(AllowDuplicates ? 1 : 0);
    Stream.WriteU32(static_cast<uint32_t>(FRows.size()));
    // Each row writes its own marker and count; false keeps it from growing the stream again.
    for (const auto& row : FRows) row->WriteToStream(Stream, false);
}

template <class TRow>
bool TNumberList2D<TRow>::ReadFromStream(TStream& Stream) {
    // The caller's flags are saved so a failed read leaves them as they were.
    const bool sorted = Sorted;
    const bool allowDuplicates = AllowDuplicates;
    try {
        const uint32_t columns = Stream.ReadU32();
        // Counts above INT32_MAX would not fit FColumns.
        if (columns > static_cast<uint32_t>(INT32_MAX)) throw EReadError("Stream read error");
        FColumns = static_cast<int32_t>(columns);
        const bool fileSorted = Stream.ReadByte() != 0;
        const bool fileAllowDuplicates = Stream.ReadByte() != 0;
        // Each row is at least its marker and its count.
        const uint32_t rows = ReadCount(Stream, 5);
        // Rows are read as they stand; the table's own rules apply again once reading is done.
        Sorted = false;
        AllowDuplicates = true;
        if (rows > 0) Reserve(static_cast<int32_t>(rows));
        for (uint32_t i = 0; i < rows; ++i) {
            // Each row starts with its own marker, consumed here because the row's ReadFromStream
            // expects it gone.
            if (Stream.ReadByte() != kRowMarker<TRow>) throw EReadError("Stream read error");
            auto row = std::make_unique<TRow>();
            // A false return from the row becomes an exception so the catch below clears the
            // table.
            if (!row->ReadFromStream(Stream)) throw ETarvexReportedError();
            if (row->Count() != FColumns) throw EReadError("Stream read error");
            FRows.push_back(std::move(row));
        }
        // The file's flags are adopted only after all rows are in; the rows read are neither
        // re-sorted nor deduplicated.
        Sorted = fileSorted;
        AllowDuplicates = fileAllowDuplicates;
        return true;
    } catch (const std::exception& e) {
        // Rows are dropped and the caller's flags restored; FColumns keeps the count read from the
        // file.
        Clear();
        Sorted = sorted;
        AllowDuplicates = allowDuplicates;
        return ReportReadFailure(kTableReadMessage<TRow>, e);
    }
}

// The template members are defined in this file, so only these two row types can be used.
template class TNumberList2D<TIntegerList>;
template class TNumberList2D<TDoubleList>;

}  // namespace zeth
