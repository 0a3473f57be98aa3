// The line-type expansion: it breaks an entity's outline into solid pieces (dash lines, dots and, for
// complex line types, texts) in a cache list the entity then draws instead of itself.
#pragma once

#include <functional>
#include <string>

#include "cad/CADKit.h"

namespace zeth::cad {

class TCAD_Entity;
class TCAD_EntityList;
class TCAD_LType;
class TRenderContext;

// A text a complex line type places in a gap (the text entity's kind registers the placer).
struct TComplexTextPlacement {
    std::string Text;
    double Height = 0.0;
    TPoint3D Position;
    TDegrees Rotation;
};
using TComplexTextPlacer = std::function<void(TCAD_EntityList& Cache, const TComplexTextPlacement& Placement)>;
// Installs the routine that adds complex-element texts to a cache; without one they are left out.
void SetComplexTextPlacer(TComplexTextPlacer Placer);

// Fills Cache with the solid pieces of Entity drawn with LType. The cache becomes a line-type cache
// list; nothing happens without one.
void ExpandLineType(TCAD_Entity& Entity, const TCAD_LType& LType, TCAD_EntityList* Cache);

// Draws Entity through its expansion with LType, built on first use and kept in the entity's
// line-type cache until the entity changes.
void RenderLineTyped(TCAD_Entity& Entity, const TCAD_LType& LType, TRenderContext& RC, bool Selected);

}  // namespace zeth::cad
