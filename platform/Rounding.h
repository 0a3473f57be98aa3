// Rounding of numbers the engineer sees: halves go to the even neighbour (2.5 -> 2, 3.5 -> 4).
#pragma once

#include <cstdint>

namespace zeth {

// The nearest integer, halves to even. Throws std::domain_error for NaN, infinities and values
// outside the 64-bit range, which have no integer to round to.
int64_t Round(double Value);

// Round for values known to fit an int (sizes and positions in pixels or points).
inline int RoundInt(double Value) {
    return int(Round(Value));
}

}  // namespace zeth
