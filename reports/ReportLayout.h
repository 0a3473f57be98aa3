// What the report's components lay out into: blocks of drawing elements that go onto pages whole,
// or cut only between memo lines, and the layout of text into lines with word wrap and tab stops.
#pragma once

#include <QRectF>
#include <QString>
#include <QStringList>

#include <functional>
#include <utility>
#include <vector>

#include "formula/ReportFont.h"
#include "formula/VectorPicture.h"

namespace zeth {

enum class TTextAlignment { Left = 0, Center = 1, Right = 2 };

// Texts known only when the pages are counted: the page number, the page count and both.
enum class TPageTextKind { PageNumber, PageCount, PageNofM };

struct TPendingText {
    QRectF Box;  // millimetres, relative to the block (later the page)
    TReportFont Font;
    TTextAlignment Alignment = TTextAlignment::Left;
    TPageTextKind Kind = TPageTextKind::PageNumber;
    std::function<void(QString& Text)> OnGetText;
};

// One printed band (or part of one) in millimetres, its top at 0. SplitPoints are heights where
// the block may be cut between pages; Atomic holds the heights covered by parts that must not be
// cut.
struct TLayoutBlock {
    double Height = 0.0;
    TVectorPicture Content;
    std::vector<double> SplitPoints;
    std::vector<std::pair<double, double>> Atomic;
    std::vector<TPendingText> Pending;

    // The last split point not above Limit that cuts no atomic part; 0 when there is none.
    double BestSplit(double Limit) const;
    // Where the block may be cut when it cannot move to the next page whole: between two lines
    // of its texts, so that every drawing element lies wholly above or wholly below the cut and
    // what stays above ends by Limit. It is the top of the first element that would not end by
    // Limit; 0 when nothing fits above Limit, or when everything does.
    double ContentCut(double Limit) const;
    // Cuts the block at Y: what lies above stays, the rest moves into the returned block. An
    // atomic part that reaches over Y stays atomic in both halves.
    TLayoutBlock SplitAt(double Y);
};

// One laid-out line of text: runs at horizontal offsets (tabs start new runs).
struct TTextLine {
    std::vector<std::pair<double, QString>> Runs;
    double Width = 0.0;
};

// Lays out paragraphs in a font: with WordWrap, lines break between words (a word longer than the
// width breaks between characters); tabs move to the next tab stop (millimetres from the left;
// beyond the last, to the next multiple of 12.7 mm).
std::vector<TTextLine> LayoutText(const QStringList& Paragraphs, const TReportFont& Font, double Width,
                                  bool WordWrap, const std::vector<double>& TabStops = {});

// The first of Lines cut so that it fits in Width: when it is wider, or more lines follow, it ends
// with as much of its text as fits before an ellipsis ("..." as one character), its trailing
// blanks dropped. Nothing when Lines is empty.
std::vector<TTextLine> ElideToOneLine(const std::vector<TTextLine>& Lines, const TReportFont& Font, double Width);

// The em height in millimetres of a point size, and a text's width and line height there.
double EmMM(const TReportFont& Font);
double TextWidthMM(const TReportFont& Font, const QString& Text);
double LineHeightMM(const TReportFont& Font);

// Adds the lines to Block, the first line's top at Top, aligned within [Left, Left + Width].
void EmitTextLines(TLayoutBlock& Block, const std::vector<TTextLine>& Lines, const TReportFont& Font,
                   double Left, double Top, double Width, TTextAlignment Alignment);

}  // namespace zeth
