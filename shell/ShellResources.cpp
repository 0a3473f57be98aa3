/*
 * Paints the shell's pictures with QPainter. Draw renders any TShellIcon into a 32 x 32 square,
 * built from a few helpers: a page with a cut corner, a dowel, a cube, an arrow and a tray.
 * ShellIcon passes that drawing to DrawnIcon, and LogoPicture reuses the Icon drawing, scaled,
 * beside a caption. SplashPicture paints its own scene onto a 265-pixel square. Each helper sets
 * its own pen and brush before drawing, so a case only passes coordinates, and whatever a case
 * draws later covers what it drew earlier.
 */
#include "shell/ShellResources.h"

#include "platform/ui/DrawnIcon.h"

#include <QLinearGradient>

#include <cmath>
#include <QPainter>
#include <QPainterPath>

namespace zeth {

namespace {

// Palette shared by Draw and its helpers; other shades come from lighter() or darker() on these,
// never from new literals inside the helpers.
const QColor Ink(0x2F, 0x3B, 0x4A);
const QColor Blue(0x1F, 0x6F, 0xB2);
const QColor LightBlue(0x8D, 0xB8, 0xE3);
const QColor Steel(0x8A, 0x93, 0x9E);
const QColor Paper(0xFA, 0xFA, 0xF7);
const QColor Green(0x2E, 0x8B, 0x57);
const QColor Red(0xC0, 0x39, 0x2B);
const QColor Gold(0xE0, 0xA8, 0x1E);

// The top-right corner is cut 7 units each way; for QRectF(6, 3, 20, 26) the outline runs from (6,
// 3) to (19, 3), down to (26, 10), then to the bottom corners.
void Page(QPainter& P, const QRectF& R) {
    QPainterPath Path;
    Path.moveTo(R.topLeft());
    Path.lineTo(R.right() - 7, R.top());
    Path.lineTo(R.right(), R.top() + 7);
    Path.lineTo(R.bottomRight());
    Path.lineTo(R.bottomLeft());
    Path.closeSubpath();
    P.setPen(QPen(Ink, 1.5));
    P.setBrush(Paper);
    P.drawPath(Path);
}

// Body 6 wide centred on X; thread strokes every 4 units from Top + 4 while below Top + Length -
// 2, each slanting 2 down; a 10 x 3 cap sits above Top. For Dowel(P, 16, 5, 20): body x 13..19, y
// 5..25, strokes at y 9, 13, 17 and 21, cap x 11..21, y 2..5.
void Dowel(QPainter& P, qreal X, qreal Top, qreal Length) {
    P.setPen(QPen(Ink, 1.2));
    P.setBrush(Steel);
    P.drawRect(QRectF(X - 3, Top, 6, Length));
    P.setPen(QPen(Ink, 1));
    for (qreal Y = Top + 4; Y < Top + Length - 2; Y += 4) P.drawLine(QPointF(X - 3, Y), QPointF(X + 3, Y + 2));
    P.setBrush(Ink);
    P.drawRect(QRectF(X - 5, Top - 3, 10, 3));
}

// Front is a 14-unit square at (6, 12); the top and side faces are that square shifted by (6, -6).
// Filled shades the three faces differently; unfilled draws outlines only plus dashed edges
// meeting at the hidden back corner (12, 20).
void Cube(QPainter& P, bool Filled) {
    const QPointF Front[] = {{6, 12}, {20, 12}, {20, 26}, {6, 26}};
    const QPointF Top[] = {{6, 12}, {12, 6}, {26, 6}, {20, 12}};
    const QPointF Side[] = {{20, 12}, {26, 6}, {26, 20}, {20, 26}};
    P.setPen(QPen(Filled ? Ink : Blue, 1.5));
    P.setBrush(Filled ? QBrush(Blue) : Qt::NoBrush);
    P.drawPolygon(Front, 4);
    P.setBrush(Filled ? QBrush(LightBlue) : Qt::NoBrush);
    P.drawPolygon(Top, 4);
    P.setBrush(Filled ? QBrush(Blue.darker(130)) : Qt::NoBrush);
    P.drawPolygon(Side, 4);
    if (!Filled) {
        P.setPen(QPen(Blue, 1, Qt::DashLine));
        P.drawLine(QPointF(12, 6), QPointF(12, 20));
        P.drawLine(QPointF(12, 20), QPointF(6, 26));
        P.drawLine(QPointF(12, 20), QPointF(26, 20));
    }
}

void Arrow(QPainter& P, QPointF From, QPointF To, const QColor& Color) {
    P.setPen(QPen(Color, 3, Qt::SolidLine, Qt::RoundCap));
    P.drawLine(From, To);
    // Unit vector along the shaft; the head's tip lies 3 beyond To and its base corners 5 back and
    // 5 to either side. For (14, 16) to (27, 16): Direction (1, 0), Normal (0, 1), head (30, 16),
    // (22, 21), (22, 11).
    const QPointF Direction = (To - From) / std::hypot(To.x() - From.x(), To.y() - From.y());
    const QPointF Normal(-Direction.y(), Direction.x());
    const QPointF Head[] = {To + Direction * 3, To - Direction * 5 + Normal * 5, To - Direction * 5 - Normal * 5};
    P.setPen(Qt::NoPen);
    P.setBrush(Color);
    P.drawPolygon(Head, 3);
}

// An open-topped U from y 18 down to 28, so an arrow can enter or leave through the gap.
void Tray(QPainter& P) {
    P.setPen(QPen(Ink, 2));
    P.setBrush(Qt::NoBrush);
    P.drawPolyline(QPolygonF({{4, 18}, {4, 28}, {28, 28}, {28, 18}}));
}

// Draws Kind into a 32 x 32 square.
void Draw(QPainter& P, TShellIcon Kind) {
    // Every TShellIcon enumerator has a case; Icon and IconMain share one picture, Facade and
    // Cladding share one grid and differ only in brush.
    switch (Kind) {
        case TShellIcon::Icon:
        case TShellIcon::IconMain: {
            QLinearGradient Face(0, 0, 32, 32);
            Face.setColorAt(0, Blue.lighter(120));
            Face.setColorAt(1, Blue.darker(140));
            P.setPen(Qt::NoPen);
            P.setBrush(Face);
            P.drawRoundedRect(QRectF(1, 1, 30, 30), 6, 6);
            // Square caps and miter joins keep the three strokes of the zigzag sharp-cornered at
            // 3.5 width.
            P.setPen(QPen(Qt::white, 3.5, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
            P.drawPolyline(QPolygonF({{9, 9}, {23, 9}, {9, 23}, {23, 23}}));
            break;
        }
        case TShellIcon::New:
            Page(P, QRectF(6, 3, 20, 26));
            P.setPen(QPen(Green, 3));
            P.drawLine(QPointF(16, 11), QPointF(16, 23));
            P.drawLine(QPointF(10, 17), QPointF(22, 17));
            break;
        case TShellIcon::Open:
            P.setPen(QPen(Ink, 1.5));
            // The darker back panel is drawn first, so the skewed Gold front panel covers its
            // lower part.
            P.setBrush(Gold.darker(110));
            P.drawPolygon(QPolygonF({{3, 8}, {12, 8}, {15, 11}, {27, 11}, {27, 27}, {3, 27}}));
            P.setBrush(Gold);
            P.drawPolygon(QPolygonF({{3, 27}, {8, 15}, {31, 15}, {27, 27}}));
            break;
        case TShellIcon::Save:
            P.setPen(QPen(Ink, 1.5));
            P.setBrush(Blue);
            P.drawRoundedRect(QRectF(4, 4, 24, 24), 2, 2);
            P.setBrush(Paper);
            P.drawRect(QRectF(9, 4, 14, 9));
            P.setBrush(LightBlue);
            P.drawRect(QRectF(8, 18, 16, 10));
            break;
        case TShellIcon::Exit:
            P.setPen(QPen(Ink, 1.5));
            P.setBrush(QColor(0xB0, 0x7D, 0x4F));
            P.drawRect(QRectF(5, 4, 14, 24));
            Arrow(P, QPointF(14, 16), QPointF(27, 16), Red);
            break;
        case TShellIcon::Facade:
        case TShellIcon::Cladding:
            P.setPen(QPen(Paper, 1.5));
            for (int Row = 0; Row < 3; ++Row)
                for (int Column = 0; Column < 3; ++Column) {
                    // lighter(100) leaves Blue unchanged, and lighter(115) applies when Row +
                    // Column is odd, giving a checkerboard; e.g. Row 0, Column 1 gets 115.
                    P.setBrush(Kind == TShellIcon::Facade ? Blue.lighter(100 + 15 * ((Row + Column) % 2)) : Steel);
                    // 8.5-unit tiles on a 9-unit pitch from 3, so columns start at 3, 12 and 21
                    // and the last ends at 29.5, leaving thin Paper seams.
                    P.drawRect(QRectF(3 + Column * 9, 3 + Row * 9, 8.5, 8.5));
                }
            break;
        case TShellIcon::SingleAnchor:
            P.setPen(Qt::NoPen);
            P.setBrush(QColor(0xB8, 0xB2, 0xA8));
            P.drawRect(QRectF(2, 18, 28, 12));
            Dowel(P, 16, 5, 20);
            break;
        case TShellIcon::LanguageGerman:
            P.setPen(Qt::NoPen);
            P.setBrush(Qt::black);
            P.drawRect(QRectF(3, 7, 26, 6));
            P.setBrush(Red);
            P.drawRect(QRectF(3, 13, 26, 6));
            P.setBrush(Gold);
            P.drawRect(QRectF(3, 19, 26, 6));
            break;
        case TShellIcon::LanguageEnglish:
            P.setPen(Qt::NoPen);
            P.setBrush(QColor(0x1A, 0x3C, 0x8C));
            P.drawRect(QRectF(3, 7, 26, 18));
            // The wide white crossing lines are painted first, then 2.5-wide red lines on the same
            // centres, leaving 1.25 units of white on each side of the red.
            P.setPen(QPen(Qt::white, 5));
            P.drawLine(QPointF(16, 7), QPointF(16, 25));
            P.drawLine(QPointF(3, 16), QPointF(29, 16));
            P.setPen(QPen(Red, 2.5));
            P.drawLine(QPointF(16, 7), QPointF(16, 25));
            P.drawLine(QPointF(3, 16), QPointF(29, 16));
            break;
        case TShellIcon::Update:
            P.setPen(QPen(Green, 3));
            P.setBrush(Qt::NoBrush);
            // Angles are in sixteenths of a degree: start 30°, span 270°. The arc starts near
            // (24.7, 11), and the short arrow from (24, 9) to (25, 4) begins just above that
            // point.
            P.drawArc(QRectF(6, 6, 20, 20), 30 * 16, 270 * 16);
            Arrow(P, QPointF(24, 9), QPointF(25, 4), Green);
            break;
        case TShellIcon::Home:
            P.setPen(QPen(Ink, 1.5));
            P.setBrush(Red);
            P.drawPolygon(QPolygonF({{3, 15}, {16, 4}, {29, 15}}));
            P.setBrush(Paper);
            P.drawRect(QRectF(7, 15, 18, 13));
            P.setBrush(Blue);
            P.drawRect(QRectF(14, 20, 5, 8));
            break;
        case TShellIcon::Info:
            P.setPen(Qt::NoPen);
            P.setBrush(Blue);
            P.drawEllipse(QRectF(3, 3, 26, 26));
            P.setBrush(Qt::white);
            P.drawEllipse(QRectF(14, 7, 4, 4));
            P.drawRect(QRectF(14, 13, 4, 12));
            break;
        case TShellIcon::Joints:
            P.setPen(QPen(Paper, 2));
            P.setBrush(QColor(0xB5, 0x55, 0x3A));
            for (int Row = 0; Row < 4; ++Row)
                for (int Column = -1; Column < 3; ++Column)
                    P.drawRect(QRectF(2 + Column * 12 + (Row % 2) * 6, 3 + Row * 7, 12, 7));
            break;
        case TShellIcon::Anchor:
            Dowel(P, 16, 6, 22);
            break;
        case TShellIcon::AnchorAll:
            Dowel(P, 8, 8, 20);
            Dowel(P, 16, 6, 22);
            Dowel(P, 24, 8, 20);
            break;
        case TShellIcon::Calculate:
            P.setPen(QPen(Ink, 1.5));
            P.setBrush(QColor(0x44, 0x4C, 0x56));
            P.drawRoundedRect(QRectF(6, 3, 20, 26), 2, 2);
            P.setBrush(QColor(0xC8, 0xE6, 0xC9));
            P.drawRect(QRectF(9, 6, 14, 6));
            P.setPen(Qt::NoPen);
            P.setBrush(Paper);
            for (int Row = 0; Row < 3; ++Row)
                for (int Column = 0; Column < 3; ++Column) P.drawRect(QRectF(9 + Column * 5, 15 + Row * 4.5, 3.5, 3));
            break;
        case TShellIcon::PrintPreview:
            Page(P, QRectF(4, 3, 18, 24));
            P.setPen(QPen(Ink, 2.5));
            // Alpha 160 lets the page outline show through the lens.
            P.setBrush(QColor(255, 255, 255, 160));
            P.drawEllipse(QRectF(13, 13, 11, 11));
            P.drawLine(QPointF(22.5, 22.5), QPointF(29, 29));
            break;
        case TShellIcon::Shaded:
            Cube(P, true);
            break;
        case TShellIcon::WireFrame:
            Cube(P, false);
            break;
        case TShellIcon::WallBracket:
            P.setPen(QPen(Ink, 1.2));
            P.setBrush(Steel);
            P.drawPolygon(QPolygonF({{5, 4}, {11, 4}, {11, 22}, {28, 22}, {28, 28}, {5, 28}}));
            break;
        case TShellIcon::SupportProfile:
            P.setPen(QPen(Ink, 1.2));
            P.setBrush(Steel);
            P.drawPolygon(QPolygonF({{8, 3}, {24, 3}, {24, 8}, {19, 8}, {19, 29}, {13, 29}, {13, 8}, {8, 8}}));
            break;
        case TShellIcon::Rail:
            P.setPen(QPen(Ink, 1.2));
            P.setBrush(Steel);
            P.drawPolygon(QPolygonF({{2, 12}, {30, 12}, {30, 16}, {2, 16}}));
            P.drawPolygon(QPolygonF({{2, 16}, {6, 16}, {6, 22}, {2, 22}}));
            P.drawPolygon(QPolygonF({{26, 16}, {30, 16}, {30, 22}, {26, 22}}));
            break;
        case TShellIcon::Agraffe:
            P.setPen(QPen(Ink, 1.2));
            P.setBrush(Steel);
            P.drawPolygon(QPolygonF({{4, 6}, {24, 6}, {24, 20}, {18, 20}, {18, 12}, {10, 12}, {10, 26}, {4, 26}}));
            break;
        case TShellIcon::Document:
            Page(P, QRectF(6, 3, 20, 26));
            P.setPen(Qt::NoPen);
            P.setBrush(Red);
            P.drawRect(QRectF(9, 17, 14, 8));
            P.setPen(QPen(Steel, 1.5));
            // Text strokes at y 8, 11 and 14.
            for (qreal Y = 8; Y <= 14; Y += 3) P.drawLine(QPointF(9, Y), QPointF(23, Y));
            break;
        case TShellIcon::Import:
            Tray(P);
            // Import points down into the tray and Export points up out of it; only the direction
            // and colour differ.
            Arrow(P, QPointF(16, 3), QPointF(16, 20), Green);
            break;
        case TShellIcon::Export:
            Tray(P);
            Arrow(P, QPointF(16, 22), QPointF(16, 5), Blue);
            break;
        case TShellIcon::Select:
            P.setPen(QPen(Ink, 1.5));
            P.setBrush(Paper);
            P.drawRect(QRectF(5, 5, 22, 22));
            P.setPen(QPen(Green, 3.5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
            P.drawPolyline(QPolygonF({{9, 16}, {14, 22}, {24, 9}}));
            break;
    }
}

}  // namespace

QIcon ShellIcon(TShellIcon Kind) {
    // Kind is captured by value, so the lambda stays valid whenever DrawnIcon calls it for the
    // sizes 16, 32 and 48.
    return DrawnIcon([Kind](QPainter& P) { Draw(P, Kind); }, {16, 32, 48});
}

QPixmap SplashPicture() {
    constexpr int Size = 265;
    QPixmap Picture(Size, Size);
    QPainter P(&Picture);
    P.setRenderHint(QPainter::Antialiasing);
    QLinearGradient Sky(0, 0, 0, Size);
    Sky.setColorAt(0, QColor(0x0B, 0x2E, 0x4F));
    Sky.setColorAt(1, QColor(0x00, 0x18, 0x22));
    // Covers the whole pixmap, which is needed because a newly constructed QPixmap's contents are
    // undefined.
    P.fillRect(Picture.rect(), Sky);
    // A facade of panels in perspective.
    for (int Row = 0; Row < 6; ++Row)
        for (int Column = 0; Column < 5; ++Column) {
            // Each row starts 4 further right, slanting the grid. Panels are 34 x 22 on a 38 x 26
            // pitch, leaving 4-unit gaps; the last panel (Row 5, Column 4) spans x 212..246 and y
            // 170..192.
            const qreal Left = 40 + Column * 38 + Row * 4;
            const qreal Top = 40 + Row * 26;
            QLinearGradient Face(Left, Top, Left + 34, Top + 22);
            Face.setColorAt(0, QColor(0x3C, 0x7E, 0xB8, 220));
            Face.setColorAt(1, QColor(0x1B, 0x4A, 0x78, 220));
            P.fillRect(QRectF(Left, Top, 34, 22), Face);
        }
    P.setPen(QPen(QColor(0xE0, 0xA8, 0x1E), 2));
    // One dot per row at x = Left - 2 of that row and y = Top + 11, the vertical middle of its
    // 22-high panels.
    for (int Row = 0; Row < 6; ++Row) P.drawEllipse(QPointF(38 + Row * 4, 51 + Row * 26), 2.5, 2.5);
    QFont Font(QStringLiteral("Liberation Sans"));
    Font.setPixelSize(44);
    Font.setBold(true);
    P.setFont(Font);
    P.setPen(Qt::white);
    // The band y 195..245 lies below the bottom panel row, which ends at 192.
    P.drawText(QRectF(0, 195, Size, 50), Qt::AlignCenter, QStringLiteral("Zeth"));
    return Picture;
}

QPixmap LogoPicture() {
    QPixmap Picture(120, 48);
    // Filled transparent so only the icon and caption show.
    Picture.fill(Qt::transparent);
    QPainter P(&Picture);
    P.setRenderHint(QPainter::Antialiasing);
    // The 1.5 scale turns the 32-unit drawing into 48 pixels, the picture's full height. save and
    // restore keep that scale, and the pen and brush Draw sets, away from the caption.
    P.save();
    P.scale(1.5, 1.5);
    Draw(P, TShellIcon::Icon);
    P.restore();
    QFont Font(QStringLiteral("Liberation Sans"));
    Font.setPixelSize(26);
    Font.setBold(true);
    P.setFont(Font);
    P.setPen(QColor(0x1F, 0x6F, 0xB2));
    // The caption box starts at x 54, right of the scaled icon, whose rounded square ends at 46.5.
    P.drawText(QRectF(54, 0, 66, 48), Qt::AlignVCenter | Qt::AlignLeft, QStringLiteral("Zeth"));
    return Picture;
}

}  // namespace zeth
