/*
 * Tests for the document's tree of levels, groups and objects, run on the DrawingTest fixture.
 * Adding groups and objects makes them current, and only a list's first child is marked default.
 * Nodes and entities can be looked up by id, tag, name and handle. Hiding a node, making it
 * unpickable or changing the highlight mode changes what RenderObjects records, what Fang picks,
 * what SnapObjects finds and which extents count. The fixture's Line helper puts its entity into
 * whichever object is current at that moment, so the order of AddObject, SetCurrentObject and Line
 * calls decides which node owns each line.
 */
#include <gtest/gtest.h>

#include "cad/RecordingRenderContext.h"
#include "cad/tests/DrawingFixture.h"

namespace zeth::cad {
namespace {

using testing::DrawingTest;

TEST_F(DrawingTest, GroupsAndObjectsBecomeCurrentAndTheFirstAreDefault) {
    // A reference into the current level's own sublist, so every AddGroup below changes the
    // document itself.
    TUniversalCADList& Groups = *Doc.CurrentLevel()->SubList();
    // The level already holds a group of its own, since FindByName later finds a "Standard" node
    // at index 0. A group added after it is therefore not the first and not default.
    TUniversalCADObject* Chains = Groups.AddGroup("Massketten");
    EXPECT_FALSE(Chains->IsDefault());  // the folder's first group is "Standard"
    TUniversalCADObject* Standard = Chains->SubList()->GetNode(0);
    EXPECT_EQ(Standard->Name, "Standard");
    EXPECT_TRUE(Standard->IsDefault());
    EXPECT_EQ(Doc.CurrentGroup(), Chains);
    EXPECT_EQ(Doc.CurrentObject(), Standard);
    // A second object becomes current at once but is not default, because only the first child of
    // a list gets that mark.
    TUniversalCADObject* Second = Chains->SubList()->AddObject("Kette 1");
    EXPECT_FALSE(Second->IsDefault());
    EXPECT_EQ(Doc.CurrentObject(), Second);
    EXPECT_EQ(Second->Parent(), Chains);
    EXPECT_EQ(Second->ParentId(), Chains->Id());
    // A list with no parent node but tied to Doc: the first group added to it is default, since
    // nothing comes before it.
    TUniversalCADList Empty(nullptr, &Doc);
    EXPECT_TRUE(Empty.AddGroup("Erste")->IsDefault());
}

TEST_F(DrawingTest, LookupsByIdTagAndName) {
    TUniversalCADList& Groups = *Doc.CurrentLevel()->SubList();
    TUniversalCADObject* G = Groups.AddGroup("Halter");
    TUniversalCADObject* O = G->SubList()->AddObject("Winkel");
    O->Tag = 17;
    // The third argument decides whether a difference in letter case still matches. With false,
    // "standard" misses the node named "Standard"; with true it finds it, as "WINKEL" finds
    // "Winkel" next.
    EXPECT_EQ(Doc.Objects().FindByName("standard", false, false), nullptr);
    EXPECT_EQ(Doc.Objects().FindByName("standard", false, true), Doc.Objects().GetNode(0));
    EXPECT_EQ(Doc.Objects().FindByName("WINKEL", false, true), O);
    // With true the search does not reach O, which lies inside group G; with false it descends and
    // finds O. The handle lookup and HasEntities below split the same way.
    EXPECT_EQ(Doc.Objects().FindByID(O->Id(), true), nullptr);
    EXPECT_EQ(Doc.Objects().FindByID(O->Id(), false), O);
    EXPECT_EQ(Doc.Objects().FindByTag(17, false), O);
    EXPECT_EQ(Doc.GetObjectByID(O->Id()), O);
    // An id that no node carries gives nullptr rather than a fault.
    EXPECT_EQ(Doc.GetObjectByID(12345), nullptr);
    // O must be current before Line is called, so that the new line belongs to O and the handle
    // lookup below finds it there.
    Doc.SetCurrentObject(O);
    TLine_* L = Line(kOrigin, kXAxis);
    EXPECT_EQ(Doc.Objects().FindEntityByHandle(L->EntityHandle(), false), L);
    EXPECT_EQ(Doc.Objects().FindEntityByHandle(L->EntityHandle(), true), nullptr);
    EXPECT_TRUE(G->HasEntities(false));
    EXPECT_FALSE(G->HasEntities(true));
}

TEST_F(DrawingTest, HiddenGroupHidesEverythingBelowIt) {
    TUniversalCADObject* G = Doc.CurrentLevel()->SubList()->AddGroup("Weg");
    TLine_* L = Line({100, 100, 0}, {150, 150, 0});
    (void)L;
    // Hiding the group marks it nsChanged and removes its whole subtree from drawing, picking,
    // snapping, crossing selection and the extents taken with true.
    G->SetVisible(false);
    EXPECT_TRUE(G->State() & nsChanged);
    TRecordingRenderContext RC;
    Doc.RenderObjects(RC);
    EXPECT_TRUE(RC.Primitives.empty());
    TIntegerList Ids;
    EXPECT_FALSE(Doc.Fang().PickObjectsAt(Px(120, 120).X, Px(120, 120).Y, &Ids));
    TSnapResult R;
    Doc.Objects().SnapObjects(Px(100, 100), Projection(), false, R);
    EXPECT_TRUE(R.Candidates.empty());
    Doc.Objects().SelectCrossing(Projection(), Px(0, 0), Doc.Choose().ChooseList(), Px(300, 300));
    EXPECT_EQ(Doc.Choose().ChooseList().Count(), 0);
    // Max starts far below and Min far above any real coordinate, so only counted points move
    // them. With true the hidden line is skipped and Max.X keeps -1e9; with false the line's end
    // (150, 150, 0) counts and Max.X becomes 150.
    TPoint3D Max{-1e9, -1e9, -1e9}, Min{1e9, 1e9, 1e9};
    Doc.Objects().GetExtents(Max, Min, true);
    EXPECT_EQ(Max.X, -1e9);
    Doc.Objects().GetExtents(Max, Min, false);
    EXPECT_EQ(Max.X, 150);
}

TEST_F(DrawingTest, VisibleButUnpickableObjectIsDrawnAndSnappedNeverPicked) {
    Line({-50, 0, 0}, {50, 0, 0});
    // Only the flag on the line's own object is cleared; the line stays visible.
    Doc.CurrentObject()->Pickable = false;
    TIntegerList Ids;
    EXPECT_FALSE(Doc.Fang().PickObjectsAt(200, 200, &Ids));
    TSnapResult R;
    // The midpoint of the line from (-50, 0) to (50, 0) is (0, 0), exactly where the snap is asked
    // for.
    Doc.Globals().SetOSMode(osMidPoint);
    Doc.Objects().SnapObjects(Px(0, 0), Projection(), false, R);
    EXPECT_NE(R.Entity, nullptr);
    TRecordingRenderContext RC;
    Doc.RenderObjects(RC);
    // The unpickable line is still drawn as its single primitive.
    EXPECT_EQ(RC.Primitives.size(), 1u);
}

// The group "Leer" holds no entity itself; only its child "Voll", which is current, receives the
// line. The pick passes over the empty group yet still reaches the child, and reports just that
// child's id.
TEST_F(DrawingTest, EmptyNodesAreSkippedButTheirChildrenVisited) {
    TUniversalCADObject* G = Doc.CurrentLevel()->SubList()->AddGroup("Leer");
    G->SubList()->AddObject("Voll");
    Line({0, 0, 0}, {10, 0, 0});
    TIntegerList Ids;
    EXPECT_TRUE(Doc.Fang().PickObjectsAt(Px(5, 0).X, Px(5, 0).Y, &Ids));
    ASSERT_EQ(Ids.Count(), 1);
    EXPECT_EQ(Ids.GetItem(0), Doc.CurrentObject()->Id());
}

TEST_F(DrawingTest, HighlightPassesDrawPickedObjectsOnceInTheirState) {
    TUniversalCADObject* First = Doc.CurrentObject();
    Line({0, 0, 0}, {10, 0, 0});
    TUniversalCADObject* Second = Doc.CurrentGroup()->SubList()->AddObject("Zwei");
    Line({0, 10, 0}, {10, 10, 0});
    // Adding the id by hand marks Second as picked without going through a pick.
    Doc.Fang().PickedIDs().Add(Second->Id());
    struct Case {
        uint8_t Mode;
        size_t Prims;
    } Cases[] = {{1, 2}, {0, 3}, {3, 2}, {2, 2}};  // mode 0 draws the picked object again, wider
    for (const auto& c : Cases) {
        Doc.Fang().SetHighlightMode(c.Mode);
        TRecordingRenderContext RC;
        Doc.RenderObjects(RC);
        EXPECT_EQ(RC.Primitives.size(), c.Prims) << int(c.Mode);
        if (c.Mode == 1) {
            // In mode 1 the two primitives carry different emission colours, palette 1 for the
            // first and palette 9 for the second.
            EXPECT_EQ(RC.Primitives[0].State.FrontEmission, ColorToColorF(PaletteColor(1)));
            EXPECT_EQ(RC.Primitives[1].State.FrontEmission, ColorToColorF(PaletteColor(9)));
        }
    }
    // Mode 1 with a picked id whose node is hidden: the pass without picked nodes, then the normal
    // pass over it, so the other object shows in its own colour.
    Second->SetVisible(false);
    Doc.Fang().SetHighlightMode(1);
    TRecordingRenderContext RC;
    Doc.RenderObjects(RC);
    ASSERT_EQ(RC.Primitives.size(), 2u);
    // Only First remains drawable, and in its second pass it shows in black.
    EXPECT_EQ(RC.Primitives[1].State.FrontEmission, ColorToColorF(PaletteColor(clBlack)));
    (void)First;
}

}  // namespace
}  // namespace zeth::cad
