/*
 * Builds a tree of formula nodes from formula text, then measures and draws it on a canvas. Each
 * TFormelKnoten splits its text into an operator and up to two operand strings and builds its
 * children from those, one level deeper. Kind() classifies a node from its operator text and which
 * children exist, and Measure and Draw both switch on it. Measure works bottom-up: children first,
 * then the node's own box, storing the font size and extent in the node. Draw works top-down from
 * those stored values, so Measure must run on the tree before Draw; TFormelBaum owns the root and
 * sets the canvas font for both passes.
 */
#include "formula/FormelBaum.h"

#include <algorithm>
#include <cmath>

#include "formula/FormelParser.h"
#include "platform/Rounding.h"

namespace zeth {

namespace {

using TKind = TFormelKnoten::TKind;

// Symbols drawn in place of operator text, or for operators whose text is a keyword.
const QString PlusMinusSign = QStringLiteral("\u00B1");
const QString LessEqualSign = QStringLiteral("\u2264");
const QString GreaterEqualSign = QStringLiteral("\u2265");
const QString SumSign = QStringLiteral("\u03A3");
const QString ParallelSign = QStringLiteral("\u2225");
const QString OrthoSign = QStringLiteral("\u22A5");

// Half of a value, truncated toward zero.
int Half(int Value) {
    return Value / 2;
}
// Truncates toward zero, e.g. Trunc(1.5 * 13) gives 19; used for scaled font sizes and proportions
// of operand sizes.
int Trunc(double Value) {
    return int(std::trunc(Value));
}

// Tolerates a null child, so checks on optional operands never dereference an empty pointer.
bool IsKind(const TFormelKnoten* Node, TKind Kind) {
    return Node != nullptr && Node->Kind() == Kind;
}

// Used to size the gap and hook of root signs from the operand's first character; empty text gives
// an empty string.
QString FirstCharacter(const TFormelKnoten& Node) {
    return Node.Text().left(1);
}

}  // namespace

// An empty operand string leaves that child null, and Kind() reads that absence. Children carry
// Level + 1, so the root is level 0.
TFormelKnoten::TFormelKnoten(const QString& Text, int Level, const QStringList& Keywords) : FLevel(Level) {
    const TSplitResult Split = SplitFormelText(Text, Keywords);
    FText = Split.Operator;
    if (!Split.First.isEmpty()) FFirst = std::make_unique<TFormelKnoten>(Split.First, Level + 1, Keywords);
    if (!Split.Second.isEmpty()) FSecond = std::make_unique<TFormelKnoten>(Split.Second, Level + 1, Keywords);
}

TFormelKnoten::~TFormelKnoten() = default;

// A node counts as having both operands only if the first exists too; a lone second child is
// treated like no operands. "+" or "-" with two children is binary, with only the first it is a
// leading sign, otherwise plain text.
TFormelKnoten::TKind TFormelKnoten::Kind() const {
    const bool HasFirst = FFirst != nullptr;
    const bool Both = HasFirst && FSecond != nullptr;
    const QString& T = FText;
    if (T == QLatin1String("+") || T == QLatin1String("-")) {
        if (Both) return TKind::Binary;
        return HasFirst ? TKind::UnarySign : TKind::Text;
    }
    struct TRule {
        const char* Word;
        TKind Kind;
        bool NeedsSecond;
    };
    // NeedsSecond means the layout needs both operands; otherwise the first alone suffices. So
    // "sqrt" with one child is a root, while "over" with one child falls back to Text. The words
    // are all distinct, so the table's order does not change the result.
    static constexpr TRule Rules[] = {
        {"(", TKind::Paren, false},    {"+-", TKind::PlusMinus, false}, {"-+", TKind::PlusMinus, false},
        {"=", TKind::Binary, true},    {"<", TKind::Binary, true},      {">", TKind::Binary, true},
        {"<>", TKind::Binary, true},   {"*", TKind::Binary, true},      {"<=", TKind::Relation, true},
        {">=", TKind::Relation, true}, {"_", TKind::Subscript, true},   {"^", TKind::Superscript, true},
        {"over", TKind::Over, true},   {"abs", TKind::Abs, false},      {"sum", TKind::Sum, false},
        {"sqrt", TKind::Sqrt, false},  {"nroot", TKind::NRoot, true},   {"parallel", TKind::Parallel, true},
        {"slash", TKind::Slash, true}, {"/", TKind::Slash, true},       {"ortho", TKind::Ortho, true},
        {"add", TKind::Add, true},     {"binom", TKind::Binom, true},
    };
    for (const TRule& Rule : Rules) {
        if (T != QLatin1String(Rule.Word)) continue;
        // An operator without the operands its layout needs is shown as its text.
        return (Rule.NeedsSecond ? Both : HasFirst) ? Rule.Kind : TKind::Text;
    }
    // Anything not in the table, such as a number or a name, is drawn as its text.
    return TKind::Text;
}

// Relations and plus-minus get their symbols; every other operator is drawn as its own text, e.g.
// "=" or "*".
QString TFormelKnoten::DrawnSign() const {
    if (FText == QLatin1String("<=")) return LessEqualSign;
    if (FText == QLatin1String(">=")) return GreaterEqualSign;
    if (FText == QLatin1String("+-") || FText == QLatin1String("-+")) return PlusMinusSign;
    return FText;
}

// The canvas font size is shared state that children change while measuring or drawing, so each
// sign helper sets this node's size before reading or writing.
int TFormelKnoten::SignWidth(TFormelCanvas& Canvas, const QString& Sign) const {
    Canvas.SetFontSize(FFontSize);
    return Canvas.TextWidth(Sign);
}

int TFormelKnoten::SignHeight(TFormelCanvas& Canvas, const QString& Sign) const {
    Canvas.SetFontSize(FFontSize);
    return Canvas.TextHeight(Sign);
}

void TFormelKnoten::WriteSign(TFormelCanvas& Canvas, int X, int Y, const QString& Sign) const {
    Canvas.SetFontSize(FFontSize);
    Canvas.TextOut(X, Y, Sign);
}

// The size is stored in FFontSize for Draw. Small is two thirds rounded up in steps: Size 12 gives
// 8, Size 10 gives 7. Subscripts and superscripts shrink the second operand, an n-th root shrinks
// its index, and a binomial shrinks both parts.
void TFormelKnoten::Measure(TFormelCanvas& Canvas, int Size, TFormelRect& Rect) {
    FFontSize = Size;
    Canvas.SetFontSize(Size);
    const TKind K = Kind();
    TFormelRect L, R;
    const int Small = Size - Size / 3;
    switch (K) {
        case TKind::Subscript:
        case TKind::Superscript:
            FFirst->Measure(Canvas, Size, L);
            FSecond->Measure(Canvas, Small, R);
            break;
        case TKind::NRoot:
            FFirst->Measure(Canvas, Small, L);
            FSecond->Measure(Canvas, Size, R);
            break;
        case TKind::Binom:
            FFirst->Measure(Canvas, Small, L);
            FSecond->Measure(Canvas, Small, R);
            break;
        case TKind::Text:
            break;
        // Every kind other than Text is returned by Kind() only when the first child exists, so
        // FFirst is never null here. The second child is measured only for kinds that lay out two
        // operands; one-operand kinds ignore it.
        default:
            FFirst->Measure(Canvas, Size, L);
            if (FSecond && K != TKind::Paren && K != TKind::PlusMinus && K != TKind::UnarySign &&
                K != TKind::Abs && K != TKind::Sum && K != TKind::Sqrt)
                FSecond->Measure(Canvas, Size, R);
            break;
    }
    // Child rects start at the origin, so Right and Bottom serve as width and height.
    const int wL = L.Right, hL = L.Bottom, wR = R.Right, hR = R.Bottom;
    int W = 0, H = 0;
    switch (K) {
        case TKind::Text:
            W = SignWidth(Canvas, FText);
            H = SignHeight(Canvas, FText);
            break;
        case TKind::Paren:
            W = SignWidth(Canvas, QStringLiteral("(")) + SignWidth(Canvas, QStringLiteral(")")) + wL;
            H = hL;
            break;
        case TKind::PlusMinus:
        case TKind::UnarySign:
            W = SignWidth(Canvas, DrawnSign()) + wL;
            H = hL;
            break;
        case TKind::Binary:
        case TKind::Relation:
            W = SignWidth(Canvas, DrawnSign()) + wL + wR;
            H = std::max(hL, hR);
            break;
        case TKind::Parallel:
            W = SignWidth(Canvas, ParallelSign) + wL + wR;
            H = std::max(hL, hR);
            break;
        case TKind::Slash:
            W = SignWidth(Canvas, QStringLiteral("/")) + wL + wR;
            H = std::max(hL, hR);
            break;
        case TKind::Ortho:
            W = SignWidth(Canvas, OrthoSign) + wL + wR;
            H = std::max(hL, hR);
            break;
        case TKind::Add:
            W = wL + wR;
            H = std::max(hL, hR);
            break;
        case TKind::Subscript:
            // When the base is itself a superscript, the subscript sits under the exponent: base
            // 10 wide with exponent 6 gives wL 16; a subscript 8 wide gives W = 10 + 8 = 18, one 5
            // wide keeps W = 16.
            if (IsKind(FFirst.get(), TKind::Superscript)) {
                // The subscript goes under the base's superscript.
                W = wR > FFirst->Second()->Width() ? FFirst->First()->Width() + wR : wL;
                H = hL;
            } else {
                W = wL + wR;
                H = hL + hR;
            }
            break;
        case TKind::Superscript:
            W = wL + wR;
            H = hL + hR;
            break;
        // The wider operand sets the width. Equal widths with a nested fraction add a fifth for a
        // longer bar, matching E in DrawOver: wL = wR = 50 gives W = 60. Twice the taller operand
        // is reserved as height so DrawOver can centre the bar.
        case TKind::Over: {
            W = std::max(wL, wR);
            if (wL == wR &&
                (FFirst->Text() == QLatin1String("over") || FSecond->Text() == QLatin1String("over")))
                W += wL / 5;
            H = 2 * std::max(hL, hR);
            break;
        }
        case TKind::Abs:
            W = 2 * SignWidth(Canvas, QStringLiteral("|")) + wL;
            // SignHeight uses this node's font size, so the extra tenth comes from the operand's
            // text at the outer size.
            H = SignHeight(Canvas, FFirst->Text()) / 10 + hL;
            break;
        case TKind::Sum: {
            // The sum sign is sized at one and a half times the font, Size 12 giving 18; the
            // canvas is left at that size, and later sign helpers reset it.
            const int Big = Trunc(1.5 * Size);
            Canvas.SetFontSize(Big);
            W = Canvas.TextWidth(SumSign) + wL;
            H = std::max(Canvas.TextHeight(SumSign), hL);
            break;
        }
        case TKind::Sqrt:
            // Hook width is a fifth of the radicand plus a third of its first character's width as
            // gap: wL 50 and a character 9 wide give 10 + 3 + 50 = 63. A tenth of the height is
            // added, rounded, for the bar.
            W = SignWidth(Canvas, FirstCharacter(*FFirst)) / 3 + Trunc(0.2 * wL) + wL;
            H = RoundInt(0.1 * hL) + hL;
            break;
        // The index width is counted twice, once for the index and once for the hook's run; a
        // fraction index adds its numerator's height on top of the radicand.
        case TKind::NRoot:
            W = 2 * wL + wR;
            H = RoundInt(0.1 * hR) + hR;
            if (IsKind(FFirst.get(), TKind::Over)) H += FFirst->First()->Height();
            break;
        case TKind::Binom:
            W = std::max(wL, wR);
            H = hL + hR;
            break;
    }
    // The stored extent is what Width() and Height() report to the parent during Draw.
    FExtent = {0, 0, W, H};
    Rect = FExtent;
}

// Origin is the node's top-left corner. Text nodes may have no children, so they must return
// before wL and hL read FFirst.
void TFormelKnoten::Draw(TFormelCanvas& Canvas, QPoint Origin, bool DrawSizeRects) {
    const int X = Origin.x(), Y = Origin.y();
    Canvas.SetFontSize(FFontSize);
    if (DrawSizeRects) Canvas.Rectangle(X, Y, X + Width(), Y + Height());
    const TKind K = Kind();
    if (K == TKind::Text) {
        WriteSign(Canvas, X, Y, FText);
        return;
    }
    const int wL = FFirst->Width(), hL = FFirst->Height();
    // One-operand kinds may have no second child, so its size counts as zero.
    const int wR = FSecond ? FSecond->Width() : 0, hR = FSecond ? FSecond->Height() : 0;
    // The pen width is used as a small gap after several signs.
    const int P = Canvas.PenWidth();
    switch (K) {
        case TKind::Text:
            break;
        case TKind::Paren: {
            const QString Open = QStringLiteral("("), Close = QStringLiteral(")");
            // The parentheses are centred on the operand, or on a fraction's bar, which lies below
            // the numerator.
            const int Top = IsKind(FFirst.get(), TKind::Over)
                                ? Y + FFirst->First()->Height() - Half(SignHeight(Canvas, Open))
                                : Y + Half(hL) - Half(SignHeight(Canvas, Open));
            const int OpenWidth = SignWidth(Canvas, Open);
            WriteSign(Canvas, X, Top, Open);
            FFirst->Draw(Canvas, {X + OpenWidth, Y}, DrawSizeRects);
            WriteSign(Canvas, X + OpenWidth + wL, Top, Close);
            break;
        }
        case TKind::PlusMinus:
        case TKind::UnarySign: {
            const QString Sign = DrawnSign();
            WriteSign(Canvas, X, Y + Half(hL - SignHeight(Canvas, Sign)), Sign);
            FFirst->Draw(Canvas, {X + SignWidth(Canvas, Sign), Y}, DrawSizeRects);
            break;
        }
        case TKind::Binary:
        case TKind::Relation: {
            const QString Sign = DrawnSign();
            const int M = std::max(hL, hR);
            // The shorter operand is lowered by half the height difference so both share a centre
            // line: hL 20 and hR 30 put the first at Y + 5; the sign is centred on the taller
            // height.
            FFirst->Draw(Canvas, {X, hR > hL ? Y + Half(hR - hL) : Y}, DrawSizeRects);
            WriteSign(Canvas, X + wL, Y + Half(M - SignHeight(Canvas, Sign)), Sign);
            FSecond->Draw(Canvas, {X + wL + SignWidth(Canvas, Sign) + P, hR > hL ? Y : Y + Half(hL - hR)},
                          DrawSizeRects);
            break;
        }
        case TKind::Over:
            DrawOver(Canvas, X, Y, DrawSizeRects);
            break;
        case TKind::Slash: {
            const QString Sign = QStringLiteral("/");
            const int SignW = SignWidth(Canvas, Sign);
            // With a taller first operand, the slash and second operand share the same offset;
            // with equal heights the slash is centred on the common height.
            if (hR < hL) {
                FFirst->Draw(Canvas, {X, Y}, DrawSizeRects);
                WriteSign(Canvas, X + wL, Y + Half(hL - hR), Sign);
                FSecond->Draw(Canvas, {X + wL + SignW, Y + Half(hL - hR)}, DrawSizeRects);
            } else if (hR > hL) {
                FFirst->Draw(Canvas, {X, Y + Half(hR - hL)}, DrawSizeRects);
                WriteSign(Canvas, X + wL, Y + Half(hR - hL), Sign);
                FSecond->Draw(Canvas, {X + wL + SignW, Y}, DrawSizeRects);
            } else {
                FFirst->Draw(Canvas, {X, Y}, DrawSizeRects);
                WriteSign(Canvas, X + wL, Y + Half(hL) - Half(SignHeight(Canvas, Sign)), Sign);
                FSecond->Draw(Canvas, {X + wL + SignW, Y}, DrawSizeRects);
            }
            break;
        }
        case TKind::Parallel: {
            const int SignW = SignWidth(Canvas, ParallelSign);
            if (hR < hL) {
                FFirst->Draw(Canvas, {X, Y}, DrawSizeRects);
                WriteSign(Canvas, X + wL, Y + Half(hL - hR), ParallelSign);
                FSecond->Draw(Canvas, {X + wL + SignW, Y + Half(hL - hR)}, DrawSizeRects);
            } else if (hR > hL) {
                FFirst->Draw(Canvas, {X, Y + Half(hR - hL)}, DrawSizeRects);
                WriteSign(Canvas, X + wL + P, Y + Half(hR - hL), ParallelSign);
                FSecond->Draw(Canvas, {X + wL + P + SignW, Y}, DrawSizeRects);
            } else {
                FFirst->Draw(Canvas, {X, Y}, DrawSizeRects);
                WriteSign(Canvas, X + wL + P, Y, ParallelSign);
                FSecond->Draw(Canvas, {X + wL + P + SignW, Y}, DrawSizeRects);
            }
            break;
        }
        case TKind::Abs: {
            const QString Bar = QStringLiteral("|");
            const int BarW = SignWidth(Canvas, Bar);
            WriteSign(Canvas, X, Y, Bar);
            // The bars start at the top; the operand is centred within Height(), which includes
            // the extra tenth from Measure.
            FFirst->Draw(Canvas, {X + BarW, Y + Half(Height() - hL)}, DrawSizeRects);
            WriteSign(Canvas, X + BarW + wL, Y, Bar);
            break;
        }
        case TKind::Ortho:
            if (hR <= hL) {
                FFirst->Draw(Canvas, {X, Y}, DrawSizeRects);
                WriteSign(Canvas, X + wL, Y + Half(hL - hR), OrthoSign);
                // The second operand is placed from the right edge of this node's box, so it ends
                // exactly at Width().
                FSecond->Draw(Canvas, {X + Width() - wR, Y + Half(hL - hR)}, DrawSizeRects);
            } else {
                FFirst->Draw(Canvas, {X, Y + Half(hR - hL)}, DrawSizeRects);
                WriteSign(Canvas, X + wL, Y + Half(hR - hL), OrthoSign);
                FSecond->Draw(Canvas, {X + Width() - wR, Y}, DrawSizeRects);
            }
            break;
        case TKind::Subscript:
            // The base is lowered by half the subscript height and a plain subscript starts at Y +
            // hL: hL 20 and hR 10 put the base at Y + 5 to Y + 25 and the subscript at Y + 20 to Y
            // + 30.
            FFirst->Draw(Canvas, {X, Y + Half(hR)}, DrawSizeRects);
            if (IsKind(FFirst.get(), TKind::Superscript)) {
                const TFormelKnoten& Sup = *FFirst->Second();
                FSecond->Draw(Canvas, {X + wL - Sup.Width(), Y + Half(hR) + Sup.Height()}, DrawSizeRects);
            } else {
                FSecond->Draw(Canvas, {X + wL, Y + hL}, DrawSizeRects);
            }
            break;
        case TKind::Superscript:
            // The exponent sits at the top right and the base is lowered by half its height: hL 20
            // and hR 10 give the exponent Y to Y + 10 and the base Y + 5 to Y + 25.
            FFirst->Draw(Canvas, {X, Y + Half(hR)}, DrawSizeRects);
            FSecond->Draw(Canvas, {X + wL, Y}, DrawSizeRects);
            break;
        case TKind::Sum: {
            // Whichever of the enlarged sign and the operand is shorter is centred on the other.
            const int Big = Trunc(1.5 * FFontSize);
            Canvas.SetFontSize(Big);
            const int T = Canvas.TextHeight(SumSign);
            const int SignW = Canvas.TextWidth(SumSign);
            Canvas.TextOut(X, T < hL ? Y + Half(hL) - Half(T) : Y, SumSign);
            FFirst->Draw(Canvas, {X + SignW + P, T > hL ? Y + Half(T) - Half(hL) : Y}, DrawSizeRects);
            break;
        }
        case TKind::Sqrt:
        case TKind::NRoot:
            DrawRoot(Canvas, X, Y, DrawSizeRects);
            break;
        case TKind::Add:
            // No sign is drawn; the shorter operand is centred on the taller, and next to a
            // binomial the first operand is centred on the line between its two parts.
            if (hR > hL) {
                const int Top = IsKind(FSecond.get(), TKind::Binom)
                                    ? Y + FSecond->First()->Height() - Half(hL)
                                    : Y + Half(hR) - Half(hL);
                FFirst->Draw(Canvas, {X, Top}, DrawSizeRects);
                FSecond->Draw(Canvas, {X + wL, Y}, DrawSizeRects);
            } else {
                FFirst->Draw(Canvas, {X, Y}, DrawSizeRects);
                FSecond->Draw(Canvas, {X + wL, Y + Half(hL) - Half(hR)}, DrawSizeRects);
            }
            break;
        case TKind::Binom:
            // Both parts are left-aligned and stacked without a bar.
            FFirst->Draw(Canvas, {X, Y}, DrawSizeRects);
            FSecond->Draw(Canvas, {X, Y + hL}, DrawSizeRects);
            break;
    }
}

// The bar is drawn at the bottom of the numerator; the denominator follows below it.
void TFormelKnoten::DrawOver(TFormelCanvas& Canvas, int X, int Y, bool DrawSizeRects) {
    const int wL = FFirst->Width(), hL = FFirst->Height();
    const int wR = FSecond->Width();
    const int P = Canvas.PenWidth();
    if (wR == wL) {
        // Equal widths: no vertical centring; a nested fraction gets a longer bar.
        int E = 0;
        if (FFirst->Text() == QLatin1String("over") || FSecond->Text() == QLatin1String("over")) E = wL / 5;
        FFirst->Draw(Canvas, {X + Half(E), Y}, DrawSizeRects);
        Canvas.Line(X, Y + hL, X + E + wR, Y + hL);
        FSecond->Draw(Canvas, {X + Half(E), Y + hL + P}, DrawSizeRects);
        return;
    }
    // Height() is twice the taller operand, so HalfH is that height; a shorter numerator is pushed
    // down so the bar sits mid-box: hL 10 and hR 16 give Top = Y + 6 and the bar at Y + 16.
    const int HalfH = Half(Height());
    const int Top = HalfH > hL ? Y + (HalfH - hL) : Y;
    if (wR < wL) {
        FFirst->Draw(Canvas, {X, Top}, DrawSizeRects);
        Canvas.Line(X, Top + hL, X + wL, Top + hL);
        // The narrower operand is centred over or under the wider one, whose width the bar spans.
        FSecond->Draw(Canvas, {X + Half(wL - wR), Top + hL}, DrawSizeRects);
    } else {
        FFirst->Draw(Canvas, {X + Half(wR - wL), Top}, DrawSizeRects);
        Canvas.Line(X, Top + hL, X + wR, Top + hL);
        FSecond->Draw(Canvas, {X, Top + hL + P}, DrawSizeRects);
    }
}

void TFormelKnoten::DrawRoot(TFormelCanvas& Canvas, int X, int Y, bool DrawSizeRects) {
    // Line width scales with the font in whole units: size 40 gives 2.
    const int PenW = FFontSize / 20;
    if (Kind() == TKind::Sqrt) {
        const int wL = FFirst->Width(), hL = FFirst->Height();
        const int R = Trunc(0.2 * wL);
        const int C = SignWidth(Canvas, FirstCharacter(*FFirst)) / 3;
        const int A = Y + Trunc(0.5 * hL);
        const int Top = Y + Trunc(0.1 * hL);
        // The hook starts at half the radicand height, dips a tenth below its bottom, rises to the
        // bar and runs over the radicand; R and C match Measure, so the bar ends at X + Width().
        Canvas.Polyline({{X, A},
                         {X + R / 3, A},
                         {X + 2 * (R / 3), A + Half(hL) + Trunc(0.1 * hL)},
                         {X + R, Top},
                         {X + R + wL + C, Top}},
                        PenW, TPenKind::Geometric);
        FFirst->Draw(Canvas, {X + R + C, Top}, DrawSizeRects);
        return;
    }
    const TFormelKnoten& Index = *FFirst;
    const TFormelKnoten& Radicand = *FSecond;
    const int wL = Index.Width(), hL = Index.Height();
    const int wR = Radicand.Width(), hR = Radicand.Height();
    const int K = Half(SignWidth(Canvas, FirstCharacter(Index)));
    const int C = SignWidth(Canvas, FirstCharacter(Radicand)) / 3;
    const int H = Height();
    const bool IndexIsFraction = IsKind(&Index, TKind::Over);
    int X0 = X, Y0 = 0;
    QPoint IndexAt;
    // A tall index sits at the top and the hook starts under it; otherwise the index is lowered so
    // its bottom meets the hook's start at half the radicand's height above the bottom.
    if (hR < hL) {
        IndexAt = {X, Y};
        Y0 = Y + hL;
    } else {
        IndexAt = {X, Y + H - Half(hR) - hL};
        Y0 = Y + H - Half(hR);
    }
    FFirst->Draw(Canvas, IndexAt, DrawSizeRects);
    // Over a fraction index the bar rises to half its numerator's height, otherwise it sits a
    // tenth of the radicand down from the top.
    const int Y1 = IndexIsFraction ? Y + Half(Index.First()->Height()) : Y + Trunc(0.1 * hR);
    Canvas.Polyline({{X0, Y0},
                     {X0 + wL, Y0},
                     {X0 + wL + Half(K), Y + H},
                     {X0 + wL + 2 * Half(K), Y1},
                     {X0 + wL + 2 * Half(K) + wR + C, Y1}},
                    PenW, TPenKind::Geometric);
    const int D = IndexIsFraction ? Index.First()->Height() : Trunc(0.1 * hR);
    // The radicand follows the hook and its gap C, lowered by the same offset to sit under the
    // bar.
    FSecond->Draw(Canvas, {X0 + wL + 2 * Half(K) + C, Y + D}, DrawSizeRects);
}

// The root is built at level 0 with the parser's keyword list.
TFormelBaum::TFormelBaum(const QString& Text, QPoint Origin, const TReportFont& Font)
    : FRoot(std::make_unique<TFormelKnoten>(Text, 0, FormelKeywords())), FFont(Font), FOrigin(Origin) {}

TFormelBaum::~TFormelBaum() = default;

// With no root, Rect is left as the caller passed it. The root is measured at the font's size.
void TFormelBaum::Measure(TFormelCanvas& Canvas, TFormelRect& Rect) {
    if (!FRoot) return;
    Canvas.SetFont(FFont);
    FRoot->Measure(Canvas, FFont.Size, Rect);
}

// When disabled, a highlight copy drawn one pixel down and right is covered by a shadow copy at
// the origin, giving an engraved look.
void TFormelBaum::Draw(TFormelCanvas& Canvas, const TReportFont& Font, bool Enabled, bool DrawSizeRects,
                       const QColor& Highlight, const QColor& Shadow) {
    if (!FRoot) return;
    Canvas.SetFont(Font);
    if (Enabled) {
        FRoot->Draw(Canvas, FOrigin, DrawSizeRects);
        return;
    }
    Canvas.SetFontColor(Highlight);
    FRoot->Draw(Canvas, FOrigin + QPoint(1, 1), DrawSizeRects);
    Canvas.SetFontColor(Shadow);
    FRoot->Draw(Canvas, FOrigin, DrawSizeRects);
}

}  // namespace zeth
