/*
 * Maps a base material, given as group and detail GUIDs, to the first property id of a facade
 * plug's per-material block, then reads the plug's flag and whole-number limits from that block.
 * SelectDuebelBlock picks the block. IsDescribed and BlockValue add an offset from the concrete or
 * masonry layout to the block's id. The public getters only choose which offsets to use.
 */
#include "project/DuebelCatalogs.h"

#include "project/UGMaterial.h"

namespace zeth {

namespace G = UGMaterialGUID;

TDuebelBlock SelectDuebelBlock(const std::string& Group, const std::string& Detail) {
    // Only the masonry groups use this flag. Concrete tells its two blocks apart by the C12/15
    // detail, and any other concrete detail falls to C16.
    const bool n10 = Detail == G::N10;
    if (Group == G::Concrete) return Detail == G::C12_15 ? TDuebelBlock::C12 : TDuebelBlock::C16;
    if (Group == G::MzNF) return n10 ? TDuebelBlock::Mz10 : TDuebelBlock::Mz20;
    if (Group == G::KsNF) return n10 ? TDuebelBlock::KsNf10 : TDuebelBlock::KsNf20;
    if (Group == G::Ks2DS) return n10 ? TDuebelBlock::Ks2Ds10 : TDuebelBlock::Ks2Ds20;
    if (Group == G::HLz2DS) return TDuebelBlock::Hlz12;
    if (Group == G::KSL8DF) return TDuebelBlock::Ksl12;
    return TDuebelBlock::None;
}

std::string TDBDuebelItem::GetSteelText(const TTextLookup& Texts) const {
    return Texts(GetSteel() == 1 ? 1017 : 22004);
}

bool TDBFassadenDuebelItem::IsDescribed(TDuebelBlock Block) const {
    // The Described flag sits at offset 0, so the block's own id is the flag's id; None answers
    // false without reading any property.
    return Block != TDuebelBlock::None && Get(TBoolProperty{static_cast<int32_t>(Block)});
}

int32_t TDBFassadenDuebelItem::BlockValue(const std::string& Group, const std::string& Detail,
                                          int32_t ConcreteOffset, int32_t MasonryOffset) const {
    const TDuebelBlock block = SelectDuebelBlock(Group, Detail);
    if (block == TDuebelBlock::None) return 0;
    const int32_t base = static_cast<int32_t>(block);
    // For example, Mz with the 10 N/mm² detail gives block 54, and the masonry thickness offset 2
    // reads property 56; concrete C16/20 gives 47 plus offset 3, so property 50.
    return Get(TIntProperty{base + (Group == G::Concrete ? ConcreteOffset : MasonryOffset)});
}

int32_t TDBFassadenDuebelItem::GetNecessaryThickness(const std::string& Group,
                                                     const std::string& Detail) const {
    return BlockValue(Group, Detail, ConcreteBlock::NecessaryThickness, MasonryBlock::NecessaryThickness);
}

int32_t TDBFassadenDuebelItem::GetNecessaryEdgeDistance(const std::string& Group, const std::string& Detail,
                                                        int32_t Arrangement) const {
    return BlockValue(Group, Detail, ConcreteBlock::EdgeDistance,
                      Arrangement == 1 ? MasonryBlock::EdgeArrangement1 : MasonryBlock::Edge);
}

int32_t TDBFassadenDuebelItem::GetNecessarySpacing1(const std::string& Group, const std::string& Detail,
                                                    int32_t Arrangement) const {
    return BlockValue(Group, Detail, ConcreteBlock::Spacing,
                      Arrangement == 1 ? MasonryBlock::Spacing1Arrangement1 : MasonryBlock::Spacing1);
}

int32_t TDBFassadenDuebelItem::GetNecessarySpacing2(const std::string& Group, const std::string& Detail,
                                                    int32_t Arrangement) const {
    return BlockValue(Group, Detail, ConcreteBlock::Spacing,
                      Arrangement == 1 ? MasonryBlock::Spacing1Arrangement1 : MasonryBlock::Spacing2);
}

}  // namespace zeth
