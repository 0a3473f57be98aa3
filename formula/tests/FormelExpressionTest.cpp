// The report formula markup: segments, Greek letters, the positions of base, superscript and
// subscript, and the vector pictures made of it.
#include <gtest/gtest.h>

#include <vector>

#include "formula/FormelExpression.h"
#include "formula/tests/FakeFormelCanvas.h"

namespace zeth {
namespace {

using test::FakeFormelCanvas;
using test::TextOutCall;

TEST(FormelExpression, NextSegmentSearchesTheWholeRest) {
    struct Case {
        const char* Rest;
        const char* Base;
        const char* Superscript;
        const char* Subscript;
        const char* After;
    };
    const Case Cases[] = {
        {R"(a\\{b|c}d)", "a", "b", "c", "d"},
        {R"(\\{|G}*Q)", "", "", "G", "*Q"},
        {"Q", "Q", "", "", ""},
        {R"(\#g\\{|G})", R"(\#g)", "", "G", ""},
        // A group without "|" reaches up to the "|" of a later group.
        {R"(a\\{x}b\\{|y})", "a", R"(x}b\\{)", "y", ""},
        // An unclosed group takes the rest as its subscript.
        {R"(a\\{|bc)", "a", "", "bc", ""},
        {R"(a\\{b|})", "a", "b", "", ""},
    };
    for (const Case& C : Cases) {
        TFormelExpression Expression;
        Expression.SetRest(QString::fromUtf8(C.Rest));
        Expression.NextSegment();
        EXPECT_EQ(Expression.Base(), QString::fromUtf8(C.Base)) << C.Rest;
        EXPECT_EQ(Expression.Superscript(), QString::fromUtf8(C.Superscript)) << C.Rest;
        EXPECT_EQ(Expression.Subscript(), QString::fromUtf8(C.Subscript)) << C.Rest;
        EXPECT_EQ(Expression.Rest(), QString::fromUtf8(C.After)) << C.Rest;
    }
}

TEST(FormelExpression, DrawPieceWritesGreekLettersInTheSameFont) {
    FakeFormelCanvas Canvas;
    Canvas.SetFontSize(12);
    TFormelExpression Expression;
    Expression.DrawPiece(Canvas, 10, 5, QStringLiteral(R"(M\#a,\#bx)"));
    const std::vector<TextOutCall> Expected = {
        {QStringLiteral("M"), 10, 5, 12, {}}, {QString::fromUtf8("α"), 16, 5, 12, {}},
        {QStringLiteral(","), 22, 5, 12, {}}, {QString::fromUtf8("β"), 28, 5, 12, {}},
        {QStringLiteral("x"), 34, 5, 12, {}},
    };
    EXPECT_EQ(Canvas.Texts, Expected);
    EXPECT_EQ(Canvas.PenPos(), QPoint(40, 5));

    // "\#" at the very end: the text before it is written, nothing for the missing letter.
    FakeFormelCanvas End;
    End.SetFontSize(12);
    Expression.DrawPiece(End, 0, 0, QStringLiteral(R"(ab\#)"));
    ASSERT_EQ(End.Texts.size(), 1u);
    EXPECT_EQ(End.Texts[0].Text, QStringLiteral("ab"));
    EXPECT_EQ(End.PenPos(), QPoint(12, 0));
}

TEST(FormelExpression, RenderPlacesBaseSuperscriptAndSubscript) {
    // 12 points, Large: 36-point base at y = 9, superscript at 0, subscript at 33, index size 21.
    FakeFormelCanvas Canvas;
    TFormelExpression Expression;
    TReportFont Font;
    Font.Size = 36;
    Expression.SetFont(Font);
    Expression.SetText(QStringLiteral(R"(\#g\\{|G}*Q\\{|MP,K}/2)"));
    Expression.RenderOn(Canvas);
    const std::vector<TextOutCall> Expected = {
        {QString::fromUtf8("γ"), 0, 9, 36, {}}, {QStringLiteral("G"), 18, 33, 21, {}},
        {QStringLiteral("*Q"), 28, 9, 36, {}},  {QStringLiteral("MP,K"), 64, 33, 21, {}},
        {QStringLiteral("/2"), 106, 9, 36, {}},
    };
    EXPECT_EQ(Canvas.Texts, Expected);
    EXPECT_EQ(Expression.Offset(), 9);

    // The next segment starts after the longer of superscript and subscript.
    FakeFormelCanvas Both;
    Expression.SetText(QStringLiteral(R"(M\\{long|s}x)"));
    Expression.RenderOn(Both);
    ASSERT_EQ(Both.Texts.size(), 4u);
    EXPECT_EQ(Both.Texts[1], (TextOutCall{QStringLiteral("long"), 18, 0, 21, {}}));
    EXPECT_EQ(Both.Texts[2], (TextOutCall{QStringLiteral("s"), 18, 33, 21, {}}));
    EXPECT_EQ(Both.Texts[3], (TextOutCall{QStringLiteral("x"), 60, 9, 36, {}}));
}

TEST(FormelExpression, SymbolLettersBecomeGreek) {
    const QString Latin = QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz");
    const QString Greek = QString::fromUtf8("ΑΒΧΔΕΦΓΗΙϑΚΛΜΝΟΠΘΡΣΤΥςΩΞΨΖαβχδεφγηιϕκλμνοπθρστυϖωξψζ");
    ASSERT_EQ(Latin.size(), Greek.size());
    for (qsizetype I = 0; I < Latin.size(); ++I) EXPECT_EQ(SymbolToUnicode(Latin[I]), Greek[I]) << I;
    for (const QChar Other : QStringLiteral("019*/,.= |")) EXPECT_EQ(SymbolToUnicode(Other), Other);
}

TEST(FormulaToPicture, LargePictureKeepsTextAndBaseline) {
    TReportFont Font;
    Font.Size = 12;
    const auto Picture = FormulaToPicture(QStringLiteral(R"(\#g\\{|G}*Q)"), QSize(63, 16), Font, true);
    EXPECT_EQ(Picture->Size(), QSizeF(189, 48));
    EXPECT_EQ(Picture->Texts(),
              (QStringList{QString::fromUtf8("γ"), QStringLiteral("G"), QStringLiteral("*Q")}));
    // 9 pixels of the 96-dpi screen in 0.01 mm.
    EXPECT_EQ(Picture->MMOffsetHeight(), 238);
    const auto& First = std::get<TTextItem>(Picture->Elements().front());
    EXPECT_EQ(First.Em, 48.0);
    EXPECT_EQ(First.Font.Name, QStringLiteral("Arial"));
    EXPECT_LE(Picture->ContentBounds().right(), 189.0);
}

TEST(FormulaToPicture, TooWideFormulaShrinksInsteadOfBeingCut) {
    TReportFont Font;
    Font.Size = 10;
    const QString Text = QStringLiteral(R"(N\\{|Rd}=1234567890 kN)");
    const auto Picture = FormulaToPicture(Text, QSize(20, 16), Font, true);
    EXPECT_EQ(Picture->Size(), QSizeF(60, 48));
    const QRectF Bounds = Picture->ContentBounds();
    EXPECT_LE(Bounds.right(), 60.0 + 1e-9);
    EXPECT_GT(Bounds.right(), 59.0);
    EXPECT_EQ(Picture->Texts().join(QString()), QStringLiteral("NRd=1234567890 kN"));
    // The text inside stays at its own size; only the nested picture is drawn smaller.
    const auto& Nested = std::get<TPictureItem>(Picture->Elements().front());
    EXPECT_LT(Nested.Target.width(), 60.0);
    EXPECT_EQ(std::get<TTextItem>(Nested.Picture->Elements().front()).Em, 40.0);
}

}  // namespace
}  // namespace zeth
