// Boxes of the scenes: the cut-out wall and tolerance layer with their section materials and
// dashed free edges, and the cladding boxes made of one extruded face.
#pragma once

#include <string>

#include "drawings/CustomGrafik.h"

namespace zeth::drawings {

struct TBoxRange {
    double X0, X1, Y0, Y1, Z0, Z1;
};

// Which sides of the cut-out end at a member edge.
struct TMemberEdges {
    bool Left = false, Right = false, Top = false, Bottom = false;
};

// Six faces (back, front, left, right, top, bottom) of colour 253, SideMaterial on the sides
// without a member edge, and the twelve edges, dashed where the cut-out runs on.
void AddSectionBox(TCustomGrafik& G, const TBoxRange& R, const TMemberEdges& Edges, const std::string& SideMaterial);

// One face at the low end of the range along Axis (0 X, 1 Y, 2 Z) extruded across it. Null when
// the face or the range is degenerate.
cad::TCAD_Entity* AddExtrudedBox(TCustomGrafik& G, int16_t Color, int Axis, const TBoxRange& R);

}  // namespace zeth::drawings
