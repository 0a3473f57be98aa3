/*
 * Tests line-type expansion: the document's built-in line types and their list, and how an entity
 * drawn with a pattern is broken into solid line and point pieces kept in its LineTypeCache.
 * Expand sets an entity's line type, renders it once and reads the pieces back from that cache; a
 * solid type leaves no cache. TPolygonKind offers an outline of several segments, so a dash can
 * run on across a corner. Other tests check that pieces copy layer, color and weight, and that
 * complex-element texts go to an installed placer.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "cad/LineTypeExpansion.h"
#include "cad/RecordingRenderContext.h"
#include "cad/tests/DrawingFixture.h"

namespace zeth::cad {
namespace {

using testing::DrawingTest;

// A test kind with an outline of several segments (as polylines have).
class TPolygonKind : public TCAD_Entity {
  public:
    TPolygonKind(const TEntitySettings& S, TPointList Points) : TCAD_Entity(S), FPoints(std::move(Points)) {}
    // Only clears the invalid flag, so the extents count as computed without measuring anything.
    void CalcExtents() override { FStateFlags &= static_cast<uint8_t>(~sfExtentsInvalid); }
    void SnapAt(const TPoint&, const TEntityProjection&, TSnapResult&) override {}
    bool InsideWindow(const TEntityProjection&, const TPoint&, const TPoint&) override { return false; }
    bool Crossing(const TEntityProjection&, const TPoint&, const TPoint&) override { return false; }
    void BuildList(TRenderContext& RC, bool Selected) override {
        // Draws nothing unless DashedLineType yields a type, then leaves all the drawing to
        // RenderLineTyped.
        if (const TCAD_LType* LType = DashedLineType()) RenderLineTyped(*this, *LType, RC, Selected);
    }
    // Gives the stored points as the bottom edge and flags them as several segments.
    bool LineTypeOutline(TLineTypeOutline& Outline) override {
        Outline.Bottom = FPoints;
        Outline.SeveralSegments = true;
        return true;
    }

  private:
    TPointList FPoints;
};

// The solid pieces and dots of an entity drawn with a line type, as (start, end) X pairs.
struct TPieces {
    std::vector<std::pair<TPoint3D, TPoint3D>> Lines;
    std::vector<TPoint3D> Dots;
};

// Sets the line type, renders once so the expansion is built, then copies line and point pieces
// out of the cache; other kinds are skipped and no cache gives empty lists.
TPieces Expand(TCAD_Entity& E, int32_t LType) {
    E.LineType = LType;
    TRecordingRenderContext RC;
    E.Render(RC, true, false);
    TPieces P;
    if (!E.LineTypeCache()) return P;
    for (const auto& Piece : *E.LineTypeCache()) {
        if (auto* L = dynamic_cast<TLine_*>(Piece.get()))
            P.Lines.push_back({L->StartPoint(), L->EndPoint()});
        else if (auto* D = dynamic_cast<TPoint_*>(Piece.get()))
            P.Dots.push_back(D->Position());
    }
    return P;
}

TEST_F(DrawingTest, BuiltInLineTypes) {
    TCAD_LTypeList& T = Doc.LTypes();
    ASSERT_EQ(T.Count(), 5);
    const char* Names[] = {"Solid", "Strichlierte Linie", "Punktierte Linie", "Strichpunktlinie", "Strichpunktpunktlinie"};
    const int Counts[] = {0, 2, 2, 4, 6};
    for (int32_t i = 0; i < 5; ++i) {
        EXPECT_EQ(T.Items(i)->Name(), Names[i]);
        EXPECT_EQ(T.Items(i)->Number(), i);
        EXPECT_EQ(T.Items(i)->Style().DashCount, Counts[i]);
        EXPECT_EQ(T.Items(i)->Style().Elements.Count(), Counts[i]);
    }
    EXPECT_EQ(T.Items(3)->Description(), "Strichpunkt - . - . - . - ");
    EXPECT_EQ(T.Items(4)->Style().PatternLength, 20);
    // A name differing only in case finds the existing type instead of adding one, as the
    // unchanged count shows.
    EXPECT_EQ(T.AddNew("strichlierte linie"), T.Items(1));
    EXPECT_EQ(T.Count(), 5);
    EXPECT_EQ(T.GetLType(4), T.Items(4));
    EXPECT_TRUE(Messages.empty());
    EXPECT_EQ(T.GetLType(5), nullptr);
    ASSERT_EQ(Messages.size(), 1u);
    EXPECT_EQ(Messages[0], "Ungültiger Index in Modul > LTypeList <\nIndex: 5");
    T.Remove(T.Items(1));
    EXPECT_EQ(T.AddNew("Neu")->Number(), 1);
}

TEST_F(DrawingTest, DashedLinesOf48And52) {
    for (const double Length : {48.0, 52.0}) {
        TLine_* L = Line({0, 0, 0}, {Length, 0, 0});
        const TPieces P = Expand(*L, 1);
        // Type 1 repeats every 10 units, 5 drawn and 5 blank: at 48 the fifth dash is 40 to 45 and
        // the 45 to 48 gap ends the line; at 52 a sixth dash starts at 50 and is cut at 52.
        const size_t Expected = Length == 48 ? 5 : 6;
        ASSERT_EQ(P.Lines.size(), Expected) << Length;
        for (size_t i = 0; i < 5; ++i) {
            EXPECT_NEAR(P.Lines[i].first.X, 10.0 * i, 1e-9);
            EXPECT_NEAR(P.Lines[i].second.X, 10.0 * i + 5, 1e-9);
        }
        if (Expected == 6) {
            EXPECT_NEAR(P.Lines[5].second.X, 52, 1e-9);
        }
        for (const auto& Piece : *L->LineTypeCache()) EXPECT_EQ(Piece->LineWeight(), L->LineWeight());
    }
}

TEST_F(DrawingTest, DenseDashesAndSolidLinesDrawOnePiece) {
    TLine_* Long = Line({0, 0, 0}, {2000, 0, 0});
    // Over 2000 units the dashes are too dense, and the line draws as one piece.
    EXPECT_EQ(Expand(*Long, 1).Lines.size(), 1u);
    TLine_* Short = Line({0, 0, 0}, {30, 0, 0});
    const TPieces Solid = Expand(*Short, 0);  // solid: drawn directly, no cache
    EXPECT_TRUE(Solid.Lines.empty());
    EXPECT_EQ(Short->LineTypeCache(), nullptr);
    TLine_* Point = Line({5, 5, 0}, {5, 5, 0});
    EXPECT_EQ(Expand(*Point, 1).Lines.size(), 0u);
}

TEST_F(DrawingTest, DottedLineYieldsDotsFromFiveUnitsOn) {
    TLine_* L = Line({0, 0, 0}, {23, 0, 0});
    const TPieces P = Expand(*L, 2);
    EXPECT_TRUE(P.Lines.empty());
    ASSERT_EQ(P.Dots.size(), 4u);
    // The 23-unit line gets dots at 5, 10, 15 and 20, none at the start.
    for (size_t i = 0; i < 4; ++i) EXPECT_NEAR(P.Dots[i].X, 5.0 * (i + 1), 1e-9);
    // The dots draw as single pixels whatever the header variables say.
    Doc.Globals().SetPointMode(34);
    TRecordingRenderContext RC;
    L->Render(RC, true, false);
    // Each primitive of the re-render is a point primitive despite point mode 34.
    for (const auto& Prim : RC.Primitives) EXPECT_EQ(Prim.Mode, TPrimitive::Points);
}

TEST_F(DrawingTest, RemainderOfADashGoesOnAlongTheNextSegment) {
    TEntitySettings S;
    S.TypeCode = 99;
    auto* Poly = static_cast<TPolygonKind*>(
        List().Add(std::make_unique<TPolygonKind>(S, TPointList{{0, 0, 0}, {12, 0, 0}, {12, 20, 0}})));
    const TPieces P = Expand(*Poly, 1);
    // 0-5, gap, 10-12 then 2 more along the next segment (12,0)-(12,2), gap to 5, 12,8 .. 12,13 ...
    ASSERT_GE(P.Lines.size(), 4u);
    EXPECT_NEAR(P.Lines[1].first.X, 10, 1e-9);
    EXPECT_NEAR(P.Lines[1].second.X, 12, 1e-9);
    EXPECT_NEAR(P.Lines[2].first.Y, 0, 1e-9);
    // The dash begun at X 10 has 2 units on the first segment, so its other 3 run from Y 0 to 3 on
    // the second; the 5-unit gap then puts the next dash at Y 8 to 13.
    EXPECT_NEAR(P.Lines[2].second.Y, 3, 1e-9);
    EXPECT_NEAR(P.Lines[3].first.Y, 8, 1e-9);
    EXPECT_NEAR(P.Lines[3].second.Y, 13, 1e-9);
}

TEST_F(DrawingTest, PatternThatAdvancesByNothingIsDrawnSolid) {
    TCAD_LType* Dots = Doc.LTypes().AddNew("Nur Punkte");
    Dots->Style().DashCount = 2;
    Dots->Style().PatternLength = 1;
    Dots->Style().Dashes.Add(0);
    Dots->Style().Dashes.Add(0);
    TLine_* L = Line({0, 0, 0}, {50, 0, 0});
    const TPieces P = Expand(*L, Dots->Number());
    // Two zero-length dashes in a pattern of length 1 advance by nothing, so all 50 units draw as
    // one solid piece.
    ASSERT_EQ(P.Lines.size(), 1u);
    EXPECT_EQ(P.Lines[0].second.X, 50);
    TCAD_LType* Broken = Doc.LTypes().AddNew("Zu kurz");
    Broken->Style().DashCount = 4;  // more dashes claimed than stored
    Broken->Style().PatternLength = 10;
    Broken->Style().Dashes.Add(5);
    // A dash count above the stored dashes still expands, here into 10 pieces over 50 units.
    EXPECT_EQ(Expand(*Line({0, 0, 0}, {50, 0, 0}), Broken->Number()).Lines.size(), 10u);
}

TEST_F(DrawingTest, ThickDashedLineRepeatsAtTheTopAndJoinsBottomPoints) {
    TLine_* L = Line({0, 0, 0}, {18, 0, 0}, 4);
    const TPieces P = Expand(*L, 1);
    // Bottom 0-5, 10-15; top the same at z = 4; joins at 0, 5, 10 and 15.
    ASSERT_EQ(P.Lines.size(), 8u);
    EXPECT_EQ(P.Lines[2].first.Z, 4);
    EXPECT_EQ(P.Lines[4].first, (TPoint3D{0, 0, 0}));
    EXPECT_EQ(P.Lines[4].second, (TPoint3D{0, 0, 4}));
    EXPECT_EQ(P.Lines[7].first.X, 15);
}

TEST_F(DrawingTest, ExpansionKeepsTheDrawingsCurrentLineTypeAndLayer) {
    Doc.Layers().Add("Strich");
    TLine_* L = Line({0, 0, 0}, {48, 0, 0});
    L->Layer = 1;
    L->SetColor(4);
    TCAD_LType* Current = Doc.LTypes().Items(3);
    Doc.SetCurrentLType(Current);
    Expand(*L, 1);
    EXPECT_EQ(Doc.CurrentLType(), Current);
    EXPECT_EQ(Doc.CurrentLayer, Doc.Layers().Items(0));
    for (const auto& Piece : *L->LineTypeCache()) {
        EXPECT_EQ(Piece->Layer, 1);
        EXPECT_EQ(Piece->Color(), 4);
        // Every piece copies the line's layer and color but is itself solid, line type 0.
        EXPECT_EQ(Piece->LineType, 0);
    }
    EXPECT_EQ(L->LineTypeCache()->ListKind(), lkLineTypeCache);
    L->SetThickness(1);  // a change drops the expansion
    EXPECT_EQ(L->LineTypeCache(), nullptr);
}

TEST_F(DrawingTest, ComplexElementsPlaceTextsThroughTheInstalledPlacer) {
    std::vector<TComplexTextPlacement> Placed;
    SetComplexTextPlacer([&](TCAD_EntityList&, const TComplexTextPlacement& T) { Placed.push_back(T); });
    TCAD_LType* Gas = Doc.LTypes().AddNew("Gas");
    Gas->Style().DashCount = 2;
    Gas->Style().PatternLength = 20;
    Gas->Style().Dashes.Add(10);
    Gas->Style().Dashes.Add(-10);
    // One element for each dash, as the built-in types keep; the first, for the 10-unit dash,
    // stays empty.
    Gas->Style().Elements.Add();
    TComplexLineType* E = Gas->Style().Elements.Add();
    E->Flags = 2;
    E->Text = "GAS";
    E->XOffset = 1;
    Expand(*Line({0, 0, 0}, {0, 100, 0}), Gas->Number());
    // The placer is removed before any ASSERT can return early, since its lambda captures the
    // local Placed.
    SetComplexTextPlacer(nullptr);
    ASSERT_EQ(Placed.size(), 4u);  // the last gap is too short for its text
    EXPECT_EQ(Placed[0].Text, "GAS");
    EXPECT_NEAR(Placed[0].Rotation.Value, 90, 1e-9);
    EXPECT_NEAR(Placed[0].Position.X, 0, 1e-9);
    EXPECT_NEAR(Placed[0].Position.Y, 21, 1e-9);
    EXPECT_EQ(Placed[0].Height, 1.0);
}

}  // namespace
}  // namespace zeth::cad
