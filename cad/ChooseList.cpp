/*
 * Holds the entities chosen by a selection and keeps two links in step: the list entry, and a
 * back-pointer in the entity's FSelections, which also sets its selected mark. Add and Delete each
 * update both links, while Forget removes only the list entries.
 */
#include "cad/ChooseList.h"

#include <algorithm>

#include "cad/Entity.h"

namespace zeth::cad {

TCAD_ChooseList::~TCAD_ChooseList() { Clear(); }

int32_t TCAD_ChooseList::Add(TCAD_Entity* Entity) {
    // A null entity is refused with −1 and changes nothing.
    if (!Entity) return -1;
    FItems.push_back(Entity);
    Entity->FSelections.push_back(this);
    Entity->SetSelected(true);
    return Count() - 1;
}

TCAD_Entity* TCAD_ChooseList::GetItem(int32_t Index) const {
    return Index >= 0 && Index < Count() ? FItems[static_cast<size_t>(Index)] : nullptr;
}

void TCAD_ChooseList::Delete(int32_t Index) {
    TCAD_Entity* Entity = GetItem(Index);
    if (!Entity) return;
    FItems.erase(FItems.begin() + Index);
    auto& Back = Entity->FSelections;
    // Only the first back-pointer to this list is removed, matching the single list entry just
    // erased.
    const auto It = std::find(Back.begin(), Back.end(), this);
    if (It != Back.end()) Back.erase(It);
    Entity->SetSelected(false);
}

void TCAD_ChooseList::Clear() {
    while (!FItems.empty()) Delete(Count() - 1);
}

void TCAD_ChooseList::MoveAll(const TPoint3D& Offset) {
    for (TCAD_Entity* E : FItems) E->Move(Offset);
}

// Removes every entry for the entity without touching its back-pointers or selected mark.
void TCAD_ChooseList::Forget(TCAD_Entity* Entity) { std::erase(FItems, Entity); }

}  // namespace zeth::cad
