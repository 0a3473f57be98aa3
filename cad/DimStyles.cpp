/*
 * Implements dimension styles and the table that owns them. The ZETH_CAD_DIM_VARIABLES list is
 * expanded here three times: into a direct reset of every field, into a pass through the setters,
 * and into one setter per variable that marks the owning table modified only when the value really
 * changes. The table holds its styles through unique_ptr and refuses a name already present. It
 * numbers each new style with NextFreeNumber and takes its handle from the document.
 */
#include "cad/DimStyles.h"

#include <algorithm>

#include "cad/Drawing.h"
#include "cad/KitText.h"
#include "cad/TableHelpers.h"

namespace zeth::cad {

TCAD_DimStyle::TCAD_DimStyle(std::string Name, TCAD_DimStyleList* Owner) : FName(std::move(Name)), FOwner(Owner) {
    // Add constructs the style before pushing it, so the new style is not yet in the list and gets
    // a number unused by the existing ones.
    if (FOwner) FNumber = FOwner->NextFreeNumber();
    // Writes the fields directly, so building a style never marks the table modified.
    ResetDimVars();
    if (FOwner && FOwner->Document()) FHandle = FOwner->Document()->NextHandle();
}

void TCAD_DimStyle::Modified() {
    if (FOwner) FOwner->SetModified(true);
}

void TCAD_DimStyle::SetName(const std::string& Value) {
    if (Value != FName) FName = Value, Modified();
}

void TCAD_DimStyle::ResetDimVars() {
#define ZETH_CAD_DIM_RESET(Type, Name, Default) F##Name = Default;
    ZETH_CAD_DIM_VARIABLES(ZETH_CAD_DIM_RESET)
#undef ZETH_CAD_DIM_RESET
}

// Goes through the setters, so the table is marked modified only if at least one variable differed
// from its default.
void TCAD_DimStyle::SetDefaults() {
#define ZETH_CAD_DIM_DEFAULT(Type, Name, Default) Set##Name(Default);
    ZETH_CAD_DIM_VARIABLES(ZETH_CAD_DIM_DEFAULT)
#undef ZETH_CAD_DIM_DEFAULT
}

// Setting an equal value returns early; for example, SetDIMASZ(2.5) on a fresh style changes
// nothing and leaves the table unmodified.
#define ZETH_CAD_DIM_SETTER(Type, Name, Default)       \
    void TCAD_DimStyle::Set##Name(const Type& Value) { \
        if (Value == F##Name) return;                  \
        F##Name = Value;                               \
        Modified();                                    \
    }
ZETH_CAD_DIM_VARIABLES(ZETH_CAD_DIM_SETTER)
#undef ZETH_CAD_DIM_SETTER

TCAD_DimStyleList::TCAD_DimStyleList(TCAD_Drawing* Document) : FDocument(Document) {}
TCAD_DimStyleList::~TCAD_DimStyleList() = default;

void TCAD_DimStyleList::Clear(bool AddStandard) {
    FItems.clear();
    if (AddStandard) Add("Standard");
    // If Add failed, Items(0) returns null and the document ends up with no current style.
    if (FDocument) FDocument->SetCurrentDimStyle(AddStandard ? Items(0) : nullptr);
    SetModified(true);
}

bool TCAD_DimStyleList::Add(const std::string& Name) {
    if (IndexOfName(Name) >= 0) return false;
    try {
        FItems.push_back(std::make_unique<TCAD_DimStyle>(Name, this));
    } catch (const std::bad_alloc&) {
        return false;
    }
    SetModified(true);
    return true;
}

// A successful Add appends, so the new style is always the last one.
int32_t TCAD_DimStyleList::AddNew(const std::string& Name) { return Add(Name) ? Count() - 1 : -1; }

int32_t TCAD_DimStyleList::IndexOfName(const std::string& Name) const {
    return IndexByName(FItems, Name, [](const TCAD_DimStyle& S) -> const std::string& { return S.Name(); });
}

TCAD_DimStyle* TCAD_DimStyleList::FindByHandle(const std::string& Handle) const {
    for (const auto& S : FItems)
        if (SameText(S->Handle(), Handle)) return S.get();
    return nullptr;
}

TCAD_DimStyle* TCAD_DimStyleList::Items(int32_t Index) const {
    // A bad index gives null silently; GetDimStyle also reports it.
    return Index >= 0 && Index < Count() ? FItems[static_cast<size_t>(Index)].get() : nullptr;
}

bool TCAD_DimStyleList::CheckDimIndex(int32_t Index) const {
    if (Index >= 0 && Index < Count()) return true;
    // The error record carries the bad index and the table's name.
    if (FDocument && FDocument->OnTableError) FDocument->OnTableError({Index, "DimStylelist"});
    return false;
}

TCAD_DimStyle* TCAD_DimStyleList::GetDimStyle(int32_t Index) const { return CheckDimIndex(Index) ? Items(Index) : nullptr; }

int32_t TCAD_DimStyleList::NextFreeNumber() const {
    return SmallestFreeNumber(FItems, [](const TCAD_DimStyle& S) { return S.Number(); });
}

}  // namespace zeth::cad
