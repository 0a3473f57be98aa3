// The kit's geometry toolbox: point construction and comparison, vector arithmetic, angles and
// polar points, sampling of arcs, circles, ellipses and bulged polylines into point lists, the 2D
// hit tests of picking and window selection, and the kit's small point and vertex containers.
// Angles are degrees unless typed TRadians; curves are sampled with 32 points per full turn.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "cad/CADKit.h"

namespace zeth::cad {

// ---- construction and comparison -----------------------------------------------------------------
constexpr TPoint3D Point3D(double X, double Y, double Z) { return {X, Y, Z}; }
constexpr TPoint2D Point2D(double X, double Y) { return {X, Y}; }
constexpr TPoint4D Point4D(const TPoint3D& P, double W) { return {P.X, P.Y, P.Z, W}; }
constexpr TPoint MakePoint(int32_t X, int32_t Y) { return {X, Y}; }

// True when every component differs by at most Epsilon; an Epsilon of 0 means 1e-16.
bool PointsEqual(const TPoint3D& A, const TPoint3D& B, double Epsilon);
bool Points2DEqual(const TPoint2D& A, const TPoint2D& B);
void SwapPoints(TPoint3D& A, TPoint3D& B);
void SwapInts(int32_t& A, int32_t& B);
// Grow a bounding box: each component of Acc rises (falls) to P's where P's is greater (smaller).
void MaxPoint(TPoint3D& Acc, const TPoint3D& P);
void MinPoint(TPoint3D& Acc, const TPoint3D& P);
void MaxPixel(TPoint& Acc, const TPoint& P);
void MinPixel(TPoint& Acc, const TPoint& P);
// TopLeft is the component-wise minimum of the two corners, BottomRight the maximum.
void NormalizeRect(const TPoint& P1, const TPoint& P2, TPoint& TopLeft, TPoint& BottomRight);

// ---- vector arithmetic ---------------------------------------------------------------------------
constexpr TPoint3D VectorAdd(const TPoint3D& A, const TPoint3D& B) { return {A.X + B.X, A.Y + B.Y, A.Z + B.Z}; }
constexpr TPoint3D VectorSub(const TPoint3D& A, const TPoint3D& B) { return {A.X - B.X, A.Y - B.Y, A.Z - B.Z}; }
constexpr TPoint3D VectorNegate(const TPoint3D& V) { return {-V.X, -V.Y, -V.Z}; }
constexpr TPoint3D VectorScale(const TPoint3D& V, double F) { return {V.X * F, V.Y * F, V.Z * F}; }
constexpr TPoint3D MidPoint(const TPoint3D& A, const TPoint3D& B) {
    return {(A.X + B.X) / 2.0, (A.Y + B.Y) / 2.0, (A.Z + B.Z) / 2.0};
}
constexpr double VectorDot(const TPoint3D& A, const TPoint3D& B) { return A.X * B.X + A.Y * B.Y + A.Z * B.Z; }
constexpr TPoint3D VectorCross(const TPoint3D& A, const TPoint3D& B) {
    return {A.Y * B.Z - A.Z * B.Y, A.Z * B.X - A.X * B.Z, A.X * B.Y - A.Y * B.X};
}
double VectorLength(const TPoint3D& V);
// No component is infinite or not a number.
bool IsFinitePoint(const TPoint3D& P);
// V times 1/length. The zero vector gives non-finite components; callers test for coincident
// points first.
TPoint3D VectorNormalize(const TPoint3D& V);
double Hypot2D(double A, double B);
double Hypot3D(double A, double B, double C);
double PointDistance(const TPoint3D& A, const TPoint3D& B);
double PointDistance2D(const TPoint3D& A, const TPoint3D& B);
constexpr TPoint PixelSub(const TPoint& A, const TPoint& B) { return {A.X - B.X, A.Y - B.Y}; }
// Squared distance of two pixels; the differences are taken in 64 bits, so far pixels do not
// overflow.
double PixelDistanceSqr(const TPoint& A, const TPoint& B);

// ---- angles, polar points and lines ----------------------------------------------------------------
// (P.X + Distance cos a, P.Y + Distance sin a, P.Z).
TPoint3D PolarPoint(const TPoint3D& P, double Distance, TDegrees Angle);
TPoint3D PolarPointRad(const TPoint3D& P, double Distance, TRadians Angle);
// Into [0, 2 pi]: 2 pi itself stays 2 pi, its multiples above it give 2 pi, -2 pi gives 0.
// Non-finite input comes back unchanged.
TRadians NormalizeAngle(TRadians A);
// The angle at C of the triangle A, B, C, in [0, 180]; 0 for a degenerate triangle.
TDegrees VertexAngle(const TPoint3D& A, const TPoint3D& B, const TPoint3D& C);
// Direction angle of V counter-clockwise from +X, in [0, 360]; 0 for a vector shorter than 1e-8
// in every component.
TDegrees VectorAngle(const TPoint3D& V);
// Radius of the circle through A, B and C; 0 when the angle at C is zero.
double CircumRadius(const TPoint3D& A, const TPoint3D& B, const TPoint3D& C);
// P turned about Center in the XY plane; keeps Center's Z.
TPoint3D RotatePointAbout(const TPoint3D& Center, const TPoint3D& P, TDegrees Angle);
// Foot of the perpendicular from P to the line A-B; P itself when A equals B.
TPoint3D ProjectPointOnLine(const TPoint3D& P, const TPoint3D& A, const TPoint3D& B);
double PointLineDistance(const TPoint3D& P, const TPoint3D& A, const TPoint3D& B);
// True when P lies left of the directed line A -> B; false unless all three have Z exactly 0.
bool PointLeftOfLine(const TPoint3D& P, const TPoint3D& A, const TPoint3D& B);

class TPoint3DList;

// ---- curve sampling (angles in radians; every list returned belongs to the caller) ---------------
// The point count of a sweep: 32 for a full turn (within Tolerance), else the sweep's share of 32,
// rounded half to even, at least 4.
int32_t CurvePointCount(double Sweep, double Tolerance);
// Points of a counter-clockwise arc about the origin, both ends included.
std::unique_ptr<TPoint3DList> ArcPoints(double Radius, TRadians StartAngle, TRadians EndAngle);
std::unique_ptr<TPoint3DList> ArcPointsAt(const TPoint3D& Center, double Radius, TRadians StartAngle,
                                          TRadians EndAngle);
// Like ArcPointsAt but with End - Start as the sweep, without any wrapping (bulge arcs).
std::unique_ptr<TPoint3DList> SweepPointsAt(const TPoint3D& Center, double Radius, TRadians StartAngle,
                                            TRadians EndAngle);
// Segments + 1 points of a circle about the origin, the last repeating the first; none for 0
// segments.
void CirclePoints(uint8_t Segments, TPointList& Points, double Radius);
void CirclePointsAt(const TPoint3D& Center, uint8_t Segments, TPointList& Points, double Radius);
// Points of an elliptical arc about the origin by the ellipse parameters (0 at the end of the
// major axis); the minor axis is Ratio times the major.
void EllipsePoints(const TPoint3D& MajorAxis, TPointList& Points, double Ratio, TRadians StartParam,
                   TRadians EndParam);
void EllipsePointsAt(const TPoint3D& Center, const TPoint3D& MajorAxis, TPointList& Points, double Ratio,
                     TRadians StartParam, TRadians EndParam);
// Centre and radius of the arc a bulge describes between two vertices; both untouched for bulge 0.
void BulgeArcCenter(const TPoint3D& P1, const TPoint3D& P2, TPoint3D& Center, double& Radius, double Bulge);
// Angles of P1 and P2 seen from Center, with End >= Start.
void ArcAngles(const TPoint3D& Center, const TPoint3D& P1, const TPoint3D& P2, TRadians& StartAngle,
               TRadians& EndAngle);
// A polyline with bulges as straight pieces. Flags bit 1: closed. Missing bulges read as 0.
std::unique_ptr<TPoint3DList> BulgePolylinePoints(const TPointList& Points, const TBulgelist& Bulges,
                                                  int32_t Flags);

// ---- 2D hit tests ---------------------------------------------------------------------------------
// X1 <= P.X <= X2 and Y1 <= P.Y <= Y2, the rectangle taken as given.
bool PointInRect2D(const TPoint2D& P, double X1, double Y1, double X2, double Y2);
// P inside the rectangle of two corners in any order, edges included.
bool PixelInRect(const TPoint& P, const TPoint& C1, const TPoint& C2);
// Both ends inside TopLeft-BottomRight with left and top edges inside, right and bottom outside.
bool SegmentInsideRect(const TPoint& A, const TPoint& B, const TPoint& TopLeft, const TPoint& BottomRight);
// True when the segment A-B meets the rectangle of the two corners (edges included).
bool SegmentTouchesRect(const TPoint& A, const TPoint& B, const TPoint& C1, const TPoint& C2);
// Even-odd test in the XY plane; left and bottom edges inside, right and top edges outside.
bool PointInPolygon(const TPoint3D& P, const TPointList& Polygon);

// ---- containers -----------------------------------------------------------------------------------
// Base of the kit's own lists: the index test 0 <= Index <= MaxIndex.
class TCAD_List {
  public:
    virtual ~TCAD_List() = default;
    static bool IndexValid(int32_t Index, int32_t MaxIndex) { return Index >= 0 && Index <= MaxIndex; }
};

// A growable list of points. Items may be longer than Count; Capacity counts the slots grown.
class TPoint3DList : public TCAD_List {
  public:
    int32_t Count() const { return FCount; }
    int32_t Capacity() const { return FCapacity; }
    const TPointList& Items() const { return FItems; }
    const TPoint3D& operator[](int32_t Index) const { return FItems[static_cast<size_t>(Index)]; }

    void Clear();
    // Stores a copy of P; false (and nothing stored) when the storage cannot grow.
    bool Add(const TPoint3D& P);
    void AddList(const TPoint3DList& Source);
    bool Delete(int32_t Index);
    // Leaves P untouched for an index outside 0..Count-1.
    void GetPoint(int32_t Index, TPoint3D& P) const;
    void SetPoint(int32_t Index, const TPoint3D& P);
    // Adds 4 slots below a capacity of 9, 16 up to 64, a quarter above; false when that fails.
    bool Grow();
    // Raises the capacity to N; never shrinks the storage.
    void SetCapacity(int32_t N);
    void Translate(const TPoint3D& V);
    // Copies Source's points; the capacity stays 0 until the next growth.
    void Assign(const TPoint3DList& Source);
    // The valid points only.
    TPointList ToPointList() const;

  private:
    int32_t FCount = 0;
    int32_t FCapacity = 0;
    TPointList FItems;
};

// One vertex of an old-style polyline or polyface mesh. The third Double is the bulge of the
// segment that starts here, the first Integer the vertex flags (16 marks a spline frame control
// point); a polyface mesh reads the four Integers as face indices.
struct TTKVertex {
    TPoint3D Position;
    std::string Name;
    double Doubles[4] = {0.0, 0.0, 0.0, 0.0};
    TPoint3D Point2;
    int32_t Integers[4] = {0, 0, 0, 0};

    double& Bulge() { return Doubles[2]; }
    double Bulge() const { return Doubles[2]; }
    int32_t& Flags() { return Integers[0]; }
    int32_t Flags() const { return Integers[0]; }
    void Assign(const TTKVertex& Source) { *this = Source; }
};

// An owning list of vertices.
class TVertexList : public TCAD_List {
  public:
    int32_t Count() const { return static_cast<int32_t>(FItems.size()); }
    void Clear() { FItems.clear(); }
    bool Add(std::unique_ptr<TTKVertex> Vertex);
    // A new vertex at the origin whose second point is the unit Z axis, appended.
    TTKVertex* AddNew();
    TTKVertex* GetVertex(int32_t Index) const;
    void Assign(const TVertexList& Source);

  private:
    std::vector<std::unique_ptr<TTKVertex>> FItems;
};

// A marked point of the picking controller.
struct TMarkPoint {
    TPoint3D Point;
    int32_t Kind = 0;
};

// An owning list of marked points; the picking controller keeps one.
class TMarkPointList {
  public:
    int32_t Count() const { return static_cast<int32_t>(FItems.size()); }
    void Clear() { FItems.clear(); }
    void Add(std::unique_ptr<TMarkPoint> Item) { FItems.push_back(std::move(Item)); }

  private:
    std::vector<std::unique_ptr<TMarkPoint>> FItems;
};

}  // namespace zeth::cad
