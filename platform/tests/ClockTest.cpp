/*
 * Tests the clock's day-count dates: a pinned clock that answers Now and Today while it lives,
 * date and time encoding against a count whose day 0 is 30 Dec 1899, and how values before that
 * day decode.
 */
#include "platform/Clock.h"

#include <gtest/gtest.h>

namespace zeth {
namespace {

TEST(Clock, PinnedClockAnswersTodayAndNowAndRestores) {
    {
        TPinnedClock pin(36526.75);
        EXPECT_EQ(Now(), 36526.75);
        // Today is the whole-day part of Now: 36526.75 gives 36526.
        EXPECT_EQ(Today(), 36526.0);
        pin.Set(40000.5);
        EXPECT_EQ(Today(), 40000.0);
    }
    EXPECT_GT(Now(), 46000.0);  // the system clock again
}

TEST(Clock, CalendarConversionsMatchTheDayCount) {
    struct Case {
        int y, m, d;
        double days;
    } cases[] = {{1899, 12, 30, 0.0},       {2000, 1, 1, 36526.0}, {1753, 1, 1, -53688.0},
                 {9999, 12, 31, 2958465.0}, {1900, 3, 1, 61.0},    {2024, 2, 29, 45351.0}};
    for (const Case& c : cases) {
        // Day 61 for 1 March 1900 is 2 days to New Year plus 31 plus 28, so the count has no 29
        // February 1900.
        EXPECT_EQ(EncodeDate(c.y, c.m, c.d), c.days) << c.y << "-" << c.m << "-" << c.d;
        // Before the epoch the time of day counts away from zero.
        const TCalendarDate back = DecodeDate(c.days < 0 ? c.days - 0.75 : c.days + 0.75);
        EXPECT_EQ(back.Year, c.y);
        EXPECT_EQ(back.Month, c.m);
        EXPECT_EQ(back.Day, c.d);
    }
    EXPECT_FALSE(IsValidDate(2023, 2, 29));
    EXPECT_THROW(EncodeDate(2023, 2, 29), std::invalid_argument);
}

TEST(Clock, TimeOfDayRoundTripsToTheMillisecond) {
    const TDateTime t = EncodeTime(10, 20, 30, 456);
    // Adding 36527, which is 2 Jan 2000, shows the date part does not disturb the decoded time.
    const TTimeOfDay back = DecodeTime(36527.0 + t);
    EXPECT_EQ(back.Hour, 10);
    EXPECT_EQ(back.Minute, 20);
    EXPECT_EQ(back.Second, 30);
    EXPECT_EQ(back.Millisecond, 456);
    // Before the epoch the time is the absolute fraction: -1.25 is 29 Dec 1899, 06:00.
    EXPECT_EQ(DecodeTime(-1.25).Hour, 6);
    EXPECT_EQ(DecodeDate(-1.25).Day, 29);
    // Hours run 0 to 23, so 24 is refused.
    EXPECT_THROW(EncodeTime(24, 0, 0, 0), std::invalid_argument);
}

}  // namespace
}  // namespace zeth
