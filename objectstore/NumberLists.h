// Growable lists of numbers with optional duplicate refusal, optional kept order and a stream form
// of their own: integers (with change, add and delete events), doubles, integer-double pairs and
// tables of integer or double rows with a fixed column count.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "objectstore/Stream.h"

namespace zeth {

// Markers that introduce the stream forms.
enum TNumberListMarker : uint8_t {
    nlmIntegerList = 21,
    nlmIntegerList2D = 22,
    nlmIntegerDoubleList = 23,
    nlmDoubleList = 24,
    nlmDoubleList2D = 25,
};

class TCustomNumberList {
  public:
    virtual ~TCustomNumberList() = default;
    bool Sorted = false;
    bool AllowDuplicates = true;
    virtual void Sort() = 0;
    virtual void RemoveDuplicates() = 0;
    virtual int32_t Count() const = 0;
    virtual void Clear() = 0;
    virtual int32_t GetStreamSize() const = 0;
    // Writes the marker and the list; with Presize the stream is first enlarged by the estimate.
    virtual void WriteToStream(TStream& Stream, bool Presize) const = 0;
    // Reads the list after its marker and appends it. On failure the list is emptied, the failure
    // is reported (shown or raised as ETarvexReadError) and the result is false.
    virtual bool ReadFromStream(TStream& Stream) = 0;
};

enum TIntegerListState : uint8_t {
    ilsIdle = 0,
    ilsLoading = 2,
    ilsDestroying = 4,
    ilsCreating = 5,
};

class TIntegerList : public TCustomNumberList {
  public:
    using TChangeEvent = std::function<void(TIntegerList& Sender)>;
    using TAddEvent = std::function<void(TIntegerList& Sender, int32_t Index)>;
    using TDeleteEvent = std::function<void(TIntegerList& Sender, int32_t Index, bool& Allow)>;
    // True when A must come after B.
    using TCompare = std::function<bool(int32_t A, int32_t B)>;

    TIntegerList();
    ~TIntegerList() override;
    TIntegerList(const TIntegerList&) = delete;
    TIntegerList& operator=(const TIntegerList&) = delete;

    TChangeEvent OnChange;
    TAddEvent OnAdd;
    TDeleteEvent OnDelete;

    int32_t Count() const override { return static_cast<int32_t>(FItems.size()); }
    uint8_t State() const { return FState; }
    bool Add(int32_t Value);
    int32_t IndexOf(int32_t Value) const;
    // 0 after the index message for an invalid index.
    int32_t GetItem(int32_t Index) const;
    void SetItem(int32_t Index, int32_t Value);
    bool Delete(int32_t Index);
    void Move(int32_t From, int32_t To);
    bool Reserve(int32_t Count);
    void Clear() override;
    void Assign(const TIntegerList* Source);
    bool Equals(const TIntegerList& Other) const;
    void Sort() override;
    void SortBy(const TCompare& Compare);
    void RemoveDuplicates() override;
    const std::vector<int32_t>& Items() const { return FItems; }

    int32_t GetStreamSize() const override;
    void WriteToStream(TStream& Stream, bool Presize) const override;
    bool ReadFromStream(TStream& Stream) override;

  private:
    void Changed();
    void ClearItems();
    std::vector<int32_t> FItems;
    uint8_t FState = ilsCreating;
};

class TDoubleList : public TCustomNumberList {
  public:
    TDoubleList() = default;
    int32_t Count() const override { return static_cast<int32_t>(FItems.size()); }
    bool Add(double Value);
    // Exact equality.
    int32_t IndexOf(double Value) const;
    double GetItem(int32_t Index) const;
    void SetItem(int32_t Index, double Value);
    bool Delete(int32_t Index);
    void Move(int32_t From, int32_t To);
    bool Reserve(int32_t Count);
    void Clear() override;
    // A null or empty Source leaves the list empty.
    void Assign(const TDoubleList* Source);
    void Sort() override;
    void RemoveDuplicates() override;
    const std::vector<double>& Items() const { return FItems; }

    int32_t GetStreamSize() const override;
    void WriteToStream(TStream& Stream, bool Presize) const override;
    bool ReadFromStream(TStream& Stream) override;

  private:
    std::vector<double> FItems;
};

struct TIntegerDoubleEntry {
    int32_t Key = 0;
    double Value = 0.0;
};

class TIntegerDoubleList : public TCustomNumberList {
  public:
    int32_t Count() const override { return static_cast<int32_t>(FItems.size()); }
    bool Add(int32_t Key, double Value);
    int32_t IndexOfKey(int32_t Key) const;
    // A zero entry and false for an invalid index.
    bool GetEntry(int32_t Index, TIntegerDoubleEntry& Entry) const;
    bool Delete(int32_t Index);
    void Move(int32_t From, int32_t To);
    bool Reserve(int32_t Count);
    void Clear() override;
    void Assign(const TIntegerDoubleList* Source);
    void Sort() override;
    void RemoveDuplicates() override;
    const std::vector<TIntegerDoubleEntry>& Items() const { return FItems; }

    int32_t GetStreamSize() const override;
    void WriteToStream(TStream& Stream, bool Presize) const override;
    bool ReadFromStream(TStream& Stream) override;

  private:
    std::vector<TIntegerDoubleEntry> FItems;
};

// A table of rows, each a list of exactly Columns values. TRow is TIntegerList or TDoubleList.
template <class TRow>
class TNumberList2D : public TCustomNumberList {
  public:
    using TValue = std::conditional_t<std::is_same_v<TRow, TIntegerList>, int32_t, double>;

    explicit TNumberList2D(int32_t Columns);
    int32_t Columns() const { return FColumns; }
    int32_t Count() const override { return static_cast<int32_t>(FRows.size()); }
    // Appends a copy of Row; null when the row has the wrong length or is a refused duplicate.
    TRow* Add(const TRow& Row);
    // A new row of Columns zeros, appended.
    TRow* AddEmptyRow();
    // True when Row exists and has exactly Columns values; otherwise the length message.
    bool CheckRow(const TRow* Row) const;
    int32_t IndexOf(const TRow& Row) const;
    TRow* GetRow(int32_t Index) const;
    void SortByColumn(int32_t Column);
    // First row whose Column holds Value; -1 when none or the column is invalid.
    int32_t FindRow(TValue Value, int32_t Column) const;
    bool Delete(int32_t Index);
    void Move(int32_t From, int32_t To);
    bool Reserve(int32_t Count);
    void Clear() override;
    // Takes Source's Columns, then adds a copy of every row.
    void Assign(const TNumberList2D* Source);
    void Sort() override { SortByColumn(0); }
    void RemoveDuplicates() override;

    int32_t GetStreamSize() const override;
    void WriteToStream(TStream& Stream, bool Presize) const override;
    bool ReadFromStream(TStream& Stream) override;

  private:
    static bool RowsEqual(const TRow& A, const TRow& B);
    int32_t FColumns;
    std::vector<std::unique_ptr<TRow>> FRows;
};

using TIntegerList2D = TNumberList2D<TIntegerList>;
using TDoubleList2D = TNumberList2D<TDoubleList>;

extern template class TNumberList2D<TIntegerList>;
extern template class TNumberList2D<TDoubleList>;

}  // namespace zeth
