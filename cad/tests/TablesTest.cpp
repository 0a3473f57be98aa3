/*
 * Checks the document's tables through the DrawingTest fixture: layers, text styles, model and
 * paper spaces, layouts and dimension styles. Each test takes a table from Doc, adds entries and
 * looks them up by index, name, number or handle, and watches the fixture's Messages and the
 * document's OnTableError callback for refusals and bad indexes. Names are compared without regard
 * to case, and the shown setters mark their table modified only when the value really changes.
 */
#include <gtest/gtest.h>

#include "cad/tests/DrawingFixture.h"

namespace zeth::cad {
namespace {

using testing::DrawingTest;

TEST_F(DrawingTest, LayerTable) {
    TCAD_LayerList& L = Doc.Layers();
    ASSERT_EQ(L.Count(), 1);
    EXPECT_EQ(L.Items(0)->Number(), 0);
    EXPECT_TRUE(L.Items(0)->Visible());
    EXPECT_EQ(L.Items(0)->Color(), 7);
    EXPECT_EQ(Doc.CurrentLayer, L.Items(0));
    // Add returns the new entry's index; a name that differs from an existing one only in case is
    // refused with -1 and, unlike the empty name below, posts no message.
    EXPECT_EQ(L.Add("Achse"), 1);
    EXPECT_EQ(L.Add("ACHSE"), -1);
    EXPECT_TRUE(Messages.empty());
    EXPECT_EQ(L.Add(""), -1);
    EXPECT_EQ(Messages, std::vector<std::string>{"Invalid layer name"});
    L.Add("Drei");
    L.Items(2)->SetNumber(3);
    EXPECT_EQ(L.Items(L.Add("Vier"))->Number(), 2);  // numbers 0, 1, 3: the new one takes 2
    // IndexOfName ignores case; "Vier" sits at index 3 while its number is 2, so index and layer
    // number are separate lookups.
    EXPECT_EQ(L.IndexOfName("vier"), 3);
    EXPECT_EQ(L.IndexOfNumber(3), 2);
    // An unknown layer number counts as not visible instead of failing.
    EXPECT_FALSE(L.IsLayerVisible(99));
    // A negative index quietly yields null, while GetLayer with an index past the end also reports
    // through OnTableError and carries the bad index.
    EXPECT_EQ(L.Items(-1), nullptr);
    std::vector<Ttkerrorarray> Errors;
    Doc.OnTableError = [&](const Ttkerrorarray& E) { Errors.push_back(E); };
    EXPECT_EQ(L.GetLayer(9), nullptr);
    ASSERT_EQ(Errors.size(), 1u);
    EXPECT_EQ(Errors[0].Index, 9);
    // Clearing the flag first lets the next steps show that only a real colour change marks the
    // table.
    L.SetModified(false);
    L.Items(0)->SetColor(7);  // unchanged: not modified
    EXPECT_FALSE(L.IsModified());
    L.Items(0)->SetColor(1);
    EXPECT_TRUE(L.IsModified());
}

TEST_F(DrawingTest, TextStylesAndSpaces) {
    TCAD_StyleList& S = Doc.TextStyles();
    EXPECT_EQ(S.Items(0)->Name, "Standard");
    EXPECT_EQ(S.Add("standard"), -1);
    EXPECT_EQ(S.Add(""), 1);  // empty names are accepted
    S.Items(1)->TextHeight = 2.5;
    // FindByName ignores case and returns the style itself, or null when no name matches.
    EXPECT_EQ(S.FindByName("STANDARD"), S.Items(0));
    EXPECT_EQ(S.FindByName("x"), nullptr);
    int Changes = 0;
    Doc.ModelSpaces().OnChange = [&](const void*) { ++Changes; };
    TCAD_ModelSpace* First = Doc.ModelSpaces().Items(0);
    // The model space table keeps a single entry: Add hands back the existing space instead of
    // making a second one.
    EXPECT_EQ(Doc.ModelSpaces().Add("Zweiter"), First);
    EXPECT_EQ(Doc.ModelSpaces().Count(), 1);
    First->SetName("Anders");
    First->SetName("Anders");
    // The handler counts every OnChange since it was set, the Add and both renames together.
    EXPECT_EQ(Changes, 2);
    TCAD_PaperSpace* Paper = Doc.PaperSpaces().Add("Blatt");
    TCAD_Entity* E = Paper->Entities().CreateByCode(etLine);
    // FindEntityByHandle searches the entities of the paper spaces; an unknown handle gives null.
    EXPECT_EQ(Doc.PaperSpaces().FindEntityByHandle(E->EntityHandle()), E);
    EXPECT_EQ(Doc.PaperSpaces().FindEntityByHandle("nope"), nullptr);
    Doc.Layouts().Add("Layout1");
    // Clear(true) drops the added paper space and layout, and the one model space comes back under
    // its default name, not the "Anders" set above.
    Doc.Clear(true);
    EXPECT_EQ(Doc.PaperSpaces().Count(), 0);
    EXPECT_EQ(Doc.Layouts().Count(), 0);
    EXPECT_EQ(Doc.ModelSpaces().Items(0)->Name(), "Modellbereich");
}

TEST_F(DrawingTest, DimensionStyles) {
    TCAD_DimStyleList& D = Doc.DimStyles();
    ASSERT_EQ(D.Count(), 1);
    TCAD_DimStyle* Standard = D.Items(0);
    EXPECT_EQ(Standard->Name(), "Standard");
    EXPECT_EQ(Standard->Number(), 0);
    EXPECT_EQ(Standard->DIMASZ(), 2.5);
    EXPECT_EQ(Standard->DIMGAP(), 0.625);
    EXPECT_EQ(Standard->DIMTXSTY(), "STANDARD");
    EXPECT_EQ(Standard->DIMLDRBLK(), "00");
    EXPECT_EQ(Standard->DIMLWD(), -2);
    EXPECT_EQ(Standard->DIMDSEP(), 44);
    EXPECT_EQ(Doc.CurrentDimStyle(), Standard);
    // Add answers with a bool and AddNew with an index; both refuse a name that differs from an
    // existing one only in case.
    EXPECT_FALSE(D.Add("STANDARD"));
    EXPECT_EQ(D.AddNew("standard"), -1);
    EXPECT_EQ(D.AddNew("ISO"), 1);
    EXPECT_EQ(D.Items(1)->Number(), 1);
    D.SetModified(false);
    Standard->SetDIMTXT(2.5);
    EXPECT_FALSE(D.IsModified());
    Standard->SetDIMTXT(3.5);
    EXPECT_TRUE(D.IsModified());
    // FindByHandle compares handles without regard to case, so "1f" finds the "1F" set just
    // before.
    EXPECT_EQ(D.FindByHandle("7"), Standard);
    Standard->SetHandle("1F");
    EXPECT_EQ(D.FindByHandle("1f"), Standard);
    std::vector<Ttkerrorarray> Errors;
    Doc.OnTableError = [&](const Ttkerrorarray& E) { Errors.push_back(E); };
    // Index 2 is past the two styles; the error record names the list that reports it.
    EXPECT_EQ(D.GetDimStyle(2), nullptr);
    ASSERT_EQ(Errors.size(), 1u);
    EXPECT_EQ(Errors[0].ModuleName, "DimStylelist");
    // The header's own style has no table, no number, and its handle from the first seed.
    TCAD_DimStyle Free("Frei", nullptr);
    EXPECT_EQ(Free.Number(), -1);
    EXPECT_EQ(Free.Handle(), "");
    // The header's default style carries the same gap as the seeded "Standard".
    EXPECT_EQ(Doc.Globals().DefaultDimStyle().DIMGAP(), 0.625);
}

}  // namespace
}  // namespace zeth::cad
