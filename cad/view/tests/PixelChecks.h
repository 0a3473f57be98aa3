// Pixel checks with tolerances for pictures of the drawing kit: the box a colour covers, colour
// distance, and how even a patch of a picture is.
#pragma once

#include <QColor>
#include <QImage>
#include <QRect>
#include <algorithm>
#include <cmath>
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

// The mean colour of the pixels within Half of P (the picture's part of that square).
inline QColor MeanAround(const QImage& Image, QPoint P, int Half = 2) {
    int R = 0, G = 0, B = 0, n = 0;
    for (int y = P.y() - Half; y <= P.y() + Half; ++y)
        for (int x = P.x() - Half; x <= P.x() + Half; ++x)
            if (Image.rect().contains(x, y)) {
                const QRgb C = Image.pixel(x, y);
                R += qRed(C), G += qGreen(C), B += qBlue(C), ++n;
            }
    return n ? QColor(R / n, G / n, B / n) : QColor();
}

// Mean and standard deviation of each colour channel (red, green, blue) over a patch.
struct TPatchStats {
    double Mean[3] = {0, 0, 0};
    double Deviation[3] = {0, 0, 0};
    double Lightness() const { return (Mean[0] + Mean[1] + Mean[2]) / 3.0; }
    double MostUneven() const { return std::max({Deviation[0], Deviation[1], Deviation[2]}); }
};

inline TPatchStats PatchStats(const QImage& Image, const QRect& Patch) {
    TPatchStats S;
    double Sum[3] = {0, 0, 0}, Squares[3] = {0, 0, 0};
    int n = 0;
    for (int y = Patch.top(); y <= Patch.bottom(); ++y)
        for (int x = Patch.left(); x <= Patch.right(); ++x, ++n) {
            const QRgb P = Image.pixel(x, y);
            const int C[3] = {qRed(P), qGreen(P), qBlue(P)};
            for (int i = 0; i < 3; ++i) Sum[i] += C[i], Squares[i] += double(C[i]) * C[i];
        }
    for (int i = 0; n > 0 && i < 3; ++i) {
        S.Mean[i] = Sum[i] / n;
        S.Deviation[i] = std::sqrt(std::max(0.0, Squares[i] / n - S.Mean[i] * S.Mean[i]));
    }
    return S;
}

}  // namespace zeth::cad::test
