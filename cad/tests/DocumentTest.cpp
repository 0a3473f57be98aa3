/*
 * Tests of the drawing document as the shared fixture leaves it: a 400 x 400 view attached, then
 * Clear(true) building the standard drawing. The checks cover the default tree and current
 * settings, how handles and negative ids are handed out, extents, and header variables that drop
 * cached line-type pieces. They also cover selections losing freed entities, mouse routing, and
 * detaching and attaching the view. Tests that need an empty document call Clear(false) first.
 */
#include <gtest/gtest.h>

#include "cad/Globals.h"
#include "cad/RecordingRenderContext.h"
#include "cad/tests/DrawingFixture.h"

namespace zeth::cad {
namespace {

using testing::DrawingTest;

// Nothing is built here, because the fixture's constructor already ran Clear(true). The expected
// tree is one folder holding one group holding one object, each marked default and each current.
TEST_F(DrawingTest, ClearWithDefaultsBuildsTheStandardDrawing) {
    ASSERT_EQ(Doc.Objects().Count(), 1);
    TUniversalCADObject* Folder = Doc.Objects().GetNode(0);
    EXPECT_EQ(Folder->Name, "Standard");
    EXPECT_EQ(Folder->Kind(), nkFolder);
    // The folder takes -100, which is also the first id NextFreeID hands out on an empty document.
    EXPECT_EQ(Folder->Id(), -100);
    TUniversalCADObject* Group = Folder->SubList()->GetNode(0);
    TUniversalCADObject* Object = Group->SubList()->GetNode(0);
    EXPECT_EQ(Group->Kind(), nkGroup);
    EXPECT_EQ(Object->Kind(), nkObject);
    EXPECT_EQ(Folder->SubList()->Count(), 1);
    EXPECT_EQ(Group->SubList()->Count(), 1);
    for (const TUniversalCADObject* N : {Folder, Group, Object}) EXPECT_TRUE(N->IsDefault()) << N->Name;
    EXPECT_EQ(Doc.CurrentLevel(), Folder);
    EXPECT_EQ(Doc.CurrentGroup(), Group);
    EXPECT_EQ(Doc.CurrentObject(), Object);
    EXPECT_EQ(Doc.CurrentColor, clByLayer);
    ASSERT_NE(Doc.CurrentLayer, nullptr);
    EXPECT_EQ(Doc.CurrentLayer->Name(), "0");
    EXPECT_EQ(Doc.CurrentTextStyle()->Name, "Standard");
    EXPECT_EQ(Doc.CurrentDimStyle()->Name(), "Standard");
    EXPECT_EQ(Doc.CurrentLType(), Doc.LTypes().Items(0));
    EXPECT_EQ(Doc.CurrentSpace(), Doc.ModelSpaces().Items(0));
    EXPECT_EQ(Doc.CurrentSpace()->Name(), "Modellbereich");
    // Handles: the header's style takes "01", the five line types and the table's style the next.
    EXPECT_EQ(Doc.Globals().DefaultDimStyle().Handle(), "01");
    // Items 0 to 4 take "2" to "6", so the table's style gets "7" and the seed is left at "8".
    // EntityListTest expects that value as the first added line's handle.
    for (int32_t i = 0; i < 5; ++i) EXPECT_EQ(Doc.LTypes().Items(i)->Handle(), std::to_string(2 + i));
    EXPECT_EQ(Doc.DimStyles().Items(0)->Handle(), "7");
    EXPECT_EQ(Doc.Globals().HandSeed(), "8");
    EXPECT_EQ(Doc.Globals().FillMode(), 1);
    EXPECT_EQ(Doc.Globals().LTScale(), 1.0);
    EXPECT_EQ(Doc.Globals().TextSize(), 3.5);
}

// Clear(false) empties the tree, the tables and the header, so every current pointer reads null.
TEST_F(DrawingTest, ClearWithoutDefaultsLeavesNothingCurrent) {
    Doc.Clear(false);
    EXPECT_EQ(Doc.Objects().Count(), 0);
    EXPECT_EQ(Doc.CurrentObject(), nullptr);
    EXPECT_EQ(Doc.CurrentLayer, nullptr);
    EXPECT_EQ(Doc.CurrentLType(), nullptr);
    EXPECT_EQ(Doc.CurrentDimStyle(), nullptr);
    EXPECT_EQ(Doc.LTypes().Count(), 0);
    EXPECT_EQ(Doc.Globals().HandSeed(), "");
    // Clearing leaves the scale at 0, while SetLTScale(0.0) in HeaderVariables reads back as 1.
    EXPECT_EQ(Doc.Globals().LTScale(), 0.0);
}

// NextFreeID counts down from -100 and never repeats an id between calls.
TEST_F(DrawingTest, NextFreeIdSkipsUsedIds) {
    Doc.Clear(false);
    EXPECT_EQ(Doc.NextFreeID(), -100);
    EXPECT_EQ(Doc.NextFreeID(), -101);
    Doc.Clear(false);
    Doc.Objects().NewNode(-101, nkFolder, "taken");
    // -100 is still free and is returned; the next call steps over the -101 already held by a node
    // and gives -102.
    EXPECT_EQ(Doc.NextFreeID(), -100);
    EXPECT_EQ(Doc.NextFreeID(), -102);
}

TEST_F(DrawingTest, ExtentsOfAnEmptyAndOfADrawnDrawing) {
    TCAD_ViewDimensions E;
    // With nothing drawn, the extents come back as a fixed box that reaches from -200 to 200.
    Doc.GetExtents(0, E);
    EXPECT_EQ(E.X.Min, -200);
    EXPECT_EQ(E.Z.Max, 200);
    EXPECT_FALSE(Doc.ExtentsDirty());
    Line({-10, 5, 0}, {30, 25, 2});
    // The line from (-10, 5, 0) to (30, 25, 2) now bounds the extents exactly.
    Doc.GetExtents(0, E);
    EXPECT_EQ(E.X.Min, -10);
    EXPECT_EQ(E.Y.Max, 25);
    EXPECT_EQ(E.Z.Max, 2);
    View.RotateView(2, TDegrees(90));  // turned: X extents become Y
    // Turning (x, y) by +90 degrees gives (-y, x), so X from -10 to 30 becomes Y from -10 to 30,
    // and Y from 5 to 25 becomes X from -25 to -5.
    Doc.GetExtents(1, E);
    EXPECT_NEAR(E.Y.Min, -10, 1e-9);
    EXPECT_NEAR(E.X.Max, -5, 1e-9);
}

TEST_F(DrawingTest, HeaderVariables) {
    TCAD_Globals& G = Doc.Globals();
    G.SetLTScale(0.0);
    // A scale of 0 is stored as 1.
    EXPECT_EQ(G.LTScale(), 1.0);
    // A dashed line keeps its expansion while the scale stays; a new scale drops it.
    TLine_* L = Line({0, 0, 0}, {48, 0, 0});
    L->LineType = 1;
    TRecordingRenderContext RC;
    // Rendering the dashed line is what fills its line-type cache, which the following checks
    // depend on.
    View.Render(RC);
    ASSERT_NE(L->LineTypeCache(), nullptr);
    G.SetLTScale(1.0);
    EXPECT_NE(L->LineTypeCache(), nullptr);
    G.SetLTScale(2.0);
    EXPECT_EQ(L->LineTypeCache(), nullptr);
    EXPECT_EQ(G.PointMode(), 0);
    EXPECT_EQ(G.PointSize(), 0.0);
    EXPECT_EQ(G.SplineSegments(), 0);
    G.SetOSMode(osEndPoint | osMidPoint);
    // The value set through the globals reaches the picking component, where the two flags
    // combined read 3.
    EXPECT_EQ(Doc.Fang().OSMode(), 3);
}

// NextHandle returns the seed and leaves the seed one higher, counted in hexadecimal text. So "FF"
// becomes "100", "9" becomes "A" and "01" loses its leading zero. A run of F longer than sixteen
// digits still carries, while text that is not hexadecimal, such as "xyz", stays as it is.
TEST_F(DrawingTest, HandlesCountUpInHexadecimalText) {
    struct Case {
        std::string Seed, Next;
    } Cases[] = {
        {"FF", "100"}, {"01", "2"}, {"9", "A"}, {"1f", "20"}, {"FFFFFFFFFFFFFFFFFF", "1000000000000000000"},
        {"xyz", "xyz"}, {"", ""},
    };
    for (const auto& c : Cases) {
        Doc.Globals().SetHandSeed(c.Seed);
        EXPECT_EQ(Doc.Globals().NextHandle(), c.Seed);
        EXPECT_EQ(Doc.Globals().HandSeed(), c.Next) << c.Seed;
    }
}

// B is added twice, yet a single Remove takes every copy of it out of the selection.
TEST_F(DrawingTest, ClearAndRemovalNeverLeaveFreedEntitiesSelected) {
    TLine_* A = Line({0, 0, 0}, {10, 0, 0});
    TLine_* B = Line({0, 5, 0}, {10, 5, 0});
    TCAD_ChooseList& Selection = Doc.Choose().ChooseList();
    Selection.Add(A);
    Selection.Add(B);
    Selection.Add(B);
    EXPECT_TRUE(List().Remove(B));
    EXPECT_EQ(Selection.Count(), 1);
    EXPECT_EQ(Selection.GetItem(0), A);
    // This list is built outside the document, yet freeing A still empties it.
    TCAD_ChooseList Other;
    Other.Add(A);
    Doc.Clear(true);  // frees A, which leaves both selections
    EXPECT_EQ(Selection.Count(), 0);
    EXPECT_EQ(Other.Count(), 0);
}

// A right click reaches only the OnMouseDown hook, while a left click on the same pixel picks the
// line. Pixel (200, 200) is the drawing origin, which lies on the line.
TEST_F(DrawingTest, RightButtonOnlyReachesTheHook) {
    int Downs = 0;
    Doc.OnMouseDown = [&](TMouseButton, TShiftState, int32_t, int32_t) { ++Downs; };
    Doc.Fang().SetPickMode(1);
    Line({-50, 0, 0}, {50, 0, 0});
    // The cursor is moved first, in the same order as in the fixture's ClickAt.
    View.ViewerMouseMove(0, 200, 200);
    View.ViewerMouseDown(TMouseButton::mbRight, 0, 200, 200);
    EXPECT_EQ(Downs, 1);
    EXPECT_EQ(Doc.Fang().PickedIDs().Count(), 0);
    View.ViewerMouseDown(TMouseButton::mbLeft, 0, 200, 200);
    EXPECT_EQ(Doc.Fang().PickedIDs().Count(), 1);
}

TEST_F(DrawingTest, DetachedViewNoLongerReachesTheDocument) {
    Doc.DetachView();
    // Detaching clears the view's render hook and leaves GetExtents without a view to measure, so
    // E keeps its zeros.
    EXPECT_FALSE(View.OnRender);
    TCAD_ViewDimensions E;
    Doc.GetExtents(0, E);  // without a view: nothing
    EXPECT_EQ(E.X.Max, 0);
    auto Owned = std::make_unique<TCAD_ViewBase>();
    TCAD_ViewBase* Raw = Owned.get();
    // The moved unique_ptr hands the new view to the document, which reports it through View() and
    // sets its render hook again.
    Doc.AttachView(std::move(Owned));
    EXPECT_EQ(Doc.View(), Raw);
    EXPECT_TRUE(Raw->OnRender);
}

}  // namespace
}  // namespace zeth::cad
