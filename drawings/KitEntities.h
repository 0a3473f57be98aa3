// The entity kinds the drawings make, in one place: each call adds one entity of the kit to a list
// and answers it. Points are in the object system of the extrusion, as the kinds store them.
#pragma once

#include <string>
#include <vector>

#include "cad/CADKit.h"

namespace zeth::cad {
class TCAD_Entity;
class TCAD_EntityList;
}  // namespace zeth::cad

namespace zeth {
struct TDrawingLight;
}

namespace zeth::drawings {

using cad::TCAD_Entity;
using cad::TCAD_EntityList;
using cad::TPoint3D;

TCAD_Entity* NewCircle(TCAD_EntityList& List, const TPoint3D& Extrusion, double Thickness, const TPoint3D& Centre,
                       double Radius);
// Six segments make a hexagonal prism; a top radius makes a cone frustum.
void SetCircleSlices(TCAD_Entity* Circle, uint8_t Slices);
void SetCircleTopRadius(TCAD_Entity* Circle, double TopRadius);
TCAD_Entity* NewClosedPolyline(TCAD_EntityList& List, const TPoint3D& Extrusion, double Thickness,
                               const cad::TPointList& Vertices, const std::vector<double>& Bulges, double Elevation);
TCAD_Entity* NewSolid(TCAD_EntityList& List, const TPoint3D& C1, const TPoint3D& C2, const TPoint3D& C3,
                      const TPoint3D& C4, const TPoint3D& Extrusion, double Thickness);
// A formatted text; Attachment 1..9 (top left .. bottom right), Rotation in degrees.
TCAD_Entity* NewMText(TCAD_EntityList& List, const std::string& Text, const TPoint3D& Position,
                      const TPoint3D& Extrusion, int32_t Attachment, double Height, double Rotation,
                      double ReferenceWidth);
// A load arrow along Extrusion from Base.
TCAD_Entity* NewArrow(TCAD_EntityList& List, const TPoint3D& Base, const TPoint3D& Extrusion, double ShaftLength,
                      double HeadLength, double ShaftRadius, double HeadRadius, int32_t Slices);

// A shining light entity; it puts its source into the scene of the document's view.
TCAD_Entity* NewLight(TCAD_EntityList& List, const TDrawingLight& Light);

// The text of an MText entity made by NewMText (empty for anything else).
std::string MTextOf(const TCAD_Entity& Entity);

}  // namespace zeth::drawings
