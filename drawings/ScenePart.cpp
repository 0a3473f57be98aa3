#include "drawings/ScenePart.h"

#include "project/CurrentCatalogs.h"
#include "project/ProjectSections.h"
#include "project/Runtimeparameter.h"

namespace zeth::drawings {

bool IsConcreteBase(const TRuntimeparameter& Doc) {
    if (!CurrentUGMateriallist) return false;
    const TDBUGMaterialItem* Group = CurrentUGMateriallist->FindGroup(Doc.Materials().GetUntergrund());
    return Group && Group->IsConcrete;
}

}  // namespace zeth::drawings
