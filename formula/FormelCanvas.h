// The drawing surface formula layout works on: text width and height at a point size, text
// output that moves a pen, lines with a pen width and outlined rectangles, all in integer device
// units as the classic graphics interface has them. TPictureCanvas records onto a vector picture
// with real font metrics; tests use a recording fake with fixed metrics.
#pragma once

#include <QPoint>
#include <QString>

#include <memory>
#include <vector>

#include "formula/ReportFont.h"
#include "formula/VectorPicture.h"

namespace zeth {

// How a line's pen is made: the canvas pen (width 0 or 1 is the thinnest line) or a geometric pen
// of the given width with square ends and bevelled joins (the root signs).
enum class TPenKind { Cosmetic, Geometric };

class TFormelCanvas {
  public:
    virtual ~TFormelCanvas() = default;

    // The font to measure and write with; its size is in points, its colour the text colour.
    const TReportFont& Font() const { return FFont; }
    void SetFont(const TReportFont& Font) { FFont = Font; }
    int FontSize() const { return FFont.Size; }
    void SetFontSize(int Size) { FFont.Size = Size; }
    void SetFontColor(const QColor& Color) { FFont.Color = Color; }

    // The width of the canvas pen (1 unless changed); formulas add it to some positions.
    int PenWidth() const { return FPenWidth; }
    void SetPenWidth(int Width) { FPenWidth = Width; }
    // Where the last text output ended (the origin before any).
    QPoint PenPos() const { return FPenPos; }

    virtual int TextWidth(const QString& Text) = 0;
    virtual int TextHeight(const QString& Text) = 0;

    // Writes Text with the top of its line at Y and moves the pen to (X + its width, Y). An empty
    // text writes nothing but moves the pen too.
    void TextOut(int X, int Y, const QString& Text);
    // A line through the points, always black.
    void Polyline(const std::vector<QPoint>& Points, int Width, TPenKind Kind);
    // A line with the canvas pen.
    void Line(int X1, int Y1, int X2, int Y2) {
        Polyline({{X1, Y1}, {X2, Y2}}, FPenWidth, TPenKind::Cosmetic);
    }
    // The outline of the box from (X1, Y1) to (X2, Y2) with the canvas pen, not filled.
    virtual void Rectangle(int X1, int Y1, int X2, int Y2) = 0;

  protected:
    virtual void DoTextOut(int X, int Y, const QString& Text) = 0;
    virtual void DoPolyline(const std::vector<QPoint>& Points, int Width, TPenKind Kind) = 0;

  private:
    TReportFont FFont;
    int FPenWidth = 1;
    QPoint FPenPos;
};

// Records onto a vector picture in pixels of the 96-dpi reference screen; a point size becomes an
// em height of Size x 96 / 72 pixels, and metrics come from the font files themselves.
class TPictureCanvas : public TFormelCanvas {
  public:
    explicit TPictureCanvas(TVectorPicture& Picture) : FPicture(Picture) {}

    int TextWidth(const QString& Text) override;
    int TextHeight(const QString& Text) override;
    void Rectangle(int X1, int Y1, int X2, int Y2) override;

  protected:
    void DoTextOut(int X, int Y, const QString& Text) override;
    void DoPolyline(const std::vector<QPoint>& Points, int Width, TPenKind Kind) override;

  private:
    int Ascent();
    TVectorPicture& FPicture;
};

}  // namespace zeth
