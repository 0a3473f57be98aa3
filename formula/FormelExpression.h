// Report formula markup and its rendering into vector pictures.
//
// A line of the markup is a sequence of segments: a base text, optionally followed by an index
// group of three characters "\\{", the superscript, "|", the subscript and "}". In any of the
// texts, "\#" and a letter write the Greek letter that the letter stands for in the classic Symbol
// font encoding ("\#g" gamma), as a real Unicode character of the expression's own font, so a PDF
// holds searchable Greek text.
#pragma once

#include <QSize>
#include <QString>

#include <memory>

#include "formula/FormelCanvas.h"
#include "formula/ReportFont.h"
#include "formula/VectorPicture.h"

namespace zeth {

// The Unicode character the Symbol font shows for Character: Greek for A-Z and a-z, every other
// character unchanged.
QChar SymbolToUnicode(QChar Character);

class TFormelExpression {
  public:
    TFormelExpression();

    const QString& Text() const { return FText; }
    void SetText(const QString& Text) { FText = Text; }
    const TReportFont& Font() const { return FFont; }
    void SetFont(const TReportFont& Font) { FFont = Font; }
    // Size factor of superscripts and subscripts (7/12 unless changed).
    double SmallCharFact() const { return FSmallCharFact; }
    void SetSmallCharFact(double Value) { FSmallCharFact = Value; }

    // The expression's own picture; its size is set by the caller before rendering.
    TVectorPicture& Picture() { return *FPicture; }
    std::shared_ptr<TVectorPicture> TakePicture();

    // Renders Text into the picture and sets its base-line offset (MMOffsetHeight, 0.01 mm).
    void RenderMetaFile();
    // Renders Text onto any canvas (what RenderMetaFile does with its own picture).
    void RenderOn(TFormelCanvas& Canvas);

    // Takes the next segment off the front of the rest.
    void NextSegment();
    // Writes S at (X, Y) with the Greek-letter rule.
    void DrawPiece(TFormelCanvas& Canvas, int X, int Y, const QString& S);

    // The current segment and the rest not yet rendered (for the renderer and its tests).
    const QString& Rest() const { return FRest; }
    void SetRest(const QString& Rest) { FRest = Rest; }
    const QString& Base() const { return FBase; }
    const QString& Superscript() const { return FSuperscript; }
    const QString& Subscript() const { return FSubscript; }
    // The vertical offset of base texts in device units of the last rendering.
    int Offset() const { return FOffset; }

  private:
    QString FRest;
    QString FText;
    QString FBase, FSuperscript, FSubscript;
    std::shared_ptr<TVectorPicture> FPicture;
    int FOffset = 0;
    double FSmallCharFact = 7.0 / 12.0;
    TReportFont FFont;
};

// Renders report formula markup into a vector picture of FramePixels (pixels of the 96-dpi
// screen), written in Font; with Large, font and picture are three times as large, so the picture
// keeps three times the detail at the same printed size. A formula wider than the picture is
// scaled down, keeping its proportions, until it fits: it is never cut off.
std::shared_ptr<const TVectorPicture> FormulaToPicture(const QString& Text, QSize FramePixels,
                                                       const TReportFont& Font, bool Large);

}  // namespace zeth
