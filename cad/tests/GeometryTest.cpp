/*
 * Tests of free geometry functions and point lists, with no document needed. The checks cover
 * angle normalisation, vector and vertex angles, and point, line and rotation helpers. They also
 * cover pixel distance, sampling of arcs, circles, ellipses and bulged polylines, and polygon and
 * rectangle hit tests. The last two tests cover how TPoint3DList grows and how TVertexList fields
 * are copied.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "cad/Geometry.h"

namespace zeth::cad {
namespace {

// Compares each axis separately; the default tolerance is 1e-9.
void ExpectNear(const TPoint3D& A, const TPoint3D& B, double Tol = 1e-9) {
    EXPECT_NEAR(A.X, B.X, Tol);
    EXPECT_NEAR(A.Y, B.Y, Tol);
    EXPECT_NEAR(A.Z, B.Z, Tol);
}

// Results lie from 0 to 2π inclusive. A positive whole number of turns maps to 2π rather than 0,
// while -2π maps to 0, -1 maps to 2π - 1 and 7 maps to 7 - 2π. Infinities pass through, NaN stays
// NaN, and 1e300 still lands in range.
TEST(Geometry, NormalizeAngleKeepsSpecifiedResultsAndEndsForEveryInput) {
    struct Case {
        double In, Out;
    } Cases[] = {
        {0.0, 0.0},           {kTwoPi, kTwoPi},        {2 * kTwoPi, kTwoPi},
        {3 * kTwoPi, kTwoPi}, {-kTwoPi, 0.0},          {-1.0, kTwoPi - 1.0},
        {7.0, 7.0 - kTwoPi},  {1e6 + 0.5, std::fmod(1e6 + 0.5, kTwoPi)},
    };
    for (const auto& c : Cases) EXPECT_NEAR(NormalizeAngle(TRadians(c.In)).Value, c.Out, 1e-9) << c.In;
    const double Inf = std::numeric_limits<double>::infinity();
    EXPECT_EQ(NormalizeAngle(TRadians(Inf)).Value, Inf);
    EXPECT_EQ(NormalizeAngle(TRadians(-Inf)).Value, -Inf);
    EXPECT_TRUE(std::isnan(NormalizeAngle(TRadians(std::nan(""))).Value));
    const double Huge = NormalizeAngle(TRadians(1e300)).Value;
    EXPECT_TRUE(Huge >= 0.0 && Huge <= kTwoPi);
}

// Degrees run from 0 to below 360, so (1, -1) gives 315 and not -45; the zero vector gives 0.
TEST(Geometry, VectorAngleCountsCounterClockwiseFromX) {
    struct Case {
        TPoint3D V;
        double Deg;
    } Cases[] = {
        {{1, 0, 0}, 0},   {{0, 1, 0}, 90},   {{-1, 0, 0}, 180}, {{0, -1, 0}, 270},
        {{1, -1, 0}, 315}, {{1e-9, 0, 0}, 0}, {{0, 0, 0}, 0},
    };
    for (const auto& c : Cases) EXPECT_NEAR(VectorAngle(c.V).Value, c.Deg, 1e-9) << c.V.X << "," << c.V.Y;
}

// The angle is measured at the third point; if one leg has length zero, the result is 0. The three
// points lie on the unit circle, so the radius is 1, and two coincident points give 0.
TEST(Geometry, VertexAngleAndCircumRadius) {
    EXPECT_NEAR(VertexAngle({1, 0, 0}, {0, 1, 0}, kOrigin).Value, 90.0, 1e-12);
    EXPECT_EQ(VertexAngle(kOrigin, {1, 0, 0}, kOrigin).Value, 0.0);  // degenerate
    EXPECT_NEAR(CircumRadius({-1, 0, 0}, {1, 0, 0}, {0, 1, 0}), 1.0, 1e-12);
    EXPECT_EQ(CircumRadius({0, 0, 0}, {1, 0, 0}, {0, 0, 0}), 0.0);
}

TEST(Geometry, PointsLinesAndRotation) {
    // Even with tolerance 0, a gap of 1e-17 counts as equal, while 1e-15 does not.
    EXPECT_TRUE(PointsEqual({0, 0, 0}, {1e-17, 0, 0}, 0.0));
    EXPECT_FALSE(PointsEqual({0, 0, 0}, {1e-15, 0, 0}, 0.0));
    EXPECT_TRUE(PointsEqual({1, 2, 3}, {1 + 1e-11, 2, 3}, kPointEpsilon));
    ExpectNear(PolarPoint({1, 1, 5}, 2, TDegrees(90)), {1, 3, 5});
    // The first argument is the centre: turning (2, 1) about (1, 1) by 90 degrees gives (1, 2),
    // and the result takes the centre's Z of 7.
    ExpectNear(RotatePointAbout({1, 1, 7}, {2, 1, 0}, TDegrees(90)), {1, 2, 7});
    ExpectNear(RotatePointAbout({1, 1, 7}, {1, 1, 7}, TDegrees(90)), {1, 1, 7});
    ExpectNear(ProjectPointOnLine({3, 4, 0}, {0, 0, 0}, {10, 0, 0}), {3, 0, 0});
    // When both ends of the line are the same point, the point comes back unchanged.
    ExpectNear(ProjectPointOnLine({3, 4, 0}, {1, 1, 1}, {1, 1, 1}), {3, 4, 0});
    EXPECT_NEAR(PointLineDistance({3, 4, 0}, {0, 0, 0}, {10, 0, 0}), 4.0, 1e-12);
    EXPECT_TRUE(PointLeftOfLine({1, 1, 0}, {0, 0, 0}, {2, 0, 0}));
    EXPECT_FALSE(PointLeftOfLine({1, -1, 0}, {0, 0, 0}, {2, 0, 0}));
    // Only points strictly to the left count, so a point on the line is false; a point off the
    // plane, with Z 1, is false as well.
    EXPECT_FALSE(PointLeftOfLine({1, 0, 0}, {0, 0, 0}, {2, 0, 0}));
    EXPECT_FALSE(PointLeftOfLine({1, 1, 1}, {0, 0, 0}, {2, 0, 0}));
}

// Each coordinate difference here is 4294967294, which does not fit a 32-bit int, so the sum of
// squares must be computed in double.
TEST(Geometry, PixelDistanceOfFarPixelsDoesNotOverflow) {
    const TPoint A{-2147483647, -2147483647}, B{2147483647, 2147483647};
    const double d = 4294967294.0;
    EXPECT_EQ(PixelDistanceSqr(A, B), 2 * d * d);
    EXPECT_EQ(PixelDistanceSqr({1, 2}, {4, 6}), 25.0);
}

// The point count scales with the sweep at 32 per full turn, with a minimum of 4: a quarter turn
// gives 8. A sweep of 1 radian gives 5 once both angles are reduced by a turn. From 350 to 10
// degrees the sweep wraps through 0, covers 20 degrees and gives 4.
TEST(Geometry, ArcPointCountsAndEnds) {
    struct Case {
        double Start, End;
        int32_t Count;
    } Cases[] = {
        {0, kTwoPi, 32},
        {0, kPi / 2, 8},
        {0, 0.1, 4},
        {350 * kPi / 180, 10 * kPi / 180, 4},  // wraps through 0
        {kTwoPi + 1, kTwoPi + 2, 5},           // both beyond a turn: reduced once
    };
    for (const auto& c : Cases) {
        const auto L = ArcPoints(2.0, TRadians(c.Start), TRadians(c.End));
        ASSERT_EQ(L->Count(), c.Count) << c.Start << ".." << c.End;
        ExpectNear((*L)[0], {2 * std::cos(c.Start), 2 * std::sin(c.Start), 0});
        ExpectNear((*L)[c.Count - 1], {2 * std::cos(c.End), 2 * std::sin(c.End), 0});
    }
    const auto Full = ArcPoints(1.0, TRadians(0), TRadians(kTwoPi));
    // A full circle ends on its starting point.
    ExpectNear((*Full)[31], (*Full)[0]);
    // The same angles swept without wrapping run backwards over 340 degrees.
    const auto Back = SweepPointsAt({1, 1, 1}, 1.0, TRadians(350 * kPi / 180), TRadians(10 * kPi / 180));
    ASSERT_EQ(Back->Count(), 4);
    // With 4 points the step is -340/3 degrees, so the second point lies at 350 - 113.33 degrees
    // around the centre (1, 1, 1).
    ExpectNear((*Back)[1], {1 + std::cos(kPi * (350 - 340.0 / 3) / 180), 1 + std::sin(kPi * (350 - 340.0 / 3) / 180), 1});
}

// A NaN end or a sweep of 1e12 radians produces an empty list.
TEST(Geometry, ArcOfAbsurdOrNonFiniteSweepIsEmpty) {
    EXPECT_EQ(ArcPoints(1, TRadians(0), TRadians(std::nan(""))) ->Count(), 0);
    EXPECT_EQ(ArcPoints(1, TRadians(0), TRadians(1e12))->Count(), 0);
    EXPECT_EQ(SweepPointsAt(kOrigin, 1, TRadians(0), TRadians(1e12))->Count(), 0);
}

TEST(Geometry, CircleAndEllipseSampling) {
    TPointList P;
    // 4 segments of radius 2 about (1, 2, 3) give 5 points, the last repeating the first, with
    // P[1] at 90 degrees at (1, 4, 3).
    CirclePointsAt({1, 2, 3}, 4, P, 2.0);
    ASSERT_EQ(P.size(), 5u);
    ExpectNear(P[1], {1, 4, 3});
    ExpectNear(P[4], P[0]);
    CirclePoints(0, P, 2.0);
    EXPECT_TRUE(P.empty());
    // A full ellipse starts at the end of the major axis; the minor axis is turned +90 degrees.
    EllipsePoints({0, 4, 0}, P, 0.5, TRadians(0), TRadians(kTwoPi));
    ASSERT_EQ(P.size(), 32u);
    ExpectNear(P[0], {0, 4, 0});
    ExpectNear(P[31], {0, 4, 0});
    // At a quarter turn the point is the minor axis, (0, 4) turned +90 degrees and scaled by 0.5,
    // which gives (-2, 0).
    EllipsePoints({0, 4, 0}, P, 0.5, TRadians(0), TRadians(kPi / 2));
    ExpectNear(P.back(), {-2, 0, 0});
}

// A bulge of ±1 on the chord from (0, 0) to (2, 0) is a half circle about (1, 0) with radius 1.
TEST(Geometry, BulgePolylineHalfCircles) {
    for (const double Bulge : {1.0, -1.0}) {
        const auto L = BulgePolylinePoints({{0, 0, 0}, {2, 0, 0}}, {Bulge, 0.0}, 0);
        ASSERT_EQ(L->Count(), 17);  // the start, then 16 arc points with both ends
        ExpectNear((*L)[0], {0, 0, 0});
        ExpectNear((*L)[1], {0, 0, 0});
        ExpectNear((*L)[16], {2, 0, 0});
        // Bulge 1 runs below the chord through (1, -1), bulge -1 above it through (1, 1).
        double Deepest = 0.0;
        for (int32_t i = 0; i < L->Count(); ++i) {
            EXPECT_NEAR(PointDistance((*L)[i], {1, 0, 0}), 1.0, 1e-9);
            EXPECT_LE((*L)[i].Y * Bulge, 1e-9);
            Deepest = std::min(Deepest, (*L)[i].Y * Bulge);
        }
        EXPECT_LT(Deepest, -0.99) << Bulge;
    }
}

TEST(Geometry, BulgePolylineReadsMissingBulgesAsStraightAndCloses) {
    // A missing bulge counts as 0, so the segments are straight. A last argument of 1 closes the
    // polyline, adding the first point again as a fourth point, while an empty input stays empty.
    const auto L = BulgePolylinePoints({{0, 0, 0}, {2, 0, 0}, {2, 2, 0}}, {}, 1);
    ASSERT_EQ(L->Count(), 4);
    ExpectNear((*L)[3], {0, 0, 0});
    const auto Short = BulgePolylinePoints({{0, 0, 0}, {2, 0, 0}, {2, 2, 0}}, {0.0}, 0);
    EXPECT_EQ(Short->Count(), 3);
    EXPECT_EQ(BulgePolylinePoints({}, {}, 1)->Count(), 0);
}

// The test is half-open: the left and bottom edges count as inside and the right and top edges as
// outside. An empty polygon contains nothing.
TEST(Geometry, PointInPolygonEdges) {
    const TPointList Square{{0, 0, 0}, {10, 0, 0}, {10, 10, 0}, {0, 10, 0}};
    struct Case {
        TPoint3D P;
        bool Inside;
    } Cases[] = {
        {{5, 5, 0}, true}, {{0, 5, 0}, true}, {{10, 5, 0}, false}, {{5, 0, 0}, true},
        {{5, 10, 0}, false}, {{15, 5, 0}, false},
    };
    for (const auto& c : Cases) EXPECT_EQ(PointInPolygon(c.P, Square), c.Inside) << c.P.X << "," << c.P.Y;
    EXPECT_FALSE(PointInPolygon({0, 0, 0}, {}));
}

TEST(Geometry, RectangleHitTests) {
    const TPoint C1{10, 10}, C2{0, 0};
    // The corners may come in either order, and both edges count: x 10 is inside and 11 is
    // outside.
    EXPECT_TRUE(PixelInRect({10, 0}, C1, C2));
    EXPECT_FALSE(PixelInRect({11, 0}, C1, C2));
    EXPECT_TRUE(SegmentInsideRect({0, 0}, {9, 9}, {0, 0}, {10, 10}));
    EXPECT_FALSE(SegmentInsideRect({0, 0}, {10, 5}, {0, 0}, {10, 10}));  // right edge is outside
    EXPECT_TRUE(PointInRect2D({1, 1}, 0, 0, 1, 1));
    struct Case {
        TPoint A, B;
        bool Touches;
    } Cases[] = {
        {{-5, 5}, {15, 5}, true},     // through
        {{-5, -5}, {-1, 20}, false},  // passes left
        {{-5, 15}, {15, -5}, true},   // diagonal
        {{-5, 0}, {0, -5}, false},    // cuts the corner outside
        {{5, 5}, {5, 5}, true},       // a pixel inside
        {{5, 11}, {5, 11}, false},    // a pixel outside
        {{5, 20}, {5, -20}, true},    // vertical through
        {{20, 20}, {30, 30}, false},
    };
    for (const auto& c : Cases)
        EXPECT_EQ(SegmentTouchesRect(c.A, c.B, C1, C2), c.Touches) << c.A.X << "," << c.A.Y << " " << c.B.X << "," << c.B.Y;
}

// Capacity grows in steps of 4 up to 12 and jumps to 28 at the thirteenth point; at 77 points it
// reads 95.
TEST(Point3DList, GrowthDeleteAndAssign) {
    TPoint3DList L;
    const int32_t Expected[] = {4, 4, 4, 4, 8, 8, 8, 8, 12, 12, 12, 12, 28};
    for (int32_t i = 0; i < 13; ++i) {
        EXPECT_TRUE(L.Add({double(i), 0, 0}));
        EXPECT_EQ(L.Capacity(), Expected[i]) << i;
    }
    while (L.Count() < 77) L.Add({});
    EXPECT_EQ(L.Capacity(), 95);
    TPoint3DList S;
    for (int i = 0; i < 3; ++i) S.Add({double(i), 1, 2});
    EXPECT_TRUE(S.Delete(2));
    EXPECT_EQ(S.Count(), 2);
    // Delete returns false for an index past the end.
    EXPECT_FALSE(S.Delete(2));
    EXPECT_TRUE(S.Delete(0));
    TPoint3D P{9, 9, 9};
    // GetPoint leaves P as it was when the index is out of range.
    S.GetPoint(1, P);
    EXPECT_EQ(P, (TPoint3D{9, 9, 9}));
    S.GetPoint(0, P);
    EXPECT_EQ(P, (TPoint3D{1, 1, 2}));
    TPoint3DList C;
    C.Assign(L);
    EXPECT_EQ(C.Count(), 77);
    EXPECT_EQ(C.Capacity(), 0);
    C.SetCapacity(5);  // never drops stored points
    EXPECT_EQ(C.Count(), 77);
    EXPECT_EQ(C[12], (TPoint3D{12, 0, 0}));
    EXPECT_TRUE(C.Add({1, 1, 1}));
    EXPECT_EQ(C[77], (TPoint3D{1, 1, 1}));
    // Appending the list to itself doubles it, from 78 to 156 points.
    C.AddList(C);
    EXPECT_EQ(C.Count(), 156);
}

TEST(VertexList, AddNewDefaultsAndAssignCopiesEveryField) {
    TVertexList L;
    // AddNew sets Point2 to the Z axis.
    TTKVertex* V = L.AddNew();
    EXPECT_EQ(V->Point2, kZAxis);
    V->Position = {1, 2, 3};
    V->Name = "a";
    V->Bulge() = 0.5;
    V->Flags() = 16;
    TVertexList C;
    C.AddNew();
    // Assign replaces the entry C already held, so the count stays 1. Bulge() is stored in
    // Doubles[2] and Flags() in Integers[0].
    C.Assign(L);
    ASSERT_EQ(C.Count(), 1);
    EXPECT_EQ(C.GetVertex(0)->Position, (TPoint3D{1, 2, 3}));
    EXPECT_EQ(C.GetVertex(0)->Doubles[2], 0.5);
    EXPECT_EQ(C.GetVertex(0)->Integers[0], 16);
    EXPECT_EQ(C.GetVertex(0)->Name, "a");
    EXPECT_EQ(C.GetVertex(1), nullptr);
    EXPECT_EQ(C.GetVertex(-1), nullptr);
}

}  // namespace
}  // namespace zeth::cad
