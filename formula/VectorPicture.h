// A scalable vector picture: a display list of text runs, lines, boxes, nested pictures and
// bitmaps in the picture's own units. Formula pictures use pixels of the 96-dpi reference screen,
// report pages millimetres. Painting maps the picture's rectangle onto any target rectangle of any
// painter, so the same list shows on the screen, on a printer and in a PDF, where text stays text
// at its size and lines stay lines.
#pragma once

#include <QColor>
#include <QImage>
#include <QPolygonF>
#include <QRectF>
#include <QString>

#include <memory>
#include <optional>
#include <variant>
#include <vector>

#include "formula/ReportFont.h"

class QPainter;

namespace zeth {

class TVectorPicture;

// A run of text on one line. Origin is the left end of the base line; Em the em height and Advance
// the measured width, both in the picture's units.
struct TTextItem {
    QPointF Origin;
    QString Text;
    TReportFont Font;  // family, style and colour; its point size is not used here
    double Em = 0.0;
    double Advance = 0.0;
    double Ascent = 0.0;
    double Descent = 0.0;
};

// A line through two or more points. Width 0 is the thinnest line the device can draw.
struct TLineItem {
    QPolygonF Points;
    double Width = 0.0;
    QColor Color = Qt::black;
    Qt::PenCapStyle Cap = Qt::FlatCap;
    Qt::PenJoinStyle Join = Qt::MiterJoin;
};

// A rectangle, filled and/or outlined.
struct TBoxItem {
    QRectF Rect;
    std::optional<QColor> Fill;
    std::optional<QColor> Outline;
    double OutlineWidth = 0.0;
};

// Another picture drawn into a rectangle of this one (its whole area maps onto Target).
struct TPictureItem {
    std::shared_ptr<const TVectorPicture> Picture;
    QRectF Target;
};

// A bitmap drawn into a rectangle; it keeps its own pixels (a PDF embeds it at its own size).
struct TImageItem {
    QImage Image;
    QRectF Target;
};

using TPictureElement = std::variant<TTextItem, TLineItem, TBoxItem, TPictureItem, TImageItem>;

class TVectorPicture {
  public:
    TVectorPicture() = default;
    explicit TVectorPicture(QSizeF Size) : FSize(Size) {}

    QSizeF Size() const { return FSize; }
    void SetSize(QSizeF Size) { FSize = Size; }
    // The base-line offset of a rendered formula in 0.01 mm (0 for other pictures).
    int MMOffsetHeight() const { return FMMOffsetHeight; }
    void SetMMOffsetHeight(int Value) { FMMOffsetHeight = Value; }

    const std::vector<TPictureElement>& Elements() const { return FElements; }
    void Add(TPictureElement Element) { FElements.push_back(std::move(Element)); }
    // Adds Element moved by Offset.
    void Add(TPictureElement Element, QPointF Offset);
    void Append(const TVectorPicture& Other, QPointF Offset);
    bool IsEmpty() const { return FElements.empty(); }

    // The rectangle all elements cover, in the picture's units (empty without elements).
    QRectF ContentBounds() const;
    // Every text run in drawing order, nested pictures included (what a text extraction finds).
    QStringList Texts() const;

    // Draws the picture so that its rectangle (0, 0, Size) fills Target, in the painter's current
    // coordinates. Nothing is clipped.
    void Paint(QPainter& Painter, const QRectF& Target) const;
    // Draws the elements in the painter's current coordinates, one unit of the picture per unit.
    void PaintElements(QPainter& Painter) const;

  private:
    QSizeF FSize;
    int FMMOffsetHeight = 0;
    std::vector<TPictureElement> FElements;
};

// Moves an element by Offset.
void TranslateElement(TPictureElement& Element, QPointF Offset);
// The rectangle an element covers (text: its line from ascent to descent); null when it draws nothing.
QRectF ElementBounds(const TPictureElement& Element);

// Where a picture of Size lands in Frame: stretched to the frame, or, keeping its aspect ratio,
// as large as fits, at the frame's left top corner or centred.
QRectF FitPictureRect(QSizeF Size, const QRectF& Frame, bool KeepAspectRatio, bool Center);

}  // namespace zeth
