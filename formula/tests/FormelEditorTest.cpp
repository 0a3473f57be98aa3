// The formula control: where the formula sits in its box, how the font is fitted to the box one
// step per paint, and the embossed look of a disabled control.
#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QPainter>

#include "formula/FormelEditor.h"
#include "formula/tests/FakeFormelCanvas.h"

namespace zeth {
namespace {

using test::FakeFormelCanvas;

TEST(FormelEditor, OriginFollowsTheAlignments) {
    // Width 100: t = 33; a formula 40 wide, centred: 33 + 16 - 20 = 29.
    EXPECT_EQ(FormelOrigin(taCenter, taVerticalCenter, 100, 60, 40, 12), QPoint(29, 24));
    EXPECT_EQ(FormelOrigin(taLeftJustify, taAlignTop, 100, 60, 40, 12), QPoint(0, 0));
    EXPECT_EQ(FormelOrigin(taRightJustify, taAlignBottom, 100, 60, 40, 12), QPoint(59, 47));

    // The same through the control, with a formula measured 40 wide on the fake canvas.
    TFormelEditor Editor;
    QFont Font = Editor.font();
    Font.setPointSize(10);
    Editor.setFont(Font);
    Editor.resize(100, 60);
    Editor.SetScaled(false);
    Editor.SetFormel(QStringLiteral("{abcd}add{efgh}"));
    FakeFormelCanvas Canvas;
    Editor.PaintTo(Canvas);
    ASSERT_EQ(Canvas.Texts.size(), 2u);
    EXPECT_EQ(Canvas.Texts[0].X, 29);
    EXPECT_EQ(Canvas.Texts[1].X, 49);
    EXPECT_EQ(Canvas.Texts[0].Y, 20 + 10 - 5);
}

TEST(FormelEditor, FitSize) {
    struct Case {
        int FormulaWidth, FormulaHeight, Width, Height, Size, Expected;
        const char* What;
    };
    const Case Cases[] = {
        {40, 20, 100, 20, 10, 10, "exactly as tall as the box"},
        {40, 20, 100, 21, 10, 10, "could grow by 5 %"},
        {40, 20, 100, 22, 10, 11, "could grow by 10 %"},
        {40, 20, 100, 40, 10, 20, "twice the room"},
        {40, 22, 100, 21, 10, 10, "1 pixel too tall"},
        {40, 22, 100, 20, 11, 10, "2 pixels too tall"},
        {40, 20, 20, 100, 10, 5, "too wide: width decides"},
        {20, 40, 100, 60, 10, 15, "taller than wide"},
        {40, 20, 100, 0, 10, 10, "a box of height 0 keeps the size"},
        {40, 20, 0, 30, 10, 10, "a box of width 0 keeps the size"},
        {40, 0, 100, 30, 10, 10, "a formula without height"},
        {400, 200, 100, 1, 10, 1, "never below 1"},
    };
    for (const Case& C : Cases)
        EXPECT_EQ(FormelFitSize(C.FormulaWidth, C.FormulaHeight, C.Width, C.Height, C.Size), C.Expected)
            << C.What;
}

TEST(FormelEditor, ScalingTakesOneStepPerPaint) {
    TFormelEditor Editor;
    QFont Font = Editor.font();
    Font.setPointSize(10);
    Editor.setFont(Font);
    Editor.resize(200, 40);
    Editor.SetFormel(QStringLiteral("{ab}add{cd}"));  // 20 x 10 at size 10
    ASSERT_EQ(Editor.DrawFont().Size, 10);

    FakeFormelCanvas First;
    Editor.PaintTo(First);
    EXPECT_TRUE(First.Texts.empty()) << "the fitting paint only changes the size";
    EXPECT_EQ(Editor.DrawFont().Size, 40);
    EXPECT_EQ(Editor.LastSize(), 10);

    FakeFormelCanvas Second;
    Editor.PaintTo(Second);
    ASSERT_EQ(Second.Texts.size(), 2u);
    EXPECT_EQ(Second.Texts[0].Size, 40);

    // A size that would go back to the last one is not taken: no swinging between two sizes.
    Editor.resize(200, 10);
    FakeFormelCanvas Third;
    Editor.PaintTo(Third);
    EXPECT_EQ(Editor.DrawFont().Size, 40);
    EXPECT_EQ(Third.Texts.size(), 2u);
}

TEST(FormelEditor, DisabledDrawsTwiceInPaletteColours) {
    TFormelEditor Editor;
    Editor.SetScaled(false);
    Editor.SetFormel(QStringLiteral("x"));
    Editor.setEnabled(false);
    FakeFormelCanvas Canvas;
    Editor.PaintTo(Canvas);
    ASSERT_EQ(Canvas.Texts.size(), 2u);
    EXPECT_EQ(Canvas.Texts[0].X, Canvas.Texts[1].X + 1);
    EXPECT_EQ(Canvas.Texts[0].Y, Canvas.Texts[1].Y + 1);
    EXPECT_EQ(Canvas.Texts[0].Color, Editor.palette().color(QPalette::Light));
    EXPECT_EQ(Canvas.Texts[1].Color, Editor.palette().color(QPalette::Dark));
}

TEST(FormelEditor, DenserScreenDrawsLargerFont) {
    class Screen120 : public TFormelEditor {
      protected:
        int ScreenPixelsPerInch() const override { return 120; }
    };
    Screen120 Editor;
    Editor.SetScaled(false);
    QFont Font = Editor.font();
    Font.setPointSize(12);
    Editor.setFont(Font);
    EXPECT_EQ(Editor.DrawFont().Size, 15);
}

TEST(FormelEditor, PaintsTheFormulaOntoABitmap) {
    // As the cladding editor paints its header cells: a real font on an image, unscaled.
    TFormelEditor Editor;
    Editor.resize(120, 40);
    Editor.SetScaled(false);
    Editor.SetVerticalAlignment(taVerticalCenter);
    Editor.SetFormel(QStringLiteral("{{N}_{Rk}}add{ =}"));
    QImage Image(120, 40, QImage::Format_ARGB32);
    Image.fill(Qt::white);
    {
        QPainter Painter(&Image);
        Editor.PaintTo(Painter);
    }
    int Dark = 0;
    for (int Y = 0; Y < Image.height(); ++Y)
        for (int X = 0; X < Image.width(); ++X) Dark += qGray(Image.pixel(X, Y)) < 128;
    EXPECT_GT(Dark, 20);
    EXPECT_LT(Dark, 120 * 40 / 4);
}

}  // namespace
}  // namespace zeth
