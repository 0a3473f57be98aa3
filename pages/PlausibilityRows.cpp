/*
 * Turns the failed input checks into list rows, or one category-0 row with the given text when
 * none failed, and joins their messages with a blank line between each two.
 */
#include "pages/PlausibilityRows.h"

namespace zeth {

std::vector<TPlausibilityRow> PlausibilityRows(const std::vector<TPlausibilityFailure>& Failures,
                                               const std::string& InputCompleteText) {
    std::vector<TPlausibilityRow> Rows;
    if (Failures.empty()) {
        Rows.push_back({InputCompleteText, 0});
        return Rows;
    }
    Rows.reserve(Failures.size());
    for (const TPlausibilityFailure& Failure : Failures) Rows.push_back({Failure.Text, Failure.Category});
    return Rows;
}

std::string JoinFailureTexts(const std::vector<TPlausibilityFailure>& Failures) {
    std::string Text;
    for (size_t i = 0; i < Failures.size(); ++i) {
        // The separator goes only between texts, so one failure gives its text alone and none
        // gives an empty string.
        if (i > 0) Text += "\n\n";
        Text += Failures[i].Text;
    }
    return Text;
}

}  // namespace zeth
