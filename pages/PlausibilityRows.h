// The rows of the plausibility list: one per failed input check with its filled-in message and
// the facade-page panel it leads to, or the single row "Input complete" (category 0).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "calc/ErrorInfo.h"

namespace zeth {

// Text 5025 "Input complete".
inline constexpr int32_t TextInputComplete = 5025;

struct TPlausibilityRow {
    std::string Text;
    int32_t Category = 0;
};

std::vector<TPlausibilityRow> PlausibilityRows(const std::vector<TPlausibilityFailure>& Failures,
                                               const std::string& InputCompleteText);

// The failures' messages one after another with a blank line between them, as the facade page's
// warning marker lists them.
std::string JoinFailureTexts(const std::vector<TPlausibilityFailure>& Failures);

}  // namespace zeth
