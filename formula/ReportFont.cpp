#include "formula/ReportFont.h"

#include <QFontDatabase>
#include <QFontMetricsF>
#include <QHash>

#include <algorithm>
#include <cmath>

namespace zeth {

namespace {

// Measuring happens at this em height, large enough that design widths survive any rounding.
constexpr int MeasureEm = 1000;
// Texts up to this many characters are measured whole.
constexpr qsizetype MeasureChunk = 4096;

QString StyleKey(const TReportFont& Font) {
    return Font.Name + QLatin1Char('|') + QLatin1Char(Font.Bold ? 'b' : '-') +
           QLatin1Char(Font.Italic ? 'i' : '-');
}

const QFontMetricsF& MeasureMetrics(const TReportFont& Font) {
    static QHash<QString, QFontMetricsF> Cache;
    const QString Key = StyleKey(Font);
    auto It = Cache.find(Key);
    if (It == Cache.end()) It = Cache.insert(Key, QFontMetricsF(ToQFont(Font, MeasureEm)));
    return *It;
}

}  // namespace

bool InstallReportFonts(QString* Error) {
    static bool Done = false;
    static bool Found = false;
    if (!Done) {
        Done = true;
        Found = QFontDatabase::families().contains(QString::fromLatin1(ArialSubstitute));
        if (Found) QFont::insertSubstitution(QStringLiteral("Arial"), QString::fromLatin1(ArialSubstitute));
    }
    if (!Found && Error != nullptr) {
        *Error = QStringLiteral(
                     "The font family \"%1\" is not installed. The report needs it in place of \"Arial\"; "
                     "please install the package fonts-liberation2.")
                     .arg(QString::fromLatin1(ArialSubstitute));
    }
    return Found;
}

QFont ToQFont(const TReportFont& Font, int PixelSize) {
    QFont Result(Font.Name);
    Result.setPixelSize(PixelSize > 0 ? PixelSize : 1);
    Result.setBold(Font.Bold);
    Result.setItalic(Font.Italic);
    Result.setUnderline(Font.Underline);
    Result.setHintingPreference(QFont::PreferNoHinting);
    Result.setKerning(false);
    return Result;
}

int PointsToPixels(int Size) {
    const int64_t Product = int64_t(Size) * 96;
    const int64_t Half = 36;
    return int(Product >= 0 ? (Product + Half) / 72 : -((-Product + Half) / 72));
}

double TextAdvancePerEm(const TReportFont& Font, const QString& Text) {
    if (Text.isEmpty()) return 0.0;
    const QFontMetricsF& Metrics = MeasureMetrics(Font);
    if (Text.size() <= MeasureChunk) return Metrics.horizontalAdvance(Text) / MeasureEm;
    // Qt adds advances in 26.6 fixed point, which overflows for a text of some tens of thousands
    // of characters at the measuring size: a long text is measured in pieces (never parting a
    // surrogate pair) and the pieces added.
    double Advance = 0.0;
    for (qsizetype From = 0; From < Text.size();) {
        qsizetype Length = std::min(MeasureChunk, Text.size() - From);
        if (From + Length < Text.size() && Text[From + Length].isLowSurrogate()) --Length;
        Advance += Metrics.horizontalAdvance(Text.mid(From, Length));
        From += Length;
    }
    return Advance / MeasureEm;
}

TEmMetrics FontMetricsPerEm(const TReportFont& Font) {
    const QFontMetricsF& Metrics = MeasureMetrics(Font);
    return {Metrics.ascent() / MeasureEm, Metrics.descent() / MeasureEm};
}

}  // namespace zeth
