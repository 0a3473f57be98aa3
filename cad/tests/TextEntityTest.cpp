/*
 * Checks the multi-line and single-line text entities, attributes and block references against a
 * font manager whose glyphs all share one set of metrics, so every expected place can be worked
 * out by hand. Each test builds entities in the fixture's list, renders them into a recording
 * context and reads back the glyph-run primitives, extents, outlines and pick results. A
 * multi-line text parses its string into lines of runs, measures the block and places it around
 * its base point by the attachment code. The font manager hands font entries to texts and runs and
 * takes them back when its fonts are cleared, when it is replaced, or when the entities are
 * removed.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "cad/FixedMetricsFont.h"
#include "cad/Geometry.h"
#include "cad/InsertEntity.h"
#include "cad/RecordingRenderContext.h"
#include "cad/TextEntity.h"
#include "cad/tests/DrawingFixture.h"

namespace zeth::cad {
namespace {

// Every glyph of the fixed font (single-precision metrics, hence the tolerances) advances 0.5, reaches 1.0 above the baseline and 0.2 below, so a
// text of height 10 has lines 10 high with a descent of 2 and 5 units per character.
class TextEntityTest : public testing::DrawingTest {
  protected:
    // Installed before any text is made, so parsing and measuring already see the fixed metrics.
    TextEntityTest() { Doc.SetFontManager(std::make_unique<TFixedMetricsFontManager>()); }

    // Only text, attachment, place and height vary; the base point is also passed as direction
    // point, which leaves the rotation at 0 (see DirectionPointTurnsTheTextAndItsBox).
    TMText_* MText(const std::string& Text, uint8_t Attachment, const TPoint3D& At = kOrigin, double Height = 10) {
        return AddMText(List(), 1, false, 1.0, kZAxis, 0.0, TDegrees(0), At, At, Text, Height, 1000, 1.0, Attachment, 0,
                        0);
    }
    // The world places of the glyph runs the entity draws.
    static std::vector<TPoint3D> GlyphOrigins(TCAD_Entity& E) {
        // Only primitives tagged "Glyphs" are runs, and the first transformed vertex of each is
        // where that run starts in world space.
        TRecordingRenderContext RC;
        E.Render(RC, true, false);
        std::vector<TPoint3D> Result;
        for (const TRecordedPrimitive& P : RC.Primitives)
            if (P.Source == "Glyphs") Result.push_back(P.Transformed[0]);
        return Result;
    }
    static void ExpectPoint(const TPoint3D& Actual, double X, double Y) {
        EXPECT_NEAR(Actual.X, X, 1e-5);
        EXPECT_NEAR(Actual.Y, Y, 1e-5);
    }
};

TEST_F(TextEntityTest, DrawingPrefixGivesOneRegularArialRunAtTheStartHeight) {
    // The \f code and its options up to ';' are not drawn; they set Arial with style 0, and the
    // one run keeps the starting height 10.
    TMText_* M = MText("\\fArial|b0|i0|c0|p34;42", 1);
    TGLTextLines& L = M->Lines();
    ASSERT_EQ(L.Count(), 1);
    ASSERT_EQ(L.Lines(0)->Count(), 1);
    const TGLTextItem* Item = L.Lines(0)->Items(0);
    EXPECT_EQ(Item->Text(), u"42");
    EXPECT_EQ(Item->TextDescription().Fontname(), "Arial");
    EXPECT_EQ(Item->TextDescription().TextStyle(), 0);
    EXPECT_EQ(Item->TextDescription().TextHeight(), 10.0);
}

TEST_F(TextEntityTest, AttachmentPlacesTheMeasuredBlockAroundTheBasePoint) {
    struct Case {
        uint8_t Attachment;
        double Left, Bottom;  // of the 10 x 12 box, relative to the base point
    };
    // The box is 10 wide (2 characters x 5) and 12 high (ascent 10 plus descent 2). Attachment 5
    // centres it (-5, -6); 9 puts the base point at the bottom right (-10, 0); 1 at the top left
    // (0, -12); 0 acts as 1; 3 at the top right (-10, -12).
    for (const Case& K : {Case{5, -5, -6}, Case{9, -10, 0}, Case{1, 0, -12}, Case{0, 0, -12}, Case{3, -10, -12}}) {
        TMText_* M = MText("AB", K.Attachment, {100, 50, 0});
        // Max starts far below and Min far above, so GetExtents can only widen them to the text's
        // box.
        TPoint3D Max{-1e9, -1e9, -1e9}, Min{1e9, 1e9, 1e9};
        ASSERT_TRUE(M->GetExtents(Max, Min));
        ExpectPoint(Min, 100 + K.Left, 50 + K.Bottom);
        ExpectPoint(Max, 110 + K.Left, 62 + K.Bottom);
        EXPECT_EQ(M->Outline().size(), 4u);
        // The baseline lies 2 (the descent) above the box bottom, the run starts at its left edge.
        const auto Origins = GlyphOrigins(*M);
        ASSERT_EQ(Origins.size(), 1u) << int(K.Attachment);
        ExpectPoint(Origins[0], 100 + K.Left, 50 + K.Bottom + 2);
        EXPECT_NEAR(M->BlockSize().Y, 12.0, 1e-5);
        // Removed so the list does not keep growing from case to case.
        List().Remove(M);
    }
}

TEST_F(TextEntityTest, LinesStepDownByFiveThirdsOfTheFirstLineAndShortLinesAreAligned) {
    // Attachment 3 puts the base point at the top right, so the first baseline is one ascent (10)
    // below it and each further line steps 50/3 lower.
    TMText_* M = MText("ABCD\\PAB\\PA", 3);  // right aligned
    const auto Origins = GlyphOrigins(*M);
    ASSERT_EQ(Origins.size(), 3u);
    const double Step = 10.0 * 5.0 / 3.0;
    for (size_t i = 0; i < 3; ++i) EXPECT_NEAR(Origins[i].Y, -10.0 - Step * static_cast<double>(i), 1e-5);
    // Right aligned, each run starts its own width left of the base point: 4, 2 and 1 characters
    // of 5 units.
    EXPECT_NEAR(Origins[0].X, -20.0, 1e-5);
    EXPECT_NEAR(Origins[1].X, -10.0, 1e-5);
    EXPECT_NEAR(Origins[2].X, -5.0, 1e-5);
    EXPECT_NEAR(M->BlockSize().Y, 10 + 2 * Step + 2, 1e-5);
}

TEST_F(TextEntityTest, SameTextParsesOnceAndHeightWaitsForTheNextText) {
    TMText_* M = MText("A", 1);
    int Events = 0;
    M->OnChange = [&](TCAD_Entity&) { ++Events; };
    EXPECT_EQ(M->ParseCount(), 1);
    // Equal text neither reparses nor fires OnChange.
    M->SetText("A");
    EXPECT_EQ(M->ParseCount(), 1);
    EXPECT_EQ(Events, 0);
    // The new height is stored, but the parsed runs keep 10 until a different text is parsed
    // again.
    M->SetHeight(20);
    EXPECT_EQ(M->Lines().Lines(0)->Items(0)->TextDescription().TextHeight(), 10.0);
    M->SetText("B");
    EXPECT_EQ(M->ParseCount(), 2);
    EXPECT_GE(Events, 2);
    EXPECT_EQ(M->Lines().Lines(0)->Items(0)->TextDescription().TextHeight(), 20.0);
}

TEST_F(TextEntityTest, DirectionPointTurnsTheTextAndItsBox) {
    // A direction point equal to the base point leaves the given 30 degrees as it is.
    TMText_* Kept = AddMText(List(), 1, false, 1.0, kZAxis, 0.0, TDegrees(30), kOrigin, kOrigin, "A", 10, 1000, 1.0, 7, 0, 0);
    EXPECT_EQ(Kept->Rotation().Value, 30.0);
    // Direction point (0, 1, 0) from the origin overrides the given 0 and turns the text to 90
    // degrees.
    TMText_* M = AddMText(List(), 1, false, 1.0, kZAxis, 0.0, TDegrees(0), kOrigin, {0, 1, 0}, "AB", 10, 1000, 1.0, 7, 0, 0);
    EXPECT_NEAR(M->Rotation().Value, 90.0, 1e-5);
    // Bottom left attachment turned a quarter: the run goes up +Y, the box lies left of the base point.
    TPoint3D Max{-1e9, -1e9, -1e9}, Min{1e9, 1e9, 1e9};
    M->GetExtents(Max, Min);
    ExpectPoint(Min, -12, 0);
    ExpectPoint(Max, 0, 10);
    // The baseline lies the descent 2 above the box bottom; turned by a quarter, that offset lands
    // at x = -2.
    ExpectPoint(GlyphOrigins(*M)[0], -2, 0);
}

TEST_F(TextEntityTest, MovedTextIsPickedAtItsNewPlace) {
    // Centred on the origin: "ABCD" is 20 wide, so the box runs from -10 to 10 in x.
    TMText_* M = MText("ABCD", 5);
    EXPECT_TRUE(M->PointInside(Px(0, 0), Projection()));
    // Picking, crossing and window tests follow the moved position, not only the drawn glyphs.
    M->Move({100, 0, 0});
    EXPECT_FALSE(M->PointInside(Px(0, 0), Projection()));
    EXPECT_TRUE(M->PointInside(Px(100, 0), Projection()));
    // After the move the box spans x 90..110; the window from 105 to 125 cuts it, the one from 80
    // to 120 encloses it.
    EXPECT_TRUE(M->Crossing(Projection(), Px(105, 20), Px(125, -20)));
    EXPECT_TRUE(M->InsideWindow(Projection(), Px(80, 20), Px(120, -20)));
    TPoint3D Max{-1e9, -1e9, -1e9}, Min{1e9, 1e9, 1e9};
    M->GetExtents(Max, Min);
    EXPECT_NEAR(Min.X, 90.0, 1e-5);
}

TEST_F(TextEntityTest, EmptyTextsAreNotAdded) {
    // An empty string makes no entity: both factories return null and the list keeps its count.
    const int32_t Before = List().Count();
    EXPECT_EQ(AddText(List(), 1, false, kOrigin, kOrigin, TDegrees(0), "", 10, 0, 0, 0, kZAxis), nullptr);
    EXPECT_EQ(MText("", 5), nullptr);
    EXPECT_EQ(List().Count(), Before);
    // A text of format codes alone is a text.
    EXPECT_NE(MText(R"(\fArial|b0|i0|c0|p34;)", 5), nullptr);
    EXPECT_EQ(List().Count(), Before + 1);
}

TEST_F(TextEntityTest, TextsWithoutMeasurableLinesAreNeverInsideAWindow) {
    // Only the factory by type code makes a text without any.
    auto* Empty = dynamic_cast<TMText_*>(List().CreateByCode(etMText));
    ASSERT_NE(Empty, nullptr);
    // With no lines there is nothing to measure: even a window far around the origin does not
    // enclose it, no point picks it and nothing is drawn.
    EXPECT_FALSE(Empty->InsideWindow(Projection(), Px(-150, 150), Px(150, -150)));
    EXPECT_FALSE(Empty->PointInside(Px(0, 0), Projection()));
    TRecordingRenderContext RC;
    Empty->Render(RC, true, false);
    EXPECT_TRUE(RC.Primitives.empty());
    // Without a font manager the parsed text gives no measurable lines, with the same window
    // result.
    Doc.SetFontManager(nullptr);
    TMText_* NoFonts = MText("AB", 5);
    EXPECT_FALSE(NoFonts->InsideWindow(Projection(), Px(-150, 150), Px(150, -150)));
}

TEST_F(TextEntityTest, SingleLineTextAlignsAndScalesToItsHeight) {
    struct Case {
        uint8_t Horz, Vert;
        double Height;
        double X, Y;  // world place of the glyph origin
        double Scale;
    };
    // Height 10 over an ascent of 1 scales by 10; "AB" is 1.0 wide in glyph units.
    for (const Case& K : {Case{0, 0, 0, 0, 0, 1}, Case{1, 0, 10, -5, 0, 10}, Case{2, 3, 10, -10, -10, 10},
                          Case{0, 1, 10, 0, 2, 10}, Case{4, 0, 10, 0, 0, 10}}) {
        TText_* T = AddText(List(), 1, false, {0, 0, 0}, kOrigin, TDegrees(0), "AB", K.Height, 0, K.Horz, K.Vert, kZAxis);
        TRecordingRenderContext RC;
        T->Render(RC, true, false);
        ASSERT_EQ(RC.CountCalls("CallGlyphLists"), 1);
        const TRecordedPrimitive& G = RC.Primitives.back();
        ExpectPoint(G.Transformed[0], K.X, K.Y);
        // The model-view's x scale: how far the unit x vector moves from the glyph origin.
        EXPECT_NEAR(TransformPoint({1, 0, 0}, G.ModelView).X - G.Transformed[0].X, K.Scale, 1e-5);
        List().Remove(T);
    }
    // Blanks have nothing above the baseline: drawn unscaled instead of divided by zero.
    TText_* Blank = AddText(List(), 1, false, kOrigin, kOrigin, TDegrees(0), "  ", 10, 0, 0, 0, kZAxis);
    TRecordingRenderContext RC;
    Blank->Render(RC, true, false);
    const TRecordedPrimitive& G = RC.Primitives.back();
    EXPECT_NEAR(TransformPoint({1, 0, 0}, G.ModelView).X, 1.0, 1e-5);
    EXPECT_EQ(Blank->AlignPoint(), kOrigin);  // the zero align point stands for the base point
}

TEST_F(TextEntityTest, ComplexLineTypeTextsBecomeTextsOfTheCache) {
    // Installs the placer that turns a line type's text elements into text entities in the line's
    // cache.
    InstallComplexTextPlacer();
    TCAD_LType* Gas = Doc.LTypes().AddNew("Gas");
    // A pattern of length 20: a dash of 10 and a gap of 10. The first element keeps its defaults;
    // the second carries the text.
    Gas->Style().DashCount = 2;
    Gas->Style().PatternLength = 20;
    Gas->Style().Dashes.Add(10);
    Gas->Style().Dashes.Add(-10);
    Gas->Style().Elements.Add();
    TComplexLineType* E = Gas->Style().Elements.Add();
    E->Flags = 2;
    E->Text = "GAS";
    // A vertical line of length 100, so every cached text follows its 90-degree direction.
    TLine_* L = Line({0, 0, 0}, {0, 100, 0});
    L->LineType = Gas->Number();
    TRecordingRenderContext RC;
    // Rendering is what fills the line-type cache.
    L->Render(RC, true, false);
    ASSERT_NE(L->LineTypeCache(), nullptr);
    int Texts = 0;
    // Only the text pieces of the cache are checked; any other kind is skipped.
    for (const auto& Piece : *L->LineTypeCache())
        if (const auto* T = dynamic_cast<const TText_*>(Piece.get())) {
            EXPECT_EQ(T->Text(), "GAS");
            EXPECT_NEAR(T->Rotation().Value, 90.0, 1e-9);
            ++Texts;
        }
    EXPECT_GT(Texts, 0);
}

TEST_F(TextEntityTest, AttributeKindsComeFromTheFactoryAndCopyTheirOwnValues) {
    // The factory by type code makes the matching attribute kind with empty text and tag; an
    // Attrib made this way is not an Attdef.
    auto* Made = dynamic_cast<TAttdef_*>(List().CreateByCode(etAttdef));
    ASSERT_NE(Made, nullptr);
    EXPECT_EQ(Made->TypeCode(), etAttdef);
    EXPECT_EQ(Made->Text(), "");
    EXPECT_EQ(Made->Tag(), "");
    ASSERT_NE(dynamic_cast<TAttrib_*>(List().CreateByCode(etAttrib)), nullptr);
    EXPECT_EQ(dynamic_cast<TAttdef_*>(List().CreateByCode(etAttrib)), nullptr);

    TEntitySettings S;
    // Attributes take their angle in radians.
    TAttdef_* D = List().AddNew<TAttdef_>(S, TPoint3D{5, 5, 0}, TRadians(kPi / 2), std::string("M12"), kOrigin, 4.0, 0.0,
                                          uint8_t(1), uint8_t(2), std::string("SIZE"), TAttrib_::kInvisible, uint8_t(2),
                                          std::string("Anchor size?"));
    EXPECT_EQ(D->TypeCode(), etAttdef);
    EXPECT_NEAR(D->Rotation().Value, 90.0, 1e-12);
    // Unlike the plain text's zero align point, which stays kOrigin, the attribute reports its
    // insertion point (5, 5) for the kOrigin passed.
    EXPECT_EQ(D->AlignPoint(), (TPoint3D{5, 5, 0}));
    EXPECT_TRUE(D->Invisible());

    int Changes = 0;
    Made->OnChange = [&](TCAD_Entity&) { ++Changes; };
    // AssignEntity copies the attribute's own values as well as the text: tag, flags, vertical
    // alignment and prompt.
    Made->AssignEntity(*D);
    EXPECT_EQ(Made->Text(), "M12");
    EXPECT_EQ(Made->Tag(), "SIZE");
    EXPECT_EQ(Made->AttFlags(), TAttrib_::kInvisible);
    EXPECT_EQ(Made->AttVertAlign(), 2);
    EXPECT_EQ(Made->Prompt(), "Anchor size?");
    const int AfterAssign = Changes;
    Made->SetPrompt("Anchor size?");
    // Equal to the current insert rotation of 0, so no event.
    Made->SetInsertRotation(TDegrees(0));
    EXPECT_EQ(Changes, AfterAssign);  // equal values fire nothing
    Made->SetInsertRotation(TDegrees(30));
    EXPECT_EQ(Changes, AfterAssign + 1);
}

TEST_F(TextEntityTest, BlockReferenceDrawsItsAttributesAsTextsButNotTheDefinitions) {
    TCAD_BlockDefinition* B = Doc.Blocks().Add("1F", "B");
    TEntitySettings S;
    // The block holds only an attribute definition, which the reference must not draw.
    GetBlockEntities(*B).AddNew<TAttdef_>(S, TPoint3D{0, 0, 0}, TRadians(0), std::string("DEF"), kOrigin, 10.0, 0.0,
                                         uint8_t(0), uint8_t(0), std::string("T"), uint8_t(0), uint8_t(0),
                                         std::string("?"));
    auto* I = dynamic_cast<TInsert_*>(List().CreateByCode(etInsert));
    I->SetBlockName("B");
    I->SetColumnCount(1);
    I->SetRowCount(1);
    I->SetRotation(TDegrees(15));
    // Centred, height 10 over the fixed font's ascent of 1: "AB" (1.0 glyph units) spans 10 units.
    TAttrib_* A = I->Attributes().AddNew<TAttrib_>(S, TPoint3D{100, 50, 0}, TRadians(0), std::string("AB"), kOrigin,
                                                  10.0, 0.0, uint8_t(1), uint8_t(0), std::string("T"), uint8_t(0),
                                                  uint8_t(0));
    TRecordingRenderContext RC;
    I->Render(RC, true, false);
    ASSERT_EQ(RC.CountCalls("CallGlyphLists"), 1);  // the attribute only
    const TRecordedPrimitive& G = RC.Primitives.back();
    // Centred at x 100 with width 10, the run starts at 95 and stays at (95, 50) although the
    // reference is turned 15 degrees; the attribute records that turn as its InsertRotation.
    ExpectPoint(G.Transformed[0], 95, 50);
    EXPECT_NEAR(TransformPoint({1, 0, 0}, G.ModelView).X - G.Transformed[0].X, 10.0, 1e-5);
    ASSERT_NE(A->FontEntry(), nullptr);
    // The attribute's font entry covers the whole byte range of characters.
    EXPECT_EQ(A->FontEntry()->FirstChar(), 0);
    EXPECT_EQ(A->FontEntry()->LastChar(), 255);
    EXPECT_NEAR(A->InsertRotation().Value, 15.0, 1e-12);
}

TEST_F(TextEntityTest, TextsLetGoOfFreedFontsAndOfAReplacedManager) {
    TText_* T = AddText(List(), 1, false, kOrigin, kOrigin, TDegrees(0), "AB", 10, 0, 0, 0, kZAxis);
    TMText_* M = MText("AB", 1);
    TRecordingRenderContext RC;
    T->Render(RC, true, false);
    M->Render(RC, true, false);
    const TGLTextItem* Run = M->Lines().Lines(0)->Items(0);
    ASSERT_NE(T->FontEntry(), nullptr);
    ASSERT_NE(Run->FontEntry(), nullptr);
    // Rendering has measured the block.
    EXPECT_FALSE(M->NeedsMeasure());

    // Freed fonts: every holder forgets its font and fetches it again when drawn.
    Doc.FontManager()->Clear();
    EXPECT_EQ(T->FontEntry(), nullptr);
    EXPECT_EQ(Run->FontEntry(), nullptr);
    EXPECT_TRUE(M->NeedsMeasure());
    RC.ClearRecording();
    T->Render(RC, true, false);
    M->Render(RC, true, false);
    // Both texts draw again, each fetching its font anew.
    EXPECT_EQ(RC.CountCalls("CallGlyphLists"), 2);
    ASSERT_NE(T->FontEntry(), nullptr);

    // A new manager: the old one's fonts and runs are gone, the texts draw with the new one's.
    auto Fresh = std::make_unique<TFixedMetricsFontManager>(TFixedGlyph{1.0f, 1.0f, -0.2f});
    TFixedMetricsFontManager& New = *Fresh;
    Doc.SetFontManager(std::move(Fresh));
    // Replacing the manager drops the text's font entry at once.
    EXPECT_EQ(T->FontEntry(), nullptr);
    M->MeasureBlock();
    EXPECT_NEAR(M->BlockSize().X, 20.0, 1e-5);  // twice as wide glyphs
    T->Render(RC, true, false);
    EXPECT_GT(New.FontCount(), 0);
    // Clients of the new manager: two, plus one for each run in M's first line.
    EXPECT_EQ(New.ClientCount(), 2 + M->Lines().Lines(0)->Count());
    List().Remove(T);
    List().Remove(M);
    // Removing both entities releases every client registration with the manager.
    EXPECT_EQ(New.ClientCount(), 0);
}

}  // namespace
}  // namespace zeth::cad
