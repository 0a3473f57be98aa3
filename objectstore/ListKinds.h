// Structured kinds built on the number lists: choose (the chosen values), graphic link (link items
// and fields) and multi-list (up to six lists of nodes and numbers).
#pragma once

#include <cstdint>
#include <memory>

#include "objectstore/NumberLists.h"
#include "objectstore/StructuredKind.h"
#include "objectstore/UniversalList.h"

namespace zeth {

// ---- choose ----

// The chosen values, as the short form holds them; a change through the list marks the property
// modified.
class TSelectionValue {
  public:
    explicit TSelectionValue(TCustomPropertyObject& Property);
    TIntegerList& Selection() { return FSelection; }
    const TIntegerList& Selection() const { return FSelection; }
    // From a choose property (full or short).
    bool AssignFrom(const TCustomPropertyObject& Source);
    // Against a short choose: 0 when both selections are equal value by value, else -1; -2 for
    // other kinds.
    std::int32_t Compare(const TCustomPropertyObject& Other) const;
    void TakeDefault(const TSelectionValue& Definition) { CopyFrom(Definition); }
    std::int32_t StreamSize() const { return FSelection.GetStreamSize(); }
    void Write(TStream& Stream, std::int32_t Version) const;
    void Read(TStream& Stream, std::int32_t Version);
    void CopyFrom(const TSelectionValue& Source);

  protected:
    TCustomPropertyObject& FProperty;

  private:
    TIntegerList FSelection;
};

// The full form adds a number in front of the selection.
class TChooseValue : public TSelectionValue {
  public:
    using TSelectionValue::TSelectionValue;
    std::uint32_t ChooseLong() const { return FChooseLong; }
    void SetChooseLong(std::uint32_t Value);
    std::int32_t StreamSize() const { return 4 + TSelectionValue::StreamSize(); }
    void Write(TStream& Stream, std::int32_t Version) const;
    void Read(TStream& Stream, std::int32_t Version);
    void CopyFrom(const TChooseValue& Source);

  private:
    std::uint32_t FChooseLong = 0;
};

struct TChooseTraits {
    static constexpr TPropertyKind Kind = TPropertyKind::pkChoose;
    using FullValue = TChooseValue;
    using ShortValue = TSelectionValue;
    static constexpr const char* Text = "Auswahleigenschaft";
};

using TPr_Choose = TPr_Structured<TChooseTraits>;
using TPr_Choose_Short = TPr_Structured_Short<TChooseTraits>;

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

// The value of a graphic link, the same in both forms.
class TGraphicLinkValue {
  public:
    explicit TGraphicLinkValue(TCustomPropertyObject& Property);
    TIntegerList& LinkItems() { return FItems; }
    const TIntegerList& LinkItems() const { return FItems; }
    const TGraphicLinkFields& Graphic() const { return FFields; }
    void SetGraphic(const TGraphicLinkFields& Value);
    void TakeDefault(const TGraphicLinkValue& Definition) { CopyFrom(Definition); }
    std::int32_t StreamSize() const { return 16 + FItems.GetStreamSize(); }
    void Write(TStream& Stream, std::int32_t Version) const;
    void Read(TStream& Stream, std::int32_t Version);
    void CopyFrom(const TGraphicLinkValue& Source);

  private:
    TCustomPropertyObject& FProperty;
    TIntegerList FItems;
    TGraphicLinkFields FFields;
};

struct TGraphicLinkTraits {
    static constexpr TPropertyKind Kind = TPropertyKind::pkGraphicLink;
    using FullValue = TGraphicLinkValue;
    using ShortValue = TGraphicLinkValue;
    static constexpr const char* Text = "Grafikverknüpfung";
};

// The kind table creates the full form with an empty name.
using TPr_GraphicLink = TPr_Structured<TGraphicLinkTraits>;
using TPr_GraphicLink_Short = TPr_Structured_Short<TGraphicLinkTraits>;

// ---- multi-list ----

// Up to six lists, each created on first access and owned: nodes, integers, integer rows,
// doubles, double rows and integer-double pairs. The same in both forms.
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
    // WithMultiList: ResetNodeFlags.
    void ResetFlags(bool SkipTableRows, bool WithMultiList);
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

struct TMultiListTraits {
    static constexpr TPropertyKind Kind = TPropertyKind::pkMultiList;
    using FullValue = TMultiListValue;
    using ShortValue = TMultiListValue;
    static constexpr const char* Text = "Multiliste";
};

using TPr_MultiList = TPr_Structured<TMultiListTraits>;
// A short multi-list takes no default from its definition.
using TPr_MultiList_Short = TPr_Structured<TMultiListTraits, TPropertyObject_Short>;

}  // namespace zeth
