// The drawing's paper spaces: named spaces that hold entities of their own, owned by the document
// beside its other tables.
#pragma once

#include <memory>
#include <string>

#include "cad/Tables.h"

namespace zeth::cad {

class TCAD_Entity;
class TCAD_EntityList;

// A paper space holds entities of its own.
class TCAD_PaperSpace {
  public:
    TCAD_PaperSpace(std::string AName, TCAD_Drawing* Document);
    ~TCAD_PaperSpace();
    std::string Name;
    TCAD_EntityList& Entities() { return *FEntities; }

  private:
    std::unique_ptr<TCAD_EntityList> FEntities;
};

class TCAD_PaperSpaceList : public TCAD_SpaceTable<TCAD_PaperSpace, idPaperSpaceList> {
  public:
    using TCAD_SpaceTable::TCAD_SpaceTable;
    TCAD_PaperSpace* Add(const std::string& Name);
    void Clear();
    // The first entity with that handle in the paper spaces' entity lists.
    TCAD_Entity* FindEntityByHandle(const std::string& Handle) const;
};

}  // namespace zeth::cad
