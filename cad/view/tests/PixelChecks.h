// Pixel checks with tolerances for pictures of the drawing kit: the box a colour covers, and
// colour distance.
#pragma once

#include <QImage>
#include <QRect>
#include <cstdlib>

namespace zeth::cad::test {

inline bool NearColour(QRgb Pixel, QRgb Expected, int Tolerance = 60) {
    return std::abs(qRed(Pixel) - qRed(Expected)) <= Tolerance && std::abs(qGreen(Pixel) - qGreen(Expected)) <= Tolerance &&
           std::abs(qBlue(Pixel) - qBlue(Expected)) <= Tolerance;
}

// The bounding box of the pixels near the colour; empty when there are none.
inline QRect ColourBox(const QImage& Image, QRgb Colour, int Tolerance = 60) {
    QRect Box;
    for (int y = 0; y < Image.height(); ++y)
        for (int x = 0; x < Image.width(); ++x)
            if (NearColour(Image.pixel(x, y), Colour, Tolerance)) Box |= QRect(x, y, 1, 1);
    return Box;
}

inline int CountColour(const QImage& Image, QRgb Colour, const QRect& Within, int Tolerance = 60) {
    int n = 0;
    for (int y = std::max(Within.top(), 0); y <= std::min(Within.bottom(), Image.height() - 1); ++y)
        for (int x = std::max(Within.left(), 0); x <= std::min(Within.right(), Image.width() - 1); ++x)
            n += NearColour(Image.pixel(x, y), Colour, Tolerance);
    return n;
}

}  // namespace zeth::cad::test
