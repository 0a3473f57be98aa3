#include <gtest/gtest.h>

#include <cmath>

#include "cad/InsertEntity.h"
#include "cad/LeaderEntity.h"
#include "cad/RecordingRenderContext.h"
#include "cad/tests/DrawingFixture.h"

namespace zeth::cad {
namespace {

using testing::DrawingTest;

// A block "B" holding one line from (0,0) to (1,0).
TCAD_BlockDefinition& LineBlock(TCAD_Document& Doc) {
    TCAD_BlockDefinition* B = Doc.Blocks().Add("1F", "B");
    GetBlockEntities(*B).AddLine(1, false, 1.0, kZAxis, 0.0, {0, 0, 0}, {1, 0, 0});
    return *B;
}

TInsert_* NewInsert(TCAD_EntityList& List) { return dynamic_cast<TInsert_*>(List.CreateByCode(etInsert)); }

TEST_F(DrawingTest, BlockReferenceDrawsOneCopyPerArrayCell) {
    LineBlock(Doc);
    TInsert_* I = NewInsert(List());
    I->SetBlockName("B");
    I->SetColumnCount(3);
    I->SetRowCount(2);
    I->SetColumnSpacing(10);
    I->SetRowSpacing(20);
    TRecordingRenderContext RC;
    I->Render(RC, true, false);
    ASSERT_EQ(RC.Primitives.size(), 6u);
    const auto& Last = RC.Primitives.back();
    EXPECT_EQ(Last.Transformed.front(), (TPoint3D{20, 20, 0}));
    EXPECT_EQ(Last.Transformed.back(), (TPoint3D{21, 20, 0}));
    // Extents reach the far cell.
    TPoint3D Max{-1e9, -1e9, -1e9}, Min{1e9, 1e9, 1e9};
    ASSERT_TRUE(I->GetExtents(Max, Min));
    EXPECT_EQ(Max, (TPoint3D{21, 20, 0}));
    // Both counts 0: nothing of the block.
    I->SetColumnCount(0);
    RC.ClearRecording();
    I->Render(RC, true, false);
    EXPECT_TRUE(RC.Primitives.empty());
}

TEST_F(DrawingTest, BlockReferencePlacementAndNames) {
    LineBlock(Doc);
    TInsert_* I = NewInsert(List());
    I->SetBlockName("b");  // names match exactly
    EXPECT_EQ(I->ResolveBlock(), nullptr);
    TPoint3D Max{-1e9, -1e9, -1e9}, Min{1e9, 1e9, 1e9};
    EXPECT_FALSE(I->GetExtents(Max, Min));
    EXPECT_FALSE(I->Crossing(Projection(), Px(-50, -50), Px(50, 50)));
    // A new name finds its block even after a lookup failed.
    I->SetBlockName("B");
    ASSERT_NE(I->ResolveBlock(), nullptr);
    // Scale 2, a quarter turn and a move: the block's line runs from (5,5) to (5,7).
    I->SetScale({2, 2, 2});
    I->SetRotation(TDegrees(90));
    I->SetPosition({5, 5, 0});
    I->SetColumnCount(1);
    I->SetRowCount(1);
    const TMatrix4D& M = I->GetObjectCoords();
    const TPoint3D End = TransformPoint({1, 0, 0}, M);
    EXPECT_NEAR(End.X, 5.0, 1e-12);
    EXPECT_NEAR(End.Y, 7.0, 1e-12);
    // Its insertion point is its snap point.
    Doc.Globals().SetOSMode(osInsertion);
    TSnapResult R;
    Doc.Objects().SnapObjects(Px(5, 6), Projection(), false, R);
    EXPECT_EQ(R.Entity, I);
    EXPECT_EQ(R.Kind, osInsertion);
    EXPECT_TRUE(PointsEqual(R.Point, {5, 5, 0}, 1e-12));
    // Moving moves the attributes too.
    I->Attributes().AddLine(1, false, 1.0, kZAxis, 0.0, {0, 0, 0}, {1, 1, 0});
    I->Move({1, 0, 0});
    EXPECT_EQ(I->Position(), (TPoint3D{6, 5, 0}));
    EXPECT_EQ(static_cast<TLine_&>(*I->Attributes().GetEntity(0)).StartPoint(), (TPoint3D{1, 0, 0}));
}

TLeader_* NewLeader(TCAD_EntityList& List, const TPointList& Vertices) {
    auto* L = dynamic_cast<TLeader_*>(List.CreateByCode(etLeader));
    L->Vertices = Vertices;
    L->Changed(L);
    return L;
}

TEST_F(DrawingTest, LeaderArrowheadTakesTheHeaderStyleWhenItsOwnIsMissing) {
    TLeader_* L = NewLeader(List(), {{0, 0, 0}, {20, 0, 0}, {20, 20, 0}});
    L->DimStyleHandle = "NONE";
    L->ArrowheadFlag = 1;
    const double S = Doc.Globals().DefaultDimStyle().DIMASZ();
    EXPECT_EQ(S, 2.5);
    EXPECT_EQ(L->TextGap(), 0.625);
    TRecordingRenderContext RC;
    L->BuildList(RC, false);
    ASSERT_EQ(RC.Primitives.size(), 2u);
    EXPECT_EQ(RC.Primitives[0].Vertices.size(), 3u);  // the line starts at the tip
    EXPECT_EQ(RC.Primitives[0].Vertices[0], (TPoint3D{0, 0, 0}));
    const auto& Head = RC.Primitives[1];
    ASSERT_EQ(Head.Vertices.size(), 3u);
    EXPECT_EQ(Head.Vertices[0], (TPoint3D{0, 0, 0}));
    EXPECT_NEAR(Head.Vertices[1].X, S, 1e-12);
    EXPECT_NEAR(PointDistance(Head.Vertices[1], Head.Vertices[2]), S / 3.0, 1e-12);
    // A first segment shorter than two arrowheads gets none.
    L->Vertices = {{0, 0, 0}, {4, 0, 0}, {4, 20, 0}};
    RC.ClearRecording();
    L->BuildList(RC, false);
    EXPECT_EQ(RC.Primitives.size(), 1u);
}

TEST_F(DrawingTest, LeaderHookAndUnderlineFollowASteepLastSegment) {
    TLeader_* L = NewLeader(List(), {{0, 0, 0}, {0, 30, 0}});
    L->AnnotationHandle = "2A";
    L->AnnotationWidth = 10;
    L->HookDirection = 1;
    TRecordingRenderContext RC;
    L->BuildList(RC, false);
    ASSERT_EQ(RC.Primitives.size(), 1u);
    const auto& V = RC.Primitives[0].Vertices;
    ASSERT_EQ(V.size(), 3u);
    EXPECT_EQ(V[1], (TPoint3D{2.5, 30, 0}));  // the hook point, S along the annotation
    EXPECT_NEAR(V[2].X, 2.5 - (10 + 0.625 + 2.5), 1e-12);
}

TEST_F(DrawingTest, SplineLeaderFallsBackToStraightSegmentsWhenItsPathIsSingular) {
    TLeader_* L = NewLeader(List(), {{0, 0, 0}, {10, 10, 0}, {20, 0, 0}});
    L->PathType = 1;
    TRecordingRenderContext RC;
    L->BuildList(RC, false);
    ASSERT_EQ(RC.Primitives.size(), 1u);
    EXPECT_GT(RC.Primitives[0].Vertices.size(), 10u);  // a curve
    EXPECT_EQ(L->ControlPoints().size(), 5u);
    // Two vertices: one cubic piece whose inner points are the tangent points.
    TLeader_* Two = NewLeader(List(), {{0, 0, 0}, {30, 0, 0}});
    Two->PathType = 1;
    RC.ClearRecording();
    Two->BuildList(RC, false);
    ASSERT_EQ(Two->ControlPoints().size(), 4u);
    EXPECT_EQ(Two->ControlPoints()[1], (TPoint4D{10, 0, 0, 1}));
    // Coincident vertices make the system singular: straight segments, no message.
    TLeader_* Bad = NewLeader(List(), {{0, 0, 0}, {10, 10, 0}, {10, 10, 0}, {20, 0, 0}});
    Bad->PathType = 1;
    RC.ClearRecording();
    Bad->BuildList(RC, false);
    ASSERT_EQ(RC.Primitives.size(), 1u);
    EXPECT_EQ(RC.Primitives[0].Vertices.size(), 4u);
    EXPECT_TRUE(Messages.empty());
}

}  // namespace
}  // namespace zeth::cad
