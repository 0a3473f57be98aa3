/*
 * Renders one drawing callback into a transparent square pixmap for each requested size, scaling
 * 32 drawing units to the pixmap's width, and gathers every pixmap in one icon.
 */
#include "platform/ui/DrawnIcon.h"

#include <QPainter>
#include <QPixmap>

namespace zeth {

QIcon DrawnIcon(const std::function<void(QPainter&)>& Draw, std::initializer_list<int> Sizes) {
    QIcon Icon;
    for (int Size : Sizes) {
        QPixmap Picture(Size, Size);
        Picture.fill(Qt::transparent);
        QPainter P(&Picture);
        P.setRenderHint(QPainter::Antialiasing);
        P.scale(Size / 32.0, Size / 32.0);
        Draw(P);
        // The painter must be ended before the pixmap is handed to the icon.
        P.end();
        Icon.addPixmap(Picture);
    }
    return Icon;
}

}  // namespace zeth
