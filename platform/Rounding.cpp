#include "platform/Rounding.h"

#include <cmath>
#include <stdexcept>

namespace zeth {

int64_t Round(double Value) {
    const double Rounded = std::nearbyint(Value);
    // 2^63 is exactly representable; everything at or above it, NaN included, has no Int64.
    if (!(Rounded >= -9223372036854775808.0 && Rounded < 9223372036854775808.0))
        throw std::domain_error("The value cannot be rounded to an integer.");
    return static_cast<int64_t>(Rounded);
}

}  // namespace zeth
