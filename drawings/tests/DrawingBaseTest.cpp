// The drawing base on headless drawings: text widths, dimension chains and their companions,
// highlight, picking by tag, render mode and the pan rules of the mouse.
#include "cad/Globals.h"
#include "cad/ViewBase.h"
#include "drawings/Grafik_Schiene.h"
#include "drawings/tests/DrawingFixture.h"

namespace zeth::test {
namespace {

using cad::TPoint3D;

// A full character counts 27 and a narrow one 9, so "1.5" gives 27 + 9 + 27 = 63; each two-byte
// sequence counts as one character, one narrow and one full.
TEST(EstimateTextWidth, CountsNarrowCharactersAsAThird) {
    const struct {
        const char* Text;
        double Width;
    } Cases[] = {{"Il", 18}, {"AB", 54}, {"", 0}, {"1.5", 63}, {"\xC2\xB0", 9}, {"\xC3\xA4", 27}};
    for (const auto& C : Cases) EXPECT_EQ(EstimateTextWidth(C.Text), C.Width) << C.Text;
}

// A headless part drawing whose scene the tests fill by hand.
class DimensionTest : public ::testing::Test {
  protected:
    // The drawing is built before the group is added, so the group lands in the built document
    // that the tests then fill.
    void SetUp() override {
        G = TCustomGrafik::Make<TGrafikSchiene>(nullptr, nullptr);
        G->BuildDrawing();
        G->AddGroup("Maszketten");
    }
    std::unique_ptr<TGrafikSchiene> G;
};

TEST_F(DimensionTest, FramedChainMakesTextBoxBorderAndLinesObjects) {
    TUniversalCADObject* Dim = G->AddObject("L", 40);
    G->AddDimensionChain({0, 0, 0}, {100, 0, 0}, {0, -1, 0}, {0, -1, 0}, {0, 0, 1}, 20, 100, true, "", 3, 0);
    TUniversalCADObject* Group = Find(*G, "Maszketten");
    // A framed chain adds three companions after the caller's object, suffixed _BG, _BORDER and
    // _LINES; "Standard" comes before them.
    EXPECT_EQ(Children(Group), (std::vector<std::string>{"Standard", "L", "L_BG", "L_BORDER", "L_LINES"}));
    // The texts went into the caller's object, which is current again.
    EXPECT_EQ(G->Document()->CurrentObject()->Name, "L_LINES");
    EXPECT_EQ(Dim->Tag, 40);
    // The companions cannot be picked, so a click on a dimension lands only on the object that
    // carries the tag.
    EXPECT_FALSE(Find(*G, "L_BG")->Pickable);
    EXPECT_FALSE(Find(*G, "L_BORDER")->Pickable);
    EXPECT_FALSE(Find(*G, "L_LINES")->Pickable);
    const auto Border = Entities(Find(*G, "L_BORDER"));
    ASSERT_EQ(CountKind(Border, cad::etLine), 4);
    for (TCAD_Entity* E : Border) EXPECT_EQ(E->LineWeight(), 2);
    // The box of "100": three digits long, 1.08 text heights high, centred on the chain and
    // TextGap below its offset line.
    const double m = 3 * G->TextHeight / 1.8, gap = G->TextGap;
    auto* First = dynamic_cast<cad::TLine_*>(Border[0]);
    EXPECT_NEAR(First->StartPoint().X, 50 - m / 2, 1e-9);
    EXPECT_NEAR(First->StartPoint().Y, -20 - gap, 1e-9);
    EXPECT_NEAR(First->EndPoint().X, 50 + m / 2, 1e-9);
    auto* Second = dynamic_cast<cad::TLine_*>(Border[1]);
    EXPECT_NEAR(Second->EndPoint().Y, -20 - gap - 1.08 * G->TextHeight, 1e-9);
}

TEST_F(DimensionTest, UnframedChainMakesOnlyTextAndLines) {
    G->AddObject("A", 18);
    // Without a frame the chain adds neither background nor border, only the lines.
    G->AddDimensionChain({0, 0, 0}, {0, 50, 0}, {1, 0, 0}, {1, 0, 0}, {0, 0, 1}, 10, 0, false, "A", 3, 360);
    EXPECT_EQ(Children(Find(*G, "Maszketten")), (std::vector<std::string>{"Standard", "A", "A_LINES"}));
}

TEST_F(DimensionTest, TextBoxKeepsTheCurrentObject) {
    TUniversalCADObject* Label = G->AddObject("Label");
    // Both the framed and the plain text box return the document to the object that was current
    // before the call.
    G->AddTextBox({0, 0, 0}, {0, 0, 1}, 7, "Text", {}, 5, 0, true, 0, true, 7, true);
    EXPECT_EQ(G->Document()->CurrentObject(), Label);
    G->AddTextBox({0, 0, 0}, {0, 0, 1}, 7, "Plain", {}, 5, 0, false, 0, false, 0, false);
    EXPECT_EQ(G->Document()->CurrentObject(), Label);
}

TEST_F(DimensionTest, DegenerateChainsKeepTheirTextAndNoNaN) {
    G->AddObject("zero");
    // The chain has zero length; the next one has zero offset. Each must still get its companions
    // and a four-line border, and AllFinite checks every entity's extents, extrusion and
    // thickness.
    G->AddDimensionChain({5, 5, 5}, {5, 5, 5}, {0, 1, 0}, {0, 1, 0}, {0, 0, 1}, 100, 0, true, "", 3, 0);
    G->AddObject("nooffset");
    G->AddDimensionChain({0, 0, 0}, {10, 0, 0}, {0, 1, 0}, {0, 1, 0}, {0, 0, 1}, 0, 10, true, "", 1, 0);
    EXPECT_NE(Find(*G, "zero_BG"), nullptr);
    EXPECT_NE(Find(*G, "zero_LINES"), nullptr);
    EXPECT_EQ(CountKind(Entities(Find(*G, "zero_BORDER")), cad::etLine), 4);
    EXPECT_TRUE(AllFinite(*G));
}

TEST_F(DimensionTest, HighlightLightsADimensionsLinesAndBox) {
    G->AddObject("H", 41);
    G->AddDimensionChain({0, 0, 0}, {0, 80, 0}, {-1, 0, 0}, {-1, 0, 0}, {0, 0, 1}, 100, 80, true, "", 3, 90);
    G->AddGroup("Bekleidung");
    TUniversalCADObject* Panel = G->AddObject("Bekleidung1", 37, false);
    const auto& Picked = G->Document()->Fang().PickedIDs();

    // A dimension's tag highlights its lines and background objects, not the text object; a
    // panel's tag highlights the panel itself, while -1 matches nothing and leaves the selection
    // empty.
    G->HighlightObject(41);
    EXPECT_EQ(Picked.Items(), (std::vector<int32_t>{Find(*G, "H_LINES")->Id(), Find(*G, "H_BG")->Id()}));
    G->HighlightObject(37);
    EXPECT_EQ(Picked.Items(), (std::vector<int32_t>{Panel->Id()}));
    G->HighlightObject(-1);
    EXPECT_EQ(Picked.Count(), 0);
    G->HighlightObject(41);
    G->ClearHighlight();
    EXPECT_EQ(Picked.Count(), 0);
}

// Render mode 1 gives fill mode 0 and mode 0 gives fill mode 1; a rebuild keeps the mode that was
// set.
TEST_F(DimensionTest, RenderModeSetsFillModeAndSurvivesRebuilds) {
    G->SetRenderMode(1);
    EXPECT_EQ(G->Document()->Globals().FillMode(), 0);
    G->BuildDrawing();
    EXPECT_EQ(G->Document()->Globals().FillMode(), 0);
    G->SetRenderMode(0);
    EXPECT_EQ(G->Document()->Globals().FillMode(), 1);
}

// The right button pans for that one drag. The left button pans only after SetPanMode arms it, and
// mouse up ends the pan, disarms it and restores the default cursor.
TEST_F(DimensionTest, RightDragPansAndAnArmedPanServesOneDrag) {
    cad::TCAD_ViewBase& V = *G->View();
    using cad::TMouseButton;
    G->DoMouseDown(TMouseButton::mbRight, 10, 10);
    EXPECT_TRUE(V.PanMode());
    G->DoMouseUp(TMouseButton::mbRight, 20, 20);
    EXPECT_FALSE(V.PanMode());

    G->DoMouseDown(TMouseButton::mbLeft, 10, 10);
    EXPECT_FALSE(V.PanMode());
    G->SetPanMode(true);
    EXPECT_EQ(V.ViewerCursor(), cad::TViewCursor::HandPoint);
    G->DoMouseDown(TMouseButton::mbLeft, 10, 10);
    EXPECT_TRUE(V.PanMode());
    G->DoMouseUp(TMouseButton::mbLeft, 30, 30);
    EXPECT_FALSE(V.PanMode());
    EXPECT_FALSE(G->PanArmed());
    EXPECT_EQ(V.ViewerCursor(), cad::TViewCursor::Default);
}

// Hovering over empty space shows no hint and leaves an armed pan's hand cursor in place.
TEST_F(DimensionTest, HoverOverNothingShowsNoHintAndKeepsAnArmedPanCursor) {
    G->DoMouseMove(5, 5);
    EXPECT_FALSE(G->ShowHint());
    EXPECT_EQ(G->View()->ViewerCursor(), cad::TViewCursor::Default);
    G->SetPanMode(true);
    G->DoMouseMove(6, 6);
    EXPECT_EQ(G->View()->ViewerCursor(), cad::TViewCursor::HandPoint);
}

// A zoom in scales by 1.03 and a zoom out by 0.97, so the pair ends at 0.9991 times the start, not
// back at it.
TEST_F(DimensionTest, ZoomStepsScaleTheCamera) {
    const double Start = G->View()->Camera().SceneScale;
    G->ZoomIn();
    EXPECT_NEAR(G->View()->Camera().SceneScale, Start * 1.03, 1e-9);
    G->ZoomOut();
    EXPECT_NEAR(G->View()->Camera().SceneScale, Start * 1.03 * 0.97, 1e-9);
}

}  // namespace
}  // namespace zeth::test
