/*
 * Turns one line of formula markup into text calls on a canvas, and from there into a vector
 * picture. RenderOn loads FRest from the text and loops: NextSegment fills the base, superscript
 * and subscript fields, then DrawPiece writes each of them. FormulaToPicture sizes the picture,
 * calls RenderMetaFile, takes the picture out and shrinks it when it is wider than its frame.
 */
#include "formula/FormelExpression.h"

#include <cmath>

#include "platform/Rounding.h"

namespace zeth {

namespace {

const QString IndexOpen = QStringLiteral(R"(\\{)");
const QString GreekMark = QStringLiteral(R"(\#)");

}  // namespace

QChar SymbolToUnicode(QChar Character) {
    // The letters of the classic Symbol font in the order A..Z and a..z.
    static const char16_t Upper[] = u"ΑΒΧΔΕΦΓΗΙϑΚΛΜΝΟΠΘΡΣΤΥςΩΞΨΖ";
    static const char16_t Lower[] = u"αβχδεφγηιϕκλμνοπθρστυϖωξψζ";
    const char16_t C = Character.unicode();
    // Indexes the 26-entry tables by the letter's distance from 'A' or 'a'; any other character
    // passes through unchanged.
    if (C >= u'A' && C <= u'Z') return QChar(Upper[C - u'A']);
    if (C >= u'a' && C <= u'z') return QChar(Lower[C - u'a']);
    return Character;
}

TFormelExpression::TFormelExpression() : FPicture(std::make_shared<TVectorPicture>()) {
    FFont.Name = QStringLiteral("Arial");
    FFont.Size = 12;
}

std::shared_ptr<TVectorPicture> TFormelExpression::TakePicture() {
    auto Result = std::move(FPicture);
    // Leaves a fresh, sizeless picture behind, so the expression stays usable after the hand-over.
    FPicture = std::make_shared<TVectorPicture>();
    return Result;
}

void TFormelExpression::NextSegment() {
    // For "x\\{2|i}+y" this gives base "x", superscript "2" and subscript "i", and leaves "+y";
    // without an index opener the whole rest becomes the base and both indices end up empty.
    const qsizetype P = FRest.indexOf(IndexOpen);
    if (P < 0) {
        FBase = FRest;
        FRest.clear();
    } else {
        FBase = FRest.left(P);
        FRest.remove(0, P + IndexOpen.size());
    }
    const qsizetype Q = FRest.indexOf(QLatin1Char('|'));
    if (Q < 0) {
        // A group without "|" has no superscript: everything up to "}" becomes the subscript.
        FSuperscript.clear();
    } else {
        FSuperscript = FRest.left(Q);
        FRest.remove(0, Q + 1);
    }
    // An unclosed group takes the rest of the line as its subscript.
    const qsizetype R = FRest.indexOf(QLatin1Char('}'));
    if (R < 0) {
        FSubscript = FRest;
        FRest.clear();
    } else {
        FSubscript = FRest.left(R);
        FRest.remove(0, R + 1);
    }
}

void TFormelExpression::DrawPiece(TFormelCanvas& Canvas, int X, int Y, const QString& S) {
    QString Piece = S;
    for (qsizetype B = Piece.indexOf(GreekMark); B >= 0; B = Piece.indexOf(GreekMark)) {
        Canvas.TextOut(X, Y, Piece.left(B));
        X = Canvas.PenPos().x();
        // "\#" at the very end has no letter: nothing is written for it.
        const QString Letter = B + 2 < Piece.size() ? QString(SymbolToUnicode(Piece.at(B + 2))) : QString();
        Canvas.TextOut(X, Y, Letter);
        X = Canvas.PenPos().x();
        // Skips the mark and its letter, so "a\#gc" writes "a", then the Greek letter for g, then
        // "c", each starting where the pen stopped.
        Piece = Piece.mid(B + 3);
    }
    if (!Piece.isEmpty()) Canvas.TextOut(X, Y, Piece);
}

void TFormelExpression::RenderOn(TFormelCanvas& Canvas) {
    const int S = FFont.Size;
    Canvas.SetFont(FFont);
    FOffset = RoundInt(std::fabs(S * 0.25));
    const int IndexSize = RoundInt(S * FSmallCharFact);
    // For a 12-point font these are offset 3, index size 7 and subscript top 11, so superscripts
    // stand at 0, base texts at 3 and subscripts at 11.
    const int SubscriptTop = RoundInt(std::fabs(2.0 * S / 3.0) + FOffset);
    FRest = FText;
    int X = 0;
    while (!FRest.isEmpty()) {
        NextSegment();
        Canvas.SetFontSize(S);
        DrawPiece(Canvas, X, FOffset, FBase);
        const QPoint P = Canvas.PenPos();
        Canvas.SetFontSize(IndexSize);
        DrawPiece(Canvas, P.x(), 0, FSuperscript);
        X = Canvas.PenPos().x();
        // Both indices start at the end of the base; X keeps the farther pen end, so the next
        // segment begins after the wider index.
        DrawPiece(Canvas, P.x(), SubscriptTop, FSubscript);
        X = std::max(X, Canvas.PenPos().x());
    }
}

void TFormelExpression::RenderMetaFile() {
    TPictureCanvas Canvas(*FPicture);
    RenderOn(Canvas);
    // The offset in 0.01 mm of a picture drawn at its own size on the 96-dpi screen.
    const double HeightPixels = FPicture->Size().height();
    // A 12-point font gives an offset of 3 pixels, about 79 hundredths of a millimetre; a picture
    // without height gets 0.
    FPicture->SetMMOffsetHeight(HeightPixels > 0.0 ? RoundInt(FOffset * 2540.0 / 96.0) : 0);
}

std::shared_ptr<const TVectorPicture> FormulaToPicture(const QString& Text, QSize FramePixels,
                                                       const TReportFont& Font, bool Large) {
    const int Factor = Large ? 3 : 1;
    TFormelExpression Expression;
    TReportFont ExpressionFont = Font;
    ExpressionFont.Size *= Factor;
    Expression.SetFont(ExpressionFont);
    Expression.SetText(Text);
    const QSizeF Size(std::max(FramePixels.width(), 0) * Factor, std::max(FramePixels.height(), 0) * Factor);
    Expression.Picture().SetSize(Size);
    Expression.RenderMetaFile();
    std::shared_ptr<TVectorPicture> Picture = Expression.TakePicture();

    // A formula wider than its frame would lose its end: shrink the whole formula instead.
    const double Right = Picture->ContentBounds().right();
    // A frame width of 200 with content reaching 250 gives Scale 0.8: the picture is nested into a
    // 160-wide target, where its content ends at 200.
    if (Size.width() <= 0.0 || Right <= Size.width()) return Picture;
    const double Scale = Size.width() / Right;
    auto Fitted = std::make_shared<TVectorPicture>(Size);
    Fitted->SetMMOffsetHeight(RoundInt(Picture->MMOffsetHeight() * Scale));
    Fitted->Add(TPictureItem{Picture, QRectF(0.0, 0.0, Size.width() * Scale, Size.height() * Scale)});
    return Fitted;
}

}  // namespace zeth
