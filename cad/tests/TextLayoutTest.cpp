/*
 * Checks the parser for text format codes, the measuring of a whole text block, the stored form of
 * a text description and the line spacing setting, all with a fixed-metrics font manager so sizes
 * are exact. Parse runs a fresh parser into fresh lines at a start height, and Dump flattens the
 * result into one string that names only what differs from the start values, so each case reads as
 * an input and its expected output. MeasureText takes the raw string with an adjust and a font
 * manager and widens a Max/Min box. The description tests write to a memory stream and read it
 * back, also from cut and altered bytes.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "cad/Colors.h"
#include "cad/FixedMetricsFont.h"
#include "cad/TextLayout.h"
#include "objectstore/Stream.h"
#include "objectstore/TextCodec.h"

namespace zeth::cad {
namespace {

// The parsed lines in one line of text: runs joined by "|", lines by " / "; a run shows its
// height, style, colour and font after "@" when they differ from the start values.
std::string Dump(const TGLTextLines& Lines, double BaseHeight = 8.0) {
    std::string Out;
    for (int32_t l = 0; l < Lines.Count(); ++l) {
        if (l > 0) Out += " / ";
        const TGLTextItemList* Line = Lines.Lines(l);
        for (int32_t i = 0; i < Line->Count(); ++i) {
            if (i > 0) Out += "|";
            const TGLTextItem* Item = Line->Items(i);
            const TGLTextDescription& D = Item->TextDescription();
            Out += Utf16ToUtf8(Item->Text());
            std::string Attr;
            // Heights keep their first four characters, e.g. 16.000000 shows as 16.0 and 2.500000
            // as 2.50.
            if (D.TextHeight() != BaseHeight) Attr += "h" + std::to_string(D.TextHeight()).substr(0, 4);
            if (D.TextStyle() != 0) Attr += "s" + std::to_string(D.TextStyle());
            if (D.FontColor() != 0) Attr += "c" + std::to_string(D.FontColor());
            if (D.Fontname() != "Arial") Attr += "f" + D.Fontname();
            if (!Attr.empty()) Out += "@" + Attr;
        }
    }
    return Out;
}

std::string Parse(const std::string& Text, double Height = 0.0) {
    TFixedMetricsFontManager Fonts;
    TGLTextLines Lines(&Fonts);
    TGLTextACTextParser(&Fonts).ParseText(Text, Lines, Height);
    // A start height of 0 makes the parser use 8, so Dump compares with 8 then.
    return Dump(Lines, Height != 0.0 ? Height : 8.0);
}

TEST(TextParser, CodesRunsAndLines) {
    // Every colour value that is out of range, negative or not a number ends as palette entry 255.
    const std::string Last = "c" + std::to_string(PaletteColor(255));
    struct TCase {
        const char* Text;
        std::string Expected;
    } Cases[] = {
        {R"(\fArial|b0|i0|c0|p34;42)", "42"},
        {R"(a\Pb)", "a / b"},
        {R"(a b)", "a |b"},
        {R"({\H2x;ab} cd)", "ab@h16.0| |cd"},
        {R"(\C300;x)", "x@" + Last},
        {R"(\Cred;x)", "x@" + Last},
        {R"(\C-1;x)", "x@" + Last},
        {R"(\C1;x)", "x@c" + std::to_string(PaletteColor(1))},
        {R"(12%%d)", "12|\u00B0"},
        {R"(12%)", "12%"},
        {R"(12%3)", "12%3"},
        {R"(%%p%%c%%%)", "\u00B1|\u00D8|%"},
        {R"(%%uab%%ucd)", "ab@s4|cd"},
        {R"(\{a\})", "{|a}"},
        {R"(\\)", "\\"},
        {R"(\fTimes|b1|i1;x)", "x@s3fTimes"},
        {R"(\f|b1;x\f|b0;y)", "x@s1|y"},
        {R"(\Lab\lcd\Oef\og)", "ab@s4|cd|ef@s8|g"},
        {R"(\~)", "\u00A0"},
        // \T and \W skip their values like every other letter.
        {R"(\T2;ab\W0.8;cd\A1;ef\Q15;gh)", "ab|cd|ef|gh"},
        {R"(\H2,5;x)", "x@h2.50"},
        {R"(\Habc;x)", "x"},
        {R"(\H0.5x;x)", "x@h4.00"},
        {R"(\Hqx;x)", "x"},
        {R"(a}b)", "a|b"},
        {R"({a)", "a"},
        {R"(\P\P)", " /  / "},
        // A value or code at the very end of the text ends there.
        {R"(ab\H12)", "ab"},
        {R"(ab\fTimes)", "ab"},
        {R"(ab\)", "ab"},
        {R"(ab%%)", "ab"},
        {"", ""},
    };
    // A blank or a special character starts a new run: "a b" gives "a " and "b", %%d gives a
    // degree sign run, while a lone % or %3 stays literal. %%u and \L set style 4 and \O sets
    // style 8; \H2x doubles the start height 8 to 16, \H2,5 takes the comma as decimal point and
    // \H0.5x halves 8 to 4, while an unreadable value is dropped. Braces only scope format changes
    // and are never shown, and \f with an empty name keeps Arial.
    for (const auto& C : Cases) EXPECT_EQ(Parse(C.Text), C.Expected) << C.Text;
}

TEST(TextParser, StartHeightComesFromTheCaller) {
    // With start height 2.5, \H2x gives 5.
    EXPECT_EQ(Parse(R"(a{\H2x;b})", 2.5), "a|b@h5.00");
    TFixedMetricsFontManager Fonts;
    TGLTextLines Lines(&Fonts);
    TGLTextACTextParser(&Fonts).ParseText("x", Lines, 0.0);
    EXPECT_EQ(Lines.Lines(0)->Items(0)->TextDescription().TextHeight(), 8.0);
}

TEST(TextParser, ReplacesTheLinesAndReportsTheChange) {
    TFixedMetricsFontManager Fonts;
    TGLTextLines Lines(&Fonts);
    int Changes = 0;
    Lines.OnChange = [&] { ++Changes; };
    TGLTextACTextParser Parser(&Fonts);
    Parser.ParseText(R"(a\Pb\Pc)", Lines, 0);
    // Parsing again replaces the three lines instead of appending to them.
    Parser.ParseText("d", Lines, 0);
    EXPECT_EQ(Dump(Lines), "d");
    EXPECT_GT(Changes, 0);
}

// The fixed font: advance 0.5, top 1.0, bottom -0.2 em.
TEST(TextMeasure, BlockOfThreeLines) {
    TFixedMetricsFontManager Fonts;
    TGLTextAdjust Adjust;
    struct TCase {
        TGLTextHorzAdjust Horz;
        TGLTextVertAdjust Vert;
        double MinX, MinY;
    } Cases[] = {
        {TGLTextHorzAdjust::haLeft, TGLTextVertAdjust::vaBaseLine, 0, 0},
        {TGLTextHorzAdjust::haLeft, TGLTextVertAdjust::vaBottom, 0, 0},
        {TGLTextHorzAdjust::haCenter, TGLTextVertAdjust::vaCenter, -10, -68.0 / 3.0},
        {TGLTextHorzAdjust::haRight, TGLTextVertAdjust::vaTop, -20, -136.0 / 3.0},
        // Aligned, middle and fit leave the box where left would.
        {TGLTextHorzAdjust::haFitIn, TGLTextVertAdjust::vaBaseLine, 0, 0},
    };
    // Baseline and bottom both leave the box's bottom at 0; centre moves it half its 20 width and
    // half its 136/3 height down and left; top moves it down the whole height and right alignment
    // the whole width left.
    for (const auto& C : Cases) {
        Adjust.SetHorz(C.Horz);
        Adjust.SetVert(C.Vert);
        TPoint3D Max{-1e9, -1e9, -1e9}, Min{1e9, 1e9, 1e9};
        MeasureText(Max, Min, &Adjust, &Fonts, u"abcd\\Pa\\Pxy", 1.0, 1.0, TRadians(0), 10.0);
        // 10 + 2 x 10 x 5/3 + 2 high, the widest line 4 x 0.5 x 10 wide.
        EXPECT_NEAR(Max.Y - Min.Y, 10 + 2 * 10 * 5.0 / 3.0 + 2, 1e-5);
        EXPECT_NEAR(Max.X - Min.X, 20, 1e-5);
        EXPECT_NEAR(Min.X, C.MinX, 1e-5);
        EXPECT_NEAR(Min.Y, C.MinY, 1e-5);
    }
}

TEST(TextMeasure, WidthFactorAngleAndMissingInputs) {
    TFixedMetricsFontManager Fonts;
    TGLTextAdjust Adjust;
    TPoint3D Max{-1e9, -1e9, 0}, Min{1e9, 1e9, 0};
    MeasureText(Max, Min, &Adjust, &Fonts, u"ab", 1.0, 2.0, TRadians(kPi / 2), 10.0);
    // 2 x 0.5 x 10 = 10 wide, doubled, then turned onto +Y; 10 + 2 high turned onto -X.
    EXPECT_NEAR(Max.Y, 20, 1e-5);
    EXPECT_NEAR(Min.X, -12, 1e-5);

    TPoint3D Untouched{1, 2, 3};
    // A null adjust or a null font manager leaves Max and Min untouched.
    MeasureText(Untouched, Untouched, nullptr, &Fonts, u"ab", 1, 1, TRadians(0), 10);
    MeasureText(Untouched, Untouched, &Adjust, nullptr, u"ab", 1, 1, TRadians(0), 10);
    EXPECT_EQ(Untouched, (TPoint3D{1, 2, 3}));
}

TEST(TextMeasure, LineMetricsScaleEachRunByItsHeight) {
    TFixedMetricsFontManager Fonts;
    TGLTextLines Lines(&Fonts);
    // \H2x doubles the start height 10 to 20 for "c" only, and the trailing blank is a run of its
    // own at 10.
    TGLTextACTextParser(&Fonts).Parse(u"ab{\\H2x;c} ", Lines, 10.0);
    const TLineMetrics L = Lines.Lines(0)->Measure();
    // "ab" 2 x 5, "c" at height 20 gives 10, the blank 5.
    EXPECT_NEAR(L.Width, 2 * 5 + 10 + 5, 1e-9);
    EXPECT_NEAR(L.Height, 20, 1e-9);
    // The deepest descent comes from the tallest run: -0.2 x 20.
    EXPECT_NEAR(L.Descent, -4, 1e-6);
    // Each run asked for the range of its own characters.
    EXPECT_EQ(Lines.Lines(0)->Items(0)->FontEntry()->FirstChar(), u'a');
    EXPECT_EQ(Lines.Lines(0)->Items(0)->FontEntry()->LastChar(), u'b');
}

TEST(TextDescription, StoredFormRoundTrip) {
    TGLTextDescription D;
    D.SetTextStyle(fsBold | fsUnderline);
    D.SetTextHeight(12.5);
    D.SetVertAdjust(TGLTextVertAdjust::vaTop);
    D.SetFontColor(0x123456);
    TMemoryStream Stream;
    D.WriteData(Stream);
    // 22 bytes plus two per character of "Arial".
    EXPECT_EQ(Stream.GetSize(), 32);

    TGLTextDescription Read;
    int Changes = 0;
    // Reading fires OnChanged once for the whole description, not once per field.
    Read.OnChanged = [&] { ++Changes; };
    Stream.Seek(0, TSeekOrigin::soBeginning);
    ASSERT_TRUE(Read.ReadData(Stream));
    EXPECT_EQ(Read.Fontname(), "Arial");
    EXPECT_EQ(Read.TextStyle(), fsBold | fsUnderline);
    EXPECT_EQ(Read.TextHeight(), 12.5);
    EXPECT_EQ(Read.VertAdjust(), TGLTextVertAdjust::vaTop);
    EXPECT_EQ(Read.FontColor(), 0x123456u);
    EXPECT_EQ(Changes, 1);
}

TEST(TextDescription, DamagedOrForeignDataLeavesTheValues) {
    TGLTextDescription D;
    D.SetFontname("Courier");
    TMemoryStream Full;
    D.WriteData(Full);
    const std::vector<uint8_t> Bytes = Full.Bytes();

    // Cut short at every length: never a half-read description.
    for (size_t n = 0; n < Bytes.size(); ++n) {
        // Each stream holds the first n bytes, from none up to one short of the full data.
        TMemoryStream Cut(std::vector<uint8_t>(Bytes.begin(), Bytes.begin() + static_cast<long>(n)));
        TGLTextDescription R;
        // No cut length may read successfully, and each leaves the default name.
        EXPECT_FALSE(R.ReadData(Cut) && n < Bytes.size()) << n;
        EXPECT_EQ(R.Fontname(), "Arial") << n;
    }
    // A name length far beyond the data.
    std::vector<uint8_t> Huge = Bytes;
    Huge[5] = 0xFF, Huge[6] = 0xFF, Huge[7] = 0xFF, Huge[8] = 0x7F;
    TMemoryStream HugeStream(Huge);
    TGLTextDescription R;
    EXPECT_FALSE(R.ReadData(HugeStream));
    // Another version: nothing is taken.
    std::vector<uint8_t> Other = Bytes;
    // A first byte other than the written one is taken as another version: ReadData still answers
    // true but keeps every default.
    Other[0] = 2;
    TMemoryStream OtherStream(Other);
    EXPECT_TRUE(R.ReadData(OtherStream));
    EXPECT_EQ(R.Fontname(), "Arial");
}

TEST(TextLineSpace, KindAndFactorFollowEachOther) {
    TGLTextLineSpace S;
    int Changes = 0;
    S.OnChange = [&] { ++Changes; };
    // Factor 1.5 maps to kind 1, kind 2 to factor 2.0, factor 1.2 to kind 3; setting kind 3 again
    // keeps 1.2. Four calls make three changes.
    S.SetFactor(1.5);
    EXPECT_EQ(S.Kind(), 1);
    S.SetKind(2);
    EXPECT_EQ(S.Factor(), 2.0);
    S.SetFactor(1.2);
    EXPECT_EQ(S.Kind(), 3);
    S.SetKind(3);
    EXPECT_EQ(S.Factor(), 1.2);
    EXPECT_EQ(Changes, 3);
    S.SetFactor(1.0);
    // Factor 1.0 goes back to kind 0.
    EXPECT_EQ(S.Kind(), 0);
}

}  // namespace
}  // namespace zeth::cad
