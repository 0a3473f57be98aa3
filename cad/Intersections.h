// Where two drawing entities meet. Stateless routines in two layers: geometric cores on points,
// circles and arcs, and pair routines on operands taken from entities (lines, circles, arcs,
// ellipses and paths of straight and bulge segments, which also carry 3D faces). Operands are
// built in world coordinates by the *Operand functions, which apply an owning block definition's
// matrix where the entity lies in one. Every routine appends world points to a caller-owned list
// and reports whether it found any; duplicates are kept, so a tangent line yields its touching
// point twice. Degenerate input (a zero-length line, circles of radius 0, an ellipse of ratio 0)
// yields no points rather than non-finite ones.
#pragma once

#include <vector>

#include "cad/CADKit.h"
#include "cad/Geometry.h"

namespace zeth::cad {

// A segment (or, unbounded, the infinite line) in world coordinates.
struct TLineSeg {
    TPoint3D Start;
    TPoint3D End;
};

// A circle: its centre in the object coordinates of Normal (so Center.Z is the plane's elevation
// along Normal), its radius and its unit normal.
struct TCircleData {
    TPoint3D Center;
    double Radius = 0.0;
    TPoint3D Normal = kZAxis;
};

// A circular arc running counter-clockwise from ChordStart to ChordEnd, both on the circle and in
// its object coordinates. A point of the circle lies on the arc when it lies right of the directed
// chord (or on it): that holds for arcs of any sweep.
struct TArcData {
    TCircleData Circle;
    TPoint3D ChordStart;
    TPoint3D ChordEnd;
};

// An ellipse as the entity holds it: the centre in the object coordinates of Normal, the major axis
// (centre to one end) in world coordinates, the minor to major ratio. The whole ellipse counts; its
// parameter range is not used.
struct TEllipseData {
    TPoint3D Center;
    TPoint3D MajorAxis{1.0, 0.0, 0.0};
    double Ratio = 1.0;
    TPoint3D Normal = kZAxis;
};

// One piece of a path: straight from A to B (world), or an arc.
struct TPathSegment {
    bool IsArc = false;
    TPoint3D A;
    TPoint3D B;
    TArcData Arc;
};

// The segments of a polyline or the four edges of a 3D face, in order.
using TPath = std::vector<TPathSegment>;

// ---- geometric cores -------------------------------------------------------------------------------
// A.X * B.Y - B.X * A.Y.
double Cross2D(const TPoint3D& A, const TPoint3D& B);
// Where the line P0 + t D meets the plane Z = Elevation; the segment's extent is not tested.
bool LinePlaneIntersection(const TPoint3D& P0, const TPoint3D& D, double Elevation, TPoint3D& X);
// The meeting of lines P1-P2 and Q1-Q2: S and T are the parameters on each, X the closest point on
// the first. Closest points up to about 0.237 units apart count as meeting (the squared distance
// to the fourth power at most 1e-5), parallel lines only when they coincide. Bounded: both
// parameters in [0, 1] give or take 1e-10. False for a zero-length line.
bool ClosestLinePoints(const TPoint3D& P1, const TPoint3D& P2, const TPoint3D& Q1, const TPoint3D& Q2,
                       bool Bounded, double& S, double& T, TPoint3D& X);
bool LineLinePoint(const TPoint3D& P1, const TPoint3D& P2, const TPoint3D& Q1, const TPoint3D& Q2, bool Bounded,
                   TPoint3D& X);
// Where the line P0 + t D meets the circle: two points in its plane (the larger parameter first),
// the piercing point otherwise. Bounded limits in-plane points to t in [0, 1] within 1e-5.
bool LineCirclePoints(const TPoint3D& P0, const TPoint3D& D, const TCircleData& Circle, bool Bounded,
                      TPoint3DList& List);
// LineCirclePoints kept to the arc (chord side tolerance 1e-5).
bool LineArcPoints(const TPoint3D& P0, const TPoint3D& D, const TArcData& Arc, bool Bounded, TPoint3DList& List);
// The same for the arc of a bulge segment (chord side tolerance 1e-10).
bool LineBulgePoints(const TPoint3D& P0, const TPoint3D& D, const TArcData& Arc, bool Bounded, TPoint3DList& List);
// The line where the planes of two circles meet; false for parallel planes.
bool PlanesIntersection(const TCircleData& A, const TCircleData& B, TPoint3D& Point, TPoint3D& Direction);
bool CircleCirclePoints(const TCircleData& A, const TCircleData& B, TPoint3DList& List);
// Circle points kept to the arc (arcs of bulge segments included).
bool CircleArcPoints(const TCircleData& Circle, const TArcData& Arc, TPoint3DList& List);
// Circle points kept to both arcs; the two candidates are judged together.
bool ArcArcPoints(const TArcData& A, const TArcData& B, TPoint3DList& List);
// Clears List, then collects where the infinite line A-B crosses the polygon's edges (closing edge
// included).
bool LinePolygonPoints(const TPoint3D& A, const TPoint3D& B, const TPointList& Polygon, TPoint3DList& List);
// Where the infinite line A-B meets the ray from O along Dir.
bool LineRayPoint(const TPoint3D& A, const TPoint3D& B, const TPoint3D& O, const TPoint3D& Dir, TPoint3D& X);

// The arc between two angles (radians, counter-clockwise) of a circle.
TArcData ArcFromAngles(const TCircleData& Circle, TRadians StartAngle, TRadians EndAngle);

// ---- operands from entity data (Block: the matrix of an owning block definition, or null) --------
TLineSeg LineOperand(const TPoint3D& Start, const TPoint3D& End, const TMatrix4D* Block);
TCircleData CircleOperand(const TPoint3D& Center, double Radius, const TPoint3D& Normal, const TMatrix4D* Block);
TArcData ArcOperand(const TPoint3D& Center, double Radius, const TPoint3D& Normal, TRadians StartAngle,
                    TRadians EndAngle, const TMatrix4D* Block);
// Vertices in the object coordinates of Normal, one bulge per vertex (missing bulges read 0); a
// closed path's last segment returns to the first vertex with the last vertex's bulge.
TPath PathOperand(const TPointList& Vertices, const TBulgelist& Bulges, bool Closed, const TPoint3D& Normal,
                  const TMatrix4D* Block);
// The four edges of a 3D face from its corners in the object coordinates of Normal.
TPath FaceOperand(const TPoint3D (&Corners)[4], const TPoint3D& Normal, const TMatrix4D* Block);

// ---- pair routines ---------------------------------------------------------------------------------
bool IntersectLineLine(const TLineSeg& A, const TLineSeg& B, TPoint3DList& List, bool Bounded);
bool IntersectLineCircle(const TLineSeg& Line, const TCircleData& Circle, TPoint3DList& List, bool Bounded);
bool IntersectLineArc(const TLineSeg& Line, const TArcData& Arc, TPoint3DList& List, bool Bounded);
// The line (as stored, no block matrix) against the whole ellipse, through the circle the ellipse
// becomes when its minor axis is stretched to the major.
bool IntersectLineEllipse(const TLineSeg& Line, const TEllipseData& Ellipse, TPoint3DList& List, bool Bounded);
bool IntersectLinePath(const TLineSeg& Line, const TPath& Path, TPoint3DList& List, bool Bounded);
bool IntersectCirclePath(const TCircleData& Circle, const TPath& Path, TPoint3DList& List);
bool IntersectArcPath(const TArcData& Arc, const TPath& Path, TPoint3DList& List);
// Every straight piece between the vertices (as stored, bulges ignored) as an infinite line against
// the ellipse; Closed adds the piece from the last vertex to the first.
bool IntersectEllipseVertices(const TEllipseData& Ellipse, const TPointList& Vertices, bool Closed,
                              TPoint3DList& List);
// Every segment of A against every segment of B.
bool IntersectPaths(const TPath& A, const TPath& B, TPoint3DList& List);

}  // namespace zeth::cad
