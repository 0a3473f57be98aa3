#include <gtest/gtest.h>

#include "cad/CircleEntity.h"
#include "cad/FaceEntity.h"
#include "cad/PlaneEntities.h"
#include "cad/RecordingRenderContext.h"
#include "cad/ViewportEntity.h"
#include "cad/tests/DrawingFixture.h"

namespace zeth::cad {
namespace {

using testing::DrawingTest;

TViewport_* NewViewport(TCAD_EntityList& List) {
    auto* V = dynamic_cast<TViewport_*>(List.CreateByCode(etViewport));
    V->Width = 100;
    V->Height = 50;
    V->ViewHeight = 50;
    V->ViewDirection = kZAxis;
    V->Changed(V);
    return V;
}

int32_t CountLines(const TRecordingRenderContext& RC) {
    int32_t n = 0;
    for (const auto& P : RC.Primitives) n += P.Mode == TPrimitive::LineStrip;
    return n;
}

TEST_F(DrawingTest, ViewportDrawsTheModelOnceInsideItsMask) {
    Line({-10, 0, 0}, {10, 0, 0});
    TViewport_* V = NewViewport(List());
    TRecordingRenderContext RC;
    V->Render(RC, true, false);
    // The mask, the model (the line; the viewport itself does not draw again), then the frame.
    ASSERT_GE(RC.Primitives.size(), 6u);
    EXPECT_EQ(RC.Primitives[0].Mode, TPrimitive::Quads);
    EXPECT_FALSE(RC.Primitives[0].State.ColorMask[0]);
    EXPECT_EQ(RC.Primitives[0].State.StencilPass, TStencilOp::Replace);
    const auto& Model = RC.Primitives[1];
    EXPECT_EQ(Model.Mode, TPrimitive::LineStrip);
    EXPECT_EQ(Model.State.StencilFunc, TCompareFunc::Equal);
    EXPECT_TRUE(Model.State.ColorMask[0]);
    EXPECT_EQ(CountLines(RC), 5);  // the model's line and four frame sides
    EXPECT_FALSE(RC.State().IsEnabled(TCapability::StencilTest));
    // Scale 2 when the view shows half the height.
    V->ViewHeight = 25;
    RC.ClearRecording();
    V->Render(RC, true, false);
    EXPECT_EQ(RC.Primitives[1].Transformed.back(), (TPoint3D{20, 0, 0}));

    V->Status = 1;
    RC.ClearRecording();
    V->Render(RC, true, false);
    EXPECT_TRUE(RC.Primitives.empty());
    EXPECT_TRUE(RC.Calls.empty());
}

TEST_F(DrawingTest, ViewportBoundaryWithoutAnOutlineCountsAsNone) {
    TLine_* Boundary = Line({-50, -50, 0}, {50, 50, 0});
    TViewport_* V = NewViewport(List());
    V->ClipBoundaryHandle = Boundary->EntityHandle();
    TRecordingRenderContext RC;
    V->Render(RC, true, false);
    EXPECT_EQ(RC.Primitives[0].Mode, TPrimitive::Quads);  // the rectangle masks
    EXPECT_TRUE(RC.State().ColorMask[0]);
    // Window tests ask the boundary; the viewport never moves.
    EXPECT_TRUE(V->InsideWindow(Projection(), Px(-60, -60), Px(60, 60)));
    V->Move({10, 0, 0});
    EXPECT_EQ(V->Center, kOrigin);
    TPoint3D Max{-1e9, -1e9, -1e9}, Min{1e9, 1e9, 1e9};
    ASSERT_TRUE(V->GetExtents(Max, Min));
    EXPECT_EQ(Max, (TPoint3D{50, 50, 0}));
}

TEST_F(DrawingTest, ViewportBoundaryOutlinesMaskTheModelWithoutAFrame) {
    TEntitySettings S;
    S.TypeCode = etCircle;
    TCircle_* Ring = List().AddNew<TCircle_>(S, 0.0, TPoint3D{30, 0, 0}, 20.0);
    S.TypeCode = et3DFace;
    T3DFace_* Face = List().AddNew<T3DFace_>(S, TPoint3D{0, 0, 0}, TPoint3D{10, 0, 0}, TPoint3D{10, 10, 0},
                                             TPoint3D{0, 10, 0}, uint8_t(0));
    TViewport_* V = NewViewport(List());
    V->Center = {5, 5, 0};
    V->Changed(V);
    TRecordingRenderContext RC;
    // A circle's ring is taken about the viewport's centre; both faces of the outline are masked.
    V->ClipBoundaryHandle = Ring->EntityHandle();
    V->Render(RC, true, false);
    ASSERT_GE(RC.Primitives.size(), 2u);
    EXPECT_EQ(RC.Primitives[0].Source, "TessPolygon");
    EXPECT_EQ(RC.Primitives[1].Source, "TessPolygon");
    EXPECT_EQ(RC.Primitives[0].Vertices.size(), Ring->Ring().size() + 1);
    EXPECT_EQ(RC.Primitives[0].Vertices.front(), Ring->Ring().front());
    EXPECT_EQ(RC.Primitives[0].Normals[0].Z, -RC.Primitives[1].Normals[0].Z);
    EXPECT_EQ(RC.Primitives.back().State.StencilFunc, TCompareFunc::Equal);  // the model, no frame after it
    // A face's corners are world points: taken relative to the centre.
    V->ClipBoundaryHandle = Face->EntityHandle();
    RC.ClearRecording();
    V->Render(RC, true, false);
    ASSERT_FALSE(RC.Primitives.empty());
    EXPECT_EQ(RC.Primitives[0].Vertices.front(), (TPoint3D{-5, -5, 0}));
    EXPECT_EQ(RC.Primitives[0].Vertices.size(), 5u);
}

TEST_F(DrawingTest, PlaneDrawsAQuadOrRowsOfTiles) {
    auto* P = dynamic_cast<TPlane_*>(List().CreateByCode(etPlane));
    EXPECT_EQ(P->Style(), psSingleQuad | psTileTexture);
    P->Width = 30;
    P->Height = 20;
    TRecordingRenderContext RC;
    P->BuildList(RC, false);
    ASSERT_EQ(RC.Primitives.size(), 1u);
    EXPECT_EQ(RC.Primitives[0].Mode, TPrimitive::Quads);
    EXPECT_EQ(RC.Primitives[0].Vertices[0], (TPoint3D{15, 10, 0}));
    P->XTiles = 3;
    P->YTiles = 2;
    P->SetStyle(psTileTexture);
    RC.ClearRecording();
    P->BuildList(RC, false);
    ASSERT_EQ(RC.Primitives.size(), 2u);
    for (const auto& Strip : RC.Primitives) {
        EXPECT_EQ(Strip.Mode, TPrimitive::TriangleStrip);
        EXPECT_EQ(Strip.Vertices.size(), 8u);  // four column pairs
    }
    EXPECT_EQ(RC.Primitives[1].Vertices.back(), (TPoint3D{15, 0, 0}));
    // No tiles: the grid draws nothing, the single quad still does.
    P->XTiles = 0;
    RC.ClearRecording();
    P->BuildList(RC, false);
    EXPECT_TRUE(RC.Primitives.empty());
    P->SetStyle(psSingleQuad);
    P->BuildList(RC, false);
    EXPECT_EQ(RC.Primitives.size(), 1u);
    EXPECT_TRUE(P->PointInside(Px(10, 5), Projection()));
    EXPECT_FALSE(P->PointInside(Px(20, 5), Projection()));
}

TEST_F(DrawingTest, ShadowPlaneCastsTheDrawingOntoItselfFromItsFrontOnly) {
    Line({0, 0, 10}, {10, 0, 10});
    auto* P = dynamic_cast<TShadowPlane_*>(List().CreateByCode(etShadowPlane));
    ASSERT_NE(P, nullptr);
    P->Width = 100;
    P->Height = 100;
    int32_t Begun = 0, Ended = 0;
    P->OnBeginShadows = [&](TShadowPlane_&) { ++Begun; };
    P->OnEndShadows = [&](TShadowPlane_&) { ++Ended; };
    TRecordingRenderContext RC;

    // Without a light only the plane is drawn, marking the stencil inside its screen rectangle.
    P->Render(RC, true, false);
    ASSERT_EQ(RC.Primitives.size(), 1u);
    EXPECT_EQ(RC.Primitives[0].Mode, TPrimitive::Quads);
    EXPECT_TRUE(RC.Primitives[0].State.IsEnabled(TCapability::StencilTest));
    EXPECT_EQ(RC.Primitives[0].State.StencilPass, TStencilOp::Replace);
    EXPECT_TRUE(RC.Primitives[0].State.IsEnabled(TCapability::ScissorTest));
    ASSERT_EQ(RC.CountCalls("Scissor"), 1);
    for (const auto& C : RC.Calls)
        if (C.Name == "Scissor") {
            EXPECT_EQ(C.Args, (std::vector<double>{149, 149, 102, 102}));
        }
    EXPECT_EQ(Begun, 0);

    // With a light 20 above the plane, the line 10 above it falls twice as long onto it, once:
    // the plane itself is among the casters and does not draw again.
    TLightSource Light;
    Light.Position = {0, 0, 20};
    P->ShadowLight = &Light;
    RC.ClearRecording();
    P->Render(RC, true, false);
    ASSERT_EQ(RC.Primitives.size(), 2u);
    EXPECT_EQ(Begun, 1);
    EXPECT_EQ(Ended, 1);
    const auto& Shadow = RC.Primitives[1];
    const TMatrix4D Eye = MatrixMultiply(View.GetModelMatrix(), View.Camera().ModelViewMatrix());
    ASSERT_EQ(Shadow.Transformed.size(), 2u);
    EXPECT_TRUE(PointsEqual(Shadow.Transformed[0], TransformPoint({0, 0, 0}, Eye), 1e-9));
    EXPECT_TRUE(PointsEqual(Shadow.Transformed[1], TransformPoint({20, 0, 0}, Eye), 1e-9));
    EXPECT_EQ(Shadow.State.StencilFunc, TCompareFunc::Equal);
    EXPECT_EQ(Shadow.State.StencilPass, TStencilOp::Zero);
    EXPECT_TRUE(Shadow.State.IsEnabled(TCapability::Blend));
    EXPECT_FALSE(Shadow.State.IsEnabled(TCapability::Lighting));
    EXPECT_EQ(Shadow.State.Color.A, 0.3f);
    // Everything it switched is restored.
    EXPECT_FALSE(RC.IgnoreMaterials());
    EXPECT_FALSE(RC.State().IsEnabled(TCapability::StencilTest));
    EXPECT_FALSE(RC.State().IsEnabled(TCapability::ScissorTest));
    EXPECT_EQ(RC.MatrixDepth(TMatrixMode::ModelView), 1);  // the base level
    EXPECT_EQ(RC.AttribDepth(), 0);
    EXPECT_FALSE(P->Rendering);

    // Seen from behind: neither the plane nor a shadow.
    P->SetExtrusion({0, 0, -1});
    RC.ClearRecording();
    P->Render(RC, true, false);
    EXPECT_TRUE(RC.Primitives.empty());
    EXPECT_EQ(Begun, 1);
}

}  // namespace
}  // namespace zeth::cad
