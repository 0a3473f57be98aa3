/*
 * Splits a markup line into an operator and its operands through three mutually recursive passes.
 * The passes share one TSplitState and write one TSplitResult, and each pass resumes at the
 * 1-based position where the previous one stopped. SplitFormelText starts them at position 1 with
 * a fresh state.
 */
#include "formula/FormelParser.h"

namespace zeth {

namespace {

// The character at 1-based position Pos.
QChar At(const QString& Text, int Pos) {
    // Converts the 1-based positions of the split into QString's 0-based index.
    return Text.at(Pos - 1);
}

}  // namespace

const QStringList& FormelKeywords() {
    // Built once, on the first call, and shared afterwards.
    static const QStringList Keywords = {
        QStringLiteral("abs"),      QStringLiteral("("),     QStringLiteral(")"),    QStringLiteral("both"),
        QStringLiteral("from"),     QStringLiteral("nroot"), QStringLiteral("over"), QStringLiteral("ortho"),
        QStringLiteral("parallel"), QStringLiteral("slash"), QStringLiteral("sum"),  QStringLiteral("sqrt"),
        QStringLiteral("to"),       QStringLiteral("+-"),    QStringLiteral("-+"),   QStringLiteral("+"),
        QStringLiteral("-"),
    };
    return Keywords;
}

bool IsNoBrace(QChar Character) {
    return Character != QLatin1Char('{') && Character != QLatin1Char('}');
}

void SplitFormel(int Pos, const QString& Text, const QStringList& Keywords, TSplitState& State,
                 TSplitResult& Result) {
    const int Length = int(Text.size());
    for (int I = Pos; I <= Length; ++I) {
        const QChar C = At(Text, I);
        if (IsNoBrace(C)) {
            State.Prefix += C;
            continue;
        }
        if (C == QLatin1Char('{')) {
            State.Depth = 1;
            SplitInBraces(I + 1, Text, Keywords, State, Result);
        }
        break;
    }
    // A leaf such as "x", or a text whose prefix is not a keyword, ends with no operator and so
    // becomes its own operator.
    if (Result.Operator.isEmpty()) Result.Operator = Text;
}

void SplitInBraces(int Pos, const QString& Text, const QStringList& Keywords, TSplitState& State,
                   TSplitResult& Result) {
    const int Length = int(Text.size());
    const bool StartsWithBrace = Length > 0 && At(Text, 1) == QLatin1Char('{');
    for (int I = Pos; I <= Length; ++I) {
        if (!StartsWithBrace) {
            // A prefix that is not a keyword ends the split with no operator; for "sqrt{x}" the
            // operator becomes "sqrt" and "x" goes to First.
            if (!Keywords.contains(State.Prefix)) return;
            Result.Operator = State.Prefix;
        }
        const QChar C = At(Text, I);
        if (C == QLatin1Char('{')) ++State.Depth;
        if (C == QLatin1Char('}')) --State.Depth;
        // The last character (the closing brace of a well-formed text) never joins an operand.
        if (I == Length) return;
        if (State.Depth <= 0) {
            SplitAfterBraces(I + 1, Text, Keywords, State, Result);
            return;
        }
        // In "{a}over{b}" the operator is still empty while "a" is read, so "a" goes to First; "b"
        // is read after "over" is set, so it goes to Second.
        if (!Result.Operator.isEmpty() && StartsWithBrace)
            Result.Second += C;
        else
            Result.First += C;
    }
}

void SplitAfterBraces(int Pos, const QString& Text, const QStringList& Keywords, TSplitState& State,
                      TSplitResult& Result) {
    const int Length = int(Text.size());
    for (int I = Pos; I <= Length; ++I) {
        const QChar C = At(Text, I);
        if (IsNoBrace(C)) {
            Result.Operator += C;
            continue;
        }
        // A group is read only when it follows operator text; in "{a}{b}" the second group follows
        // "}" and is not split, which leaves the whole text as the operator.
        if (C == QLatin1Char('{') && I > 1 && IsNoBrace(At(Text, I - 1))) {
            State.Depth = 1;
            SplitInBraces(I + 1, Text, Keywords, State, Result);
        }
        return;
    }
}

TSplitResult SplitFormelText(const QString& Text, const QStringList& Keywords) {
    TSplitState State;
    TSplitResult Result;
    SplitFormel(1, Text, Keywords, State, Result);
    return Result;
}

}  // namespace zeth
