/*
 * Thin adapters from the drawings' calls to the kit's Add functions: each New function adds one
 * entity to the given list, returns the kit's pointer and fills the leading arguments with the
 * same fixed values. The remaining arguments are reordered into the order the kit takes them. The
 * Set helpers and MTextOf take a generic entity and act only when it is a circle or an MText, so
 * for any other kind they do nothing or answer an empty text.
 */
#include "drawings/KitEntities.h"

#include "cad/ArrowEntity.h"
#include "cad/CircleEntity.h"
#include "cad/EntityList.h"
#include "cad/FaceEntity.h"
#include "cad/LWPolylineEntity.h"
#include "cad/LightEntity.h"
#include "cad/TextEntity.h"
#include "drawings/CustomGrafik.h"

namespace zeth::drawings {

TCAD_Entity* NewCircle(TCAD_EntityList& List, const TPoint3D& Extrusion, double Thickness, const TPoint3D& Centre,
                       double Radius) {
    return cad::AddCircle(List, 1, false, 1.0, Extrusion, Thickness, 0.0, Centre, Radius);
}

// A dynamic_cast guards the call, so passing null or a non-circle entity is a silent no-op rather
// than an error.
void SetCircleSlices(TCAD_Entity* Circle, uint8_t Slices) {
    if (auto* C = dynamic_cast<cad::TCircle_*>(Circle)) C->SetSlices(Slices);
}

void SetCircleTopRadius(TCAD_Entity* Circle, double TopRadius) {
    if (auto* C = dynamic_cast<cad::TCircle_*>(Circle)) C->SetTopRadius(TopRadius);
}

// The final 1 is passed on every call, so callers cannot choose an open polyline through this
// function; Bulges go through untouched alongside Vertices.
TCAD_Entity* NewClosedPolyline(TCAD_EntityList& List, const TPoint3D& Extrusion, double Thickness,
                               const cad::TPointList& Vertices, const std::vector<double>& Bulges, double Elevation) {
    return cad::AddLWPolyline(List, 1, false, 1.0, Extrusion, Thickness, Vertices, Bulges, Elevation, 0.0, 1);
}

TCAD_Entity* NewSolid(TCAD_EntityList& List, const TPoint3D& C1, const TPoint3D& C2, const TPoint3D& C3,
                      const TPoint3D& C4, const TPoint3D& Extrusion, double Thickness) {
    return cad::AddSolid(List, 1, false, 1.0, C1, C2, C3, C4, Extrusion, Thickness);
}

// Attachment is narrowed to uint8_t, which holds the documented range 1..9 unchanged.
TCAD_Entity* NewMText(TCAD_EntityList& List, const std::string& Text, const TPoint3D& Position,
                      const TPoint3D& Extrusion, int32_t Attachment, double Height, double Rotation,
                      [[maybe_unused]] double ReferenceWidth) {
    // The texts are laid out by their own line breaks, so the reference width is not needed;
    // no direction point (the base point) and no width factor, so the rotation alone turns them.
    return cad::AddMText(List, 1, false, 1.0, Extrusion, 0.0, cad::TDegrees{Rotation}, Position, Position, Text,
                         Height, 0.0, 1.0, uint8_t(Attachment), 0, 0);
}

// The kit wants extrusion, slices and both radii first, then head length, shaft length and base,
// so the arguments are reordered rather than passed straight through.
TCAD_Entity* NewArrow(TCAD_EntityList& List, const TPoint3D& Base, const TPoint3D& Extrusion, double ShaftLength,
                      double HeadLength, double ShaftRadius, double HeadRadius, int32_t Slices) {
    return cad::AddArrow(List, 1, false, 1.0, Extrusion, Slices, ShaftRadius, HeadRadius, HeadLength, ShaftLength, Base);
}

TCAD_Entity* NewLight(TCAD_EntityList& List, const TDrawingLight& L) {
    // Every scene lights with white, black ambient and no quadratic falloff.
    constexpr cad::TColor kWhite = 0xFFFFFF, kBlack = 0x000000;
    // Spot selects the spot style and anything else the omni style; the light's own position,
    // direction, cut-off and its linear and constant attenuations come straight from L.
    return cad::AddLight(List, 1, false, 1.0, L.Position, true, L.LinearAttenuation, 0.0f, L.CutOff, 0.0f,
                         L.ConstAttenuation, kWhite, kWhite, kBlack,
                         L.Spot ? cad::TLightStyle::Spot : cad::TLightStyle::Omni, L.Direction);
}

// Only MText entities have text here; for every other kind the answer is an empty string.
std::string MTextOf(const TCAD_Entity& Entity) {
    if (auto* T = dynamic_cast<const cad::TMText_*>(&Entity)) return T->Text();
    return {};
}

}  // namespace zeth::drawings
