/*
 * Checks the geometric intersection routines for lines, circles, arcs, ellipses, paths of straight
 * and bulge segments, faces and planes. Each routine returns true exactly when it found points,
 * and it adds them to a caller's list in a fixed order. The `*Operand` builders turn entity data,
 * an object-coordinate normal and an optional block matrix into the world-space shapes the
 * routines take. The hatch helpers and the plane routines are checked separately at the end.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "cad/Intersections.h"
#include "cad/Matrices.h"

namespace zeth::cad {
namespace {

// Formats a point for failure messages; std::to_string prints six decimals.
std::string Show(const TPoint3D& P) {
    return "(" + std::to_string(P.X) + ", " + std::to_string(P.Y) + ", " + std::to_string(P.Z) + ")";
}

// The found points equal the expected ones in order, within Tol.
void ExpectPoints(const TPoint3DList& Found, const std::vector<TPoint3D>& Expected, const std::string& Name,
                  double Tol = 1e-6) {
    // A failed ASSERT here returns only from this helper, so the test goes on to its next case.
    ASSERT_EQ(Found.Count(), static_cast<int32_t>(Expected.size())) << Name;
    for (size_t i = 0; i < Expected.size(); ++i)
        EXPECT_TRUE(PointsEqual(Found[static_cast<int32_t>(i)], Expected[i], Tol))
            << Name << ": point " << i << " is " << Show(Found[static_cast<int32_t>(i)]) << ", expected "
            << Show(Expected[i]);
}

// Circle data is centre, radius and the normal of its plane.
const TCircleData kUnitCircle{kOrigin, 1.0, kZAxis};
const double kHalfSqrt3 = std::sqrt(3.0) / 2.0;

TEST(Intersections, MeetingPointsOfEveryPairKind) {
    struct Case {
        std::string Name;
        std::function<bool(TPoint3DList&)> Run;
        std::vector<TPoint3D> Expected;
    };
    // Diagonal and AntiDiagonal cross at (1,1), while Short stops at (0.9,0.9) before reaching it.
    const TLineSeg Diagonal{{0, 0, 0}, {2, 2, 0}};
    const TLineSeg AntiDiagonal{{0, 2, 0}, {2, 0, 0}};
    const TLineSeg Short{{0, 0, 0}, {0.9, 0.9, 0}};
    const TArcData UpperHalf = ArcFromAngles(kUnitCircle, TRadians(0), TRadians(kPi));
    // The major axis (2,0,0) with ratio 0.5 gives half-axes 2 and 1, as the expected points (±2,0)
    // and (0,±1) show.
    const TEllipseData Ellipse{kOrigin, {2, 0, 0}, 0.5, kZAxis};
    // The last argument bounds the line to its segment; unbounded, Short still meets AntiDiagonal
    // at (1,1). Skew lines count as meeting at 0.2 apart but not at 0.3, and the point then lies
    // on the first line. A secant from (-2,0) to (2,0) reports (1,0) before (-1,0), and a tangent
    // reports its touching point twice.
    const std::vector<Case> Cases = {
        {"crossing segments", [&](auto& L) { return IntersectLineLine(Diagonal, AntiDiagonal, L, true); },
         {{1, 1, 0}}},
        {"segments that stop short, bounded", [&](auto& L) { return IntersectLineLine(Short, AntiDiagonal, L, true); },
         {}},
        {"segments that stop short, unbounded",
         [&](auto& L) { return IntersectLineLine(Short, AntiDiagonal, L, false); }, {{1, 1, 0}}},
        {"skew lines 0.2 apart meet on the first",
         [&](auto& L) { return IntersectLineLine(Diagonal, {{0, 2, 0.2}, {2, 0, 0.2}}, L, true); }, {{1, 1, 0}}},
        {"skew lines 0.3 apart", [&](auto& L) { return IntersectLineLine(Diagonal, {{0, 2, 0.3}, {2, 0, 0.3}}, L, true); },
         {}},
        {"collinear overlap gives the second start",
         [&](auto& L) { return IntersectLineLine({{0, 0, 0}, {4, 0, 0}}, {{1, 0, 0}, {6, 0, 0}}, L, true); },
         {{1, 0, 0}}},
        {"parallel apart", [&](auto& L) { return IntersectLineLine({{0, 0, 0}, {4, 0, 0}}, {{0, 1, 0}, {4, 1, 0}}, L, false); },
         {}},
        {"zero-length line against a line",
         [&](auto& L) { return IntersectLineLine({{1, 1, 0}, {1, 1, 0}}, AntiDiagonal, L, false); }, {}},
        {"zero-length line against a circle",
         [&](auto& L) { return IntersectLineCircle({{1, 0, 0}, {1, 0, 0}}, kUnitCircle, L, false); }, {}},
        {"secant through a circle, far end first",
         [&](auto& L) { return IntersectLineCircle({{-2, 0, 0}, {2, 0, 0}}, kUnitCircle, L, true); },
         {{1, 0, 0}, {-1, 0, 0}}},
        {"tangent touches twice",
         [&](auto& L) { return IntersectLineCircle({{-2, 1, 0}, {2, 1, 0}}, kUnitCircle, L, true); },
         {{0, 1, 0}, {0, 1, 0}}},
        {"segment ending inside the circle",
         [&](auto& L) { return IntersectLineCircle({{-2, 0, 0}, {0, 0, 0}}, kUnitCircle, L, true); }, {{-1, 0, 0}}},
        {"line piercing the circle's plane on the circle",
         [&](auto& L) { return IntersectLineCircle({{0, 1, -1}, {0, 1, 1}}, kUnitCircle, L, true); }, {{0, 1, 0}}},
        {"line piercing the plane inside the circle",
         [&](auto& L) { return IntersectLineCircle({{0, 0, -1}, {0, 0, 1}}, kUnitCircle, L, true); }, {}},
        {"circles touching from outside",
         [&](auto& L) { return CircleCirclePoints(kUnitCircle, {{2, 0, 0}, 1, kZAxis}, L); }, {{1, 0, 0}}},
        {"circles one apart",
         [&](auto& L) { return CircleCirclePoints(kUnitCircle, {{1, 0, 0}, 1, kZAxis}, L); },
         {{0.5, -kHalfSqrt3, 0}, {0.5, kHalfSqrt3, 0}}},
        {"circle inside a larger one",
         [&](auto& L) { return CircleCirclePoints({{1, 0, 0}, 1, kZAxis}, {kOrigin, 5, kZAxis}, L); }, {}},
        {"circles touching from inside",
         [&](auto& L) { return CircleCirclePoints({{4, 0, 0}, 1, kZAxis}, {kOrigin, 5, kZAxis}, L); }, {{5, 0, 0}}},
        {"concentric equal circles", [&](auto& L) { return CircleCirclePoints(kUnitCircle, kUnitCircle, L); }, {}},
        {"coincident circles of radius 0",
         [&](auto& L) { return CircleCirclePoints({kOrigin, 0, kZAxis}, {kOrigin, 0, kZAxis}, L); }, {}},
        {"circle seen from the other side",
         [&](auto& L) { return CircleCirclePoints(kUnitCircle, {{-1, 0, 0}, 1, {0, 0, -1}}, L); },
         {{0.5, -kHalfSqrt3, 0}, {0.5, kHalfSqrt3, 0}}},
        {"circles in crossing planes",
         [&](auto& L) { return CircleCirclePoints(kUnitCircle, {kOrigin, 1, {0, 1, 0}}, L); }, {{-1, 0, 0}, {1, 0, 0}}},
        {"half circle keeps the upper crossing",
         [&](auto& L) { return IntersectLineArc({{0, -2, 0}, {0, 2, 0}}, UpperHalf, L, true); }, {{0, 1, 0}}},
        {"half circle against a circle",
         [&](auto& L) { return CircleArcPoints({{0, 1, 0}, 1, kZAxis}, UpperHalf, L); },
         {{-kHalfSqrt3, 0.5, 0}, {kHalfSqrt3, 0.5, 0}}},
        {"two half circles keep the points on both",
         [&](auto& L) {
             // The second arc runs on the circle about (1,0) from 90 to 180 degrees, from (1,1) to
             // (0,0). The circles cross at (0.5, ±√3/2), but only the upper point, at 120 degrees
             // on that circle, lies on both arcs.
             return ArcArcPoints(UpperHalf, ArcFromAngles({{1, 0, 0}, 1, kZAxis}, TRadians(kPi / 2), TRadians(kPi)), L);
         },
         {{0.5, kHalfSqrt3, 0}}},
        {"ellipse along its major axis",
         [&](auto& L) { return IntersectLineEllipse({{-3, 0, 0}, {3, 0, 0}}, Ellipse, L, true); },
         {{2, 0, 0}, {-2, 0, 0}}},
        {"ellipse across its minor axis",
         [&](auto& L) { return IntersectLineEllipse({{0, -3, 0}, {0, 3, 0}}, Ellipse, L, true); },
         {{0, 1, 0}, {0, -1, 0}}},
        {"turned and moved ellipse",
         [&](auto& L) {
             // Centred at (5,1) with its major half-axis (0,2) upright, the ellipse reaches y = 3
             // and y = -1 on the line x = 5.
             return IntersectLineEllipse({{5, -5, 0}, {5, 5, 0}}, {{5, 1, 0}, {0, 2, 0}, 0.5, kZAxis}, L, true);
         },
         {{5, 3, 0}, {5, -1, 0}}},
        {"ellipse of ratio 0",
         [&](auto& L) { return IntersectLineEllipse({{0, -3, 0}, {0, 3, 0}}, {kOrigin, {2, 0, 0}, 0, kZAxis}, L, true); },
         {}},
    };
    for (const Case& c : Cases) {
        TPoint3DList Found;
        const bool Result = c.Run(Found);
        // The returned flag must agree with whether any point was expected; the points are then
        // compared in order.
        EXPECT_EQ(Result, !c.Expected.empty()) << c.Name;
        ExpectPoints(Found, c.Expected, c.Name);
    }
}

TEST(Intersections, RoutinesAppendToWhatTheListHolds) {
    TPoint3DList List;
    List.Add({7, 7, 7});
    // The list already holds (7,7,7), so the crossing (0,1) must be appended after it. The arc
    // filter drops the lower crossing (0,-1) without removing the earlier entry.
    ASSERT_TRUE(IntersectLineArc({{0, -2, 0}, {0, 2, 0}}, ArcFromAngles(kUnitCircle, TRadians(0), TRadians(kPi)), List,
                                 true));
    ExpectPoints(List, {{7, 7, 7}, {0, 1, 0}}, "arc filter keeps earlier points");
}

TEST(Intersections, BlockDefinitionsPlaceTheirEntities) {
    // The block turns a quarter counter-clockwise and moves by (10, 0, 0).
    TMatrix4D Block = RotationZMatrix(0.0, -1.0);
    // The move sits in the matrix's fourth row, so (2,0,0) turns to (0,2,0) and then shifts to
    // (10,2,0).
    Block[3][0] = 10.0;
    const TLineSeg Line = LineOperand({0, 0, 0}, {2, 0, 0}, &Block);
    EXPECT_TRUE(PointsEqual(Line.End, {10, 2, 0}, 1e-12)) << Show(Line.End);

    // The upper half circle about the origin becomes the left half about (10, 0, 0).
    const TArcData Arc = ArcOperand(kOrigin, 1.0, kZAxis, TRadians(0), TRadians(kPi), &Block);
    TPoint3DList Found;
    // The turned arc is the left half of the unit circle about (10,0). The line crosses that
    // circle at x = 9 and x = 11, and only 9 lies on the left half.
    EXPECT_TRUE(IntersectLineArc({{5, 0, 0}, {15, 0, 0}}, Arc, Found, true));
    ExpectPoints(Found, {{9, 0, 0}}, "turned arc");

    // A block that stands the drawing up: Z becomes -Y, so a circle lies in the plane Y = 0.
    const TMatrix4D Upright = RotationXMatrix(0.0, 1.0);
    const TCircleData Standing = CircleOperand({0, 0, 0}, 1.0, kZAxis, &Upright);
    EXPECT_NEAR(std::fabs(Standing.Normal.Y), 1.0, 1e-12);
    Found.Clear();
    // The standing circle still has radius 1 about the origin, so the Z axis meets it at (0,0,1)
    // first, then (0,0,-1).
    EXPECT_TRUE(IntersectLineCircle({{0, 0, -3}, {0, 0, 3}}, Standing, Found, true));
    ExpectPoints(Found, {{0, 0, 1}, {0, 0, -1}}, "standing circle", 1e-6);
}

TEST(Intersections, PathsOfStraightAndBulgeSegments) {
    // A closed path: a straight bottom from (-1,0) to (1,0), then the upper half circle back
    // (bulge 1 on the last vertex, used by the closing segment).
    const TPath Dome = PathOperand({{-1, 0, 0}, {1, 0, 0}}, {0.0, 1.0}, true, kZAxis, nullptr);
    ASSERT_EQ(Dome.size(), 2u);
    EXPECT_FALSE(Dome[0].IsArc);
    EXPECT_TRUE(Dome[1].IsArc);
    TPoint3DList Found;
    EXPECT_TRUE(IntersectLinePath({{0, -2, 0}, {0, 2, 0}}, Dome, Found, true));
    // The upright line meets the straight bottom at the origin and the dome's arc at (0,1), in
    // path order.
    ExpectPoints(Found, {{0, 0, 0}, {0, 1, 0}}, "line through the dome");

    // A negative bulge runs clockwise: from right to left through the bottom.
    const TPath Bowl = PathOperand({{1, 0, 0}, {-1, 0, 0}}, {-1.0}, false, kZAxis, nullptr);
    Found.Clear();
    EXPECT_TRUE(IntersectLinePath({{0, -2, 0}, {0, 2, 0}}, Bowl, Found, true));
    ExpectPoints(Found, {{0, -1, 0}}, "line through the bowl");

    // Dome against bowl: the arcs share their circle, so only the dome's straight bottom meets the
    // bowl, at the ends of its chord.
    Found.Clear();
    // Only the bottom chord, from (-1,0) to (1,0), meets the bowl, at the bowl's own end points.
    // The points are checked by |X| alone, with no order assumed.
    EXPECT_TRUE(IntersectPaths(Dome, Bowl, Found));
    EXPECT_EQ(Found.Count(), 2);
    for (int32_t i = 0; i < Found.Count(); ++i)
        EXPECT_NEAR(std::fabs(Found[i].X), 1.0, 1e-6) << Show(Found[i]);

    // A circle against a face and a path in another plane: the face stands in X = 0.
    const TPoint3D Corners[4] = {{0, -2, -2}, {0, 2, -2}, {0, 2, 2}, {0, -2, 2}};
    const TPath Face = FaceOperand(Corners, kZAxis, nullptr);
    Found.Clear();
    // The circle of radius 2 in the XY plane crosses the plane X = 0 at (0,±2,0), which lie on the
    // face's edges at y = ±2.
    EXPECT_TRUE(IntersectCirclePath({kOrigin, 2, kZAxis}, Face, Found));
    ExpectPoints(Found, {{0, 2, 0}, {0, -2, 0}}, "circle through the upright face");

    // A path in the object coordinates of (0, 0, -1): X runs backwards.
    const TPath Mirrored = PathOperand({{1, 0, 0}, {3, 0, 0}}, {}, false, {0, 0, -1}, nullptr);
    Found.Clear();
    // Under the normal (0,0,-1) the stored X values 1 and 3 land at -1 and -3, so x = -2 falls on
    // the path at (-2,0).
    EXPECT_TRUE(IntersectLinePath({{-2, -1, 0}, {-2, 1, 0}}, Mirrored, Found, true));
    ExpectPoints(Found, {{-2, 0, 0}}, "mirrored path");

    // Ellipses meet the pieces between stored vertices as infinite lines.
    Found.Clear();
    // The piece from (0,5) to (0,6) never reaches the ellipse as a segment, but its extension, the
    // line x = 0, meets it at y = ±1.
    EXPECT_TRUE(IntersectEllipseVertices({kOrigin, {2, 0, 0}, 0.5, kZAxis}, {{0, 5, 0}, {0, 6, 0}}, false, Found));
    ExpectPoints(Found, {{0, 1, 0}, {0, -1, 0}}, "ellipse and an extended piece");
}

TEST(Intersections, HatchHelpersClipLinesAgainstPolygonsAndRays) {
    const TPointList Square = {{0, 0, 0}, {4, 0, 0}, {4, 4, 0}, {0, 4, 0}};
    TPoint3DList List;
    List.Add({9, 9, 9});
    // The first two points only fix the line's direction. The square's sides are met at x = 4 and
    // x = 0, and the earlier entry (9,9,9) is gone, so this helper replaces the list's contents.
    EXPECT_TRUE(LinePolygonPoints({-10, 1, 0}, {-9, 1, 0}, Square, List));
    ExpectPoints(List, {{4, 1, 0}, {0, 1, 0}}, "line across the square");
    // The line y = 5 misses the square; the call returns false and still leaves the list empty.
    EXPECT_FALSE(LinePolygonPoints({-10, 5, 0}, {-9, 5, 0}, Square, List));
    EXPECT_EQ(List.Count(), 0);

    TPoint3D X;
    // The line y = 2 meets the ray from (2,0) going up at (2,2); the same ray pointing down never
    // reaches it.
    EXPECT_TRUE(LineRayPoint({0, 2, 0}, {1, 2, 0}, {2, 0, 0}, {0, 1, 0}, X));
    EXPECT_TRUE(PointsEqual(X, {2, 2, 0}, 1e-9));
    EXPECT_FALSE(LineRayPoint({0, 2, 0}, {1, 2, 0}, {2, 0, 0}, {0, -1, 0}, X));
}

TEST(Intersections, PlanesAndLinePlane) {
    TPoint3D P, D;
    // Planes Z = 0 and Z = 5 are parallel, and a reversed normal at the same place gives the same
    // plane; neither has a line of intersection.
    EXPECT_FALSE(PlanesIntersection(kUnitCircle, {{0, 0, 5}, 1, kZAxis}, P, D));
    EXPECT_FALSE(PlanesIntersection(kUnitCircle, {kOrigin, 1, {0, 0, -1}}, P, D));
    // Z = 2 and X = 3 (the object coordinates of (1,0,0) have their Z along world X).
    ASSERT_TRUE(PlanesIntersection({{0, 0, 2}, 1, kZAxis}, {{0, 0, 3}, 1, {1, 0, 0}}, P, D));
    EXPECT_NEAR(P.X, 3.0, 1e-12);
    EXPECT_NEAR(P.Z, 2.0, 1e-12);
    EXPECT_NEAR(std::fabs(D.Y), 1.0, 1e-12);

    TPoint3D X;
    // From (1,1,1) along (0,0,-2) the result is (1,1,-3), whose Z equals the third argument. A
    // direction along X never reaches such a point, and a zero direction gives no point.
    EXPECT_TRUE(LinePlaneIntersection({1, 1, 1}, {0, 0, -2}, -3.0, X));
    EXPECT_TRUE(PointsEqual(X, {1, 1, -3}, 1e-12));
    EXPECT_FALSE(LinePlaneIntersection({1, 1, 1}, {1, 0, 0}, 0.0, X));
    EXPECT_FALSE(LinePlaneIntersection({1, 1, 1}, {0, 0, 0}, 0.0, X));
}

}  // namespace
}  // namespace zeth::cad
