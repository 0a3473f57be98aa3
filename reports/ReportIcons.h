// Pictures of the preview's tool bar and the print dialog: drawn with the painter, so they scale
// and need no image files.
#pragma once

#include <QIcon>
#include <QImage>

namespace zeth {

// The preview's images, by their index in its image list.
enum TPreviewImage {
    imgFirstPage = 0,
    imgLastPage = 1,
    imgNextPage = 2,
    imgPreviousPage = 3,
    imgPrint = 4,
    imgPdf = 5,
    imgWholePage = 6,
    imgZoom100 = 7,
    imgPageWidth = 8,
};

QIcon PreviewIcon(TPreviewImage Image);

// A printer at this computer (16 x 16) or one on a network cable.
QIcon PrinterTypeIcon(bool Network);

// The print dialog's pictures of collated and uncollated copies (102 x 53): stacks of numbered
// pages on the button face colour.
QImage CollationBitmap(bool Collated, const QColor& ButtonFace, const QColor& Window);

}  // namespace zeth
