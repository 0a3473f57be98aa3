// Wall-clock access and calendar conversions for TDateTime values (days since 1899-12-30,
// the time of day as the fraction). Everything that asks for "today" or "now" goes through
// the replaceable clock source here, so tests can pin the date and time.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

namespace zeth {

using TDateTime = double;

// A clock source answers the current local date and time as a TDateTime.
using TClockSource = std::function<TDateTime()>;

// The current local date and time from the installed clock source.
TDateTime Now();
// The date part of Now().
TDateTime Today();

// Installs a clock source and returns the previous one; an empty source restores the system clock.
TClockSource SetClockSource(TClockSource Source);

// Pins Now() to a fixed value for the lifetime of the object (tests), restoring the previous source.
class TPinnedClock {
  public:
    explicit TPinnedClock(TDateTime Value);
    ~TPinnedClock();
    TPinnedClock(const TPinnedClock&) = delete;
    TPinnedClock& operator=(const TPinnedClock&) = delete;
    void Set(TDateTime Value) { *FValue = Value; }

  private:
    std::shared_ptr<TDateTime> FValue;
    TClockSource FPrevious;
};

struct TCalendarDate {
    int32_t Year = 1899;
    int32_t Month = 12;
    int32_t Day = 30;
};

struct TTimeOfDay {
    int32_t Hour = 0;
    int32_t Minute = 0;
    int32_t Second = 0;
    int32_t Millisecond = 0;
};

// True for a valid Gregorian date between the years 1 and 9999.
bool IsValidDate(int32_t Year, int32_t Month, int32_t Day);
// The day count of a valid date; throws std::invalid_argument for an invalid one.
TDateTime EncodeDate(int32_t Year, int32_t Month, int32_t Day);
// Hours 0-23, minutes and seconds 0-59, milliseconds 0-999; throws std::invalid_argument otherwise.
TDateTime EncodeTime(int32_t Hour, int32_t Minute, int32_t Second, int32_t Millisecond);
// Calendar date of the day part (the day part is the value truncated towards zero).
TCalendarDate DecodeDate(TDateTime Value);
// Time of day of the fraction (for negative values the absolute fraction, as the day count convention has
// it).
TTimeOfDay DecodeTime(TDateTime Value);
// The day part, truncated towards zero.
TDateTime DateOf(TDateTime Value);
// The time part, always between 0 and 1.
TDateTime TimeOf(TDateTime Value);

// Text forms after the user's regional settings (LC_TIME): the short date with a four-digit year,
// the long time, and date plus time (the time only when it is not midnight).
std::string FormatShortDate(TDateTime Value);
std::string FormatLongTime(TDateTime Value);
std::string FormatDateTime(TDateTime Value);

// How the user's regional settings (LC_TIME) write a short date: the order of its day, month and
// year ("dmy", "mdy" or "ymd") and the character between them. Settings that name no such order
// give "dmy" with '.'.
struct TShortDateLayout {
    std::string Order;
    char Separator;
};
TShortDateLayout ShortDateLayout();

}  // namespace zeth
