/*
 * Covers the text helpers. FormatFixed gives fixed decimals: −0.2 becomes "0", −1.25 becomes
 * "-1.2", and NaN becomes "NAN". FloorText floors. FormatMessage fills %s in order, with empty
 * text for a missing argument.
 */
#include "calc/NumberText.h"

#include <cmath>

#include <gtest/gtest.h>

using namespace zeth;

TEST(NumberText, FixedDecimalsAndFloor) {
    EXPECT_EQ(FormatFixed(3.0015, 2), "3.00");
    EXPECT_EQ(FormatFixed(9.6, 1), "9.6");
    EXPECT_EQ(FormatFixed(120, 0), "120");
    EXPECT_EQ(FormatFixed(-0.2, 0), "0");
    EXPECT_EQ(FormatFixed(-1.25, 1), "-1.2");
    EXPECT_EQ(FormatFixed(std::nan(""), 2), "NAN");
    EXPECT_EQ(FloorText(49.5), "49");
    EXPECT_EQ(FloorText(-0.5), "-1");
}

TEST(NumberText, MessageFillsPlaceholdersSafely) {
    EXPECT_EQ(FormatMessage("a %s b %s", {"1", "2"}), "a 1 b 2");
    EXPECT_EQ(FormatMessage("no placeholder", {"1", "2"}), "no placeholder");
    EXPECT_EQ(FormatMessage("%s and %s and %s", {"x"}), "x and  and ");
    // "%%" becomes "%", and any other directive or a lone "%" is copied as text.
    EXPECT_EQ(FormatMessage("100%% %d %n %", {"x"}), "100% %d %n %");
}
