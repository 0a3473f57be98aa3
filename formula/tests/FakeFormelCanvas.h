// A formula canvas with fixed metrics that records what is drawn: every character is half the
// font size wide and a line of text is as high as the font size.
#pragma once

#include <QColor>
#include <QPoint>
#include <QString>

#include <ostream>
#include <vector>

#include "formula/FormelCanvas.h"

namespace zeth::test {

struct TextOutCall {
    QString Text;
    int X = 0;
    int Y = 0;
    int Size = 0;
    QColor Color;
    bool operator==(const TextOutCall& Other) const {
        return Text == Other.Text && X == Other.X && Y == Other.Y && Size == Other.Size;
    }
};

inline std::ostream& operator<<(std::ostream& Out, const TextOutCall& Call) {
    return Out << '"' << Call.Text.toStdString() << "\" at (" << Call.X << ", " << Call.Y << ") size "
               << Call.Size;
}

struct PolylineCall {
    std::vector<QPoint> Points;
    int Width = 0;
    TPenKind Kind = TPenKind::Cosmetic;
};

class FakeFormelCanvas : public TFormelCanvas {
  public:
    int TextWidth(const QString& Text) override { return int(Text.size()) * FontSize() / 2; }
    int TextHeight(const QString&) override { return FontSize(); }
    void Rectangle(int X1, int Y1, int X2, int Y2) override { Rectangles.push_back({X1, Y1, X2, Y2}); }

    std::vector<TextOutCall> Texts;
    std::vector<PolylineCall> Lines;
    std::vector<std::vector<int>> Rectangles;

  protected:
    void DoTextOut(int X, int Y, const QString& Text) override {
        Texts.push_back({Text, X, Y, FontSize(), Font().Color});
    }
    void DoPolyline(const std::vector<QPoint>& Points, int Width, TPenKind Kind) override {
        Lines.push_back({Points, Width, Kind});
    }
};

}  // namespace zeth::test
