/*
 * Implements the base canvas's text output, which always moves the pen, and its line guard, plus a
 * picture canvas that turns each call into a recorded item of a vector picture. Sizes come from
 * per-em font metrics times the em height in pixels, rounded to whole device units.
 */
#include "formula/FormelCanvas.h"

#include <algorithm>
#include <cmath>

namespace zeth {

void TFormelCanvas::TextOut(int X, int Y, const QString& Text) {
    if (!Text.isEmpty()) DoTextOut(X, Y, Text);
    FPenPos = QPoint(X + TextWidth(Text), Y);
}

void TFormelCanvas::Polyline(const std::vector<QPoint>& Points, int Width, TPenKind Kind) {
    // A polyline with fewer than two points records nothing.
    if (Points.size() >= 2) DoPolyline(Points, Width, Kind);
}

int TPictureCanvas::TextWidth(const QString& Text) {
    return int(std::lround(TextAdvancePerEm(Font(), Text) * PointsToPixels(FontSize())));
}

int TPictureCanvas::TextHeight(const QString&) {
    const TEmMetrics Metrics = FontMetricsPerEm(Font());
    const int Em = PointsToPixels(FontSize());
    // Ascent and descent are rounded separately, so with 0.9 and 0.2 of a 16-pixel em the height
    // is 14 + 3 = 17, not the rounded 17.6 = 18. The text is ignored: every text has the line's
    // height.
    return int(std::lround(Metrics.Ascent * Em)) + int(std::lround(Metrics.Descent * Em));
}

int TPictureCanvas::Ascent() {
    return int(std::lround(FontMetricsPerEm(Font()).Ascent * PointsToPixels(FontSize())));
}

void TPictureCanvas::DoTextOut(int X, int Y, const QString& Text) {
    TTextItem Item;
    Item.Font = Font();
    Item.Text = Text;
    Item.Em = PointsToPixels(FontSize());
    Item.Ascent = Ascent();
    // The descent is derived from the height so that ascent plus descent equals TextHeight
    // exactly.
    Item.Descent = TextHeight(Text) - Item.Ascent;
    Item.Advance = TextWidth(Text);
    // TextOut's Y is the line's top; the item is placed on the baseline, one ascent lower.
    Item.Origin = QPointF(X, Y + Item.Ascent);
    FPicture.Add(std::move(Item));
}

void TPictureCanvas::DoPolyline(const std::vector<QPoint>& Points, int Width, TPenKind Kind) {
    TLineItem Item;
    for (const QPoint& Point : Points) Item.Points << QPointF(Point);
    // The canvas pen of width 1 is the device's thinnest line, as is a geometric pen of width 0.
    Item.Width = (Kind == TPenKind::Cosmetic && Width <= 1) ? 0.0 : double(std::max(Width, 0));
    // Only geometric pens get square ends and bevelled joins; cosmetic lines keep the item's
    // defaults.
    if (Kind == TPenKind::Geometric) {
        Item.Cap = Qt::SquareCap;
        Item.Join = Qt::BevelJoin;
    }
    FPicture.Add(std::move(Item));
}

void TPictureCanvas::Rectangle(int X1, int Y1, int X2, int Y2) {
    TBoxItem Item;
    // The corners are inclusive, so a box from (0,0) to (10,10) covers pixels 0 through 9.
    Item.Rect = QRectF(QPointF(X1, Y1), QPointF(X2 - 1, Y2 - 1));
    Item.Outline = QColor(Qt::black);
    Item.OutlineWidth = PenWidth() <= 1 ? 0.0 : PenWidth();
    FPicture.Add(std::move(Item));
}

}  // namespace zeth
