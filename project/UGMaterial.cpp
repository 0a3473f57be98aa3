/*
 * Holds two fixed tables of base materials, six groups and twelve details, each row giving a GUID,
 * the text id of its name and a concrete flag. The constructor and BuildTable turn the rows into
 * owned items through Fill, which creates them once and later only renames them, so pointers
 * handed out stay valid. Lookups go by index or by GUID. FillDetails asks AllowedDetails which
 * detail GUIDs a group permits and pairs each one with its current name.
 */
#include "project/UGMaterial.h"

#include <algorithm>
#include <cstdint>

namespace zeth {

namespace {

// TextId is passed to the text lookup for the name; IsConcrete is copied into the item unchanged.
struct TMaterialRow {
    const char* GUID;
    int32_t TextId;
    bool IsConcrete;
};

namespace G = UGMaterialGUID;

// Row order is table order: GetGroup(0) is the concrete group, and Fill renames entry i from row
// i, so rows must not be reordered between runs.
constexpr TMaterialRow GroupRows[] = {
    {G::Concrete, 12, true}, {G::MzNF, 13, false},   {G::KsNF, 14, false},
    {G::Ks2DS, 15, false},   {G::HLz2DS, 16, false}, {G::KSL8DF, 17, false},
};

constexpr TMaterialRow DetailRows[] = {
    {G::N10, 18, false},   {G::N12, 19, false},   {G::N20, 20, false},   {G::C12_15, 21, true},
    {G::C16_20, 22, true}, {G::C20_25, 23, true}, {G::C25_30, 24, true}, {G::C30_37, 25, true},
    {G::C35_45, 26, true}, {G::C40_50, 27, true}, {G::C45_55, 28, true}, {G::C50_60, 29, true},
};

// Details allowed per group, in the order the choices list them.
std::vector<const char*> AllowedDetails(const std::string& GroupGUID) {
    // A std::string compared with a const char* compares the text, so a GUID read from a file
    // matches the constant.
    if (GroupGUID == G::Concrete)
        return {G::C12_15, G::C16_20, G::C20_25, G::C25_30, G::C30_37,
                G::C35_45, G::C40_50, G::C45_55, G::C50_60};
    if (GroupGUID == G::MzNF || GroupGUID == G::KsNF || GroupGUID == G::Ks2DS) return {G::N10, G::N20};
    if (GroupGUID == G::HLz2DS || GroupGUID == G::KSL8DF) return {G::N12};
    // An unknown GUID gives an empty list, so FillDetails returns no entries.
    return {};
}

// Searches from the back, so with duplicate GUIDs the last entry wins; nullptr when none matches.
template <class TItem>
TItem* FindLast(const std::vector<std::unique_ptr<TItem>>& Items, const std::string& GUID) {
    auto it =
        std::find_if(Items.rbegin(), Items.rend(), [&](const auto& item) { return item->GUID == GUID; });
    return it == Items.rend() ? nullptr : it->get();
}

// Creates the entries on the first run and renames them in place on later runs.
template <class TItem, size_t N>
void Fill(std::vector<std::unique_ptr<TItem>>& Items, const TMaterialRow (&Rows)[N], const TTextLookup& Texts) {
    // An empty lookup gives empty names instead of calling it.
    const auto name = [&Texts](int32_t Id) { return Texts ? Texts(Id) : std::string(); };
    if (Items.empty()) {
        for (const TMaterialRow& row : Rows)
            Items.push_back(std::make_unique<TItem>(row.GUID, name(row.TextId), row.IsConcrete));
        return;
    }
    // Entry i was made from row i on the first run, so only the names change; GUID and IsConcrete
    // stay.
    for (size_t i = 0; i < N; ++i) Items[i]->Name = name(Rows[i].TextId);
}

}  // namespace

TDBUGMateriallist::TDBUGMateriallist(const TTextLookup& Texts) {
    BuildTable(Texts);
}

void TDBUGMateriallist::BuildTable(const TTextLookup& Texts) {
    Fill(Groups, GroupRows, Texts);
    Fill(Details, DetailRows, Texts);
}

const TDBUGMaterialItem* TDBUGMateriallist::GetGroup(int Index) const {
    // For example, -1 or 6 with six groups gives nullptr instead of indexing out of range.
    return Index >= 0 && Index < GetGroupCount() ? Groups[static_cast<size_t>(Index)].get() : nullptr;
}

const TDBUGMaterialItem* TDBUGMateriallist::FindGroup(const std::string& GUID) const {
    return FindLast(Groups, GUID);
}

const TDBUGMaterialDetailItem* TDBUGMateriallist::FindDetail(const std::string& GUID) const {
    return FindLast(Details, GUID);
}

std::vector<TNamedEntry<TDBUGMaterialItem>> TDBUGMateriallist::FillGroups() const {
    std::vector<TNamedEntry<TDBUGMaterialItem>> result;
    for (const auto& group : Groups) result.push_back({group->Name, group.get()});
    return result;
}

std::vector<TNamedEntry<TDBUGMaterialDetailItem>> TDBUGMateriallist::FillDetails(
    const std::string& GroupGUID) const {
    std::vector<TNamedEntry<TDBUGMaterialDetailItem>> result;
    for (const char* guid : AllowedDetails(GroupGUID)) {
        // Every GUID AllowedDetails returns is one of the DetailRows that the constructor always
        // adds to Details, so the lookup finds it.
        const TDBUGMaterialDetailItem* detail = FindDetail(guid);
        result.push_back({detail->Name, detail});
    }
    return result;
}

}  // namespace zeth
