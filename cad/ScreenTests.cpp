/*
 * Screen-space tests that entities use for window selection and picking. Point lists in object
 * coordinates, optionally lifted by an offset first, are projected to pixels through the entity's
 * ProjectPoint. Projection stops at the first point that yields no pixel. The pixel lists are then
 * tested against polygons with an even-odd crossing count at pixel centres, against rectangles
 * segment by segment or point by point, and against the wall quads between two rings.
 */
#include "cad/ScreenTests.h"

#include "cad/Drawing.h"
#include "cad/Geometry.h"

namespace zeth::cad {

bool ProjectPoints(const TCAD_Entity& Entity, const TEntityProjection& Projection, const TMatrix4D& Screen,
                   const TPointList& Points, TPixelList& Pixels) {
    // Resizing first lets each pixel be written by index; on a false return the list keeps its
    // full length, and the entries after the failing point are left as they were.
    Pixels.resize(Points.size());
    for (size_t i = 0; i < Points.size(); ++i)
        if (!Entity.ProjectPoint(Projection, Screen, Points[i], Pixels[i])) return false;
    return true;
}

bool ProjectLifted(const TCAD_Entity& Entity, const TEntityProjection& Projection, const TMatrix4D& Screen,
                   const TPointList& Points, const TPoint3D& Offset, TPixelList& Pixels) {
    return ProjectPoints(Entity, Projection, Screen, Lifted(Points, Offset), Pixels);
}

bool PixelInPolygon(const TPoint& P, const TPixelList& Polygon) {
    if (Polygon.size() < 3) return false;
    // Pixel centres against the edges: a crossing count, so self-overlapping parts cancel.
    const double X = P.X + 0.5, Y = P.Y + 0.5;
    bool Inside = false;
    // j starts at the last index, so the closing edge from the last vertex back to the first is
    // tested too.
    for (size_t i = 0, j = Polygon.size() - 1; i < Polygon.size(); j = i++) {
        const double Xi = Polygon[i].X, Yi = Polygon[i].Y, Xj = Polygon[j].X, Yj = Polygon[j].Y;
        // The half-open comparison counts a vertex on the scanline once and skips horizontal
        // edges, so Yj - Yi is never zero here; e.g. pixel (2,2) tests (2.5,2.5) against square
        // (0,0),(5,0),(5,5),(0,5): only the edges at x=5 and x=0 cross, 2.5<5 toggles once, so
        // inside.
        if ((Yi > Y) != (Yj > Y) && X < (Xj - Xi) * (Y - Yi) / (Yj - Yi) + Xi) Inside = !Inside;
    }
    return Inside;
}

bool PolylineTouchesRect(const TPixelList& Pixels, const TPoint& Corner1, const TPoint& Corner2) {
    // Writing i + 1 < size avoids unsigned underflow; fewer than two pixels give no segment and so
    // false.
    for (size_t i = 0; i + 1 < Pixels.size(); ++i)
        if (SegmentTouchesRect(Pixels[i], Pixels[i + 1], Corner1, Corner2)) return true;
    return false;
}

bool AllPixelsInRect(const TPixelList& Pixels, const TPoint& Corner1, const TPoint& Corner2) {
    for (const TPoint& P : Pixels)
        if (!PixelInRect(P, Corner1, Corner2)) return false;
    return true;
}

bool PixelInWalls(const TPoint& P, const TPixelList& Bottom, const TPixelList& Top) {
    // Only as many walls as the shorter ring has points; the modulo closes the last wall back to
    // index 0, and empty rings give false.
    const size_t n = std::min(Bottom.size(), Top.size());
    for (size_t i = 0; i < n; ++i) {
        const size_t j = (i + 1) % n;
        if (PixelInPolygon(P, {Bottom[i], Bottom[j], Top[j], Top[i]})) return true;
    }
    return false;
}

void PickSquare(const TPoint& Cursor, TPoint& Corner1, TPoint& Corner2) {
    // Integer division, so an odd pick box loses its odd pixel; Corner1 takes +h in X and -h in Y,
    // Corner2 the opposite.
    const int32_t h = kPickBox / 2;
    Corner1 = {Cursor.X + h, Cursor.Y - h};
    Corner2 = {Cursor.X - h, Cursor.Y + h};
}

TPointList Lifted(const TPointList& Points, const TPoint3D& Offset) {
    TPointList Result;
    Result.reserve(Points.size());
    for (const TPoint3D& P : Points) Result.push_back(VectorAdd(P, Offset));
    return Result;
}

bool ProjectPoints(TCAD_Entity& Entity, const TEntityProjection& Projection, const TPointList& Points,
                   TPixelList& Pixels) {
    // The entity is taken non-const because its ScreenMatrix is called here.
    return ProjectPoints(Entity, Projection, Entity.ScreenMatrix(Projection), Points, Pixels);
}

bool PathTouchesRect(const TPixelList& Pixels, bool Closed, const TPoint& Corner1, const TPoint& Corner2) {
    if (PolylineTouchesRect(Pixels, Corner1, Corner2)) return true;
    // The closing segment needs at least two pixels; with two it just repeats the single segment
    // reversed.
    return Closed && Pixels.size() > 1 && SegmentTouchesRect(Pixels.back(), Pixels.front(), Corner1, Corner2);
}

}  // namespace zeth::cad
