// Measuring a drawing as the X server shows it: the box around its dark pixels, compared with a
// tolerance, and the picture once it has stopped changing.
#pragma once

#include <QElapsedTimer>
#include <QImage>
#include <QRect>
#include <QTest>
#include <QWidget>

#include <algorithm>
#include <cstdlib>
#include <optional>
#include <sstream>
#include <string>
#include <utility>

#include "shell/screen/tests/MainWindowFixture.h"

namespace zeth::test {

// The box around the dark pixels of Image: the drawing's edges, dimension lines and labels, not the
// light shading of the panels, which barely changes with the zoom.
inline QRect DarkBox(const QImage& Image) {
    int Left = Image.width(), Right = -1, Top = Image.height(), Bottom = -1;
    for (int y = 0; y < Image.height(); ++y) {
        const auto* Row = reinterpret_cast<const QRgb*>(Image.constScanLine(y));
        for (int x = 0; x < Image.width(); ++x)
            if (qRed(Row[x]) < 128 && qGreen(Row[x]) < 128 && qBlue(Row[x]) < 128) {
                Left = std::min(Left, x);
                Right = std::max(Right, x);
                Top = std::min(Top, y);
                Bottom = std::max(Bottom, y);
            }
    }
    return Right < 0 ? QRect() : QRect(QPoint(Left, Top), QPoint(Right, Bottom));
}

// Every channel of A within Tolerance of B's.
inline bool Near(QRgb A, QRgb B, int Tolerance) {
    return std::abs(qRed(A) - qRed(B)) <= Tolerance && std::abs(qGreen(A) - qGreen(B)) <= Tolerance &&
           std::abs(qBlue(A) - qBlue(B)) <= Tolerance;
}

// Share of the pixels of A that are near the same pixel of B, looking at every Step-th row and
// column; 0 when the pictures differ in size.
inline double Alike(const QImage& A, const QImage& B, int Tolerance = 24, int Step = 2) {
    if (A.size() != B.size() || A.isNull()) return 0;
    const QImage First = A.convertToFormat(QImage::Format_RGB32);
    const QImage Second = B.convertToFormat(QImage::Format_RGB32);
    long Same = 0, All = 0;
    for (int y = 0; y < First.height(); y += Step) {
        const auto* RowA = reinterpret_cast<const QRgb*>(First.constScanLine(y));
        const auto* RowB = reinterpret_cast<const QRgb*>(Second.constScanLine(y));
        for (int x = 0; x < First.width(); x += Step, ++All) Same += Near(RowA[x], RowB[x], Tolerance);
    }
    return double(Same) / double(All);
}

// Every side of A within Tolerance pixels of B's.
inline bool SameBox(const QRect& A, const QRect& B, int Tolerance) {
    return !A.isNull() && std::abs(A.left() - B.left()) <= Tolerance &&
           std::abs(A.right() - B.right()) <= Tolerance && std::abs(A.top() - B.top()) <= Tolerance &&
           std::abs(A.bottom() - B.bottom()) <= Tolerance;
}

inline std::string Describe(const QRect& Box) {
    std::ostringstream Out;
    Out << Box.width() << " x " << Box.height() << " at " << Box.x() << ", " << Box.y();
    return Out.str();
}

// What the screen shows of Viewer once it has stopped changing: two grabs a while apart alike.
// None when it goes on changing for TimeoutMs.
inline std::optional<QImage> Settled(const QWidget& Viewer, int TimeoutMs = 10000) {
    QImage Last = OnScreen(Viewer);
    QElapsedTimer Clock;
    Clock.start();
    while (Clock.elapsed() < TimeoutMs) {
        QTest::qWait(100);
        QImage Now = OnScreen(Viewer);
        if (Now == Last) return Now;
        Last = std::move(Now);
    }
    return std::nullopt;
}

}  // namespace zeth::test
