/*
 * Compares a field value with the stored one exactly, or within a tolerance scaled to the smaller
 * magnitude, floored at 1e-16.
 */
#include "pages/FieldTable.h"

#include <algorithm>

namespace zeth {

bool SameFieldValue(TFieldCompare Compare, double Value, double Stored) {
    if (Compare == TFieldCompare::Exact) return Value == Stored;
    const double Tolerance = std::max(std::min(std::fabs(Value), std::fabs(Stored)) * 1e-16, 1e-16);
    return std::fabs(Value - Stored) <= Tolerance;
}

}  // namespace zeth
