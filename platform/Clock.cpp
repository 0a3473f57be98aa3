/*
 * Converts between TDateTime day counts and calendar dates and times, and formats them after the
 * LC_TIME settings. Now copies the shared clock source under a mutex and falls back to the
 * system's local time when that source is empty. TPinnedClock installs a lambda that shares FValue
 * with the object, so Set changes what later Now calls return. Encode functions check their input
 * and throw on a bad value; decode functions accept any finite value.
 */
#include "platform/Clock.h"

#include <langinfo.h>

#include <chrono>
#include <cmath>
#include <ctime>
#include <mutex>
#include <stdexcept>

namespace zeth {

namespace {

// Day count of 1970-01-01 in TDateTime.
constexpr int64_t kUnixEpochDays = 25569;
// Milliseconds per day, for turning the fraction of a day into milliseconds and back.
constexpr double kMsPerDay = 86400000.0;

// Days since 1970-01-01 of a proleptic Gregorian date.
int64_t DaysFromCivil(int64_t y, int64_t m, int64_t d) {
    // January and February count as the end of the previous year, so the leap day ends a year. Era
    // is a 400-year cycle of 146097 days, and it is floored for negative years. Example:
    // 1970-01-01 gives y 1969, era 4, yoe 369, doy 306, doe 135080; 4*146097 + 135080 - 719468 =
    // 0.
    y -= m <= 2;
    const int64_t era = (y >= 0 ? y : y - 399) / 400;
    const int64_t yoe = y - era * 400;
    const int64_t doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + doe - 719468;
}

TCalendarDate CivilFromDays(int64_t z) {
    // Inverse of DaysFromCivil: the shift by 719468 makes day 0 fall on 0000-03-01.
    z += 719468;
    const int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const int64_t doe = z - era * 146097;
    const int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const int64_t mp = (5 * doy + 2) / 153;
    const int64_t d = doy - (153 * mp + 2) / 5 + 1;
    const int64_t m = mp + (mp < 10 ? 3 : -9);
    return TCalendarDate{static_cast<int32_t>(yoe + era * 400 + (m <= 2)), static_cast<int32_t>(m),
                         static_cast<int32_t>(d)};
}

TDateTime SystemNow() {
    const auto now = std::chrono::system_clock::now();
    const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()).count();
    const std::time_t secs = static_cast<std::time_t>(ms / 1000);
    std::tm local{};
    localtime_r(&secs, &local);
    const TDateTime date = EncodeDate(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday);
    // A leap second (tm_sec 60) is clamped to 59, because EncodeTime throws for 60.
    const int sec = local.tm_sec > 59 ? 59 : local.tm_sec;
    return date + EncodeTime(local.tm_hour, local.tm_min, sec, static_cast<int32_t>(ms % 1000));
}

std::mutex& ClockMutex() {
    static std::mutex m;
    return m;
}

TClockSource& CurrentSource() {
    static TClockSource source;
    return source;
}

std::tm ToTm(TDateTime Value) {
    const TCalendarDate d = DecodeDate(Value);
    const TTimeOfDay t = DecodeTime(Value);
    std::tm tm{};
    tm.tm_year = d.Year - 1900;
    tm.tm_mon = d.Month - 1;
    tm.tm_mday = d.Day;
    tm.tm_hour = t.Hour;
    tm.tm_min = t.Minute;
    tm.tm_sec = t.Second;
    // Weekday of the day count: 1899-12-30 was a Saturday.
    const int64_t days = static_cast<int64_t>(std::trunc(Value));
    // Day 0 is a Saturday, which is 6 in tm_wday. The second modulo keeps negative day counts in
    // 0-6: days -1 gives 5, Friday.
    tm.tm_wday = static_cast<int>(((days + 6) % 7 + 7) % 7);
    return tm;
}

std::string FormatTm(const std::tm& tm, std::string Format) {
    char buffer[128];
    // strftime answers 0 when the text does not fit in 128 bytes, which gives the empty text.
    const size_t n = std::strftime(buffer, sizeof buffer, Format.c_str(), &tm);
    return std::string(buffer, n);
}

}  // namespace

TDateTime Now() {
    TClockSource source;
    {
        std::lock_guard<std::mutex> lock(ClockMutex());
        // Only the copy is taken under the lock. The source then runs unlocked, so a source that
        // calls SetClockSource does not deadlock.
        source = CurrentSource();
    }
    return source ? source() : SystemNow();
}

TDateTime Today() {
    return DateOf(Now());
}

TClockSource SetClockSource(TClockSource Source) {
    std::lock_guard<std::mutex> lock(ClockMutex());
    TClockSource previous = std::move(CurrentSource());
    CurrentSource() = std::move(Source);
    return previous;
}

TPinnedClock::TPinnedClock(TDateTime Value) : FValue(std::make_shared<TDateTime>(Value)) {
    std::shared_ptr<TDateTime> value = FValue;
    // The lambda holds its own shared_ptr, so the pinned value lives as long as the installed
    // source, even past the object.
    FPrevious = SetClockSource([value] { return *value; });
}

TPinnedClock::~TPinnedClock() {
    // Nested pins restore correctly only when destroyed in reverse order of creation.
    SetClockSource(std::move(FPrevious));
}

bool IsValidDate(int32_t Year, int32_t Month, int32_t Day) {
    if (Year < 1 || Year > 9999 || Month < 1 || Month > 12 || Day < 1) return false;
    static const int kDays[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    const bool leap = (Year % 4 == 0 && Year % 100 != 0) || Year % 400 == 0;
    const int max = Month == 2 && leap ? 29 : kDays[Month - 1];
    return Day <= max;
}

TDateTime EncodeDate(int32_t Year, int32_t Month, int32_t Day) {
    if (!IsValidDate(Year, Month, Day)) throw std::invalid_argument("Invalid argument to date encode");
    // Example: 1970-01-01 gives 0 + 25569 = 25569; 1899-12-30 gives -25569 + 25569 = 0.
    return static_cast<TDateTime>(DaysFromCivil(Year, Month, Day) + kUnixEpochDays);
}

TDateTime EncodeTime(int32_t Hour, int32_t Minute, int32_t Second, int32_t Millisecond) {
    if (Hour < 0 || Hour > 23 || Minute < 0 || Minute > 59 || Second < 0 || Second > 59 || Millisecond < 0 ||
        Millisecond > 999)
        throw std::invalid_argument("Invalid argument to time encode");
    // Example: 12:00:00.000 is 43200000 / 86400000 = 0.5.
    return (((Hour * 60.0 + Minute) * 60.0 + Second) * 1000.0 + Millisecond) / kMsPerDay;
}

TCalendarDate DecodeDate(TDateTime Value) {
    // A NaN or infinite value gives the default date, 1899-12-30.
    if (!std::isfinite(Value)) return TCalendarDate{};
    return CivilFromDays(static_cast<int64_t>(std::trunc(Value)) - kUnixEpochDays);
}

TTimeOfDay DecodeTime(TDateTime Value) {
    if (!std::isfinite(Value)) return TTimeOfDay{};
    int64_t ms = static_cast<int64_t>(std::nearbyint(TimeOf(Value) * kMsPerDay));
    // Rounding a fraction just below 1 can reach a full day; this clamps it to 23:59:59.999
    // instead of giving hour 24.
    if (ms >= 86400000) ms = 86399999;
    TTimeOfDay t;
    t.Millisecond = static_cast<int32_t>(ms % 1000);
    ms /= 1000;
    t.Second = static_cast<int32_t>(ms % 60);
    ms /= 60;
    t.Minute = static_cast<int32_t>(ms % 60);
    t.Hour = static_cast<int32_t>(ms / 60);
    return t;
}

TDateTime DateOf(TDateTime Value) {
    return std::trunc(Value);
}

TDateTime TimeOf(TDateTime Value) {
    // fabs keeps the fraction positive for negative values: -1.25 gives 0.25.
    return std::fabs(Value - std::trunc(Value));
}

std::string FormatShortDate(TDateTime Value) {
    std::string format = nl_langinfo(D_FMT);
    for (size_t i = 0; i + 1 < format.size(); ++i)
        if (format[i] == '%' && format[i + 1] == 'y') format[i + 1] = 'Y';
    return FormatTm(ToTm(Value), format);
}

TShortDateLayout ShortDateLayout() {
    const std::string Format = nl_langinfo(D_FMT);
    TShortDateLayout Layout{"", 0};
    for (size_t i = 0; i + 1 < Format.size(); ++i) {
        if (Format[i] != '%') {
            // The separator is the first literal character after the first conversion. Example:
            // "%d.%m.%Y" gives Order "dmy" and '.'.
            if (Layout.Separator == 0 && !Layout.Order.empty()) Layout.Separator = Format[i];
            continue;
        }
        char Conversion = Format[++i];
        // Flags and widths of the GNU C library ("%-d", "%02d").
        while ((Conversion == '-' || Conversion == '_' || Conversion == '0' || Conversion == '^' ||
                (Conversion >= '1' && Conversion <= '9')) &&
               i + 1 < Format.size())
            Conversion = Format[++i];
        switch (Conversion) {
            case 'd':
            case 'e':
                Layout.Order += 'd';
                break;
            case 'm':
                Layout.Order += 'm';
                break;
            case 'y':
            case 'Y':
                Layout.Order += 'y';
                break;
            case 'D':
                // %D and %F are whole dates, so they decide the layout at once.
                return {"mdy", '/'};
            case 'F':
                return {"ymd", '-'};
            default:
                break;
        }
    }
    // Size 3 with d, m and y all present means each occurs once. Example: "%Y%m%d" is complete but
    // has no separator, so it falls back to "dmy" with '.'.
    const bool Complete = Layout.Order.size() == 3 && Layout.Order.find('d') != std::string::npos &&
                          Layout.Order.find('m') != std::string::npos && Layout.Order.find('y') != std::string::npos;
    if (!Complete || Layout.Separator == 0) return {"dmy", '.'};
    return Layout;
}

std::string FormatLongTime(TDateTime Value) {
    return FormatTm(ToTm(Value), nl_langinfo(T_FMT));
}

std::string FormatDateTime(TDateTime Value) {
    std::string text = FormatShortDate(Value);
    // A value at exactly midnight has fraction 0 and shows the date alone.
    if (TimeOf(Value) != 0.0) text += " " + FormatLongTime(Value);
    return text;
}

}  // namespace zeth
