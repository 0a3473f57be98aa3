/*
 * Tests of the entity list in the current object. The checks cover how handles are given out, how
 * factories read the document's current layer, colour and line type, and creation from a type
 * code. They also cover copies, which objects rendering skips, the list's highlight state, and the
 * effective line width. Among AddLine's arguments, the first sets the weight and a true second
 * argument makes the entity invisible. A third argument of 0 is stored as scale 1, the fifth is
 * the thickness, and the last two are the end points.
 */
#include <gtest/gtest.h>

#include "cad/RecordingRenderContext.h"
#include "cad/tests/DrawingFixture.h"

namespace zeth::cad {
namespace {

using testing::DrawingTest;

// Adding, removing, creating and clearing never invalidate the view on their own. The first line
// takes the seed "8" as its handle and moves the seed to "9". An entity that arrives with its own
// handle keeps it, and FindByHandle matches case-sensitively.
TEST_F(DrawingTest, AddGivesHandlesAndNeverRepaintsByItself) {
    const int32_t Before = View.InvalidateCount();
    TLine_* A = Line({0, 0, 0}, {1, 0, 0});
    EXPECT_EQ(A->EntityHandle(), "8");
    EXPECT_EQ(Doc.Globals().HandSeed(), "9");
    auto Own = std::make_unique<TLine_>(TEntitySettings{.Handle = "ABC"}, kOrigin, kXAxis);
    TCAD_Entity* B = List().Add(std::move(Own));
    EXPECT_EQ(B->EntityHandle(), "ABC");
    EXPECT_EQ(List().FindByHandle("ABC"), B);
    EXPECT_EQ(List().FindByHandle("abc"), nullptr);
    List().Remove(B);
    List().CreateByCode(etPoint);
    List().Clear();
    EXPECT_EQ(View.InvalidateCount(), Before);
    // A change outside a bracket repaints.
    A = Line({0, 0, 0}, {1, 0, 0});
    // A change made outside BeginUpdate/EndUpdate invalidates once. The same change inside the
    // bracket, EndUpdate included, adds nothing, so the count stays at Before + 1.
    A->SetThickness(2);
    EXPECT_EQ(View.InvalidateCount(), Before + 1);
    List().BeginUpdate();
    A->SetThickness(3);
    List().EndUpdate();
    EXPECT_EQ(View.InvalidateCount(), Before + 1);
}

TEST_F(DrawingTest, FactoriesUseTheCurrentSettings) {
    // Add appends, so "Achsen" is Items(1) and its index 1 becomes the line's layer.
    Doc.Layers().Add("Achsen");
    Doc.CurrentLayer = Doc.Layers().Items(1);
    Doc.CurrentColor = 3;
    Doc.SetCurrentLType(Doc.LTypes().Items(2));
    TLine_* L = List().AddLine(4, true, 0.0, {0, 1, 0}, 2.5, {1, 2, 3}, {4, 5, 6});
    EXPECT_EQ(L->Color(), 3);
    EXPECT_EQ(L->Layer, 1);
    EXPECT_EQ(L->LineType, 2);
    EXPECT_EQ(L->LineWeight(), 4);
    EXPECT_FALSE(L->Visible());
    EXPECT_EQ(L->LineTypeScale(), 1.0);  // 0 is stored as 1
    EXPECT_EQ(L->Thickness(), 2.5);
    EXPECT_EQ(L->TypeCode(), etLine);
    TPoint_* P = List().AddPoint(false, kZAxis, 1, 0, TDegrees(30), {7, 8, 9});
    EXPECT_EQ(P->LineWeight(), 1);
    EXPECT_EQ(P->Rotation().Value, 30);
    // Without a current layer and line type the first ones become current.
    Doc.CurrentLayer = nullptr;
    Doc.SetCurrentLType(nullptr);
    // When the current layer and line type are null, the factory uses index 0 for both and makes
    // those entries current.
    EXPECT_EQ(Line(kOrigin, kXAxis)->Layer, 0);
    EXPECT_EQ(Doc.CurrentLayer, Doc.Layers().Items(0));
    EXPECT_EQ(Doc.CurrentLType(), Doc.LTypes().Items(0));
}

// Codes without a registered kind, here 0, etLight and 200, give null. Every kind that is made
// comes with the ByBlock colour, weight 1, the Z extrusion and a non-empty handle.
TEST_F(DrawingTest, CreateByCodeMakesRegisteredKindsOnly) {
    struct Case {
        uint8_t Code;
        bool Made;
    } Cases[] = {{etPoint, true}, {etLine, true}, {etRay, true}, {0, false}, {etLight, false}, {200, false}};
    for (const auto& c : Cases) {
        TCAD_Entity* E = List().CreateByCode(c.Code);
        EXPECT_EQ(E != nullptr, c.Made) << int(c.Code);
        if (!E) continue;
        EXPECT_EQ(E->TypeCode(), c.Code);
        EXPECT_EQ(E->Color(), clByBlock);
        EXPECT_EQ(E->LineWeight(), 1);
        EXPECT_EQ(E->Extrusion(), kZAxis);
        EXPECT_FALSE(E->EntityHandle().empty());
    }
}

TEST_F(DrawingTest, CopiesKeepTheirOwnWeightAndFlags) {
    TLine_* Source = List().AddLine(5, false, 2.0, kZAxis, 1.5, {1, 1, 0}, {2, 3, 0});
    Source->SetColor(4);
    Source->SetFlags(efFilled);
    TCAD_EntityList Other(&Doc, lkPlain);
    // AddCopy keeps the geometry, colour, scale and thickness. It resets the weight to 1 and the
    // flags to 0 and gives the copy a new handle from the seed.
    auto* Copy = dynamic_cast<TLine_*>(Other.AddCopy(*Source));
    ASSERT_NE(Copy, nullptr);
    EXPECT_EQ(Copy->EndPoint(), (TPoint3D{2, 3, 0}));
    EXPECT_EQ(Copy->Color(), 4);
    EXPECT_EQ(Copy->LineTypeScale(), 2.0);
    EXPECT_EQ(Copy->Thickness(), 1.5);
    EXPECT_EQ(Copy->LineWeight(), 1);
    EXPECT_EQ(Copy->Flags(), 0);
    EXPECT_NE(Copy->EntityHandle(), Source->EntityHandle());
    Other.Assign(&List());  // frees the copy, then copies again
    EXPECT_EQ(Other.Count(), 1);
    EXPECT_NE(Other.GetEntity(0), Copy);
    // GetEntity gives null for an index past either end instead of failing.
    EXPECT_EQ(Other.GetEntity(1), nullptr);
    EXPECT_EQ(Other.GetEntity(-1), nullptr);
}

// Only the first line is drawn. The others are skipped because the entity is hidden, because its
// layer is hidden, or because layer 42 does not exist, yet all four stay in the list.
TEST_F(DrawingTest, RenderSkipsHiddenEntitiesAndHiddenLayers) {
    Doc.Layers().Add("Aus");
    Doc.Layers().Items(1)->SetVisible(false);
    Line({0, 0, 0}, {1, 0, 0});
    Line({0, 1, 0}, {1, 1, 0})->SetVisible(false);
    Line({0, 2, 0}, {1, 2, 0})->Layer = 1;
    Line({0, 3, 0}, {1, 3, 0})->Layer = 42;  // no such layer: hidden
    TRecordingRenderContext RC;
    List().Render(RC, hsNormal, false);
    EXPECT_EQ(RC.Primitives.size(), 1u);
    EXPECT_EQ(List().Count(), 4);
    List().MoveAll({0, 0, 1});
    // MoveAll shifts hidden entities as well, so every start point now has Z = 1.
    for (const auto& E : List()) EXPECT_EQ(dynamic_cast<TLine_*>(E.get())->StartPoint().Z, 1);
}

TEST_F(DrawingTest, HighlightStateOfTheList) {
    Line({0, 0, 0}, {1, 0, 0});
    TRecordingRenderContext RC;
    List().Render(RC, hsOthersPicked, false);
    // hsInitial leaves the state as the previous render set it, so hsOthersPicked remains.
    List().Render(RC, hsInitial, false);
    EXPECT_EQ(List().HighlightState(), hsOthersPicked);
    Doc.Fang().PickedIDs().Add(Doc.CurrentObject()->Id());
    // The object's id is in the picked set, so the list becomes hsPicked even though hsNormal was
    // passed.
    List().Render(RC, hsNormal, false);
    EXPECT_EQ(List().HighlightState(), hsPicked);
}

// From weight 2, selection adds 1 (3), and a picked list in highlight mode 3 adds one more (4),
// while mode 1 adds none. Weight 255 plus selection stays 255, so the width saturates at 255.
TEST_F(DrawingTest, LineWidthGrowsWithSelectionAndHighlightAndSaturates) {
    TLine_* L = List().AddLine(2, false, 1, kZAxis, 0, kOrigin, kXAxis);
    EXPECT_EQ(List().EffectiveLineWidth(*L, true), 2);  // Selected counts only in inner lists
    L->SetSelected(true);
    EXPECT_EQ(List().EffectiveLineWidth(*L, false), 3);
    List().SetHighlightState(hsPicked);
    Doc.Fang().SetHighlightMode(3);
    EXPECT_EQ(List().EffectiveLineWidth(*L, false), 4);
    Doc.Fang().SetHighlightMode(1);
    EXPECT_EQ(List().EffectiveLineWidth(*L, false), 3);
    L->SetLineWeight(255);
    EXPECT_EQ(List().EffectiveLineWidth(*L, false), 255);
    TCAD_EntityList Cache(&Doc, lkLineTypeCache);
    TLine_* Piece = Cache.AddLine(254, false, 1, kZAxis, 0, kOrigin, kXAxis);
    // In a line-type cache list, passing true adds one, so 254 becomes 255.
    EXPECT_EQ(Cache.EffectiveLineWidth(*Piece, true), 255);
}

}  // namespace
}  // namespace zeth::cad
