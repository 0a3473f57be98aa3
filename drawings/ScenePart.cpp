/*
 * Decides whether the project's base material lies in a concrete group by looking up its group in
 * the given table.
 */
#include "drawings/ScenePart.h"

#include "project/ProjectSections.h"
#include "project/Runtimeparameter.h"
#include "project/UGMaterial.h"

namespace zeth::drawings {

bool IsConcreteBase(const TRuntimeparameter& Doc, const TDBUGMateriallist* BaseMaterials) {
    // Without a table there is nothing to look up, so the answer is false.
    if (!BaseMaterials) return false;
    const TDBUGMaterialItem* Group = BaseMaterials->FindGroup(Doc.Materials().GetUntergrund());
    // A base material whose group is not found also counts as not concrete.
    return Group && Group->IsConcrete;
}

}  // namespace zeth::drawings
