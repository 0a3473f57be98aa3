#include "reports/ReportLayout.h"

#include <algorithm>
#include <cmath>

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
        double W = TextWidthMM(FFont, Text);
        double Spaces = FPendingSpaces * FSpaceWidth;
        if (FWordWrap && LineHasText() && FX + Spaces + W > FWidth + LayoutEpsilon) {
            EndLine();
            Spaces = 0.0;
        }
        QString Rest = Text;
        // A word wider than the whole line breaks between characters.
        while (FWordWrap && FX + Spaces + W > FWidth + LayoutEpsilon && Rest.size() > 1) {
            qsizetype Fit = 1;
            while (Fit < Rest.size() &&
                   FX + Spaces + TextWidthMM(FFont, Rest.left(Fit + 1)) <= FWidth + LayoutEpsilon)
                ++Fit;
            Append(Rest.left(Fit), Spaces, TextWidthMM(FFont, Rest.left(Fit)));
            EndLine();
            Spaces = 0.0;
            Rest = Rest.mid(Fit);
            W = TextWidthMM(FFont, Rest);
        }
        Append(Rest, Spaces, W);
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
        if (Range.first >= Y - LayoutEpsilon)
            Rest.Atomic.emplace_back(Range.first - Y, Range.second - Y);
        else
            KeptAtomic.push_back(Range);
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
