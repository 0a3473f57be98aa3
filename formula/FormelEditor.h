// TFormelEditor: a control that shows one formula of the editor formula markup, aligned in its
// box, optionally grown or shrunk to fill it, embossed when disabled. Forms place it beside input
// fields; the cladding catalog editor paints header cells with PaintTo.
#pragma once

#include <QColor>
#include <QPoint>
#include <QString>
#include <QWidget>

#include "formula/FormelCanvas.h"
#include "formula/ReportFont.h"

namespace zeth {

enum TAlignment : int { taLeftJustify = 0, taRightJustify = 1, taCenter = 2 };
enum TVerticalAlignment : int { taAlignTop = 0, taAlignBottom = 1, taVerticalCenter = 2 };

// The top-left corner of a formula of FormulaWidth x FormulaHeight in a box of Width x Height.
QPoint FormelOrigin(TAlignment Alignment, TVerticalAlignment VerticalAlignment, int Width, int Height,
                    int FormulaWidth, int FormulaHeight);

// The font size at which a formula measured FormulaWidth x FormulaHeight at Size fills a box of
// Width x Height keeping its proportions: it grows when it could become at least 10 % taller and
// shrinks when it is 2 or more pixels too tall, else Size stays. Never below 1; an empty box or a
// formula without height keeps Size.
int FormelFitSize(int FormulaWidth, int FormulaHeight, int Width, int Height, int Size);

// The report font of a Qt font (its point size, or its pixel size on the 96-dpi screen).
TReportFont ReportFontOf(const QFont& Font, const QColor& Color);

class TFormelEditor : public QWidget {
    Q_OBJECT

  public:
    // 100 x 100, centred both ways, scaled, with its own font.
    explicit TFormelEditor(QWidget* Parent = nullptr);
    ~TFormelEditor() override;

    const QString& Formel() const { return FFormel; }
    void SetFormel(const QString& Formel);
    TAlignment Alignment() const { return FAlignment; }
    void SetAlignment(TAlignment Value);
    TVerticalAlignment VerticalAlignment() const { return FVerticalAlignment; }
    void SetVerticalAlignment(TVerticalAlignment Value);
    bool Scaled() const { return FScaled; }
    void SetScaled(bool Value);
    bool DrawSizeRects() const { return FDrawSizeRects; }
    void SetDrawSizeRects(bool Value);
    // The background colour (the control's own; ParentColor is off).
    QColor Color() const { return FColor; }
    void SetColor(const QColor& Value);
    // With ParentBackground the parent shows through; otherwise the box is filled with Color.
    bool ParentBackground() const { return FParentBackground; }
    void SetParentBackground(bool Value);
    bool ParentFont() const { return FParentFont; }
    void SetParentFont(bool Value);
    QString Hint() const { return FHint; }
    void SetHint(const QString& Value);
    bool Showhint() const { return FShowhint; }
    void SetShowhint(bool Value);

    // The font the formula is measured and drawn with (a copy of the widget's font, scaled for the
    // screen's dots per inch and by the fitting) and the size before the last fitting step.
    const TReportFont& DrawFont() const { return FDrawFont; }
    int LastSize() const { return FLastSize; }
    QPoint Origin() const { return FOrigin; }

    // Draws the formula at the position the alignments give: on a painter (any device), or on a
    // formula canvas. With Scaled, a paint that changes the size only stores it and asks for
    // another paint.
    void PaintTo(QPainter& Painter);
    void PaintTo(TFormelCanvas& Canvas);
    // Recomputes the origin from the formula measured on Canvas.
    void ComputeOrigin(TFormelCanvas& Canvas);

  protected:
    void paintEvent(QPaintEvent* Event) override;
    void changeEvent(QEvent* Event) override;
    // The screen's dots per inch the drawing font is scaled for (96 means no scaling).
    virtual int ScreenPixelsPerInch() const;

  private:
    void TakeFont();
    void UpdateHint();

    TAlignment FAlignment = taCenter;
    TReportFont FDrawFont;
    QString FFormel;
    bool FScaled = true;
    QPoint FOrigin;
    TVerticalAlignment FVerticalAlignment = taVerticalCenter;
    bool FDrawSizeRects = false;
    int FLastSize = 0;
    QColor FColor;
    bool FParentBackground = false;
    bool FParentFont = false;
    QString FHint;
    bool FShowhint = false;
};

}  // namespace zeth
