/*
 * Draws an SVG resource scaled to fit the widget, with its proportions kept and centred; a
 * resource the renderer cannot read leaves the widget blank.
 */
#include "pages/SvgPicture.h"

#include <QPainter>
#include <QSvgRenderer>

namespace zeth {

TSvgPicture::TSvgPicture(const QString& Resource, QWidget* Parent)
    : QWidget(Parent), FRenderer(new QSvgRenderer(Resource, this)) {
    setMinimumSize(80, 60);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
}

bool TSvgPicture::IsValid() const {
    return FRenderer->isValid();
}

void TSvgPicture::paintEvent(QPaintEvent*) {
    if (!FRenderer->isValid()) return;
    QSizeF Size = FRenderer->defaultSize();
    // For example, a 100×50 picture in a 300×300 widget scales to 300×150 and is placed at y 75.
    Size.scale(QSizeF(size()), Qt::KeepAspectRatio);
    const QRectF Target((width() - Size.width()) / 2, (height() - Size.height()) / 2, Size.width(),
                        Size.height());
    QPainter Painter(this);
    Painter.setRenderHint(QPainter::Antialiasing);
    FRenderer->render(&Painter, Target);
}

}  // namespace zeth
