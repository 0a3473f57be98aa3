/*
 * Holds a picture as a list of variant elements and runs every per-element operation (moving,
 * bounding, painting) through std::visit with an Overloaded set of lambdas. Paint maps the
 * picture's size onto a target by a translate and a scale, then hands over to PaintElements.
 * Nested pictures paint through their own Paint into their Target, so nesting recurses. Painter
 * state is saved and restored at each level, so the settings the paint helpers make stay local.
 */
#include "formula/VectorPicture.h"

#include <QPainter>

#include <algorithm>
#include <cmath>

namespace zeth {

namespace {

// Merges several lambdas into one callable whose overloads std::visit picks by element type.
template <class... Ts>
struct Overloaded : Ts... {
    using Ts::operator()...;
};
template <class... Ts>
Overloaded(Ts...) -> Overloaded<Ts...>;

// Text is drawn with a font close to its size on the device and the small rest of the scale left
// to the painter, so glyphs are rendered at their real size and widths stay proportional.
void PaintText(QPainter& Painter, const TTextItem& Item) {
    if (Item.Text.isEmpty() || Item.Em <= 0.0) return;
    const QTransform& Transform = Painter.combinedTransform();
    // The length of the transformed vertical unit is the number of device pixels per picture unit:
    // an em of 12 at a painter scale of 2.5 gives 30, so a 30-pixel font is scaled by 0.4 and
    // drawn 30 device pixels high.
    const double DeviceEm = Item.Em * std::hypot(Transform.m21(), Transform.m22());
    if (!(DeviceEm > 0.0)) return;
    const int PixelSize = std::max(1, int(std::lround(DeviceEm)));
    const double Factor = Item.Em / PixelSize;
    Painter.save();
    Painter.translate(Item.Origin);
    Painter.scale(Factor, Factor);
    Painter.setFont(ToQFont(Item.Font, PixelSize));
    Painter.setPen(Item.Font.Color);
    Painter.drawText(QPointF(0.0, 0.0), Item.Text);
    Painter.restore();
}

void PaintLine(QPainter& Painter, const TLineItem& Item) {
    if (Item.Points.size() < 2) return;
    QPen Pen(Item.Color, Item.Width, Qt::SolidLine, Item.Cap, Item.Join);
    // A width of 0 or less gives a cosmetic pen, whose width is in device pixels and is not
    // scaled.
    Pen.setCosmetic(Item.Width <= 0.0);
    Painter.setPen(Pen);
    Painter.setBrush(Qt::NoBrush);
    Painter.drawPolyline(Item.Points);
}

void PaintBox(QPainter& Painter, const TBoxItem& Item) {
    if (Item.Outline) {
        QPen Pen(*Item.Outline, Item.OutlineWidth);
        Pen.setCosmetic(Item.OutlineWidth <= 0.0);
        Pen.setJoinStyle(Qt::MiterJoin);
        Painter.setPen(Pen);
    } else {
        Painter.setPen(Qt::NoPen);
    }
    Painter.setBrush(Item.Fill ? QBrush(*Item.Fill) : QBrush(Qt::NoBrush));
    Painter.drawRect(Item.Rect);
}

}  // namespace

void TranslateElement(TPictureElement& Element, QPointF Offset) {
    std::visit(Overloaded{
                   [&](TTextItem& Item) { Item.Origin += Offset; },
                   [&](TLineItem& Item) { Item.Points.translate(Offset); },
                   [&](TBoxItem& Item) { Item.Rect.translate(Offset); },
                   [&](TPictureItem& Item) { Item.Target.translate(Offset); },
                   [&](TImageItem& Item) { Item.Target.translate(Offset); },
               },
               Element);
}

QRectF ElementBounds(const TPictureElement& Element) {
    return std::visit(
        Overloaded{
            [](const TTextItem& Item) {
                // Text spans from Ascent above the base line to Descent below it and is Advance
                // wide; empty text covers nothing.
                return Item.Text.isEmpty() ? QRectF()
                                           : QRectF(Item.Origin.x(), Item.Origin.y() - Item.Ascent,
                                                    Item.Advance, Item.Ascent + Item.Descent);
            },
            [](const TLineItem& Item) {
                const double Half = Item.Width / 2.0;
                // Grown by half the width on every side to cover the stroke.
                return Item.Points.boundingRect().adjusted(-Half, -Half, Half, Half);
            },
            [](const TBoxItem& Item) { return Item.Rect; },
            [](const TPictureItem& Item) {
                // What the nested picture covers, mapped into its target.
                const QSizeF Size = Item.Picture ? Item.Picture->Size() : QSizeF();
                const QRectF Inner = Item.Picture ? Item.Picture->ContentBounds() : QRectF();
                if (Size.width() <= 0.0 || Size.height() <= 0.0 || Inner.isNull()) return QRectF();
                const double Sx = Item.Target.width() / Size.width();
                const double Sy = Item.Target.height() / Size.height();
                // A 100x50 picture in target (10, 10, 200, 100) scales by 2 both ways, so content
                // at (5, 0, 20, 10) maps to (20, 10, 40, 20).
                return QRectF(Item.Target.left() + Inner.left() * Sx, Item.Target.top() + Inner.top() * Sy,
                              Inner.width() * Sx, Inner.height() * Sy);
            },
            [](const TImageItem& Item) { return Item.Target; },
        },
        Element);
}

void TVectorPicture::Add(TPictureElement Element, QPointF Offset) {
    TranslateElement(Element, Offset);
    FElements.push_back(std::move(Element));
}

void TVectorPicture::Append(const TVectorPicture& Other, QPointF Offset) {
    // Each element is copied before it is moved, so Other stays where it is; copied nested
    // pictures are shared through their shared_ptr.
    for (const TPictureElement& Element : Other.FElements) Add(Element, Offset);
}

QRectF TVectorPicture::ContentBounds() const {
    QRectF Bounds;
    for (const TPictureElement& Element : FElements) {
        const QRectF Rect = ElementBounds(Element);
        // Elements that draw nothing add nothing; the first real rectangle starts the bounds.
        if (!Rect.isNull()) Bounds = Bounds.isNull() ? Rect : Bounds.united(Rect);
    }
    return Bounds;
}

QStringList TVectorPicture::Texts() const {
    QStringList Result;
    for (const TPictureElement& Element : FElements) {
        if (const auto* Text = std::get_if<TTextItem>(&Element)) {
            Result << Text->Text;
        } else if (const auto* Picture = std::get_if<TPictureItem>(&Element)) {
            // Nested texts take the place of the nested picture, depth first.
            if (Picture->Picture) Result << Picture->Picture->Texts();
        }
    }
    return Result;
}

void TVectorPicture::Paint(QPainter& Painter, const QRectF& Target) const {
    // A sizeless picture or an empty target draws nothing, which also keeps the scale free of
    // division by zero.
    if (FSize.width() <= 0.0 || FSize.height() <= 0.0 || Target.isEmpty()) return;
    Painter.save();
    Painter.translate(Target.topLeft());
    // Size 100x50 into target (10, 20, 200, 100): the origin moves to (10, 20), then both axes
    // scale by 2.
    Painter.scale(Target.width() / FSize.width(), Target.height() / FSize.height());
    PaintElements(Painter);
    Painter.restore();
}

void TVectorPicture::PaintElements(QPainter& Painter) const {
    // Saving here keeps the pens, brushes and fonts set by the helpers from reaching the caller's
    // painter.
    Painter.save();
    for (const TPictureElement& Element : FElements) {
        std::visit(Overloaded{
                       [&](const TTextItem& Item) { PaintText(Painter, Item); },
                       [&](const TLineItem& Item) { PaintLine(Painter, Item); },
                       [&](const TBoxItem& Item) { PaintBox(Painter, Item); },
                       [&](const TPictureItem& Item) {
                           if (Item.Picture) Item.Picture->Paint(Painter, Item.Target);
                       },
                       [&](const TImageItem& Item) {
                           // The image is stretched to fill Target.
                           if (!Item.Image.isNull()) Painter.drawImage(Item.Target, Item.Image);
                       },
                   },
                   Element);
    }
    Painter.restore();
}

QRectF FitPictureRect(QSizeF Size, const QRectF& Frame, bool KeepAspectRatio, bool Center) {
    // Without aspect ratio, or for a sizeless picture, the frame itself is the answer.
    if (!KeepAspectRatio || Size.width() <= 0.0 || Size.height() <= 0.0) return Frame;
    // A 100x50 size in a 300x300 frame gives Scale min(3, 6) = 3 and a 300x150 result, placed 75
    // down when centred.
    const double Scale = std::min(Frame.width() / Size.width(), Frame.height() / Size.height());
    const QSizeF Fitted(Size.width() * Scale, Size.height() * Scale);
    QPointF TopLeft = Frame.topLeft();
    if (Center)
        TopLeft += QPointF((Frame.width() - Fitted.width()) / 2.0, (Frame.height() - Fitted.height()) / 2.0);
    return QRectF(TopLeft, Fitted);
}

}  // namespace zeth
