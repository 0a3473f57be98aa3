/*
 * Tests circles, cylinders and cones, arcs across zero, lightweight polylines with bulges and
 * thickness, solids, and the type-code factory. SurfaceKindsTest adds helpers on top of the
 * drawing fixture. Circle and Polyline add entities to List() with fixed colour settings and a +Z
 * normal, and Count tallies recorded primitives by source. Snap runs Doc.Objects().SnapObjects at
 * a pixel position with a new projection and result. Loops that make one entity per case remove it
 * from List() afterwards, so the next case draws and snaps only its own entity.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "cad/CircleEntity.h"
#include "cad/FaceEntity.h"
#include "cad/Geometry.h"
#include "cad/Globals.h"
#include "cad/LWPolylineEntity.h"
#include "cad/RecordingRenderContext.h"
#include "cad/tests/DrawingFixture.h"

namespace zeth::cad {
namespace {

using testing::DrawingTest;

class SurfaceKindsTest : public DrawingTest {
  protected:
    TCircle_* Circle(double Radius, double Thickness = 0.0, double Inner = 0.0) {
        return AddCircle(List(), 1, false, 1.0, kZAxis, Thickness, Inner, kOrigin, Radius);
    }
    TLWPolyline_* Polyline(const TPointList& Vertices, const TBulgelist& Bulges, int32_t Flag, double Thickness) {
        return AddLWPolyline(List(), 1, false, 1.0, kZAxis, Thickness, Vertices, Bulges, 0.0, 0.0, Flag);
    }
    // The mode is compared only when Source is "Begin". For any other source, every primitive of
    // that source counts, so the mode passed with "TessPolygon" has no effect.
    static int Count(const TRecordingRenderContext& RC, const std::string& Source, TPrimitive Mode) {
        int n = 0;
        for (const auto& P : RC.Primitives) n += P.Source == Source && (Source != "Begin" || P.Mode == Mode);
        return n;
    }
    // A new TSnapResult on each call, so no candidate carries over between snaps.
    TSnapResult Snap(int32_t X, int32_t Y) {
        TSnapResult R;
        TEntityProjection P = Projection();
        Doc.Objects().SnapObjects(Px(X, Y), P, false, R);
        return R;
    }
};

TEST_F(SurfaceKindsTest, CircleRingFollowsSlicesButTheFlatOutlineHas32Segments) {
    TCircle_* C = Circle(10);
    C->SetSlices(8);
    // Eight slices give nine ring points, the first repeated at the end.
    EXPECT_EQ(C->Ring().size(), 9u);
    TRecordingRenderContext RC;
    C->BuildList(RC, false);
    ASSERT_EQ(RC.Primitives.size(), 1u);
    EXPECT_EQ(RC.Primitives[0].Mode, TPrimitive::LineStrip);
    // The flat outline ignores the slices: 32 segments give 33 vertices.
    EXPECT_EQ(RC.Primitives[0].Vertices.size(), 33u);
    // Vertex 8 lies 8/32 of a turn, a quarter round, along the circle, at (0, 10).
    EXPECT_NEAR(RC.Primitives[0].Vertices[8].Y, 10.0, 1e-9);  // a quarter round after 8 of 32 segments
    // No slices: no ring and nothing drawn for a cylinder, and no division on the way.
    C->SetSlices(0);
    C->SetThickness(5);
    // Zero slices give an empty ring, and the thick circle then draws nothing without dividing by
    // the slice count.
    EXPECT_TRUE(C->Ring().empty());
    RC.ClearRecording();
    C->BuildList(RC, false);
    EXPECT_TRUE(RC.Primitives.empty());
}

TEST_F(SurfaceKindsTest, CylinderStacksAreOnePerCircumferenceOfHeightWithinBounds) {
    struct Case {
        double Radius, Thickness;
        int32_t Stacks;
    };
    // The circumference at radius 10 is about 62.83. A height of 100 is about 1.59 circumferences
    // and gives 2 stacks; 62 is about 0.99 and gives 1. The sign of the thickness is ignored, the
    // count is at least 1 even for height 1e-12, and a zero or tiny radius hits kMaxStacks.
    for (const Case& K : {Case{10, 100, 2}, Case{10, 62, 1}, Case{10, -100, 2}, Case{0, 5, TCircle_::kMaxStacks},
                          Case{1e-9, 1e6, TCircle_::kMaxStacks}, Case{10, 1e-12, 1}}) {
        TCircle_* C = Circle(K.Radius, K.Thickness);
        EXPECT_EQ(C->StackCount(), K.Stacks) << K.Radius << " " << K.Thickness;
        List().Remove(C);
    }
    TCircle_* C = Circle(10, 100);
    TRecordingRenderContext RC;
    C->BuildList(RC, false);
    ASSERT_EQ(RC.CountCalls("Cylinder"), 1);
    // The arguments are base radius, top radius, height, slices and stacks: 10, 10, 100, 32 and 2.
    EXPECT_EQ(RC.Primitives[0].Args, (std::vector<double>{10, 10, 100, 32, 2}));
    EXPECT_EQ(RC.CountCalls("Disk"), 0);  // caps only when filled
    C->SetFlags(C->Flags() | efFilled);
    RC.ClearRecording();
    C->BuildList(RC, false);
    // The filled cylinder gets two disks, one for each cap.
    EXPECT_EQ(RC.CountCalls("Disk"), 2);
}

TEST_F(SurfaceKindsTest, NegativeThicknessShiftsTheConeDownWithRadiiExchanged) {
    TCircle_* C = Circle(10, -5);
    C->SetTopRadius(4);
    TRecordingRenderContext RC;
    C->BuildList(RC, false);
    ASSERT_EQ(RC.CountCalls("Cylinder"), 1);
    const TRecordedPrimitive& Wall = RC.Primitives[0];
    // With thickness -5, the radii are swapped so the top radius 4 comes first, the height is
    // taken as 5, and the wall is moved down by 5.
    EXPECT_EQ(Wall.Args, (std::vector<double>{4, 10, 5, 32, 1}));
    const TPoint3D Base = TransformPoint(kOrigin, Wall.ModelView);
    EXPECT_NEAR(Base.Z, -5.0, 1e-9);
    TPoint3D Max{-1e9, -1e9, -1e9}, Min{1e9, 1e9, 1e9};
    C->GetExtents(Max, Min);
    // The extents run from z -5 up to the base plane at 0.
    EXPECT_NEAR(Min.Z, -5.0, 1e-9);
    EXPECT_NEAR(Max.Z, 0.0, 1e-9);
}

TEST_F(SurfaceKindsTest, ArcAcrossZeroOffersItsQuadrantAndMidpoint) {
    TEntitySettings S;
    S.TypeCode = etArc;
    // The arc starts at 270 degrees and ends at 90, so it passes through 0 and covers only the
    // right half.
    TArc_* A = List().AddNew<TArc_>(S, TRadians(3 * kPi / 2), TRadians(kPi / 2), kOrigin, 50.0);
    EXPECT_NEAR(A->Ring().front().Y, -50.0, 1e-9);
    EXPECT_NEAR(A->Ring().back().Y, 50.0, 1e-9);
    for (const TPoint3D& P : A->Ring()) EXPECT_GE(P.X, -1e-9);  // the right half only
    struct Case {
        int32_t Mode;
        TPoint3D Expected;
    };
    for (const Case& K : {Case{osMidPoint, {50, 0, 0}}, Case{osQuadrant, {50, 0, 0}}, Case{osEndPoint, {0, 50, 0}}}) {
        Doc.Globals().SetOSMode(K.Mode);
        // The end point (0, 50) is sought near (2, 48); the midpoint and quadrant, both (50, 0),
        // are sought near (48, 2).
        const TSnapResult R = K.Mode == osEndPoint ? Snap(2, 48) : Snap(48, 2);
        EXPECT_EQ(R.Entity, A) << K.Mode;
        EXPECT_EQ(R.Kind, K.Mode);
        EXPECT_NEAR(R.Point.X, K.Expected.X, 1e-9);
        EXPECT_NEAR(R.Point.Y, K.Expected.Y, 1e-9);
    }
    // The left quadrant lies outside the arc: nothing near it.
    Doc.Globals().SetOSMode(osQuadrant);
    // The quadrant (-50, 0) is not on the arc, so the snap finds no entity.
    EXPECT_EQ(Snap(-50, 0).Entity, nullptr);
}

TEST_F(SurfaceKindsTest, BulgeSignChoosesTheSideOfTheHalfCircle) {
    for (const double Bulge : {1.0, -1.0}) {
        // Bulge 1 on a chord of 10 gives a half circle of radius 5; its sign picks the side.
        TLWPolyline_* L = Polyline({{0, 0, 0}, {10, 0, 0}}, {Bulge, 0}, 0, 0);
        double MinY = 1e9, MaxY = -1e9;
        for (const TPoint3D& P : L->Outline()) MinY = std::min(MinY, P.Y), MaxY = std::max(MaxY, P.Y);
        EXPECT_GT(L->Outline().size(), 4u);
        // Counter-clockwise from (0,0) to (10,0) passes below, clockwise above (sampled points,
        // so the lowest lies just short of the radius).
        EXPECT_NEAR(Bulge > 0 ? MinY : MaxY, -5.0 * Bulge, 0.05) << Bulge;
        EXPECT_NEAR(Bulge > 0 ? MaxY : MinY, 0.0, 1e-6) << Bulge;
        EXPECT_EQ(L->Outline().front(), (TPoint3D{0, 0, 0}));
        EXPECT_NEAR(L->Outline().back().X, 10.0, 1e-9);
        List().Remove(L);
    }
}

TEST_F(SurfaceKindsTest, ExtrudedSquareDrawsWallsAndCapsByItsFlags) {
    const TPointList Square{{0, 0, 0}, {10, 0, 0}, {10, 10, 0}, {0, 10, 0}};
    struct Case {
        int32_t Flags;
        int16_t FillMode;
        int ShadedWalls, EdgeLines, FilledCaps, CapOutlines;
    };
    // Shaded walls are drawn from both sides; a filled cap from both sides too.
    for (const Case& K : {Case{7, 1, 8, 0, 4, 0}, Case{3, 1, 0, 1, 4, 0}, Case{1, 1, 0, 1, 2, 1}, Case{7, 0, 0, 1, 0, 2}}) {
        Doc.Globals().SetFillMode(K.FillMode);
        // Flag 1 closes the square, and thickness 10 raises it, so the extents reach (10, 10, 10).
        TLWPolyline_* L = Polyline(Square, {}, 1, 10);
        L->SetFlags(K.Flags);
        TRecordingRenderContext RC;
        L->BuildList(RC, false);
        EXPECT_EQ(Count(RC, "Begin", TPrimitive::TriangleStrip), K.ShadedWalls) << K.Flags << "/" << K.FillMode;
        EXPECT_EQ(Count(RC, "Begin", TPrimitive::Lines), K.EdgeLines) << K.Flags << "/" << K.FillMode;
        EXPECT_EQ(Count(RC, "TessPolygon", TPrimitive::Points), K.FilledCaps) << K.Flags << "/" << K.FillMode;
        EXPECT_EQ(Count(RC, "Begin", TPrimitive::LineStrip), K.CapOutlines) << K.Flags << "/" << K.FillMode;
        TPoint3D Max{-1e9, -1e9, -1e9}, Min{1e9, 1e9, 1e9};
        L->GetExtents(Max, Min);
        EXPECT_EQ(Max, (TPoint3D{10, 10, 10}));
        List().Remove(L);
    }
}

TEST_F(SurfaceKindsTest, ClosedPolylineIsPickedInsideAndMovedAsAWhole) {
    TLWPolyline_* L = Polyline({{0, 0, 0}, {40, 0, 0}, {40, 40, 0}, {0, 40, 0}}, {}, 1, 0);
    EXPECT_TRUE(L->PointInside(Px(20, 20), Projection()));
    EXPECT_FALSE(L->PointInside(Px(60, 20), Projection()));
    // The window's corners come top-left and bottom-right here; the polyline from 0 to 40 lies
    // wholly within -5 to 45.
    EXPECT_TRUE(L->InsideWindow(Projection(), Px(-5, 45), Px(45, -5)));
    // The window around the corner (40, 40) counts as crossing.
    EXPECT_TRUE(L->Crossing(Projection(), Px(35, 45), Px(45, 35)));
    // Move shifts the whole outline, and the inside test follows it to x 100 to 140.
    L->Move({100, 0, 0});
    EXPECT_FALSE(L->PointInside(Px(20, 20), Projection()));
    EXPECT_TRUE(L->PointInside(Px(120, 20), Projection()));
}

TEST_F(SurfaceKindsTest, SolidKeepsOutwardNormalsWhateverTheSignOfItsThickness) {
    Doc.Globals().SetFillMode(1);
    for (const double T : {10.0, -10.0}) {
        TSolid_* S = AddSolid(List(), 1, false, 1.0, {0, 0, 0}, {10, 0, 0}, {10, 10, 0}, {0, 10, 0}, kZAxis, T);
        TRecordingRenderContext RC;
        S->BuildList(RC, false);
        // The box runs from z 0 to T, so its centre sits at z T/2, below the base plane when T is
        // -10.
        const TPoint3D Centre{5, 5, T / 2};
        int Faces = 0;
        for (const TRecordedPrimitive& P : RC.Primitives) {
            if (P.Mode != TPrimitive::TriangleStrip || P.Vertices.empty()) continue;
            TPoint3D Mid{0, 0, 0};
            for (const TPoint3D& V : P.Vertices) Mid = VectorAdd(Mid, V);
            Mid = VectorScale(Mid, 1.0 / static_cast<double>(P.Vertices.size()));
            // Each face's first normal must point from the box centre towards the face's mean
            // vertex, so all six faces point outwards whatever the sign of T.
            EXPECT_GT(VectorDot(P.Normals[0], VectorSub(Mid, Centre)), 0.0) << T << " face " << Faces;
            ++Faces;
        }
        EXPECT_EQ(Faces, 6) << T;
        List().Remove(S);
    }
}

// Every listed type code must be registered, create an entity whose TypeCode matches it, and draw
// without faults while still empty.
TEST_F(SurfaceKindsTest, KindsComeFromTheFactoryByTypeCode) {
    for (const uint8_t Code : {etCircle, etArc, etEllipse, etLWPolyline, et3DFace, etSolid}) {
        EXPECT_TRUE(TEntityFactory::IsRegistered(Code)) << int(Code);
        TCAD_Entity* E = List().CreateByCode(Code);
        ASSERT_NE(E, nullptr) << int(Code);
        EXPECT_EQ(E->TypeCode(), Code);
        TRecordingRenderContext RC;
        E->BuildList(RC, false);  // an empty kind draws without faults
    }
}

}  // namespace
}  // namespace zeth::cad
