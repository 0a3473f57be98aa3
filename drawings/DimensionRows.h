// A table row of a drawing's dimensions: the object (name, tag) and the chain's geometry.
#pragma once

#include <cstdint>
#include <string>

#include "cad/CADKit.h"

namespace zeth::drawings {

struct TDimensionRow {
    std::string Name;
    int32_t Tag;
    cad::TPoint3D P1, P2, OffsetDir, TextUp, Normal;
    int32_t Placement;
    double Angle;
};

}  // namespace zeth::drawings
