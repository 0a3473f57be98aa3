/*
 * Draws the catalog editors' toolbar pictures with a QPainter in a 32-unit square. Draw picks the
 * parts for each kind: a sheet with a Plus badge for New, a sheet with a struck Cross badge for
 * Delete, and a disk for Save. EditorIcon hands Draw to DrawnIcon in a lambda together with the
 * sizes 16, 24 and 32.
 */
#include "pages/EditorIcons.h"

#include <QPainter>

#include "platform/ui/DrawnIcon.h"

namespace zeth {

namespace {

const QColor Outline(0x3C, 0x41, 0x48);
const QColor Sheet(0xFF, 0xFF, 0xFF);
const QColor Plus(0x2E, 0x8B, 0x3E);
const QColor Cross(0xC6, 0x28, 0x28);
const QColor Disk(0x2F, 0x5F, 0x9E);

// A sheet with a folded corner, filling most of the 32-unit square's left side.
void DrawSheet(QPainter& P) {
    P.setPen(QPen(Outline, 1.5, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
    P.setBrush(Sheet);
    // The cut edge from (17, 2) to (23, 8) is the sheet's folded corner; the miter join keeps its
    // corners sharp.
    P.drawPolygon(QPolygonF({{5, 2}, {17, 2}, {23, 8}, {23, 28}, {5, 28}}));
    // The fold is a polyline, not a polygon, so it adds only the crease lines and no second fill.
    P.drawPolyline(QPolygonF({{17, 2}, {17, 8}, {23, 8}}));
    P.setPen(QPen(QColor(0xA8, 0xAE, 0xB6), 1.5));
    // Y takes 12, 16 and 20 and stops before 24, giving three text lines.
    for (qreal Y = 12; Y <= 22; Y += 4) P.drawLine(QPointF(9, Y), QPointF(19, Y));
}

// A round badge in the lower right corner with a white sign on it.
void DrawBadge(QPainter& P, const QColor& Colour, bool Struck) {
    P.setPen(QPen(Colour.darker(130), 1));
    P.setBrush(Colour);
    // A circle 16 units across, reaching to 31 on both axes; it is drawn after the sheet, so it
    // covers the sheet's corner.
    P.drawEllipse(QRectF(15, 15, 16, 16));
    P.setPen(QPen(Qt::white, 3, Qt::SolidLine, Qt::RoundCap));
    // Both signs cross at the badge centre (23, 23): two diagonals for a cross, or a vertical and
    // a horizontal stroke for a plus.
    if (Struck) {
        P.drawLine(QPointF(19.5, 19.5), QPointF(26.5, 26.5));
        P.drawLine(QPointF(26.5, 19.5), QPointF(19.5, 26.5));
    } else {
        P.drawLine(QPointF(23, 18.5), QPointF(23, 27.5));
        P.drawLine(QPointF(18.5, 23), QPointF(27.5, 23));
    }
}

void DrawDisk(QPainter& P) {
    P.setPen(QPen(Disk.darker(150), 1.5, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
    P.setBrush(Disk);
    // The disk body, with its top right corner cut off.
    P.drawPolygon(QPolygonF({{3, 3}, {25, 3}, {29, 7}, {29, 29}, {3, 29}}));
    // Shutter at the top, label below.
    P.setPen(Qt::NoPen);
    P.setBrush(QColor(0xD5, 0xDA, 0xE1));
    P.drawRect(QRectF(9, 4, 13, 8));
    P.setBrush(Disk);
    // A strip in the body colour cut into the shutter.
    P.drawRect(QRectF(17, 5.5, 3, 5));
    P.setBrush(Sheet);
    P.drawRoundedRect(QRectF(7, 16, 18, 11), 1.5, 1.5);
    P.setPen(QPen(QColor(0xA8, 0xAE, 0xB6), 1.2));
    P.drawLine(QPointF(10, 20), QPointF(22, 20));
    P.drawLine(QPointF(10, 23.5), QPointF(22, 23.5));
}

void Draw(QPainter& P, TEditorIcon Kind) {
    // No default branch: a kind other than the three draws nothing.
    switch (Kind) {
        case TEditorIcon::New:
            DrawSheet(P);
            DrawBadge(P, Plus, false);
            break;
        case TEditorIcon::Delete:
            DrawSheet(P);
            DrawBadge(P, Cross, true);
            break;
        case TEditorIcon::Save:
            DrawDisk(P);
            break;
    }
}

}  // namespace

QIcon EditorIcon(TEditorIcon Kind) {
    return DrawnIcon([Kind](QPainter& P) { Draw(P, Kind); }, {16, 24, 32});
}

}  // namespace zeth
