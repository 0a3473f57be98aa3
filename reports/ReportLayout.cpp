#include "reports/ReportLayout.h"

#include <algorithm>
#include <cmath>
#include <tuple>

namespace zeth {

namespace {

constexpr double LayoutEpsilon = 1e-6;
constexpr double DefaultTabMM = 12.7;

double NextTabStop(double X, const std::vector<double>& TabStops) {
    for (const double Stop : TabStops)
        if (Stop > X + LayoutEpsilon) return Stop;
    const double Base = TabStops.empty() ? 0.0 : TabStops.back();
    return Base + (std::floor((X - Base) / DefaultTabMM + LayoutEpsilon) + 1.0) * DefaultTabMM;
}

// The largest length in [Least, Size] for which Fits holds, given that a start of Least characters
// is taken in any case (or fits) and that a longer start of a text is never narrower. From Guess
// (or Least) it steps up or down by doubling steps, then halves the interval left: it measures
// only starts up to about twice the answer, so finding where a long text must be cut costs time
// in proportion to what is kept, not to the whole text, and a good guess (the length of the line
// before) settles it in two or three measurements.
template <class TFits>
qsizetype LongestStart(qsizetype Size, qsizetype Least, const TFits& Fits, qsizetype Guess = 0) {
    qsizetype Good = Least;
    qsizetype Bad = Size + 1;
    if (Guess > Least && Guess <= Size) {
        if (Fits(Guess)) {
            Good = Guess;
        } else {
            Bad = Guess;
            for (qsizetype Step = 1; Bad - Step > Good; Step *= 2) {
                if (Fits(Bad - Step)) {
                    Good = Bad - Step;
                    break;
                }
                Bad -= Step;
            }
        }
    }
    for (qsizetype Step = 1; Good + Step < Bad; Step *= 2) {
        if (!Fits(Good + Step)) {
            Bad = Good + Step;
            break;
        }
        Good += Step;
    }
    while (Bad - Good > 1) {
        const qsizetype Middle = Good + (Bad - Good) / 2;
        (Fits(Middle) ? Good : Bad) = Middle;
    }
    return Good;
}

// Whether a cut after Length characters of Text would part the two halves of a surrogate pair.
bool InsidePair(QStringView Text, qsizetype Length) {
    return Length > 0 && Length < Text.size() && Text[Length].isLowSurrogate() && Text[Length - 1].isHighSurrogate();
}

class TLineBuilder {
  public:
    TLineBuilder(const TReportFont& Font, double Width, bool WordWrap, const std::vector<double>& TabStops)
        : FFont(Font),
          FWidth(Width),
          FWordWrap(WordWrap),
          FTabStops(TabStops),
          FSpaceWidth(TextWidthMM(Font, QStringLiteral(" "))) {}

    void Paragraph(const QString& Text) {
        qsizetype I = 0;
        while (I < Text.size()) {
            const QChar C = Text[I];
            if (C == QLatin1Char('\t')) {
                Tab();
                ++I;
            } else if (C == QLatin1Char(' ')) {
                ++FPendingSpaces;
                ++I;
            } else {
                qsizetype End = I;
                while (End < Text.size() && Text[End] != QLatin1Char(' ') && Text[End] != QLatin1Char('\t'))
                    ++End;
                Word(Text.mid(I, End - I));
                I = End;
            }
        }
        EndLine();
    }

    std::vector<TTextLine> Take() { return std::move(FLines); }

  private:
    void FlushRun() {
        if (!FRun.isEmpty()) FLine.Runs.emplace_back(FRunStart, FRun);
        FRun.clear();
    }
    void EndLine() {
        FlushRun();
        FLine.Width = FX;
        FLines.push_back(std::move(FLine));
        FLine = TTextLine{};
        FX = FRunStart = 0.0;
        FPendingSpaces = 0;
    }
    void Tab() {
        FlushRun();
        FX = NextTabStop(FX + FPendingSpaces * FSpaceWidth, FTabStops);
        FRunStart = FX;
        FPendingSpaces = 0;
    }
    bool LineHasText() const { return !FRun.isEmpty() || !FLine.Runs.empty(); }
    void Word(const QString& Text) {
        const double W = TextWidthMM(FFont, Text);
        double Spaces = FPendingSpaces * FSpaceWidth;
        if (FWordWrap && LineHasText() && FX + Spaces + W > FWidth + LayoutEpsilon) {
            EndLine();
            Spaces = 0.0;
        }
        // Tabs or blanks before the first word of a line may leave no room for even one of its
        // characters: the word then starts at the line's left edge instead, so that it never
        // runs past the right one.
        const double Lead = FX + Spaces;
        if (FWordWrap && !LineHasText() && Lead > LayoutEpsilon && Lead + W > FWidth + LayoutEpsilon &&
            Lead + TextWidthMM(FFont, Text.left(InsidePair(Text, 1) ? 2 : 1)) > FWidth + LayoutEpsilon) {
            FX = FRunStart = 0.0;
            FPendingSpaces = 0;
            Spaces = 0.0;
        }
        if (!FWordWrap || FX + Spaces + W <= FWidth + LayoutEpsilon || Text.size() <= 1) {
            Append(Text, Spaces, W);
            return;
        }
        // A word wider than the whole line breaks between characters: each line takes the longest
        // part that fits (at least one character, never half a surrogate pair), the last line what
        // is left. Only the parts are measured, never the rest of the word again: a pasted word
        // may have many thousand characters.
        qsizetype Guess = 0;
        for (qsizetype From = 0;;) {
            const QStringView Rest = QStringView(Text).mid(From);
            // The widest start measured that fits, kept so that it need not be measured again.
            std::pair<qsizetype, double> Widest{0, 0.0};
            const qsizetype Found = LongestStart(
                Rest.size(), 0,
                [&](qsizetype Length) {
                    const double PartWidth = TextWidthMM(FFont, Rest.left(Length).toString());
                    const bool Fits = FX + Spaces + PartWidth <= FWidth + LayoutEpsilon;
                    if (Fits && Length > Widest.first) Widest = {Length, PartWidth};
                    return Fits;
                },
                Guess);
            Guess = Found;
            qsizetype Fit = Found;
            if (Fit < Rest.size()) {
                Fit = std::max<qsizetype>(Fit, 1);
                if (InsidePair(Rest, Fit)) Fit += Fit > 1 ? -1 : 1;
            }
            const QString Part = Rest.left(Fit).toString();
            Append(Part, Spaces, Fit == Widest.first ? Widest.second : TextWidthMM(FFont, Part));
            if (Fit == Rest.size()) return;
            EndLine();
            Spaces = 0.0;
            From += Fit;
        }
    }
    void Append(const QString& Text, double Spaces, double W) {
        if (FRun.isEmpty()) FRunStart = FX;
        FRun += QString(FPendingSpaces, QLatin1Char(' ')) + Text;
        FX += Spaces + W;
        FPendingSpaces = 0;
    }

    const TReportFont& FFont;
    double FWidth;
    bool FWordWrap;
    const std::vector<double>& FTabStops;
    double FSpaceWidth;
    std::vector<TTextLine> FLines;
    TTextLine FLine;
    QString FRun;
    double FRunStart = 0.0;
    double FX = 0.0;
    int FPendingSpaces = 0;
};

}  // namespace

double TLayoutBlock::BestSplit(double Limit) const {
    double Best = 0.0;
    for (const double Point : SplitPoints) {
        if (Point <= LayoutEpsilon || Point > Limit + LayoutEpsilon || Point <= Best) continue;
        const bool CutsAtomic = std::any_of(Atomic.begin(), Atomic.end(), [Point](const auto& Range) {
            return Range.first < Point - LayoutEpsilon && Range.second > Point + LayoutEpsilon;
        });
        if (!CutsAtomic) Best = Point;
    }
    return Best;
}

double TLayoutBlock::ContentCut(double Limit) const {
    // What the elements cover from top to bottom; elements that overlap or touch form one run
    // that no cut may part.
    std::vector<std::pair<double, double>> Spans;
    Spans.reserve(Content.Elements().size() + Pending.size());
    for (const TPictureElement& Element : Content.Elements()) {
        const QRectF Bounds = ElementBounds(Element);
        if (!Bounds.isNull()) Spans.emplace_back(Bounds.top(), Bounds.bottom());
    }
    for (const TPendingText& Text : Pending) Spans.emplace_back(Text.Box.top(), Text.Box.bottom());
    std::sort(Spans.begin(), Spans.end());
    // The runs one after the other: the cut goes above the first that does not end by Limit,
    // provided some run ends above it.
    size_t Runs = 0;
    double RunTop = 0.0, RunBottom = 0.0;
    for (size_t I = 0; I <= Spans.size(); ++I) {
        if (I < Spans.size() && Runs > 0 && Spans[I].first < RunBottom - LayoutEpsilon) {
            RunBottom = std::max(RunBottom, Spans[I].second);
            continue;
        }
        if (Runs > 0 && RunBottom > Limit + LayoutEpsilon)
            return Runs > 1 && RunTop > LayoutEpsilon ? RunTop : 0.0;
        if (I == Spans.size()) break;
        std::tie(RunTop, RunBottom) = Spans[I];
        ++Runs;
    }
    return 0.0;
}

TLayoutBlock TLayoutBlock::SplitAt(double Y) {
    TLayoutBlock Rest;
    Rest.Height = std::max(0.0, Height - Y);
    TVectorPicture Kept(Content.Size());
    Rest.Content.SetSize(Content.Size());
    for (const TPictureElement& Element : Content.Elements()) {
        if (ElementBounds(Element).top() >= Y - LayoutEpsilon)
            Rest.Content.Add(Element, QPointF(0.0, -Y));
        else
            Kept.Add(Element);
    }
    Content = std::move(Kept);
    std::vector<double> KeptPoints;
    for (const double Point : SplitPoints) {
        if (Point > Y + LayoutEpsilon)
            Rest.SplitPoints.push_back(Point - Y);
        else
            KeptPoints.push_back(Point);
    }
    SplitPoints = std::move(KeptPoints);
    std::vector<std::pair<double, double>> KeptAtomic;
    for (const auto& Range : Atomic) {
        if (Range.first >= Y - LayoutEpsilon) {
            Rest.Atomic.emplace_back(Range.first - Y, Range.second - Y);
        } else {
            KeptAtomic.push_back(Range);
            if (Range.second > Y + LayoutEpsilon) Rest.Atomic.emplace_back(0.0, Range.second - Y);
        }
    }
    Atomic = std::move(KeptAtomic);
    std::vector<TPendingText> KeptPending;
    for (TPendingText& Text : Pending) {
        if (Text.Box.top() >= Y - LayoutEpsilon) {
            Text.Box.translate(0.0, -Y);
            Rest.Pending.push_back(std::move(Text));
        } else {
            KeptPending.push_back(std::move(Text));
        }
    }
    Pending = std::move(KeptPending);
    Height = Y;
    return Rest;
}

double EmMM(const TReportFont& Font) {
    return Font.Size * 25.4 / 72.0;
}

double TextWidthMM(const TReportFont& Font, const QString& Text) {
    return TextAdvancePerEm(Font, Text) * EmMM(Font);
}

double LineHeightMM(const TReportFont& Font) {
    return FontMetricsPerEm(Font).Height() * EmMM(Font);
}

std::vector<TTextLine> LayoutText(const QStringList& Paragraphs, const TReportFont& Font, double Width,
                                  bool WordWrap, const std::vector<double>& TabStops) {
    TLineBuilder Builder(Font, Width, WordWrap, TabStops);
    for (const QString& Paragraph : Paragraphs) {
        QString Text = Paragraph;
        Text.remove(QLatin1Char('\r'));
        for (const QString& Line : Text.split(QLatin1Char('\n'))) Builder.Paragraph(Line);
    }
    return Builder.Take();
}

std::vector<TTextLine> ElideToOneLine(const std::vector<TTextLine>& Lines, const TReportFont& Font, double Width) {
    if (Lines.empty()) return {};
    const TTextLine& First = Lines.front();
    if (Lines.size() == 1 && First.Width <= Width + LayoutEpsilon) return {First};
    const QString Ellipsis(QChar(0x2026));
    TTextLine Cut;
    for (size_t I = 0; I < First.Runs.size(); ++I) {
        const double Offset = First.Runs[I].first;
        const QString& Text = First.Runs[I].second;
        // The longest start of the run that still leaves room for the ellipsis.
        qsizetype Good = LongestStart(Text.size(), 0, [&](qsizetype Length) {
            return Offset + TextWidthMM(Font, Text.left(Length) + Ellipsis) <= Width + LayoutEpsilon;
        });
        if (Good == Text.size() && I + 1 < First.Runs.size()) {
            Cut.Runs.emplace_back(Offset, Text);
            continue;
        }
        if (InsidePair(Text, Good)) --Good;
        QString Kept = Text.left(Good);
        while (!Kept.isEmpty() && Kept.back().isSpace()) Kept.chop(1);
        if (Kept.isEmpty() && !Cut.Runs.empty()) {
            // Nothing of this run fits: the ellipsis ends the run before it, which left room.
            Cut.Runs.back().second += Ellipsis;
        } else {
            Cut.Runs.emplace_back(Offset, Kept + Ellipsis);
        }
        break;
    }
    if (Cut.Runs.empty()) Cut.Runs.emplace_back(0.0, Ellipsis);
    Cut.Width = Cut.Runs.back().first + TextWidthMM(Font, Cut.Runs.back().second);
    return {Cut};
}

void EmitTextLines(TLayoutBlock& Block, const std::vector<TTextLine>& Lines, const TReportFont& Font,
                   double Left, double Top, double Width, TTextAlignment Alignment) {
    const TEmMetrics Metrics = FontMetricsPerEm(Font);
    const double Em = EmMM(Font);
    const double LineHeight = Metrics.Height() * Em;
    for (size_t I = 0; I < Lines.size(); ++I) {
        const TTextLine& Line = Lines[I];
        double X = Left;
        if (Alignment == TTextAlignment::Center) X += (Width - Line.Width) / 2.0;
        if (Alignment == TTextAlignment::Right) X += Width - Line.Width;
        const double Baseline = Top + double(I) * LineHeight + Metrics.Ascent * Em;
        for (const auto& [Offset, Text] : Line.Runs) {
            TTextItem Item;
            Item.Origin = QPointF(X + Offset, Baseline);
            Item.Text = Text;
            Item.Font = Font;
            Item.Em = Em;
            Item.Advance = TextWidthMM(Font, Text);
            Item.Ascent = Metrics.Ascent * Em;
            Item.Descent = Metrics.Descent * Em;
            Block.Content.Add(std::move(Item));
        }
    }
}

}  // namespace zeth
