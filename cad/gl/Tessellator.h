// Polygons of one or more contours cut into triangles on the processor with GLU's tessellator,
// without a GL context: for measuring and checking fills that the render context sends to OpenGL.
#pragma once

#include <vector>

#include "cad/RenderContext.h"

namespace zeth::cad {

// The triangles (three points each, in order) that fill the contours by the winding rule, seen
// along Normal; points the tessellator makes where contours cross are included.
std::vector<TPoint3D> TessellateTriangles(const std::vector<TPointList>& Contours, TWindingRule Rule,
                                          const TPoint3D& Normal);

// The area the triangles cover, measured in the plane at right angles to Normal.
double TrianglesArea(const std::vector<TPoint3D>& Triangles, const TPoint3D& Normal);

}  // namespace zeth::cad
