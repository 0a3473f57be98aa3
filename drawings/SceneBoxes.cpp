/*
 * Builds the scenes' box solids through TCustomGrafik::AddSolid and AddLine. AddSectionBox draws
 * all six faces and twelve edges of a range and styles sides and edges by the member-edge flags.
 * AddExtrudedBox draws a single face and gives it the range's length along one axis as its
 * thickness.
 */
#include "drawings/SceneBoxes.h"

#include <cmath>

#include "cad/Entity.h"

namespace zeth::drawings {

using cad::TCAD_Entity;
using cad::TPoint3D;

void AddSectionBox(TCustomGrafik& G, const TBoxRange& R, const TMemberEdges& Edges, const std::string& SideMaterial) {
    const double x0 = R.X0, x1 = R.X1, y0 = R.Y0, y1 = R.Y1, z0 = R.Z0, z1 = R.Z1;
    auto Face = [&](TPoint3D A, TPoint3D B, TPoint3D C, TPoint3D D, bool Side, bool HasEdge) {
        TCAD_Entity* E = G.AddSolid(253, A, B, C, D);
        // AddSolid can answer null, so the material is set only on a face that exists, is a side
        // and has no member edge there.
        if (E && Side && !HasEdge) E->SetMaterialName(SideMaterial);
    };
    Face({x0, y1, z0}, {x1, y1, z0}, {x1, y0, z0}, {x0, y0, z0}, false, false);  // back
    Face({x0, y1, z1}, {x0, y0, z1}, {x1, y0, z1}, {x1, y1, z1}, false, false);  // front
    Face({x0, y1, z1}, {x0, y1, z0}, {x0, y0, z0}, {x0, y0, z1}, true, Edges.Left);
    Face({x1, y0, z1}, {x1, y0, z0}, {x1, y1, z0}, {x1, y1, z1}, true, Edges.Right);
    Face({x1, y1, z1}, {x1, y1, z0}, {x0, y1, z0}, {x0, y1, z1}, true, Edges.Top);
    Face({x0, y0, z1}, {x0, y0, z0}, {x1, y0, z0}, {x1, y0, z1}, true, Edges.Bottom);

    auto Edge = [&](TPoint3D A, TPoint3D B, bool Dashed) {
        if (TCAD_Entity* E = G.AddLine(7, A, B, Dashed)) {
            E->SetLineWeight(2);
            E->SetLighted(false);
        }
    };
    // These are the four edges around each of the two Z planes; each is dashed unless its own side
    // ends at a member edge.
    for (double z : {z0, z1}) {
        Edge({x0, y0, z}, {x0, y1, z}, !Edges.Left);
        Edge({x1, y0, z}, {x1, y1, z}, !Edges.Right);
        Edge({x0, y1, z}, {x1, y1, z}, !Edges.Top);
        Edge({x0, y0, z}, {x1, y0, z}, !Edges.Bottom);
    }
    // Each edge along Z is shared by two sides and stays solid only when both end at a member
    // edge; with Left true and Bottom false this edge is dashed.
    Edge({x0, y0, z0}, {x0, y0, z1}, !(Edges.Left && Edges.Bottom));
    Edge({x1, y0, z0}, {x1, y0, z1}, !(Edges.Right && Edges.Bottom));
    Edge({x1, y1, z0}, {x1, y1, z1}, !(Edges.Right && Edges.Top));
    Edge({x0, y1, z0}, {x0, y1, z1}, !(Edges.Left && Edges.Top));
}

TCAD_Entity* AddExtrudedBox(TCustomGrafik& G, int16_t Color, int Axis, const TBoxRange& R) {
    const double a = R.X0, b = R.X1, c = R.Y0, d = R.Y1, e = R.Z0, f = R.Z1;
    TCAD_Entity* E = nullptr;
    double Thickness = 0;
    // Axis 0 puts the face in the plane x = a and extrudes it by b - a, so X 0..100 gives
    // thickness 100; any Axis other than 0 or 1 takes the Z branch.
    if (Axis == 0) {
        E = G.AddSolid(Color, {a, c, f}, {a, c, e}, {a, d, e}, {a, d, f});
        Thickness = b - a;
    } else if (Axis == 1) {
        E = G.AddSolid(Color, {a, c, e}, {a, c, f}, {b, c, f}, {b, c, e});
        Thickness = d - c;
    } else {
        E = G.AddSolid(Color, {a, d, e}, {a, c, e}, {b, c, e}, {b, d, e});
        Thickness = f - e;
    }
    // A non-finite length, for example from an infinite bound, leaves the face at its default
    // thickness.
    if (E && std::isfinite(Thickness)) E->SetThickness(Thickness);
    return E;
}

}  // namespace zeth::drawings
