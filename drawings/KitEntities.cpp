#include "drawings/KitEntities.h"

#include "cad/EntityList.h"

#if __has_include("cad/CircleEntity.h")
#include "cad/CircleEntity.h"
#define ZETH_KIT_HAS_CIRCLE 1
#endif
#if __has_include("cad/LWPolylineEntity.h")
#include "cad/LWPolylineEntity.h"
#define ZETH_KIT_HAS_LWPOLYLINE 1
#endif
#if __has_include("cad/FaceEntity.h")
#include "cad/FaceEntity.h"
#define ZETH_KIT_HAS_SOLID 1
#endif
#if __has_include("cad/TextEntity.h")
#include "cad/TextEntity.h"
#define ZETH_KIT_HAS_MTEXT 1
#endif
#if __has_include("cad/ArrowEntity.h")
#include "cad/ArrowEntity.h"
#define ZETH_KIT_HAS_ARROW 1
#endif

namespace zeth::drawings {

TCAD_Entity* NewCircle([[maybe_unused]] TCAD_EntityList& List, [[maybe_unused]] const TPoint3D& Extrusion,
                       [[maybe_unused]] double Thickness, [[maybe_unused]] const TPoint3D& Centre,
                       [[maybe_unused]] double Radius) {
#ifdef ZETH_KIT_HAS_CIRCLE
    return cad::AddCircle(List, 1, false, 1.0, Extrusion, Thickness, 0.0, Centre, Radius);
#else
    return nullptr;
#endif
}

void SetCircleSlices([[maybe_unused]] TCAD_Entity* Circle, [[maybe_unused]] uint8_t Slices) {
#ifdef ZETH_KIT_HAS_CIRCLE
    if (auto* C = dynamic_cast<cad::TCircle_*>(Circle)) C->SetSlices(Slices);
#endif
}

void SetCircleTopRadius([[maybe_unused]] TCAD_Entity* Circle, [[maybe_unused]] double TopRadius) {
#ifdef ZETH_KIT_HAS_CIRCLE
    if (auto* C = dynamic_cast<cad::TCircle_*>(Circle)) C->SetTopRadius(TopRadius);
#endif
}

TCAD_Entity* NewClosedPolyline([[maybe_unused]] TCAD_EntityList& List, [[maybe_unused]] const TPoint3D& Extrusion,
                               [[maybe_unused]] double Thickness, [[maybe_unused]] const cad::TPointList& Vertices,
                               [[maybe_unused]] const std::vector<double>& Bulges,
                               [[maybe_unused]] double Elevation) {
#ifdef ZETH_KIT_HAS_LWPOLYLINE
    return cad::AddLWPolyline(List, 1, false, 1.0, Extrusion, Thickness, Vertices, Bulges, Elevation, 0.0, 1);
#else
    return nullptr;
#endif
}

TCAD_Entity* NewSolid([[maybe_unused]] TCAD_EntityList& List, [[maybe_unused]] const TPoint3D& C1,
                      [[maybe_unused]] const TPoint3D& C2, [[maybe_unused]] const TPoint3D& C3,
                      [[maybe_unused]] const TPoint3D& C4, [[maybe_unused]] const TPoint3D& Extrusion,
                      [[maybe_unused]] double Thickness) {
#ifdef ZETH_KIT_HAS_SOLID
    return cad::AddSolid(List, 1, false, 1.0, C1, C2, C3, C4, Extrusion, Thickness);
#else
    return nullptr;
#endif
}

TCAD_Entity* NewMText([[maybe_unused]] TCAD_EntityList& List, [[maybe_unused]] const std::string& Text,
                      [[maybe_unused]] const TPoint3D& Position, [[maybe_unused]] const TPoint3D& Extrusion,
                      [[maybe_unused]] int32_t Attachment, [[maybe_unused]] double Height,
                      [[maybe_unused]] double Rotation, [[maybe_unused]] double ReferenceWidth) {
#ifdef ZETH_KIT_HAS_MTEXT
    // The texts are laid out by their own line breaks, so the reference width is not needed;
    // no direction point (the base point) and no width factor, so the rotation alone turns them.
    return cad::AddMText(List, 1, false, 1.0, Extrusion, 0.0, cad::TDegrees{Rotation}, Position, Position, Text,
                         Height, 0.0, 1.0, uint8_t(Attachment), 0, 0);
#else
    return nullptr;
#endif
}

TCAD_Entity* NewArrow([[maybe_unused]] TCAD_EntityList& List, [[maybe_unused]] const TPoint3D& Base,
                      [[maybe_unused]] const TPoint3D& Extrusion, [[maybe_unused]] double ShaftLength,
                      [[maybe_unused]] double HeadLength, [[maybe_unused]] double ShaftRadius,
                      [[maybe_unused]] double HeadRadius, [[maybe_unused]] int32_t Slices) {
#ifdef ZETH_KIT_HAS_ARROW
    return cad::AddArrow(List, 1, false, 1.0, Extrusion, Slices, ShaftRadius, HeadRadius, HeadLength, ShaftLength, Base);
#else
    return nullptr;
#endif
}

std::string MTextOf([[maybe_unused]] const TCAD_Entity& Entity) {
#ifdef ZETH_KIT_HAS_MTEXT
    if (auto* T = dynamic_cast<const cad::TMText_*>(&Entity)) return T->Text();
#endif
    return {};
}

}  // namespace zeth::drawings
