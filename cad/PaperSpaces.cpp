/*
 * Keeps the paper spaces in insertion order, each owning a plain entity list on the drawing; Add
 * and Clear report the change through Changed.
 */
#include "cad/PaperSpaces.h"

#include "cad/EntityList.h"

namespace zeth::cad {

TCAD_PaperSpace::TCAD_PaperSpace(std::string AName, TCAD_Drawing* Document)
    : Name(std::move(AName)), FEntities(std::make_unique<TCAD_EntityList>(Document, lkPlain)) {}
TCAD_PaperSpace::~TCAD_PaperSpace() = default;

TCAD_PaperSpace* TCAD_PaperSpaceList::Add(const std::string& Name) {
    FItems.push_back(std::make_unique<TCAD_PaperSpace>(Name, FDocument));
    Changed();
    return FItems.back().get();
}

void TCAD_PaperSpaceList::Clear() {
    FItems.clear();
    Changed();
}

// Spaces are searched in insertion order, so a handle found in two spaces gives the earlier
// space's entity.
TCAD_Entity* TCAD_PaperSpaceList::FindEntityByHandle(const std::string& Handle) const {
    for (const auto& Space : FItems)
        if (TCAD_Entity* E = Space->Entities().FindByHandle(Handle)) return E;
    return nullptr;
}

}  // namespace zeth::cad
