// Splitting one line of the editor formula markup into an operator and up to two operand texts.
//
// A formula is a leaf (text without braces), an infix form "{first}op{second}" or a prefix form
// "keyword{operand}". The split reads the text in three phases: the characters before the first
// brace (phase 1), the inside of a brace group (phase 2) and the characters between two groups
// (phase 3). Inner braces are copied with the operand text, so each operand is split again by its
// own node. The depth and the prefix of one split live in a TSplitState of that split only.
#pragma once

#include <QString>
#include <QStringList>

namespace zeth {

// The words that may stand in front of a brace group as a prefix operator.
const QStringList& FormelKeywords();

// True unless Character is "{" or "}".
bool IsNoBrace(QChar Character);

// What one split reads and produces.
struct TSplitState {
    int Depth = 0;
    QString Prefix;
};

struct TSplitResult {
    QString Operator;
    QString First;
    QString Second;
};

// The three phases; Pos is 1-based as in the markup's description. SplitFormel runs the whole
// split from its position (normally 1) and leaves the operator as the whole text when the split
// found none.
void SplitFormel(int Pos, const QString& Text, const QStringList& Keywords, TSplitState& State,
                 TSplitResult& Result);
void SplitInBraces(int Pos, const QString& Text, const QStringList& Keywords, TSplitState& State,
                   TSplitResult& Result);
void SplitAfterBraces(int Pos, const QString& Text, const QStringList& Keywords, TSplitState& State,
                      TSplitResult& Result);

// A whole split of Text with a fresh state.
TSplitResult SplitFormelText(const QString& Text, const QStringList& Keywords = FormelKeywords());

}  // namespace zeth
