/*
 * Drives the view's mouse and zoom-button handlers on the DrawingTest fixture and checks the
 * picked IDs, the chosen entities, the camera and the controller modes that result. PickTest
 * builds three objects with horizontal lines at Y 0, 40 and 80, the last in a second group, and
 * starts in pick mode 1 with an OnPick counter. Clicks go through the fixture's ClickAt and Px
 * helpers, so results depend on the pick box around the last mouse position.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "cad/RecordingRenderContext.h"
#include "cad/tests/DrawingFixture.h"

namespace zeth::cad {
namespace {

using testing::DrawingTest;

// Two objects in the standard group: a horizontal line at y = 0 and one at y = 40; a third in a
// second group at y = 80.
class PickTest : public DrawingTest {
  protected:
    TUniversalCADObject *A, *B, *C, *OtherGroup;
    int Picks = 0;

    // A stays the current object and gets the line at Y 0. B is added to the current group and
    // gets Y 40. Adding OtherGroup makes C current, and C gets Y 80.
    PickTest() {
        A = Doc.CurrentObject();
        Line({-50, 0, 0}, {50, 0, 0});
        B = Doc.CurrentGroup()->SubList()->AddObject("B");
        Line({-50, 40, 0}, {50, 40, 0});
        OtherGroup = Doc.CurrentLevel()->SubList()->AddGroup("Andere");
        C = Doc.CurrentObject();
        Line({-50, 80, 0}, {50, 80, 0});
        Doc.Fang().SetPickMode(1);
        Doc.Fang().OnPick = [this](TCAD_Fang&) { ++Picks; };
    }
    std::vector<int32_t> Picked() { return Doc.Fang().PickedIDs().Items(); }
};

TEST_F(PickTest, ClickPickReplacesAndCtrlToggles) {
    ClickAt(0, 2);
    EXPECT_EQ(Picked(), std::vector<int32_t>{A->Id()});
    ClickAt(10, 41, ssCtrl);
    // A new pick goes to the front of the list. Ctrl adds it and keeps the earlier ones.
    EXPECT_EQ(Picked(), (std::vector<int32_t>{B->Id(), A->Id()}));
    ClickAt(-10, -1, ssCtrl);  // an already picked object leaves, the others stay
    EXPECT_EQ(Picked(), std::vector<int32_t>{B->Id()});
    ClickAt(0, 20);  // empty space with Replace clears and still fires
    EXPECT_TRUE(Picked().empty());
    // Every click fires OnPick, including the one that hit nothing.
    EXPECT_EQ(Picks, 4);
}

TEST_F(PickTest, ClickPicksAtTheLastMouseMoveAndHoverTestsLeaveThePickedSet) {
    View.ViewerMouseMove(0, Px(0, 40).X, Px(0, 40).Y);
    // The pick uses the position of the last mouse move, Y 40, not where the button went down.
    View.ViewerMouseDown(TMouseButton::mbLeft, 0, Px(0, 0).X, Px(0, 0).Y);
    EXPECT_EQ(Picked(), std::vector<int32_t>{B->Id()});
    TIntegerList Hits;
    EXPECT_TRUE(Doc.Fang().PickObjectsAt(Px(0, 84).X, Px(0, 84).Y, &Hits));
    EXPECT_EQ(Hits.Items(), std::vector<int32_t>{C->Id()});
    // Y 84 lies within the 5 pixels either side of the line at 80, and Y 86 does not. Neither test
    // changes the picked set.
    EXPECT_FALSE(Doc.Fang().PickObjectsAt(Px(0, 86).X, Px(0, 86).Y, nullptr));  // the box is 10 pixels
    EXPECT_EQ(Picked(), std::vector<int32_t>{B->Id()});
}

TEST_F(PickTest, PickFilterKeepsTheLastHitOfAPreferredGroup) {
    // A window-sized pick box would hit all three: use a tall line crossing them instead.
    Doc.SetCurrentObject(A);
    Line({0, -10, 0}, {0, 90, 0});  // A now reaches up to every line
    Doc.SetCurrentObject(C);
    Line({2, -10, 0}, {2, 90, 0});
    Doc.Fang().PickFilter().Add(OtherGroup->Id());
    // Lines of A, B and C all lie under the box at (1, 40). Only C is kept, because its group is
    // in the filter.
    ClickAt(1, 40);
    EXPECT_EQ(Picked(), std::vector<int32_t>{C->Id()});
    // Ctrl keeps the match and what belongs to its group, drops the others before it.
    Doc.Fang().PickedIDs().Clear();
    ClickAt(1, 40, ssCtrl);
    EXPECT_EQ(Picked(), std::vector<int32_t>{C->Id()});
}

TEST_F(PickTest, FilterWithoutMatchKeepsAllAndRepaintsEvenWithoutUpdateOnPick) {
    Doc.Fang().UpdateViewOnPick = false;
    Doc.Fang().PickFilter().Add(0);  // top-level nodes have no parent: never matches
    const int32_t Before = View.InvalidateCount();
    ClickAt(0, 40);
    EXPECT_EQ(Picked(), std::vector<int32_t>{B->Id()});
    // Even with UpdateViewOnPick off, the view is invalidated.
    EXPECT_GT(View.InvalidateCount(), Before);
    EXPECT_EQ(Picks, 1);
}

TEST_F(PickTest, PickModeTwoClearsThePickedSetAndSelectsByWindow) {
    ClickAt(0, 0);
    Doc.Fang().SetPickMode(1);  // unchanged: keeps
    EXPECT_EQ(Picked().size(), 1u);
    // Switching to mode 2 empties the picked set; setting mode 1 again before that changed
    // nothing.
    Doc.Fang().SetPickMode(2);
    EXPECT_TRUE(Picked().empty());
    TCAD_ChooseList& Chosen = Doc.Choose().ChooseList();
    // Left to right: only what lies inside.
    View.ViewerMouseDown(TMouseButton::mbLeft, 0, Px(-60, 50).X, Px(-60, 50).Y);
    View.ViewerMouseMove(0, Px(60, 30).X, Px(60, 30).Y);
    EXPECT_TRUE(Doc.Choose().Rect.Visible);
    // The window runs from X -60 to 60 and Y 50 to -10. The lines at Y 0 and 40 (X -50..50) lie
    // inside it, and the line at 80 does not.
    View.ViewerMouseDown(TMouseButton::mbLeft, 0, Px(60, -10).X, Px(60, -10).Y);
    EXPECT_EQ(Chosen.Count(), 2);
    EXPECT_TRUE(Chosen.GetItem(0)->IsSelected());
    EXPECT_EQ(Doc.Choose().Mode, 0);
    EXPECT_FALSE(Doc.Choose().Rect.Visible);
    // Right to left: what crosses too.
    View.ViewerMouseDown(TMouseButton::mbLeft, 0, Px(20, 50).X, Px(20, 50).Y);
    // Drawn right to left, the window selects lines it crosses. The X range -20..20 crosses the
    // same two lines.
    View.ViewerMouseDown(TMouseButton::mbLeft, 0, Px(-20, -10).X, Px(-20, -10).Y);
    EXPECT_EQ(Chosen.Count(), 2);
    // The same X for both corners ends without selecting.
    View.ViewerMouseDown(TMouseButton::mbLeft, 0, Px(20, 50).X, Px(20, 50).Y);
    View.ViewerMouseDown(TMouseButton::mbLeft, 0, Px(20, -10).X, Px(20, -10).Y);
    EXPECT_EQ(Chosen.Count(), 2);
}

TEST_F(PickTest, WindowZoomFillsTheViewerWithTheRectangle) {
    View.ClickZoomButton(TZoomButton::ZoomFenster);
    EXPECT_TRUE(View.ZoomButtonDown(TZoomButton::ZoomFenster));
    // Pick mode is 0 while a window zoom is armed, and it returns to 1 afterwards.
    EXPECT_EQ(Doc.Fang().PickMode(), 0);
    const double Scale = View.Camera().SceneScale;
    View.ViewerMouseDown(TMouseButton::mbLeft, 0, Px(0, 60).X, Px(0, 60).Y);
    View.ViewerMouseMove(ssLeft, Px(40, 20).X, Px(40, 20).Y);
    TRecordingRenderContext RC;
    View.Render(RC);
    EXPECT_EQ(RC.Primitives.back().Mode, TPrimitive::LineLoop);  // the rubber band over the drawing
    View.ViewerMouseUp(TMouseButton::mbLeft, ssLeft, Px(40, 20).X, Px(40, 20).Y);
    EXPECT_EQ(Doc.Zoom().Mode, zmNone);
    EXPECT_FALSE(View.ZoomButtonDown(TZoomButton::ZoomFenster));
    EXPECT_EQ(Doc.Fang().PickMode(), 1);  // restored
    // The rectangle from (0, 60) to (40, 20) is 40 units across, and the scale grows tenfold. Its
    // centre (20, 40) lands on the middle pixel (200, 200).
    EXPECT_DOUBLE_EQ(View.Camera().SceneScale, Scale * 10);
    TPoint Centre;
    ASSERT_TRUE(View.WorldToScreen({20, 40, 0}, nullptr, Centre));
    EXPECT_EQ(Centre, (TPoint{200, 200}));
}

TEST_F(PickTest, WindowZoomWithTheSameXZoomsNothing) {
    View.ClickZoomButton(TZoomButton::ZoomFenster);
    const double Scale = View.Camera().SceneScale;
    View.ViewerMouseDown(TMouseButton::mbLeft, 0, 150, 100);
    // Both corners have X 150, so the zoom ends without changing the scale.
    View.ViewerMouseDown(TMouseButton::mbLeft, 0, 150, 300);
    EXPECT_EQ(View.Camera().SceneScale, Scale);
    EXPECT_EQ(Doc.Zoom().Mode, zmNone);
}

TEST_F(PickTest, PanDragsTheDrawingAndPanWhileRotatingEndsTheRotation) {
    View.ClickZoomButton(TZoomButton::ZoomRotate);
    EXPECT_EQ(Doc.Zoom().Mode, zmRotateArmed);
    EXPECT_EQ(View.ViewerCursor(), TViewCursor::HandPoint);
    View.ClickZoomButton(TZoomButton::Pan);
    EXPECT_EQ(Doc.Zoom().Mode, zmPanArmed);
    EXPECT_FALSE(View.ZoomButtonDown(TZoomButton::ZoomRotate));
    // Arming the pan keeps one saved entry on the state stack, and that entry is gone once the pan
    // ends.
    EXPECT_EQ(Doc.StateStack().Count(), 1);
    View.ViewerMouseDown(TMouseButton::mbLeft, 0, 100, 100);
    EXPECT_TRUE(View.PanMode());
    View.ViewerMouseMove(ssLeft, 100, 100);
    View.ViewerMouseMove(ssLeft, 130, 90);
    TPoint Px0;
    ASSERT_TRUE(View.WorldToScreen(kOrigin, nullptr, Px0));
    // Dragging from (100, 100) to (130, 90) moves the origin from (200, 200) by (+30, -10).
    EXPECT_EQ(Px0, (TPoint{230, 190}));
    // A second click ends the pan and brings back the default cursor and pick mode 1.
    View.ViewerMouseDown(TMouseButton::mbLeft, 0, 130, 90);
    EXPECT_EQ(Doc.Zoom().Mode, zmNone);
    EXPECT_FALSE(View.PanMode());
    EXPECT_EQ(View.ViewerCursor(), TViewCursor::Default);
    EXPECT_EQ(Doc.StateStack().Count(), 0);
    EXPECT_EQ(Doc.Fang().PickMode(), 1);
}

TEST_F(PickTest, RotationDragsTheArcball) {
    View.ClickZoomButton(TZoomButton::ZoomRotate);
    View.ViewerMouseDown(TMouseButton::mbLeft, 0, 200, 200);
    EXPECT_EQ(Doc.Zoom().Mode, zmRotating);
    View.ViewerMouseMove(ssLeft, 300, 200);
    // Moving 100 pixels right of the centre, on a half width of 200, reaches the sphere at
    // asin(0.5) = 30 degrees. The arcball doubles that to 60 degrees, and cos 60 = 0.5.
    EXPECT_NEAR(View.Camera().Arcball().mNow[0][0], std::cos(2 * std::asin(0.5)), 1e-5);
    View.ViewerMouseUp(TMouseButton::mbLeft, 0, 300, 200);
    EXPECT_EQ(Doc.Zoom().Mode, zmNone);
    EXPECT_FALSE(View.Camera().Arcball().Dragging);
    EXPECT_EQ(View.Camera().Arcball().mDown, View.Camera().Arcball().mNow);
}

TEST_F(PickTest, ZoomButtonsGoThroughTheController) {
    View.ClickZoomButton(TZoomButton::ZoomAlles);
    const double Fit = View.Camera().SceneScale;
    View.ClickZoomButton(TZoomButton::ZoomGroesser);
    // ZoomGroesser multiplies the scale by 1.25, and ZoomVorher restores the fitted view.
    EXPECT_DOUBLE_EQ(View.Camera().SceneScale, Fit * 1.25);
    View.ClickZoomButton(TZoomButton::ZoomVorher);
    EXPECT_EQ(View.Camera().SceneScale, Fit);
    View.RotateView(1, TDegrees(30));
    View.ClickZoomButton(TZoomButton::ZoomOrigin);  // default: reset, then fit
    // ZoomOrigin resets the rotation before fitting, so the direction is +Z again.
    EXPECT_EQ(View.Camera().Root().Direction(), kZAxis);
}

}  // namespace
}  // namespace zeth::cad
