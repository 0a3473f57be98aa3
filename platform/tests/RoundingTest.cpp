/*
 * Checks that zeth::Round sends halves to the even neighbour and throws std::domain_error for
 * values that have no int64 result.
 */
#include "platform/Rounding.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <stdexcept>

TEST(Rounding, HalvesGoToTheEvenNeighbour) {
    const std::vector<std::pair<double, int64_t>> Cases = {{0.5, 0},
                                                           {1.5, 2},
                                                           {2.5, 2},
                                                           {3.5, 4},
                                                           {-0.5, 0},
                                                           {-1.5, -2},
                                                           {-2.5, -2},
                                                           {2.4999, 2},
                                                           {2.5001, 3},
                                                           {-2.6, -3},
                                                           {1e15 + 0.5, 1000000000000000}};
    // 1e15 + 0.5 is exact in a double, so it is a true half and goes to the even 1000000000000000.
    // 2.4999 and 2.5001 show that only exact halves are treated specially.
    for (const auto& [Value, Expected] : Cases) EXPECT_EQ(zeth::Round(Value), Expected) << Value;
}

TEST(Rounding, ValuesWithoutAnIntegerAreRefused) {
    // 9.3e18 and -9.3e18 lie beyond the int64 range of about ±9.22e18, so they are refused like
    // NaN and infinity.
    for (double Value : {std::nan(""), std::numeric_limits<double>::infinity(), 9.3e18, -9.3e18})
        EXPECT_THROW(zeth::Round(Value), std::domain_error) << Value;
}
