// Screen-space helpers of the entities' window and pick tests: points of an entity projected to
// view pixels, the polygon-region test (alternate fill), polylines meeting a window, all points
// inside one, and the walls between two projected rings.
#pragma once

#include <vector>

#include "cad/Entity.h"

namespace zeth::cad {

using TPixelList = std::vector<TPoint>;

// Points in the entity's object coordinates projected through Screen; false when one has no pixel.
bool ProjectPoints(const TCAD_Entity& Entity, const TEntityProjection& Projection, const TMatrix4D& Screen,
                   const TPointList& Points, TPixelList& Pixels);
// The same points lifted by Offset (object coordinates) first.
bool ProjectLifted(const TCAD_Entity& Entity, const TEntityProjection& Projection, const TMatrix4D& Screen,
                   const TPointList& Points, const TPoint3D& Offset, TPixelList& Pixels);
// The pixel lies in the region of the implicitly closed polygon (alternate fill rule).
bool PixelInPolygon(const TPoint& P, const TPixelList& Polygon);
// Some segment between consecutive pixels meets the rectangle of the two corners.
bool PolylineTouchesRect(const TPixelList& Pixels, const TPoint& Corner1, const TPoint& Corner2);
// Every pixel lies in the rectangle, edges included.
bool AllPixelsInRect(const TPixelList& Pixels, const TPoint& Corner1, const TPoint& Corner2);
// The pixel lies in one of the quadrilaterals (bottom i, bottom i+1, top i+1, top i), including the
// one joining the last points to the first.
bool PixelInWalls(const TPoint& P, const TPixelList& Bottom, const TPixelList& Top);
// The pick square of snapping around the cursor (half the pick box to each side).
void PickSquare(const TPoint& Cursor, TPoint& Corner1, TPoint& Corner2);
// Each point lifted by Offset.
TPointList Lifted(const TPointList& Points, const TPoint3D& Offset);
// Points projected through the entity's own screen matrix.
bool ProjectPoints(TCAD_Entity& Entity, const TEntityProjection& Projection, const TPointList& Points,
                   TPixelList& Pixels);
// As PolylineTouchesRect, with the segment from the last pixel back to the first when Closed.
bool PathTouchesRect(const TPixelList& Pixels, bool Closed, const TPoint& Corner1, const TPoint& Corner2);

}  // namespace zeth::cad
