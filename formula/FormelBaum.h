// The formula tree of the editor formula markup: every node holds an operator word (or the literal
// text of a leaf) and up to two operands, measures itself at a font size and draws itself on a
// formula canvas. Fractions, indices, roots, sums and relation signs each have their own rule of
// size and position; a node whose rule lacks an operand it needs is shown as its text.
#pragma once

#include <QColor>
#include <QPoint>
#include <QString>
#include <QStringList>

#include <memory>

#include "formula/FormelCanvas.h"
#include "formula/ReportFont.h"

namespace zeth {

// The extent of a measured node: left and top are always 0, so Right is the width and Bottom the
// height in device units.
struct TFormelRect {
    int Left = 0;
    int Top = 0;
    int Right = 0;
    int Bottom = 0;
    bool operator==(const TFormelRect&) const = default;
};

class TFormelKnoten {
  public:
    // How a node is laid out: by its operator word and the operands it has.
    enum class TKind {
        Text,         // a leaf, an unknown word or an operator missing an operand: the text itself
        Paren,        // "(": the operand in parentheses
        PlusMinus,    // "+-" or "-+": "±" before the operand
        UnarySign,    // "+" or "-" with only a first operand
        Binary,       // "+", "=", "<", ">", "<>", "-", "*" between the operands
        Relation,     // "<=" and ">=", drawn as "≤" and "≥"
        Subscript,    // "_"
        Superscript,  // "^"
        Over,         // a fraction
        Abs,
        Sum,
        Sqrt,
        NRoot,  // first operand the index, second the radicand
        Parallel,
        Slash,  // "slash" or "/"
        Ortho,
        Add,  // juxtaposition
        Binom,
    };

    // Splits Text and creates the operands from their texts, each one level deeper.
    TFormelKnoten(const QString& Text, int Level, const QStringList& Keywords);
    ~TFormelKnoten();
    TFormelKnoten(const TFormelKnoten&) = delete;
    TFormelKnoten& operator=(const TFormelKnoten&) = delete;

    // Measures the operands and then this node at Size points; stores and returns the extent.
    void Measure(TFormelCanvas& Canvas, int Size, TFormelRect& Rect);
    // Draws the node with its box's top-left corner at Origin; Measure must have run before.
    void Draw(TFormelCanvas& Canvas, QPoint Origin, bool DrawSizeRects);

    const QString& Text() const { return FText; }
    int Level() const { return FLevel; }
    int FontSize() const { return FFontSize; }
    const TFormelRect& Extent() const { return FExtent; }
    int Width() const { return FExtent.Right; }
    int Height() const { return FExtent.Bottom; }
    const TFormelKnoten* First() const { return FFirst.get(); }
    const TFormelKnoten* Second() const { return FSecond.get(); }
    bool IsLeaf() const { return !FFirst && !FSecond; }
    TKind Kind() const;

  private:
    int SignWidth(TFormelCanvas& Canvas, const QString& Sign) const;
    int SignHeight(TFormelCanvas& Canvas, const QString& Sign) const;
    void WriteSign(TFormelCanvas& Canvas, int X, int Y, const QString& Sign) const;
    void DrawOver(TFormelCanvas& Canvas, int X, int Y, bool DrawSizeRects);
    void DrawRoot(TFormelCanvas& Canvas, int X, int Y, bool DrawSizeRects);
    QString DrawnSign() const;

    int FFontSize = 0;
    QString FText;
    int FLevel = 0;
    TFormelRect FExtent;
    std::unique_ptr<TFormelKnoten> FFirst;
    std::unique_ptr<TFormelKnoten> FSecond;
};

class TFormelBaum {
  public:
    TFormelBaum(const QString& Text, QPoint Origin, const TReportFont& Font);
    ~TFormelBaum();
    TFormelBaum(const TFormelBaum&) = delete;
    TFormelBaum& operator=(const TFormelBaum&) = delete;

    // Measures the whole formula at the font's size; Rect becomes the root's extent.
    void Measure(TFormelCanvas& Canvas, TFormelRect& Rect);
    // Draws the measured formula at the origin in Font. Disabled: twice for an embossed look, first
    // in Highlight one pixel right and down, then in Shadow at the origin. Lines are always black.
    void Draw(TFormelCanvas& Canvas, const TReportFont& Font, bool Enabled, bool DrawSizeRects,
              const QColor& Highlight = QColor(255, 255, 255), const QColor& Shadow = QColor(160, 160, 160));

    const TFormelKnoten* Root() const { return FRoot.get(); }
    QPoint Origin() const { return FOrigin; }
    void SetOrigin(QPoint Origin) { FOrigin = Origin; }
    const TReportFont& Font() const { return FFont; }

  private:
    std::unique_ptr<TFormelKnoten> FRoot;
    TReportFont FFont;
    QPoint FOrigin;
};

}  // namespace zeth
