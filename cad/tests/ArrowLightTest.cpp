/*
 * Tests the arrow, round arrow and light entities on the DrawingTest fixture. Each arrow is built
 * into a TRecordingRenderContext so its quadric calls, arguments and model-view matrices can be
 * compared with numbers worked out by hand; the tests also check extents, snapping, window and
 * crossing tests, and node placement. The light tests follow each TLight_ entity's TLightSource in
 * the camera root's Lights list as entities are added, removed and cleared.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "cad/ArrowEntity.h"
#include "cad/LightEntity.h"
#include "cad/RecordingRenderContext.h"
#include "cad/tests/DrawingFixture.h"

namespace zeth::cad {
namespace {

using testing::DrawingTest;

TEST_F(DrawingTest, ArrowIsAShaftWithCapAndAConeHeadOnTheShaftEnd) {
    // Recorded in order: the cone head (radius 20 to 0, height 50), the ring under the head (10 to
    // 20), the shaft (radius 10, height 100) and the base disk (0 to 10). Each uses 16 slices and
    // 16 stacks.
    TArrow_* A = AddArrow(List(), 1, false, 1.0, kZAxis, 16, 10, 20, 50, 100, {5, 0, 0});
    TRecordingRenderContext RC;
    A->BuildList(RC, false);
    ASSERT_EQ(RC.Primitives.size(), 4u);
    const std::vector<std::vector<double>> Expected{
        {20, 0, 50, 16, 16}, {10, 20, 16, 16}, {10, 10, 100, 16, 16}, {0, 10, 16, 16}};
    for (size_t i = 0; i < 4; ++i) EXPECT_EQ(RC.Primitives[i].Args, Expected[i]) << i;
    // The head starts where the shaft ends, 100 above the position (5, 0, 0).
    EXPECT_EQ(TransformPoint(kOrigin, RC.Primitives[0].ModelView), (TPoint3D{5, 0, 100}));
    EXPECT_EQ(TransformPoint(kOrigin, RC.Primitives[2].ModelView), (TPoint3D{5, 0, 0}));
    TPoint3D Max{-1e9, -1e9, -1e9}, Min{1e9, 1e9, 1e9};
    A->GetExtents(Max, Min);
    // The head's radius of 20 sets X and Y: 5 - 20 = -15 and 5 + 20 = 25. Z runs from the base at
    // 0 to 100 + 50 = 150.
    EXPECT_EQ(Min, (TPoint3D{-15, -20, 0}));
    EXPECT_EQ(Max, (TPoint3D{25, 20, 150}));
    A->Move({0, 10, 0});
    EXPECT_EQ(A->Position(), (TPoint3D{5, 10, 0}));
}

TEST_F(DrawingTest, ArrowsAreSnapCandidatesWithoutSnapPoints) {
    // Lying along +X: the extrusion turns the arrow's axis.
    TArrow_* A = AddArrow(List(), 1, false, 1.0, kXAxis, 16, 10, 20, 50, 100, kOrigin);
    Doc.Globals().SetOSMode(0xFFFF);
    TSnapResult R;
    TEntityProjection P = Projection();
    // With every snap mode on, the arrow is still only a candidate: R.Entity stays null because it
    // offers no snap point.
    Doc.Objects().SnapObjects(Px(50, 2), P, false, R);
    ASSERT_EQ(R.Candidates.size(), 1u);
    EXPECT_EQ(R.Candidates[0], A);
    EXPECT_EQ(R.Entity, nullptr);
    EXPECT_FALSE(A->PointInside(Px(50, 0), P));
    // Lying along +X, the arrow spans X from 0 to 150. A window reaching 160 holds it all; one
    // that stops at 120 cuts off the head.
    EXPECT_TRUE(A->InsideWindow(P, Px(-5, 30), Px(160, -30)));
    EXPECT_FALSE(A->InsideWindow(P, Px(-5, 30), Px(120, -30)));
    // X 140..145 lies inside the head (X 100..150); X 170..175 lies past the tip.
    EXPECT_TRUE(A->Crossing(P, Px(140, 5), Px(145, -5)));  // the head
    EXPECT_FALSE(A->Crossing(P, Px(170, 5), Px(175, -5)));
}

// Every face of a round arrow is lit on the side it is wound toward: a fan's normal agrees with its turn.
TEST_F(DrawingTest, RoundArrowFansAreLitOnTheSideTheyFace) {
    TEntitySettings S;
    S.TypeCode = etRoundArrow;
    auto* A = List().AddNew<TRoundArrow_>(S, 12, TDegrees(0), TDegrees(90), 100.0, 5.0, 10.0, 20.0, kOrigin);
    TRecordingRenderContext RC;
    A->BuildList(RC, false);
    int Fans = 0;
    for (const TRecordedPrimitive& P : RC.Primitives) {
        if (P.Mode != TPrimitive::TriangleFan || P.Vertices.size() < 3) continue;
        ++Fans;
        // This is the winding direction of the fan's first triangle; its dot product with the
        // recorded normal must be positive.
        const TPoint3D Turn =
            VectorCross(VectorSub(P.Vertices[1], P.Vertices[0]), VectorSub(P.Vertices[2], P.Vertices[0]));
        EXPECT_GT(VectorDot(Turn, P.Normals[0]), 0.0) << "fan " << Fans;
    }
    EXPECT_EQ(Fans, 5);
}

TEST_F(DrawingTest, RoundArrowNodesSpanTheSweepCounterClockwise) {
    struct Case {
        double Start, Stop;
        int32_t Slices;
        size_t Nodes;
    };
    // In each case the node count is Slices * sweep / 360. For 36 slices over 90 degrees that
    // gives 9 nodes. From 300 to 30 is also a 90-degree counter-clockwise sweep.
    for (const Case& K : {Case{0, 90, 36, 9}, Case{300, 30, 36, 9}, Case{0, 90, 4, 1}, Case{0, 90, 0, 0}}) {
        TEntitySettings S;
        S.TypeCode = etRoundArrow;
        auto* A = List().AddNew<TRoundArrow_>(S, K.Slices, TDegrees(K.Start), TDegrees(K.Stop), 100.0, 5.0, 10.0,
                                              20.0, kOrigin);
        ASSERT_EQ(A->Nodes().size(), K.Nodes) << K.Start << " " << K.Slices;
        const double Start = K.Start * kPi / 180.0;
        if (K.Nodes > 0) {
            EXPECT_NEAR(A->Nodes().front().X, 100 * std::cos(Start), 1e-9);
            EXPECT_NEAR(A->Nodes().front().Y, 100 * std::sin(Start), 1e-9);
        }
        if (K.Nodes == 9) {
            const double Stop = K.Stop * kPi / 180.0;
            EXPECT_NEAR(A->Nodes().back().X, 100 * std::cos(Stop), 1e-9);
            EXPECT_NEAR(A->Nodes().back().Y, 100 * std::sin(Stop), 1e-9);
            const TPoint3D& N1 = A->Nodes()[1];
            // Nine nodes split the 90 degrees into 8 steps of 11.25 degrees. std::remainder folds
            // the angle into the range atan2 returns.
            EXPECT_NEAR(std::atan2(N1.Y, N1.X), std::remainder(Start + 11.25 * kPi / 180.0, 2 * kPi), 1e-9);
        }
        // Everything drawn is finite, a single node included.
        TRecordingRenderContext RC;
        A->BuildList(RC, false);
        for (const TRecordedPrimitive& P : RC.Primitives)
            for (const TPoint3D& V : P.Transformed)
                ASSERT_TRUE(std::isfinite(V.X) && std::isfinite(V.Y) && std::isfinite(V.Z)) << K.Slices;
        // Zero nodes draw nothing, while a single node still draws.
        EXPECT_EQ(RC.Primitives.empty(), K.Nodes == 0);
        List().Remove(A);
    }
}

TEST_F(DrawingTest, ArrowsFromTheFactoryDrawNothingVisible) {
    for (const uint8_t Code : {etArrow, etRoundArrow}) {
        TCAD_Entity* E = List().CreateByCode(Code);
        ASSERT_NE(E, nullptr);
        TRecordingRenderContext RC;
        E->BuildList(RC, false);
        // A default arrow has zero size: every primitive either has no arguments or has a zero as
        // its third or fourth argument.
        for (const TRecordedPrimitive& P : RC.Primitives) EXPECT_TRUE(P.Args.empty() || P.Args[3] == 0 || P.Args[2] == 0);
    }
}

TEST_F(DrawingTest, LightEntityPutsItsSourceIntoTheSceneUntilItDies) {
    // Creating a TLight_ adds its source to this list, and removing the entity takes the source
    // out again.
    auto& Lights = View.Camera().Root().Lights;
    ASSERT_TRUE(Lights.empty());
    // The facade drawing's spot light.
    TLight_* Spot = AddLight(List(), 1, false, 1.0, {0, 0, 1000}, true, 0.001f, 0.0f, 40.0f, 0.0f, 1.0f, 0xFFFFFF,
                             0xFFFFFF, 0x000000, TLightStyle::Spot, {0, 0, -1});
    ASSERT_EQ(Lights.size(), 1u);
    EXPECT_EQ(Spot->LightSource(), Lights[0].get());
    const TLightSource& L = *Lights[0];
    EXPECT_EQ(L.LightStyle, TLightStyle::Spot);
    EXPECT_EQ(L.Position, (TPoint3D{0, 0, 1000}));
    EXPECT_EQ(L.SpotDirection, (TPoint3D{0, 0, -1}));
    EXPECT_EQ(L.SpotCutOff, 40.0f);
    EXPECT_EQ(L.LinearAttenuation, 0.001f);
    // The colour 0xFFFFFF becomes opaque white, and 0x000000 becomes opaque black.
    EXPECT_EQ(L.Diffuse, (TColorF{1, 1, 1, 1}));
    EXPECT_EQ(L.Ambient, (TColorF{0, 0, 0, 1}));
    EXPECT_TRUE(L.Shining);
    // The third argument makes this light hidden, so its source is listed but does not shine.
    TLight_* Hidden = AddLight(List(), 1, true, 1.0, {0, 0, 1}, true, 0, 0, 180, 0, 1, 0, 0xFFFFFF, 0, TLightStyle::Omni, kZAxis);
    ASSERT_EQ(Lights.size(), 2u);
    EXPECT_FALSE(Lights[1]->Shining);
    // Never picked, never snapped, no extents.
    TPoint3D Max{-1e9, -1e9, -1e9}, Min{1e9, 1e9, 1e9};
    EXPECT_FALSE(Spot->GetExtents(Max, Min));
    EXPECT_FALSE(Spot->InsideWindow(Projection(), Px(-199, 199), Px(199, -199)));
    List().Remove(Spot);
    // Only the removed entity's source leaves the list; Hidden's source moves to index 0.
    ASSERT_EQ(Lights.size(), 1u);
    EXPECT_EQ(Hidden->LightSource(), Lights[0].get());
    Doc.Clear(true);
    EXPECT_TRUE(Lights.empty());
}

}  // namespace
}  // namespace zeth::cad
