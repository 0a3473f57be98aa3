// The drawing's selection set: the entities a window selection chose. Membership and the entity's
// selected mark go together; an entity leaves every selection when it is removed or freed, so a
// selection never holds a freed entity.
#pragma once

#include <vector>

#include "cad/CADKit.h"
#include "cad/Entity.h"

namespace zeth::cad {

class TCAD_ChooseList final : public TCAD_EntitySet {
  public:
    TCAD_ChooseList() = default;
    ~TCAD_ChooseList();
    TCAD_ChooseList(const TCAD_ChooseList&) = delete;
    TCAD_ChooseList& operator=(const TCAD_ChooseList&) = delete;

    // Appends the entity and marks it selected; the same entity may be added twice.
    int32_t Add(TCAD_Entity* Entity);
    int32_t Count() const { return static_cast<int32_t>(FItems.size()); }
    // Null outside 0..Count-1.
    TCAD_Entity* GetItem(int32_t Index) const;
    // Unmarks the entry and removes it; nothing outside the range.
    void Delete(int32_t Index);
    // Deletes from the last entry to the first.
    void Clear();
    void MoveAll(const TPoint3D& Offset);

  private:
    void Forget(TCAD_Entity* Entity) override;
    std::vector<TCAD_Entity*> FItems;
};

}  // namespace zeth::cad
