#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "cad/CircleEntity.h"
#include "cad/HatchEntity.h"
#include "cad/LWPolylineEntity.h"
#include "cad/RecordingRenderContext.h"
#include "cad/SplineEntity.h"
#include "cad/tests/DrawingFixture.h"

namespace zeth::cad {
namespace {

using testing::DrawingTest;

TSpline_* NewSpline(TCAD_EntityList& List) { return dynamic_cast<TSpline_*>(List.CreateByCode(etSpline)); }

TEST_F(DrawingTest, SplineInsertsItsFitPointsAndKeepsTheResult) {
    TSpline_* S = NewSpline(List());
    S->SetFitPoints({{0, 0, 0}, {10, 10, 0}, {20, 0, 0}});
    const TPointList& Points = S->GetPoints();
    ASSERT_GT(Points.size(), 3u);
    EXPECT_EQ(Points.front(), (TPoint3D{0, 0, 0}));
    EXPECT_EQ(Points.back(), (TPoint3D{20, 0, 0}));
    const TPointList& Fit = S->GetFitPoints();
    ASSERT_EQ(Fit.size(), 4u);
    EXPECT_EQ(Fit[0], (TPoint3D{0, 0, 0}));
    EXPECT_NEAR(PointDistance(Fit[1], {10, 10, 0}), 1e-5, 1e-12);  // moved towards the first
    EXPECT_LT(Fit[1].X, 10.0);
    EXPECT_NEAR(PointDistance(Fit[2], {20, 0, 0}), 1e-5, 1e-12);  // moved towards the entry before
    EXPECT_EQ(Fit[3], (TPoint3D{20, 0, 0}));
    EXPECT_EQ(S->GetControlPoints().size(), 6u);
    const TDoubleArray& Knots = S->GetKnots();
    ASSERT_EQ(Knots.size(), 10u);
    EXPECT_TRUE(Knots[6] == Knots[7] && Knots[7] == Knots[8] && Knots[8] == Knots[9]);
    // A rebuild now evaluates the stored control points.
    S->SetVisible(false);
    S->SetVisible(true);
    EXPECT_EQ(S->GetPoints().front(), (TPoint3D{0, 0, 0}));
    EXPECT_EQ(S->GetFitPoints().size(), 4u);
}

TEST_F(DrawingTest, SplinesThatCannotBeBuiltHaveNoPointsAndShowNoMessage) {
    // Equal fit points: the inserted point stays where it is, the system is singular.
    TSpline_* Same = NewSpline(List());
    Same->SetFitPoints({{5, 5, 0}, {5, 5, 0}, {5, 5, 0}, {5, 5, 0}});
    EXPECT_TRUE(Same->GetPoints().empty());
    for (const TPoint3D& P : Same->GetFitPoints()) EXPECT_TRUE(IsFinitePoint(P));
    EXPECT_TRUE(Messages.empty());
    TRecordingRenderContext RC;
    Same->BuildList(RC, false);
    ASSERT_EQ(RC.Primitives.size(), 1u);
    EXPECT_TRUE(RC.Primitives[0].Vertices.empty());
    // Two control points: no curve, no extents, never hit.
    TSpline_* Two = NewSpline(List());
    Two->SetControlPoints({{0, 0, 0, 1}, {10, 0, 0, 1}});
    TPoint3D Max{-1e9, -1e9, -1e9}, Min{1e9, 1e9, 1e9};
    EXPECT_FALSE(Two->GetExtents(Max, Min));
    EXPECT_FALSE(Two->Crossing(Projection(), Px(-5, -5), Px(15, 5)));
}

TEST_F(DrawingTest, SplineMoveShiftsEveryPointList) {
    TSpline_* S = NewSpline(List());
    S->SetFitPoints({{0, 0, 0}, {10, 10, 0}, {20, 0, 0}});
    S->GetPoints();
    S->Move({1, 2, 3});
    EXPECT_EQ(S->GetFitPoints().front(), (TPoint3D{1, 2, 3}));
    EXPECT_EQ(S->GetControlPoints().front().Z, 3.0);
    EXPECT_TRUE(S->StateFlags() & sfExtentsInvalid);
    EXPECT_EQ(S->GetPoints().front(), (TPoint3D{1, 2, 3}));
}

THatch_* NewHatch(TCAD_EntityList& List) { return dynamic_cast<THatch_*>(List.CreateByCode(etHatch)); }

// A closed square loop of four lines.
void AddSquare(TCAD_EntityList& Loop, double X0, double Y0, double S) {
    const TPoint3D C[4] = {{X0, Y0, 0}, {X0 + S, Y0, 0}, {X0 + S, Y0 + S, 0}, {X0, Y0 + S, 0}};
    for (int i = 0; i < 4; ++i) Loop.AddLine(1, false, 1.0, kZAxis, 0.0, C[i], C[(i + 1) % 4]);
}

TEST_F(DrawingTest, HatchGeneratesItsPatternInItsOwnColour) {
    THatch_* H = NewHatch(List());
    AddSquare(H->AddLoop(bpExternal), 0, 0, 100);
    AddSquare(H->AddLoop(0), 40, 40, 20);
    Doc.CurrentColor = 5;
    H->SetPatternLines({{0.0, 0.0, 0.5, 0.0, 10.0, {}}});
    ASSERT_EQ(H->LoopPoints().size(), 2u);
    EXPECT_EQ(H->LoopPoints()[0].size(), 8u);
    EXPECT_EQ(Doc.CurrentColor, 5);
    // Ten lines; the two through the island are cut in two.
    EXPECT_EQ(H->PatternEntities().Count(), 12);
    for (const auto& E : H->PatternEntities()) EXPECT_EQ(E->Color(), clByBlock);
    TRecordingRenderContext RC;
    H->BuildList(RC, false);
    EXPECT_EQ(RC.Primitives.size(), 12u);
    // Style 2 hatches over the island.
    H->SetHatchStyle(kHatchStyleIgnore);
    EXPECT_EQ(H->PatternEntities().Count(), 14);
    // Solid: the loops of one polygon tessellated facing both ways.
    H->SetSolidFill(true);
    RC.ClearRecording();
    H->BuildList(RC, false);
    ASSERT_EQ(RC.Primitives.size(), 2u);
    EXPECT_EQ(RC.Primitives[0].Source, "TessPolygon");
    EXPECT_EQ(RC.CountCalls("TessPolygon"), 2);
    // A hatch offers no snap point but is a candidate for intersections.
    Doc.Globals().SetOSMode(0xFF);
    TSnapResult R;
    Doc.Objects().SnapObjects(Px(100, 50), Projection(), false, R);
    EXPECT_EQ(R.Entity == H, false);
    EXPECT_NE(std::find(R.Candidates.begin(), R.Candidates.end(), H), R.Candidates.end());
}

TEST_F(DrawingTest, HatchMovesItsLoopsAndItsGrid) {
    THatch_* H = NewHatch(List());
    AddSquare(H->AddLoop(bpExternal), 0, 0, 10);
    H->SetPatternLines({{0.0, 0.0, 0.5, 0.0, 1.0, {2.0, -2.0}}});
    H->Move({3, 0, 0});
    EXPECT_EQ(H->LoopPoints()[0].front(), (TPoint3D{3, 0, 0}));
    EXPECT_EQ(H->PatternLines()[0].BaseX, 3.0);
    // The dashes moved with the grid: each starts at 3 + 4k.
    for (const auto& E : H->PatternEntities()) {
        const auto& L = static_cast<const TLine_&>(*E);
        const double x = std::min(L.StartPoint().X, L.EndPoint().X);
        EXPECT_NEAR(std::fmod(x - 3.0, 4.0), 0.0, 1e-9);
    }
}

TEST_F(DrawingTest, HatchBoundaryFollowsArcsEllipsesAndPolylinesInTheirDirection) {
    TEntitySettings S;
    TCAD_EntityList Loop(&Doc, lkPlain);
    Loop.AddLine(1, false, 1.0, kZAxis, 0.0, {0, 0, 0}, {10, 0, 0});
    // Counter-clockwise: angles as stored, points in order.
    S.TypeCode = etArc;
    TArc_* Ccw = Loop.AddNew<TArc_>(S, TRadians(-kPi / 2), TRadians(kPi / 2), TPoint3D{10, 5, 0}, 5.0);
    Ccw->SetFlags(kEdgeCounterClockwise);
    // Clockwise: from angle 0 down to -90 degrees about (0, 20).
    Loop.AddNew<TArc_>(S, TRadians(0), TRadians(kPi / 2), TPoint3D{0, 20, 0}, 5.0);
    S.TypeCode = etEllipse;
    TEllipse_* Half = Loop.AddNew<TEllipse_>(S, TRadians(0), TRadians(kPi), TPoint3D{0, 40, 0}, TPoint3D{10, 0, 0}, 0.5);
    Half->SetFlags(kEdgeCounterClockwise);
    AddLWPolyline(Loop, 1, false, 1.0, kZAxis, 0.0, {{-10, 40, 0}, {-10, 0, 0}}, {}, 0.0, 0.0, 0);
    TCAD_EntityList Empty(&Doc, lkPlain);

    std::vector<TPointList> Points(2, TPointList{{7, 7, 7}});
    HatchBoundaryPoints({&Loop, &Empty}, Points);
    EXPECT_EQ(Points[1], (TPointList{{7, 7, 7}}));  // a loop without edges keeps its points
    const TPointList& P = Points[0];
    auto Near = [](const TPoint3D& A, const TPoint3D& B) { return PointsEqual(A, B, 1e-9); };
    ASSERT_GT(P.size(), 8u);
    EXPECT_TRUE(Near(P[0], {0, 0, 0}));
    EXPECT_TRUE(Near(P[2], {10, 0, 0}));  // the ccw arc starts at its start angle
    auto Find = [&](const TPoint3D& Q) { return std::find_if(P.begin(), P.end(), [&](const TPoint3D& X) { return Near(X, Q); }); };
    const auto CcwEnd = Find({10, 10, 0}), CwStart = Find({5, 20, 0}), CwEnd = Find({0, 15, 0});
    const auto EllipseStart = Find({10, 40, 0}), EllipseEnd = Find({-10, 40, 0});
    for (auto It : {CcwEnd, CwStart, CwEnd, EllipseStart, EllipseEnd}) ASSERT_NE(It, P.end());
    EXPECT_LT(CcwEnd, CwStart);
    EXPECT_LT(CwStart, CwEnd);  // the clockwise arc runs from 0 to -90 degrees
    EXPECT_LT(CwEnd, EllipseStart);
    EXPECT_LT(EllipseStart, EllipseEnd);
    EXPECT_TRUE(Near(P.back(), {-10, 0, 0}));  // the polyline's vertices close the loop
    // Points of the clockwise arc stay on its lower right quarter.
    for (auto It = CwStart; It <= CwEnd; ++It) EXPECT_LE(It->Y, 20.0 + 1e-9);
}

}  // namespace
}  // namespace zeth::cad
