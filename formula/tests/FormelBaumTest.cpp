// The editor formula markup: how a line splits into operator and operands, and how the tree
// measures and draws every kind of node (with the fixed metrics of the fake canvas: a character is
// half the font size wide, a line as high as the font size).
#include <gtest/gtest.h>

#include <QPoint>

#include <vector>

#include "formula/FormelBaum.h"
#include "formula/FormelParser.h"
#include "formula/tests/FakeFormelCanvas.h"

namespace zeth {
namespace {

using test::FakeFormelCanvas;
using test::TextOutCall;

struct SplitCase {
    const char* Text;
    const char* Operator;
    const char* First;
    const char* Second;
};

TEST(FormelParser, SplitsIntoOperatorAndOperands) {
    const SplitCase Cases[] = {
        {"{{N}_{Rk}}add{ =}", "add", "{N}_{Rk}", " ="},
        {"{N}_{Rk}", "_", "N", "Rk"},
        {"{{1,8}*{{{γ}_{1}}*{{γ}_{2}}}}add{ =}", "add", "{1,8}*{{{γ}_{1}}*{{γ}_{2}}}", " ="},
        {"{{{N}_{u5%}}*{{α}_{Exp}}}add{ =}", "add", "{{N}_{u5%}}*{{α}_{Exp}}", " ="},
        {"1,8", "1,8", "", ""},
        {" =", " =", "", ""},
        // Prefix forms: the keyword and the group's content.
        {"sqrt{{a}over{b}}", "sqrt", "{a}over{b}", ""},
        {"-{x}", "-", "x", ""},
        {"({x}", "(", "x", ""},
        // The root index form is infix.
        {"{3}nroot{x}", "nroot", "3", "x"},
        // Closing braces after the second group are ignored.
        {"{a}<={b}}}", "<=", "a", "b"},
        // A written closing parenthesis joins the operator.
        {"({x})", "()", "x", ""},
        // Not a keyword before the group, two groups without an operator, a group alone: the whole
        // text is the node's text.
        {"foo{x}", "foo{x}", "", ""},
        {"{a}{b}", "{a}{b}", "a", ""},
        {"{ 3,5 }", "{ 3,5 }", " 3,5 ", ""},
        // An empty second group leaves the operator without its second operand.
        {"{a}*{}", "*", "a", ""},
    };
    for (const SplitCase& Case : Cases) {
        const TSplitResult Result = SplitFormelText(QString::fromUtf8(Case.Text));
        EXPECT_EQ(Result.Operator, QString::fromUtf8(Case.Operator)) << Case.Text;
        EXPECT_EQ(Result.First, QString::fromUtf8(Case.First)) << Case.Text;
        EXPECT_EQ(Result.Second, QString::fromUtf8(Case.Second)) << Case.Text;
    }
}

TEST(FormelParser, EachSplitStartsAfresh) {
    // A failed split (prefix that is not a keyword) leaves nothing behind for the next one.
    SplitFormelText(QStringLiteral("foo{{x}"));
    const TSplitResult Result = SplitFormelText(QStringLiteral("{a}+{b}"));
    EXPECT_EQ(Result.Operator, QStringLiteral("+"));
    EXPECT_EQ(Result.First, QStringLiteral("a"));
}

TEST(FormelParser, KeywordsAndBraces) {
    EXPECT_EQ(FormelKeywords().size(), 17);
    EXPECT_TRUE(FormelKeywords().contains(QStringLiteral("parallel")));
    EXPECT_FALSE(FormelKeywords().contains(QStringLiteral("Sqrt")));
    EXPECT_TRUE(IsNoBrace(QLatin1Char('a')));
    EXPECT_FALSE(IsNoBrace(QLatin1Char('{')));
    EXPECT_FALSE(IsNoBrace(QLatin1Char('}')));
}

TEST(FormelBaum, BuildsNestedTree) {
    TFormelBaum Tree(QString::fromUtf8("{{1,8}*{{{γ}_{1}}*{{γ}_{2}}}}add{ =}"), {0, 0}, TReportFont{});
    const TFormelKnoten* Root = Tree.Root();
    ASSERT_EQ(Root->Text(), QStringLiteral("add"));
    EXPECT_EQ(Root->Second()->Text(), QStringLiteral(" ="));
    const TFormelKnoten* Product = Root->First();
    ASSERT_EQ(Product->Text(), QStringLiteral("*"));
    EXPECT_EQ(Product->First()->Text(), QStringLiteral("1,8"));
    EXPECT_TRUE(Product->First()->IsLeaf());
    const TFormelKnoten* Inner = Product->Second();
    ASSERT_EQ(Inner->Text(), QStringLiteral("*"));
    EXPECT_EQ(Inner->First()->Text(), QStringLiteral("_"));
    EXPECT_EQ(Inner->First()->First()->Text(), QString::fromUtf8("γ"));
    EXPECT_EQ(Inner->Second()->Second()->Text(), QStringLiteral("2"));
    EXPECT_EQ(Inner->Second()->Level(), 3);
}

struct LayoutCase {
    const char* Formula;
    int Width;
    int Height;
    std::vector<TextOutCall> Texts;  // in drawing order; the formula is drawn at (0, 0)
};

TextOutCall T(const char* Text, int X, int Y, int Size = 12) {
    return {QString::fromUtf8(Text), X, Y, Size, {}};
}

TEST(FormelBaum, MeasuresAndDrawsEveryOperator) {
    const LayoutCase Cases[] = {
        {"{a}+{bb}", 24, 12, {T("a", 0, 0), T("+", 6, 0), T("bb", 13, 0)}},
        {"-{ab}", 18, 12, {T("-", 0, 0), T("ab", 6, 0)}},
        {"+-{a}", 12, 12, {T("±", 0, 0), T("a", 6, 0)}},
        // A binary minus whose second operand is taller is as tall as that operand.
        {"{a}-{{b}over{c}}", 18, 24, {T("a", 0, 6), T("-", 6, 6), T("b", 13, 0), T("c", 13, 13)}},
        {"{a}<={b}}}", 18, 12, {T("a", 0, 0), T("≤", 6, 0), T("b", 13, 0)}},
        {"{a}>={b}", 18, 12, {T("a", 0, 0), T("≥", 6, 0), T("b", 13, 0)}},
        {"{N}_{Rk}", 14, 20, {T("N", 0, 4), T("Rk", 6, 12, 8)}},
        {"{x}^{2}", 10, 20, {T("x", 0, 4), T("2", 6, 0, 8)}},
        // A subscript of a superscript base goes under the superscript.
        {"{{x}^{2}}_{i}", 10, 20, {T("x", 0, 8), T("2", 6, 4, 8), T("i", 6, 12, 8)}},
        {"{ab}over{c}", 12, 24, {T("ab", 0, 0), T("c", 3, 12)}},
        {"{a}over{bc}", 12, 24, {T("a", 3, 0), T("bc", 0, 13)}},
        // Equal widths with a nested fraction: the bar grows by wL div 5, both move right by half.
        {"{{ab}over{cd}}over{ef}", 14, 48, {T("ab", 1, 0), T("cd", 1, 13), T("ef", 1, 25)}},
        {"({{a}over{b}}", 18, 24, {T("(", 0, 6), T("a", 6, 0), T("b", 6, 13), T(")", 12, 6)}},
        {"({ab}", 24, 12, {T("(", 0, 0), T("ab", 6, 0), T(")", 18, 0)}},
        {"abs{ab}", 24, 13, {T("|", 0, 0), T("ab", 6, 0), T("|", 18, 0)}},
        {"sum{a}", 15, 18, {T("Σ", 0, 0, 18), T("a", 10, 3)}},
        {"sqrt{ab}", 16, 13, {T("ab", 4, 1)}},
        {"{3}nroot{x}", 14, 13, {T("3", 0, -1, 8), T("x", 8, 1)}},
        {"{a}parallel{b}", 18, 12, {T("a", 0, 0), T("∥", 7, 0), T("b", 13, 0)}},
        {"{a}parallel{{b}over{c}}", 18, 24, {T("a", 0, 6), T("∥", 7, 6), T("b", 13, 0), T("c", 13, 13)}},
        {"{a}slash{b}", 18, 12, {T("a", 0, 0), T("/", 6, 0), T("b", 12, 0)}},
        {"{{a}over{b}}/{c}", 18, 24, {T("a", 0, 0), T("b", 0, 13), T("/", 6, 6), T("c", 12, 6)}},
        {"{a}ortho{bc}", 24, 12, {T("a", 0, 0), T("⊥", 6, 0), T("bc", 12, 0)}},
        {"{a}add{bb}", 18, 12, {T("a", 0, 0), T("bb", 6, 0)}},
        {"{a}add{{b}binom{c}}", 10, 16, {T("a", 0, 2), T("b", 6, 0, 8), T("c", 6, 8, 8)}},
        {"{a}binom{b}", 4, 16, {T("a", 0, 0, 8), T("b", 0, 8, 8)}},
        // Text that is not markup, and operators without their operands, show as text.
        {"({x})", 12, 12, {T("()", 0, 0)}},
        {"foo{x}", 36, 12, {T("foo{x}", 0, 0)}},
        {"{a}*{}", 6, 12, {T("*", 0, 0)}},
        {"{}over{b}", 24, 12, {T("over", 0, 0)}},
        {"{a}nroot{}", 30, 12, {T("nroot", 0, 0)}},
    };
    for (const LayoutCase& Case : Cases) {
        FakeFormelCanvas Canvas;
        TReportFont Font;
        Font.Size = 12;
        TFormelBaum Tree(QString::fromUtf8(Case.Formula), {0, 0}, Font);
        TFormelRect Extent;
        Tree.Measure(Canvas, Extent);
        EXPECT_EQ(Extent.Right, Case.Width) << Case.Formula;
        EXPECT_EQ(Extent.Bottom, Case.Height) << Case.Formula;
        Tree.Draw(Canvas, Font, true, false);
        EXPECT_EQ(Canvas.Texts, Case.Texts) << Case.Formula;
    }
}

TEST(FormelBaum, FractionBarsAndRootSigns) {
    struct LineCase {
        const char* Formula;
        int Size;
        std::vector<QPoint> Points;
        int Width;
        TPenKind Kind;
    };
    const LineCase Cases[] = {
        {"{ab}over{c}", 12, {{0, 12}, {12, 12}}, 1, TPenKind::Cosmetic},
        {"{a}over{bc}", 12, {{0, 12}, {12, 12}}, 1, TPenKind::Cosmetic},
        {"{ab}over{cd}", 12, {{0, 12}, {12, 12}}, 1, TPenKind::Cosmetic},
        {"sqrt{ab}", 12, {{0, 6}, {0, 6}, {0, 13}, {2, 1}, {16, 1}}, 0, TPenKind::Geometric},
        // The root's pen is s div 20 wide: 0 (the thinnest line) up to size 19.
        {"sqrt{ab}", 19, {{0, 9}, {1, 9}, {2, 19}, {3, 1}, {25, 1}}, 0, TPenKind::Geometric},
        {"sqrt{ab}", 20, {{0, 10}, {1, 10}, {2, 22}, {4, 2}, {27, 2}}, 1, TPenKind::Geometric},
        {"{3}nroot{x}", 12, {{0, 7}, {4, 7}, {5, 13}, {6, 1}, {14, 1}}, 0, TPenKind::Geometric},
    };
    for (const LineCase& Case : Cases) {
        FakeFormelCanvas Canvas;
        TReportFont Font;
        Font.Size = Case.Size;
        TFormelBaum Tree(QString::fromUtf8(Case.Formula), {0, 0}, Font);
        TFormelRect Extent;
        Tree.Measure(Canvas, Extent);
        Tree.Draw(Canvas, Font, true, false);
        ASSERT_EQ(Canvas.Lines.size(), 1u) << Case.Formula;
        EXPECT_EQ(Canvas.Lines[0].Points, Case.Points) << Case.Formula << " at " << Case.Size;
        EXPECT_EQ(Canvas.Lines[0].Width, Case.Width) << Case.Formula << " at " << Case.Size;
        EXPECT_EQ(Canvas.Lines[0].Kind, Case.Kind) << Case.Formula;
    }
}

TEST(FormelBaum, DrawsAtOriginWithSizeRectsAndEmbossedWhenDisabled) {
    FakeFormelCanvas Canvas;
    TReportFont Font;
    Font.Size = 12;
    Font.Color = Qt::blue;
    TFormelBaum Tree(QStringLiteral("{a}+{b}"), {10, 20}, Font);
    TFormelRect Extent;
    Tree.Measure(Canvas, Extent);
    EXPECT_EQ(Extent, (TFormelRect{0, 0, 18, 12}));

    Tree.Draw(Canvas, Font, true, true);
    EXPECT_EQ(Canvas.Texts.front(), T("a", 10, 20));
    EXPECT_EQ(Canvas.Texts.front().Color, QColor(Qt::blue));
    // One box per node: the "+" node and its two leaves.
    ASSERT_EQ(Canvas.Rectangles.size(), 3u);
    EXPECT_EQ(Canvas.Rectangles[0], (std::vector<int>{10, 20, 28, 32}));

    FakeFormelCanvas Disabled;
    Tree.Draw(Disabled, Font, false, false, Qt::white, Qt::gray);
    ASSERT_EQ(Disabled.Texts.size(), 6u);
    EXPECT_EQ(Disabled.Texts[0], T("a", 11, 21));
    EXPECT_EQ(Disabled.Texts[0].Color, QColor(Qt::white));
    EXPECT_EQ(Disabled.Texts[3], T("a", 10, 20));
    EXPECT_EQ(Disabled.Texts[3].Color, QColor(Qt::gray));
}

}  // namespace
}  // namespace zeth
