/*
 * Checks line and ray entities in the drawing fixture: which setters fire OnChange, how thickness
 * and extrusion widen extents and outlines, which object snaps are offered, and how windows and
 * picks treat rays. Entities come from fixture helpers such as Line and List().CreateByCode. Each
 * snap query first sets the document's snap mode, since that mode decides which kinds may be
 * offered.
 */
#include <gtest/gtest.h>

#include "cad/RecordingRenderContext.h"
#include "cad/tests/DrawingFixture.h"

namespace zeth::cad {
namespace {

using testing::DrawingTest;

TEST_F(DrawingTest, LineSettersFireOnlyForRealChanges) {
    TLine_* L = Line({1, 1, 0}, {5, 1, 0});
    int Events = 0;
    L->OnChange = [&](TCAD_Entity&) { ++Events; };
    // A shift of 1e-11 counts as no change, so no event fires; the next two real changes fire one
    // each.
    L->SetEndPoint({5 + 1e-11, 1, 0});
    EXPECT_EQ(Events, 0);
    L->SetEndPoint({6, 1, 0});
    L->SetStartPoint({0, 1, 0});
    EXPECT_EQ(Events, 2);
    L->Move({1, 0, 0});  // changes the drawing without an event
    EXPECT_EQ(Events, 2);
    EXPECT_EQ(L->StartPoint(), (TPoint3D{1, 1, 0}));
    auto* Ray = dynamic_cast<TRay_*>(List().CreateByCode(etRay));
    Ray->OnChange = [&](TCAD_Entity&) { ++Events; };
    // Unlike a line, a ray fires on Move, taking the count from 2 to 3.
    Ray->Move({1, 2, 3});
    EXPECT_EQ(Events, 3);
}

TEST_F(DrawingTest, ThicknessSweepsExtentsAndTheOutlineButOnlyAPositiveTopCrosses) {
    for (const double T : {-5.0, 5.0}) {
        TLine_* L = Line({-20, 0, 0}, {20, 0, 0}, T);
        L->SetExtrusion(kYAxis);
        TPoint3D Max{-1e9, -1e9, -1e9}, Min{1e9, 1e9, 1e9};
        L->GetExtents(Max, Min);
        // Extruded along Y, the extents reach Y = T on the side of its sign: Min.Y for -5, Max.Y
        // for 5.
        EXPECT_EQ(T > 0 ? Max.Y : Min.Y, T);
        TRecordingRenderContext RC;
        L->BuildList(RC, false);
        ASSERT_EQ(RC.Primitives.size(), 1u);
        EXPECT_EQ(RC.Primitives[0].Vertices.size(), 5u);  // a closed outline
        // A window that meets only the top edge.
        const TPoint C1 = Px(-5, int32_t(T) + 2), C2 = Px(5, int32_t(T) - 2);
        // The window spans Y from T - 2 to T + 2 around the edge at Y = T, e.g. 3 to 7 for T = 5;
        // only the positive case is expected to cross.
        EXPECT_EQ(L->Crossing(Projection(), C1, C2), T > 0) << T;
        List().Remove(L);
    }
}

TEST_F(DrawingTest, LineSnapsToEndsMiddleAndPerpendicularFeet) {
    TLine_* L = Line({-40, 0, 0}, {40, 0, 0});
    Doc.Globals().SetOSMode(osEndPoint | osMidPoint | osPerpendicular);
    auto Snap = [&](int32_t X, int32_t Y, const TPoint3D* Ref) {
        TSnapResult R;
        TEntityProjection P = Projection();
        P.RefPoint = Ref;
        Doc.Objects().SnapObjects(Px(X, Y), P, false, R);
        return R;
    };
    TSnapResult R = Snap(38, 2, nullptr);
    EXPECT_EQ(R.Entity, L);
    EXPECT_EQ(R.Kind, osEndPoint);
    EXPECT_EQ(R.Point, (TPoint3D{40, 0, 0}));
    // One candidate only: the end at 40 is the sole offer near pixel (38, 2).
    EXPECT_EQ(R.Candidates.size(), 1u);
    R = Snap(1, 1, nullptr);
    EXPECT_EQ(R.Kind, osMidPoint);
    // A reference point whose foot lies half the length behind the start: offered.
    const TPoint3D Behind{-80, 30, 0}, Beyond{80, 30, 0};
    Doc.Globals().SetOSMode(osPerpendicular);
    // The foot from (-80, 30) is (-80, 0), 40 units (half the line's 80) behind the start at -40,
    // and is offered; the foot from (80, 30) lies as far beyond the end and yields no snap.
    R = Snap(-38, 0, &Behind);
    EXPECT_EQ(R.Kind, osPerpendicular);
    EXPECT_EQ(R.Point, (TPoint3D{-80, 0, 0}));
    R = Snap(38, 0, &Beyond);
    EXPECT_EQ(R.Entity, nullptr);
    // Missed by the pick square: no candidate.
    EXPECT_TRUE(Snap(0, 50, nullptr).Candidates.empty());
    // The engine's own pass at a pixel.
    Doc.Globals().SetOSMode(osEndPoint);
    TSnapResult Engine;
    EXPECT_TRUE(Doc.Fang().SnapObjectsAt(Px(-37, 3).X, Px(-37, 3).Y, Engine));
    EXPECT_EQ(Engine.Point, (TPoint3D{-40, 0, 0}));
    EXPECT_TRUE(Doc.Fang().SnapObjectsAt(Px(30, 3).X, Px(30, 3).Y, Engine));  // the nearer end, however far
    EXPECT_EQ(Engine.Point, (TPoint3D{40, 0, 0}));
    EXPECT_FALSE(Doc.Fang().SnapObjectsAt(Px(0, 50).X, Px(0, 50).Y, Engine));
}

TEST_F(DrawingTest, CoincidentEndsSnapThreeTimesAtOnePlace) {
    TLine_* L = Line({10, 10, 0}, {10, 10, 0});
    Doc.Globals().SetOSMode(osEndPoint | osMidPoint | osPerpendicular);
    TSnapResult R;
    const TPoint3D Ref{10, 10, 0}, Elsewhere{0, 0, 0};
    TEntityProjection P = Projection();
    P.RefPoint = &Elsewhere;
    // A zero-length line puts its end, middle and any perpendicular foot at (10, 10).
    L->SnapAt(Px(12, 10), P, R);
    EXPECT_EQ(R.Point, (TPoint3D{10, 10, 0}));
    EXPECT_EQ(R.Kind, osEndPoint);  // the first of equally near offers stays
    P.RefPoint = &Ref;
    TSnapResult R2;
    Doc.Globals().SetOSMode(osPerpendicular);
    L->SnapAt(Px(12, 10), P, R2);
    EXPECT_EQ(R2.Kind, osPerpendicular);
}

TEST_F(DrawingTest, RayIsDrawnAndWindowSelectedButNeverPickedOrSnapped) {
    auto* Ray = dynamic_cast<TRay_*>(List().CreateByCode(etRay));
    Ray->SetStartPoint({10, 10, 0});
    Ray->SetEndPoint({20, 0, 0});  // the direction
    Doc.Globals().SetOSMode(osEndPoint);
    TRecordingRenderContext RC;
    Ray->BuildList(RC, false);
    // The end point is a direction: the second vertex is start plus direction, (10, 10) + (20, 0)
    // = (30, 10), and the extents end at X 30.
    EXPECT_EQ(RC.Primitives[0].Vertices[1], (TPoint3D{30, 10, 0}));
    TPoint3D Max{-1e9, -1e9, -1e9}, Min{1e9, 1e9, 1e9};
    Ray->GetExtents(Max, Min);
    EXPECT_EQ(Max.X, 30);
    EXPECT_FALSE(Ray->Crossing(Projection(), Px(0, 0), Px(40, 20)));
    EXPECT_TRUE(Ray->InsideWindow(Projection(), Px(0, 20), Px(40, 0)));
    // The window to X 40 holds both vertices and selects the ray; the one to X 25 leaves out the
    // vertex at 30.
    EXPECT_FALSE(Ray->InsideWindow(Projection(), Px(0, 20), Px(25, 0)));
    Doc.Fang().SetPickMode(1);
    ClickAt(20, 10);
    // A click on the ray picks nothing, and SnapAt offers nothing even at its start.
    EXPECT_EQ(Doc.Fang().PickedIDs().Count(), 0);
    TSnapResult R;
    Ray->SnapAt(Px(10, 10), Projection(), R);
    EXPECT_EQ(R.Entity, nullptr);
    EXPECT_TRUE(R.Candidates.empty());
}

TEST_F(DrawingTest, LineInsideWindowTakesBothEndsWithBounds) {
    TLine_* L = Line({0, 0, 0}, {10, 10, 0});
    // Corners may come in any order, and ends on the window bounds count as inside; the second
    // window starts at X 1 and leaves out the start at 0.
    EXPECT_TRUE(L->InsideWindow(Projection(), Px(10, 0), Px(0, 10)));
    EXPECT_FALSE(L->InsideWindow(Projection(), Px(1, 0), Px(10, 10)));
}

}  // namespace
}  // namespace zeth::cad
