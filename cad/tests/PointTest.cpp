/*
 * Tests how a point entity draws its marker under the document's point mode and point size. They
 * also check how the marker turns with the point's rotation, and how the point reports extents,
 * window and crossing hits, moves and node snaps. Draw records one point alone through BuildList
 * on a fresh TRecordingRenderContext, so each check reads only that point's output. Mode and size
 * are header values set through Doc.Globals(), and every Draw after a setter reflects the new
 * setting.
 */
#include <gtest/gtest.h>

#include "cad/RecordingRenderContext.h"
#include "cad/tests/DrawingFixture.h"

namespace zeth::cad {
namespace {

using testing::DrawingTest;

// The primitives of one point drawn alone.
std::vector<TRecordedPrimitive> Draw(TPoint_& P) {
    // A fresh context on each call keeps the primitives of earlier draws out of the result.
    TRecordingRenderContext RC;
    P.BuildList(RC, false);
    return RC.Primitives;
}

// Mode values combine. 34 is 32 + 2 and draws a plus in a circle; 99 is 64 + 32 + 3 and draws an
// X, a square and a circle. Mode 1 and mode 5 draw nothing at all.
TEST_F(DrawingTest, PointMarkersByMode) {
    TPoint_* P = List().AddPoint(false, kZAxis, 1, 0, TDegrees(0), {10, 20, 0});
    auto Plain = Draw(*P);
    ASSERT_EQ(Plain.size(), 1u);  // no header variables: a one-pixel dot at the place
    EXPECT_EQ(Plain[0].Mode, TPrimitive::Points);
    EXPECT_EQ(Plain[0].State.PointSize, 1.0f);
    EXPECT_EQ(Plain[0].Transformed[0], (TPoint3D{10, 20, 0}));
    struct Case {
        int16_t Mode;
        std::vector<TPrimitive> Parts;
    } Cases[] = {
        {1, {}},
        {34, {TPrimitive::Lines, TPrimitive::LineStrip}},                      // plus in a circle
        {99, {TPrimitive::Lines, TPrimitive::LineStrip, TPrimitive::LineStrip}},  // X, square, circle
        {5, {}},
    };
    for (const auto& c : Cases) {
        Doc.Globals().SetPointMode(c.Mode);
        const auto Prims = Draw(*P);
        ASSERT_EQ(Prims.size(), c.Parts.size()) << c.Mode;
        for (size_t i = 0; i < Prims.size(); ++i) EXPECT_EQ(Prims[i].Mode, c.Parts[i]) << c.Mode;
    }
    Doc.Globals().SetPointMode(34);
    // The circle of mode 34 is its second primitive, a strip of 65 vertices.
    EXPECT_EQ(Draw(*P)[1].Vertices.size(), 65u);
}

// The view spans 400 units. Size 0 gives an arm of 20, which is 5 % of 400; size -10 gives 40,
// which is 10 % of 400; the positive size 2.5 is taken as 2.5 units directly.
TEST_F(DrawingTest, PointMarkerSizeFollowsTheViewOrTheUnits) {
    TPoint_* P = List().AddPoint(false, kZAxis, 1, 0, TDegrees(0), kOrigin);
    Doc.Globals().SetPointMode(2);  // a plus of arm length 1 in marker units
    struct Case {
        double Size, Arm;
    } Cases[] = {{0.0, 20.0}, {-10.0, 40.0}, {2.5, 2.5}};  // the view spans 400 units
    for (const auto& c : Cases) {
        Doc.Globals().SetPointSize(c.Size);
        const auto Prims = Draw(*P);
        EXPECT_NEAR(Prims[0].Transformed[1].X, c.Arm, 1e-9) << c.Size;
    }
    // With SceneScale 0.5 the visible span becomes 200 units, so size 0 gives an arm of 0.05 × 200
    // = 10.
    View.Camera().SceneScale = 0.5;  // zoomed in: 5 % of the view stays 5 %
    Doc.Globals().SetPointSize(0);
    EXPECT_NEAR(Draw(*P)[0].Transformed[1].X, 10.0, 1e-9);
}

// Mode 4 at size 2 gives a tick ending at (0, 1). Turned 90 degrees clockwise, that end lands on
// (1, 0), which the two checks confirm.
TEST_F(DrawingTest, PointRotationTurnsTheMarkerClockwise) {
    TPoint_* P = List().AddPoint(false, kZAxis, 1, 0, TDegrees(90), kOrigin);
    Doc.Globals().SetPointMode(4);  // a tick to (0, 0.5)
    Doc.Globals().SetPointSize(2);
    const auto Prims = Draw(*P);
    EXPECT_NEAR(Prims[0].Transformed[1].X, 1, 1e-12);
    EXPECT_NEAR(Prims[0].Transformed[1].Y, 0, 1e-12);
}

TEST_F(DrawingTest, PointExtentsWindowsAndMoves) {
    TPoint_* P = List().AddPoint(false, kZAxis, 1, 0, TDegrees(0), {1, 2, 3});
    int Events = 0;
    P->OnChange = [&](TCAD_Entity&) { ++Events; };
    // A shift of 1e-11 counts as no change, so OnChange is not fired.
    P->SetPosition({1 + 1e-11, 2, 3});
    EXPECT_EQ(Events, 0);
    // Move adds the offset, taking (1, 2, 3) to (2, 4, 6); a point's extents then have Min equal
    // to Max.
    P->Move({1, 2, 3});
    TPoint3D Max{-1e9, -1e9, -1e9}, Min{1e9, 1e9, 1e9};
    P->GetExtents(Max, Min);
    EXPECT_EQ(Max, (TPoint3D{2, 4, 6}));
    EXPECT_EQ(Min, (TPoint3D{2, 4, 6}));
    // The window from (0, 0) to (2, 4) touches the point's place (2, 4) on its corner and counts
    // as crossing; the window from (3, 3) to (9, 9) does not reach it.
    EXPECT_TRUE(P->Crossing(Projection(), Px(0, 0), Px(2, 4)));
    EXPECT_FALSE(P->Crossing(Projection(), Px(3, 3), Px(9, 9)));
    EXPECT_TRUE(P->InsideWindow(Projection(), Px(0, 0), Px(5, 5)));
    Doc.Globals().SetPointMode(1);
    // In mode 1 the point draws nothing, and then it no longer counts as inside any window.
    EXPECT_FALSE(P->InsideWindow(Projection(), Px(0, 0), Px(5, 5)));
    Doc.Globals().SetPointMode(32 + 1);  // a circle alone: its square outline of size 4
    Doc.Globals().SetPointSize(4);
    // Size 4 gives a square outline 4 units wide around (2, 4), so from x 0 to 4 and y 2 to 6. The
    // first window holds it exactly, while the smaller window cuts it.
    EXPECT_TRUE(P->InsideWindow(Projection(), Px(0, 2), Px(4, 6)));
    EXPECT_FALSE(P->InsideWindow(Projection(), Px(1, 3), Px(3, 5)));
    Doc.Globals().SetOSMode(osNode);
    TSnapResult R;
    // A node snap near the point returns the moved position (2, 4, 6).
    P->SnapAt(Px(3, 4), Projection(), R);
    EXPECT_EQ(R.Kind, osNode);
    EXPECT_EQ(R.Point, (TPoint3D{2, 4, 6}));
}

}  // namespace
}  // namespace zeth::cad
