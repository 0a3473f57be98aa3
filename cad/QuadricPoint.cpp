/*
 * Setters for the two quadric settings of point-like entities, plus builders of the quadric style
 * they draw with. Each setter ignores an unchanged value; otherwise it stores the value, marks the
 * structure changed and notifies. SetupQuadric maps the smoothing one to one onto quadric normals,
 * applies the outer orientation and sets texturing. Callers can then flip the same style with
 * SetInvertedOrientation for caps and inner faces.
 */
#include "cad/QuadricPoint.h"

namespace zeth::cad {

void TQuadricPoint_::SetNormals(TNormalSmoothing Value) {
    if (Value == FNormals) return;
    FNormals = Value;
    // StructureChanged runs before DoChange, so the new setting is marked before anything reacts
    // to the notification.
    StructureChanged();
    DoChange();
}

void TQuadricPoint_::SetNormalDirection(TNormalDirection Value) {
    if (Value == FNormalDirection) return;
    FNormalDirection = Value;
    StructureChanged();
    DoChange();
}

TQuadricStyle TQuadricPoint_::SetupQuadric(bool Textured) const {
    TQuadricStyle Style;
    Style.DrawStyle = TQuadricDrawStyle::Fill;
    switch (FNormals) {
        case TNormalSmoothing::nsFlat: Style.Normals = TQuadricNormals::Flat; break;
        case TNormalSmoothing::nsSmooth: Style.Normals = TQuadricNormals::Smooth; break;
        case TNormalSmoothing::nsNone: Style.Normals = TQuadricNormals::None; break;
    }
    SetNormalOrientation(Style);
    Style.Texture = Textured;
    return Style;
}

void TQuadricPoint_::SetNormalOrientation(TQuadricStyle& Style) const {
    Style.Orientation =
        FNormalDirection == TNormalDirection::ndInside ? TQuadricOrientation::Inside : TQuadricOrientation::Outside;
}

void TQuadricPoint_::SetInvertedOrientation(TQuadricStyle& Style) const {
    // Gives the opposite of SetNormalOrientation for the same setting: outward normals become
    // inside, and inward normals become outside.
    Style.Orientation =
        FNormalDirection == TNormalDirection::ndInside ? TQuadricOrientation::Outside : TQuadricOrientation::Inside;
}

}  // namespace zeth::cad
