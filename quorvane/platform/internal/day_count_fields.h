// A day count's calendar fields, the rules of VarUdateFromDate (ole_date.h) written once and inline,
// so that a loop over many day counts (the column calls) runs them without a call per value.
#pragma once

#include <cmath>
#include <cstdint>
#include <cstring>

#include <quorvane/platform/internal/civil_days.h>
#include <quorvane/platform/ole_date.h>

namespace quorvane::internal {

// The OLE Automation day 0, 1899-12-30, on the civil day line (civil_days.h: Howard Hinnant's
// days_from_civil and civil_from_days).
inline constexpr std::int64_t kOleEpoch = DaysFromCivil(1899, 12, 30);
inline constexpr std::int64_t kSecondsPerDay = 86400;

// The weekday of the first day in range, from which the weekday of any day in range is counted.
inline constexpr unsigned kFirstOleWeekday = WeekdayFromDays(kFirstOleDay + kOleEpoch);

// A day count split into its calendar day (OLE day number) and the second of that day.
struct DayAndSecond {
    std::int64_t day;
    std::uint32_t second;
};

// The fraction of a day (0 <= fraction < 1) as a count of seconds, rounded to the nearest second,
// halves upwards (later in time). Decided exactly: the fraction is m * 2^e with an integer m of at
// most 53 bits, and 86400 is 675 * 2^7, so the seconds are (m * 675) / 2^shift exactly, m * 675
// fitting 63 bits. Multiplying the fraction by 86400.0 instead would round first, and could carry
// a time a few picoseconds below a half second upwards.
inline std::uint32_t RoundToSecond(double fraction)
{
    // Copied, not std::bit_cast: the web build's C++ library has no std::bit_cast.
    std::uint64_t bits = 0;
    std::memcpy(&bits, &fraction, sizeof bits);
    const auto biased = static_cast<int>(bits >> 52 & 0x7FF);
    const std::uint64_t stored = bits & ((std::uint64_t{1} << 52) - 1);
    const std::uint64_t mantissa = biased == 0 ? stored : stored | std::uint64_t{1} << 52;
    const int exponent = (biased == 0 ? 1 : biased) - 1075;  // fraction == mantissa * 2^exponent
    // A fraction below 1 has exponent <= -53, so the shift is at least 46.
    const int shift = -(exponent + 7);
    if (shift >= 64) {
        return 0;  // below 2^63 / 2^64 of a second: less than a half
    }
    const std::uint64_t product = mantissa * 675;
    const std::uint64_t whole = product >> shift;
    const std::uint64_t rest = product & ((std::uint64_t{1} << shift) - 1);
    return static_cast<std::uint32_t>(whole + (rest >= std::uint64_t{1} << (shift - 1) ? 1 : 0));
}

// SplitDayCount for a day count from day 1 to the end of the range (1 <= days < kLastOleDay + 1).
// Forwards from day 1 the whole day adds no fraction, so the seconds since day 0 rounded at once,
// as RoundToSecond rounds (days is m * 2^e; the shift is 24 to 45 below 2^22), are the day and its
// rounded time, the carry into the next day included. The column calls use it on its own.
inline bool SplitDayCountFromDayOne(double days, DayAndSecond* split)
{
    std::uint64_t bits = 0;
    std::memcpy(&bits, &days, sizeof bits);
    const int shift = 1068 - static_cast<int>(bits >> 52);  // no sign bit
    const std::uint64_t mantissa = (bits & ((std::uint64_t{1} << 52) - 1)) | std::uint64_t{1} << 52;
    const std::uint64_t seconds = (mantissa * 675 + (std::uint64_t{1} << (shift - 1))) >> shift;
    split->day = static_cast<std::int64_t>(seconds / kSecondsPerDay);
    split->second =
        static_cast<std::uint32_t>(seconds - static_cast<std::uint64_t>(split->day) * kSecondsPerDay);
    return split->day <= kLastOleDay;
}

inline bool SplitDayCount(double days, DayAndSecond* split)
{
    // NaN fails both comparisons, the infinities one of them.
    if (!(days > static_cast<double>(kFirstOleDay - 1) && days < static_cast<double>(kLastOleDay + 1))) {
        return false;
    }
    if (days >= 1.0) {
        return SplitDayCountFromDayOne(days, split);
    }
    // The whole part is the day, whatever the sign; the fraction's magnitude is the time of day.
    // In range, converting to an integer cuts towards zero exactly as trunc does.
    split->day = static_cast<std::int64_t>(days);
    // Exact: removing the whole part of a double leaves a representable fraction.
    split->second = RoundToSecond(std::fabs(days - static_cast<double>(split->day)));
    if (split->second == kSecondsPerDay) {
        ++split->day;
        split->second = 0;
    }
    return split->day <= kLastOleDay;
}

// A record's calendar day (OLE day number) and second of the day; false, nothing written, for a
// record that SystemTimeToVariantTime refuses.
inline bool DayAndSecondOf(const SYSTEMTIME& time, DayAndSecond* split)
{
    if (time.wYear < 100 || time.wYear > 9999 || time.wMonth < 1 || time.wMonth > 12 || time.wDay < 1 ||
        time.wDay > DaysInMonth(time.wYear, time.wMonth) || time.wHour > 23 || time.wMinute > 59 ||
        time.wSecond > 59) {
        return false;
    }
    split->day = DaysFromCivil(time.wYear, time.wMonth, time.wDay) - kOleEpoch;
    split->second = static_cast<std::uint32_t>(time.wHour * 3600 + time.wMinute * 60 + time.wSecond);
    return true;
}

// The double nearest to the exact day count of a day and second. Before day 0 the count runs
// downwards but the fraction still runs forwards from midnight. The count in seconds is below
// 2^38, exact as a double, so one correctly rounded division gives the double nearest to it.
inline double DayCountOf(const DayAndSecond& split)
{
    const auto second = static_cast<std::int64_t>(split.second);
    const std::int64_t seconds = split.day * kSecondsPerDay + (split.day >= 0 ? second : -second);
    return static_cast<double>(seconds) / static_cast<double>(kSecondsPerDay);
}

inline void FillFields(const DayAndSecond& split, SYSTEMTIME* time)
{
    const std::int64_t civilDay = split.day + kOleEpoch;
    const CivilDate date = CivilFromDays(civilDay);
    time->wYear = static_cast<std::uint16_t>(date.year);
    time->wMonth = static_cast<std::uint16_t>(date.month);
    // Counted from the first day in range, the day number is never negative.
    const auto fromFirst = static_cast<std::uint32_t>(split.day - kFirstOleDay);
    time->wDayOfWeek = static_cast<std::uint16_t>((kFirstOleWeekday + fromFirst) % 7);
    time->wDay = static_cast<std::uint16_t>(date.day);
    time->wHour = static_cast<std::uint16_t>(split.second / 3600);
    time->wMinute = static_cast<std::uint16_t>(split.second / 60 % 60);
    time->wSecond = static_cast<std::uint16_t>(split.second % 60);
    time->wMilliseconds = 0;
}

// VarUdateFromDate's work: false for a day count it refuses, nothing then written.
inline bool UdateFromDayCount(double days, UDATE* udate)
{
    DayAndSecond split{};
    if (!SplitDayCount(days, &split)) {
        return false;
    }
    FillFields(split, &udate->st);
    const std::int64_t civilDay = split.day + kOleEpoch;
    udate->wDayOfYear = static_cast<std::uint16_t>(civilDay - DaysFromCivil(udate->st.wYear, 1, 1) + 1);
    return true;
}

}  // namespace quorvane::internal
