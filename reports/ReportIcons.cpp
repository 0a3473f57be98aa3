/*
 * Draws the icons of the preview's tool bar, the printer-type icons and the print dialog's
 * pictures of collated and uncollated copies with QPainter, so no image is loaded from a file.
 * PreviewIcon chooses a picture by its TPreviewImage value and builds it from two helpers: a sheet
 * of paper with a folded corner and a blue triangle with an optional bar. Each function sets up
 * its own canvas and painter, so the functions share no state beyond the IconSize constant.
 */
#include "reports/ReportIcons.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

namespace zeth {

namespace {

constexpr int IconSize = 32;

// A sheet of paper with a folded corner.
void DrawSheet(QPainter& Painter, const QRectF& Rect) {
    QPainterPath Path;
    // The fold is a quarter of the width, e.g. 5 px on the 20-px-wide PDF sheet: the top edge
    // stops 5 px short of the right side and a diagonal meets that side 5 px further down.
    const double Fold = Rect.width() / 4.0;
    Path.moveTo(Rect.topLeft());
    Path.lineTo(Rect.right() - Fold, Rect.top());
    Path.lineTo(Rect.right(), Rect.top() + Fold);
    Path.lineTo(Rect.bottomRight());
    Path.lineTo(Rect.bottomLeft());
    Path.closeSubpath();
    Painter.setPen(QPen(QColor(70, 70, 70), 1.5));
    Painter.setBrush(Qt::white);
    Painter.drawPath(Path);
}

// A triangle pointing left or right, with a bar at its tip for first and last page.
void DrawArrow(QPainter& Painter, bool Right, bool Bar) {
    Painter.setPen(Qt::NoPen);
    Painter.setBrush(QColor(40, 90, 160));
    // Tip and Base swap places so the same three points make a triangle pointing right (tip at x
    // 22) or left (tip at x 10), spanning y 7 to 25 around the middle of the 32-px icon.
    const double Tip = Right ? 22.0 : 10.0, Base = Right ? 10.0 : 22.0;
    Painter.drawPolygon(QPolygonF{QPointF(Base, 7.0), QPointF(Tip, 16.0), QPointF(Base, 25.0)});
    // The bar lies just beyond the tip: x 23 to 26 when pointing right, x 6 to 9 when pointing
    // left, as tall as the triangle.
    if (Bar) Painter.drawRect(QRectF(Right ? 23.0 : 6.0, 7.0, 3.0, 18.0));
}

}  // namespace

QIcon PreviewIcon(TPreviewImage Image) {
    QPixmap Pixmap(IconSize, IconSize);
    // A new pixmap's pixels are undefined, so it is cleared to transparent before painting.
    Pixmap.fill(Qt::transparent);
    QPainter Painter(&Pixmap);
    Painter.setRenderHint(QPainter::Antialiasing);
    switch (Image) {
        case imgFirstPage:
            DrawArrow(Painter, false, true);
            break;
        case imgLastPage:
            DrawArrow(Painter, true, true);
            break;
        case imgNextPage:
            DrawArrow(Painter, true, false);
            break;
        case imgPreviousPage:
            DrawArrow(Painter, false, false);
            break;
        case imgPrint:
            // The printer is a sheet sticking out of the top of a grey rounded body, with a white
            // output sheet drawn last over the body's lower edge.
            DrawSheet(Painter, QRectF(9, 3, 14, 12));
            Painter.setPen(QPen(QColor(70, 70, 70), 1.5));
            Painter.setBrush(QColor(150, 150, 150));
            Painter.drawRoundedRect(QRectF(3, 13, 26, 12), 2, 2);
            Painter.setBrush(Qt::white);
            Painter.drawRect(QRectF(9, 21, 14, 8));
            break;
        case imgPdf: {
            DrawSheet(Painter, QRectF(6, 2, 20, 28));
            QFont Font = Painter.font();
            Font.setPixelSize(9);
            Font.setBold(true);
            Painter.setFont(Font);
            Painter.setPen(QColor(190, 30, 30));
            Painter.drawText(QRectF(6, 12, 20, 12), Qt::AlignCenter, QStringLiteral("PDF"));
            break;
        }
        case imgWholePage:
            DrawSheet(Painter, QRectF(8, 3, 16, 26));
            break;
        case imgZoom100:
        case imgPageWidth: {
            if (Image == imgPageWidth) {
                DrawSheet(Painter, QRectF(3, 6, 26, 24));
            } else {
                // The handle is drawn before the lens, so the filled circle covers the handle's
                // inner end.
                Painter.setPen(QPen(QColor(70, 70, 70), 3.0));
                Painter.drawLine(QPointF(19, 19), QPointF(28, 28));
                Painter.setPen(QPen(QColor(70, 70, 70), 2.0));
                Painter.setBrush(QColor(220, 235, 250));
                Painter.drawEllipse(QPointF(13, 13), 9, 9);
                QFont Font = Painter.font();
                Font.setPixelSize(8);
                Painter.setFont(Font);
                Painter.drawText(QRectF(4, 8, 18, 10), Qt::AlignCenter, QStringLiteral("1:1"));
            }
            // For page width, a blue horizontal line is drawn across the sheet on top of it.
            if (Image == imgPageWidth) {
                Painter.setPen(QPen(QColor(40, 90, 160), 2.0));
                Painter.drawLine(QPointF(6, 18), QPointF(26, 18));
            }
            break;
        }
    }
    return QIcon(Pixmap);
}

QIcon PrinterTypeIcon(bool Network) {
    QPixmap Pixmap(16, 16);
    Pixmap.fill(Qt::transparent);
    QPainter Painter(&Pixmap);
    Painter.setPen(QColor(60, 60, 60));
    Painter.setBrush(Qt::white);
    // A white sheet of paper sits behind a grey body, which is drawn second and overlaps it by one
    // pixel; a network printer also gets a blue cable stem and a line below.
    Painter.drawRect(4, 1, 7, 5);
    Painter.setBrush(QColor(160, 160, 160));
    Painter.drawRect(1, 5, 13, 6);
    if (Network) {
        Painter.setPen(QPen(QColor(40, 90, 160), 2));
        Painter.drawLine(8, 12, 8, 15);
        Painter.drawLine(2, 15, 14, 15);
    }
    return QIcon(Pixmap);
}

QImage CollationBitmap(bool Collated, const QColor& ButtonFace, const QColor& Window) {
    // The image is opaque RGB32, filled with the button face colour, and each page is filled with
    // the Window colour.
    QImage Image(102, 53, QImage::Format_RGB32);
    Image.fill(ButtonFace);
    QPainter Painter(&Image);
    QFont Font(QStringLiteral("Small Fonts"));
    Font.setPixelSize(9);  // 7 points on the 96-dpi screen
    Painter.setFont(Font);
    const QFontMetrics Metrics(Font);
    // A page from (X1, Y1) to (X2, Y2), excluding the right and bottom edge, framed in black.
    auto Page = [&](int X1, int Y1, int X2, int Y2) {
        Painter.fillRect(QRect(X1, Y1, X2 - X1, Y2 - Y1), Window);
        Painter.setPen(Qt::black);
        Painter.setBrush(Qt::NoBrush);
        // The outline is one pixel smaller than the fill because an aliased rectangle outline
        // covers one pixel more than its width and height; this keeps the frame on the filled
        // area.
        Painter.drawRect(QRect(X1, Y1, X2 - X1 - 1, Y2 - Y1 - 1));
    };
    // Page numbers are written one pixel left of and two pixels above the given point.
    auto Number = [&](int X, int Y, int Value) {
        Painter.setPen(Qt::black);
        Painter.drawText(QPoint(X - 1, Y - 2 + Metrics.ascent()), QString::number(Value));
    };
    if (Collated) {
        for (const int X0 : {18, 75}) {
            // Collated: two stacks at X0 18 and 75, each with three pages stepped 7 px left and 13
            // px down, e.g. left edges 18, 11 and 4 with tops 0, 13 and 26. They are drawn back to
            // front and numbered 3, 2, 1, so page 1 is in front.
            for (int I = 0; I < 3; ++I) Page(X0 - 7 * I, 13 * I, X0 + 20 - 7 * I, 13 * I + 25);
            Number(X0 + 15, 15, 3);
            Number(X0 + 8, 28, 2);
            Number(X0, 41, 1);
        }
    } else {
        // Uncollated: three stacks 36 px apart, each with two pages that both carry the stack's
        // number; the front page is drawn second so that it covers the back one.
        for (int Stack = 0; Stack < 3; ++Stack) {
            const int A = 36 * Stack;
            Page(A + 8, 7, A + 28, 32);
            Number(A + 23, 22, Stack + 1);
            Page(A + 1, 20, A + 21, 45);
            Number(A + 15, 35, Stack + 1);
        }
    }
    return Image;
}

}  // namespace zeth
