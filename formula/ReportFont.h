// Fonts of the report layer and the formula typesetting: a plain font description, its Qt font,
// text measuring that does not depend on a screen, and the substitution of the report's "Arial".
#pragma once

#include <QColor>
#include <QFont>
#include <QString>

namespace zeth {

// A font as the report and the formula controls describe it: family, size in points, style and
// colour. The family "Arial" is drawn with Liberation Sans (see InstallReportFonts).
struct TReportFont {
    QString Name = QStringLiteral("Arial");
    int Size = 10;
    bool Bold = false;
    bool Italic = false;
    bool Underline = false;
    QColor Color = Qt::black;

    bool operator==(const TReportFont&) const = default;
};

// The family that stands in for "Arial" on this system.
inline constexpr const char* ArialSubstitute = "Liberation Sans";

// Maps "Arial" to Liberation Sans for every font of the program. Runs once; later calls only
// report the first outcome. False, with Error set to a message for the user, when the family is
// not installed (the report then cannot be laid out with the right metrics). Needs the
// application object.
bool InstallReportFonts(QString* Error = nullptr);

// The Qt font of Font with its em height set in pixels (hinting off, so widths scale linearly).
QFont ToQFont(const TReportFont& Font, int PixelSize);

// Em height in pixels of a point size on the 96-dpi reference screen the formulas are laid out
// on: Size x 96 / 72, rounded half away from zero like the classic MulDiv.
int PointsToPixels(int Size);

// Text extents of a font at one em, measured once per family and style: multiply by the em
// height in any unit to get the extent in that unit.
struct TEmMetrics {
    double Ascent = 0.8;
    double Descent = 0.2;
    double Height() const { return Ascent + Descent; }
};

// Measures text at an em height of 1; both functions are for the user-interface thread.
double TextAdvancePerEm(const TReportFont& Font, const QString& Text);
TEmMetrics FontMetricsPerEm(const TReportFont& Font);

}  // namespace zeth
