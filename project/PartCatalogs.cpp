/*
 * Gives index-checked access to part lists, adds and removes parts in the user catalogs, and binds
 * a project's own part lists to nodes of the object store. A project list wraps each node of its
 * bound list as a part; when the list holds no node, it fills itself with built-in default parts.
 * The user catalog is read from a file in the user folder and compared with a project list by
 * GUID. Parts the catalog lacks can be copied into it and saved.
 */
#include "project/PartCatalogs.h"

#include <stdexcept>

#include "objectstore/UniversalList.h"
#include "objectstore/UniversalObject.h"
#include "platform/Folders.h"

namespace zeth {

namespace {

// Count is widened to a signed type, so an empty list reads as 0..-1: Index 0 with Count 0 gives
// "part index 0 outside 0..-1", not a huge unsigned bound.
[[noreturn]] void ThrowIndexError(int32_t Index, size_t Count) {
    throw std::out_of_range("part index " + std::to_string(Index) + " outside 0.." +
                            std::to_string(static_cast<int64_t>(Count) - 1));
}

// Shared by catalogs and project lists. It returns the raw pointer while ownership stays with the
// vector, and any index outside 0 to size - 1 throws std::out_of_range.
template <class TPart>
TPart* CheckedItem(const std::vector<std::unique_ptr<TPart>>& Items, int32_t Index) {
    if (Index < 0 || static_cast<size_t>(Index) >= Items.size()) ThrowIndexError(Index, Items.size());
    return Items[static_cast<size_t>(Index)].get();
}

}  // namespace

// GetUserDir and FileName are joined as they are, with no separator added.
std::string UserCatalogPath(const char* FileName) {
    return GetUserDir() + FileName;
}

// ---- user catalogs ----

template <class TPart>
TPart* TPartCatalog<TPart>::GetItem(int32_t Index) const {
    return CheckedItem(this->Items, Index);
}

template <class TPart>
TPart* TPartCatalog<TPart>::Add() {
    // The new node is wrapped at once and given a fresh GUID.
    TUniversalObject* node = this->List->AddNew(nullptr, 0, NodeName);
    TPart* part = this->Wrap(node);
    part->NewGUID();
    return part;
}

template <class TPart>
void TPartCatalog<TPart>::Delete(TPart* Item) {
    for (auto it = this->Items.begin(); it != this->Items.end(); ++it) {
        if (it->get() != Item) continue;
        // The node is taken before erase, because erasing the owning pointer destroys Item; the
        // node then leaves the list. An Item not held in the list changes nothing.
        TUniversalObject* node = Item->GetNode();
        this->Items.erase(it);
        this->List->Remove(node);
        return;
    }
}

// The member definitions live in this file, so only these four part types get catalog code.
template class TPartCatalog<TWandhalter>;
template class TPartCatalog<TUnterkonstruktion>;
template class TPartCatalog<TSchiene>;
template class TPartCatalog<TBekleidung>;

// ---- project part lists ----

template <class TPart, class TCatalog>
bool TInternalPartList<TPart, TCatalog>::Attach(TUniversalList* NewList) {
    // Wrappers of any earlier list go first. Every node of NewList is then wrapped in stored
    // order, and an empty list gets the built-in defaults. Any std::exception on the way makes the
    // result false.
    Detach();
    try {
        List = NewList;
        for (int32_t i = 0; i < List->Count(); ++i) {
            auto part = std::make_unique<TPart>();
            part->SetNode(List->GetItem(i));
            Items.push_back(std::move(part));
        }
        if (Items.empty()) AddDefaults();
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

template <class TPart, class TCatalog>
void TInternalPartList<TPart, TCatalog>::Detach() {
    Items.clear();
    List = nullptr;
}

template <class TPart, class TCatalog>
void TInternalPartList<TPart, TCatalog>::Clear() {
    // The wrappers are dropped first, then the nodes of the list; with no list bound, only the
    // wrappers go.
    Items.clear();
    if (List) List->Clear();
}

template <class TPart, class TCatalog>
int32_t TInternalPartList<TPart, TCatalog>::GetCount() const {
    // Counts the nodes of the bound list, and 0 when no list is bound.
    return List ? List->Count() : 0;
}

template <class TPart, class TCatalog>
TPart* TInternalPartList<TPart, TCatalog>::GetItem(int32_t Index) const {
    return CheckedItem(Items, Index);
}

template <class TPart, class TCatalog>
TPart* TInternalPartList<TPart, TCatalog>::AddPart(int32_t Id, const std::string& Name) {
    auto part = std::make_unique<TPart>();
    // Needs a bound list. The node is created with Id and Name, and its wrapper is kept in Items.
    part->SetNode(List->Add(Id, 0, 0, Name));
    Items.push_back(std::move(part));
    return Items.back().get();
}

template <class TPart, class TCatalog>
std::unique_ptr<TCatalog> TInternalPartList<TPart, TCatalog>::LoadUserCatalog() const {
    auto catalog = std::make_unique<TCatalog>();
    // Returns nullptr when the file cannot be loaded or the catalog reports a failed load;
    // otherwise the caller owns the catalog.
    if (!catalog->LoadFromFile(UserCatalogPath(TCatalog::FileName)) || catalog->IsLoadFailed())
        return nullptr;
    return catalog;
}

template <class TPart, class TCatalog>
bool TInternalPartList<TPart, TCatalog>::HasMissingInCatalog() const {
    const std::unique_ptr<TCatalog> catalog = LoadUserCatalog();
    // Without a readable catalog, nothing counts as missing. Otherwise the result is true at the
    // first part whose GUID the catalog lacks.
    if (!catalog) return false;
    for (const auto& part : Items) {
        if (!catalog->FindByGUID(part->GetGUID())) return true;
    }
    return false;
}

template <class TPart, class TCatalog>
void TInternalPartList<TPart, TCatalog>::AddMissingToCatalog() const {
    const std::unique_ptr<TCatalog> catalog = LoadUserCatalog();
    if (!catalog) return;
    // Each part whose GUID the catalog lacks is copied into a new catalog part. The file is
    // written only when at least one part was added, and nothing happens without a readable
    // catalog.
    bool added = false;
    for (const auto& part : Items) {
        if (catalog->FindByGUID(part->GetGUID())) continue;
        catalog->Add()->Assign(*part);
        added = true;
    }
    if (added) catalog->Save();
}

template class TInternalPartList<TWandhalter, TWandhalterlist>;
template class TInternalPartList<TUnterkonstruktion, TUnterkonstruktionList>;
template class TInternalPartList<TSchiene, TSchienenList>;
template class TInternalPartList<TBekleidung, TBekleidunglist>;

// ---- built-in default parts ----

void TInternalWandhalterlist::AddDefaults() {
    struct TDefault {
        int32_t Id;
        const char* Name;
        const char* GUID;
        TWandhalterType Type;
        int32_t B;
        bool HasE;
        double T;
    };
    // Both fixed brackets share one GUID and both sliding ones share another, so each pair differs
    // only in Id and thickness.
    static constexpr const char* Fixed = "{FA2575F0-9733-4A82-A2DF-96AD8C122036}";
    static constexpr const char* Sliding = "{6C3113BF-56FB-4CD9-99D7-E8557A23E292}";
    // The bottom-right bracket is 5 mm thick, its twin at the bottom left 3 mm.
    static constexpr TDefault Defaults[] = {
        {-1, "L-Fest-150*50*150", Fixed, TWandhalterType::LFixed, 150, true, 3},
        {-2, "L-Fest-150*50*150", Fixed, TWandhalterType::LFixed, 150, true, 3},
        {-3, "L-Gleit-150*50*75", Sliding, TWandhalterType::LSliding, 75, false, 3},
        {-4, "L-Gleit-150*50*75", Sliding, TWandhalterType::LSliding, 75, false, 5},
    };
    for (const TDefault& d : Defaults) {
        TWandhalter* part = AddPart(d.Id, d.Name);
        part->SetGUID(d.GUID);
        part->SetBracketType(d.Type);
        part->SetA(50);
        part->SetB(d.B);
        part->SetC(150);
        // E is set only for the fixed brackets and left unset for the sliding ones.
        if (d.HasE) part->SetE(100);
        part->SetF(20);
        part->SetG(20);
        part->SetT(d.T);
        part->SetDFloat(10);
        part->SetWeight(3);
    }
}

void TInternalUKlist::AddDefaults() {
    struct TDefault {
        int32_t Id;
        const char* Name;
        const char* GUID;
        TUKProfileType Type;
    };
    // The two T profiles have the same dimensions and weight; only name, GUID and profile type
    // differ.
    static constexpr TDefault Defaults[] = {
        {-1, "T-100*50 (Middle)", "{44276A6C-57C3-4102-A5DA-950DC6252BED}", TUKProfileType::TMiddle},
        {-2, "T-100*50 (End)", "{6B1331E0-5F3B-49A0-940A-ED5D482DFC2F}", TUKProfileType::TEnd},
    };
    for (const TDefault& d : Defaults) {
        TUnterkonstruktion* part = AddPart(d.Id, d.Name);
        part->SetGUID(d.GUID);
        part->SetProfileType(d.Type);
        part->SetA(100);
        part->SetB(50);
        part->SetC(50);
        part->SetE(20);
        part->SetT(3);
        part->SetWeight(5);
    }
}

void TInternalSchienenlist::AddDefaults() {
    // Two rails with Ids -1 and -2, sharing one name, one GUID and the same values.
    for (int32_t id : {-1, -2}) {
        TSchiene* part = AddPart(id, "C");
        part->SetGUID("{97852B45-F007-4146-A504-5FFE897331D8}");
        part->SetRailType(1);
        part->SetA(6);
        part->SetB(20);
        part->SetC(10);
        part->SetD(20);
        part->SetE(45);
        part->SetF(30);
        part->SetG(20);
        part->SetH(6);
        part->SetT(3);
        part->SetWeight(7);
        part->SetShearCentreDistance(1);
        part->SetTorsionInertia(1);
    }
}

void TInternalBekleidunglist::AddDefault() {
    // The part node is added first, so a default part exists whether or not the user catalog can
    // be read. A readable, non-empty catalog supplies its first part; otherwise the fixed fallback
    // below is used.
    TBekleidung* part = AddPart(-1, "default");
    TBekleidunglist catalog;
    if (catalog.LoadFromFile(UserCatalogPath(TBekleidunglist::FileName)) && !catalog.IsLoadFailed() &&
        catalog.GetItemCount() > 0) {
        part->Assign(*catalog.GetItem(0));
        return;
    }
    part->SetGUID("{67812219-524B-4495-93A4-5D5BE5CCA63D}");
    // The eight dimension setters of TFassadenteil are called through member pointers, each with
    // 0.
    for (void (TFassadenteil::*setter)(int32_t) :
         {&TFassadenteil::SetA, &TFassadenteil::SetB, &TFassadenteil::SetC, &TFassadenteil::SetD,
          &TFassadenteil::SetE, &TFassadenteil::SetF, &TFassadenteil::SetG, &TFassadenteil::SetH})
        (part->*setter)(0);
    part->SetT(0);
    part->SetWeight(0);
    part->SetDensity(0);
    part->SetAnchorageDepth15(false);
}

}  // namespace zeth
