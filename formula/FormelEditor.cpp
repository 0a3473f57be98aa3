/*
 * Places a measured formula in a box, picks a font size that fills the box, and implements the
 * control that shows one formula. Every paint builds a fresh formula tree from the text, measures
 * it on the canvas and positions it. With Scaled, a paint may change the font size and request
 * another paint instead of drawing. Otherwise the tree records onto a vector picture, which is
 * then replayed on the painter. The formula and vertical-alignment setters also recompute the
 * origin at once on a scratch picture.
 */
#include "formula/FormelEditor.h"

#include <QEvent>
#include <QPainter>

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "formula/FormelBaum.h"
#include "formula/VectorPicture.h"
#include "platform/Rounding.h"

namespace zeth {

QPoint FormelOrigin(TAlignment Alignment, TVerticalAlignment VerticalAlignment, int Width, int Height,
                    int FormulaWidth, int FormulaHeight) {
    // Centring uses thirds: for Width 100, T is 33 and X is 49 minus half the formula width. Right
    // justification leaves the last column free.
    const int T = Width / 3, U = Height / 3;
    int X = 0, Y = 0;
    switch (Alignment) {
        case taLeftJustify:
            X = 0;
            break;
        case taRightJustify:
            X = Width - 1 - FormulaWidth;
            break;
        case taCenter:
            X = T + T / 2 - FormulaWidth / 2;
            break;
    }
    switch (VerticalAlignment) {
        case taAlignTop:
            Y = 0;
            break;
        case taAlignBottom:
            Y = Height - 1 - FormulaHeight;
            break;
        case taVerticalCenter:
            Y = U + U / 2 - FormulaHeight / 2;
            break;
    }
    return {X, Y};
}

int FormelFitSize(int FormulaWidth, int FormulaHeight, int Width, int Height, int Size) {
    // A formula without height, or a box without room, gives nothing to fit to.
    if (FormulaHeight <= 0 || Width <= 0 || Height <= 0) return Size;
    int FittedHeight = FormulaHeight;
    // A formula without width keeps its own height, so Growth is 1 and Size stays.
    if (FormulaWidth > 0) {
        // A wide formula takes its height from the box width, capped by the box height. A tall or
        // square one takes the box height unless its width would then overflow.
        const double Ratio = double(FormulaWidth) / FormulaHeight;
        if (FormulaHeight < FormulaWidth) {
            FittedHeight = int(std::trunc(Width / Ratio));
            if (FittedHeight > Height) FittedHeight = Height;
        } else {
            FittedHeight = Height;
            if (int(std::trunc(Height * Ratio)) > Width) FittedHeight = int(std::trunc(Width / Ratio));
        }
    }
    const double Growth = double(FittedHeight) / FormulaHeight;
    // The difference is an integer, so "<= -1.1" means at least 2 pixels shorter. Example: 200 x
    // 50 in 100 x 100 gives a ratio of 4 and a fitted height of 25, so size 12 becomes 12 * 25 /
    // 50 = 6.
    if (Growth >= 1.1 || FittedHeight - FormulaHeight <= -1.1) {
        // A 64-bit product keeps Size times the height from overflowing.
        const int64_t NewSize = int64_t(Size) * FittedHeight / FormulaHeight;
        return int(std::clamp<int64_t>(NewSize, 1, INT32_MAX));
    }
    return Size;
}

TReportFont ReportFontOf(const QFont& Font, const QColor& Color) {
    TReportFont Result;
    Result.Name = Font.family();
    // A pixel-size font converts at 72/96, so 16 pixels become 12 points.
    Result.Size = Font.pointSize() > 0 ? Font.pointSize() : int(Round(Font.pixelSize() * 72.0 / 96.0));
    Result.Bold = Font.bold();
    Result.Italic = Font.italic();
    Result.Underline = Font.underline();
    Result.Color = Color;
    return Result;
}

TFormelEditor::TFormelEditor(QWidget* Parent) : QWidget(Parent) {
    resize(100, 100);
    FColor = palette().color(QPalette::Window);
    setFont(font());  // the control keeps its own font (ParentFont off)
    TakeFont();
    // Starting equal to the drawing size means the first fitting step is never blocked.
    FLastSize = FDrawFont.Size;
}

TFormelEditor::~TFormelEditor() = default;

void TFormelEditor::SetFormel(const QString& Formel) {
    FFormel = Formel;
    // The scratch picture serves only for measuring; it is discarded.
    TVectorPicture Scratch;
    TPictureCanvas Canvas(Scratch);
    ComputeOrigin(Canvas);
    update();
}

void TFormelEditor::SetAlignment(TAlignment Value) {
    FAlignment = Value;
    // The origin is recomputed on every paint, so only a repaint is requested.
    update();
}

void TFormelEditor::SetVerticalAlignment(TVerticalAlignment Value) {
    FVerticalAlignment = Value;
    TVectorPicture Scratch;
    TPictureCanvas Canvas(Scratch);
    ComputeOrigin(Canvas);
    update();
}

void TFormelEditor::SetScaled(bool Value) {
    FScaled = Value;
    update();
}

void TFormelEditor::SetDrawSizeRects(bool Value) {
    FDrawSizeRects = Value;
    update();
}

void TFormelEditor::SetColor(const QColor& Value) {
    FColor = Value;
    update();
}

void TFormelEditor::SetParentBackground(bool Value) {
    if (FParentBackground == Value) return;
    FParentBackground = Value;
    update();
}

void TFormelEditor::SetParentFont(bool Value) {
    if (FParentFont == Value) return;
    FParentFont = Value;
    setFont(Value ? QFont() : font());
}

void TFormelEditor::SetHint(const QString& Value) {
    FHint = Value;
    UpdateHint();
}

void TFormelEditor::SetShowhint(bool Value) {
    FShowhint = Value;
    UpdateHint();
}

void TFormelEditor::UpdateHint() {
    // An empty tooltip removes it when hints are off.
    setToolTip(FShowhint ? FHint : QString());
}

int TFormelEditor::ScreenPixelsPerInch() const {
    return logicalDpiY();
}

void TFormelEditor::TakeFont() {
    FDrawFont = ReportFontOf(font(), palette().color(QPalette::WindowText));
    // Fonts are laid out for a 96-dpi screen; a denser screen gets a proportionally larger font.
    const int Dpi = ScreenPixelsPerInch();
    // For example, 10 points on a 144-dpi screen become 15; the size is never below 1.
    if (Dpi > 0 && Dpi != 96) FDrawFont.Size = std::max(1, int(Round(double(FDrawFont.Size) * Dpi / 96.0)));
    update();
}

void TFormelEditor::changeEvent(QEvent* Event) {
    // A font or palette change rebuilds the drawing font, which also drops a fitted size back to
    // the widget's size.
    if (Event->type() == QEvent::FontChange || Event->type() == QEvent::PaletteChange) TakeFont();
    QWidget::changeEvent(Event);
}

void TFormelEditor::ComputeOrigin(TFormelCanvas& Canvas) {
    // This tree exists only for its extent, so it is placed at (0,0).
    TFormelBaum Tree(FFormel, QPoint(0, 0), FDrawFont);
    TFormelRect Extent;
    Tree.Measure(Canvas, Extent);
    FOrigin = FormelOrigin(FAlignment, FVerticalAlignment, width(), height(), Extent.Right, Extent.Bottom);
}

void TFormelEditor::PaintTo(TFormelCanvas& Canvas) {
    // An empty formula draws nothing over the background.
    if (FFormel.isEmpty()) return;
    ComputeOrigin(Canvas);
    // The drawing tree is built at the new origin and measured again, because Draw needs a
    // measured tree.
    TFormelBaum Tree(FFormel, FOrigin, FDrawFont);
    TFormelRect Extent;
    Tree.Measure(Canvas, Extent);
    if (FScaled) {
        const int Current = FDrawFont.Size;
        const int Fitted = FormelFitSize(Extent.Right, Extent.Bottom, width(), height(), Current);
        // One step per paint; the last size keeps the control from swinging between two sizes.
        if (Fitted != Current && Fitted != FLastSize) {
            // Size 12 fitting to 14 stores 12. If at 14 the fit asks for 12 again, that equals
            // FLastSize, so 14 is drawn.
            FLastSize = Current;
            FDrawFont.Size = Fitted;
            // Nothing is drawn now; the next paint measures at the new size.
            update();
            return;
        }
    }
    // Light and Dark serve as highlight and shadow for the embossed disabled look.
    Tree.Draw(Canvas, FDrawFont, isEnabled(), FDrawSizeRects, palette().color(QPalette::Light),
              palette().color(QPalette::Dark));
}

void TFormelEditor::PaintTo(QPainter& Painter) {
    TVectorPicture Picture;
    TPictureCanvas Canvas(Picture);
    PaintTo(Canvas);
    Picture.PaintElements(Painter);
}

void TFormelEditor::paintEvent(QPaintEvent*) {
    QPainter Painter(this);
    // With ParentBackground nothing is filled, so the parent shows through.
    if (!FParentBackground) Painter.fillRect(rect(), FColor);
    PaintTo(Painter);
}

}  // namespace zeth
