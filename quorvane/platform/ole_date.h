// The OLE Automation date conversions: between a day count (days from 1899-12-30 00:00:00, the
// fraction being the time of day) and calendar fields. They are the program's own code on every
// platform, named after the platform's and living in namespace quorvane so that on Windows they
// never collide with oleaut32's declarations. They work on records of their own with the layout
// and member names of the platform's SYSTEMTIME and UDATE, so this header needs no Windows header
// and passes none on to its includers.
//
//   SYSTEMTIME fields{};  fields.wYear = 1899; fields.wMonth = 12; fields.wDay = 29; fields.wHour = 6;
//   double days = 0;
//   quorvane::SystemTimeToVariantTime(&fields, &days);      // 1, days == -1.25
//   quorvane::VariantTimeToSystemTime(-1.25, &fields);      // 1, 1899-12-29 06:00:00, a Friday
//
// The range: 100-01-01 00:00:00 to 9999-12-31 23:59:59, that is day counts whose whole part runs
// from -657434 to 2958465. For a negative day count the fraction is still the time after that
// day's midnight: -1.25 is 1899-12-29 06:00, and -657434.5 is 100-01-01 12:00. A day count
// between -1 and 0 therefore names a time on 1899-12-30, like its positive counterpart.
// Weekdays run from 0 (Sunday) to 6; the day of the year counts from 1.
//
// Both directions are exact: the same fields and the same bits on every platform and compiler
// (docs/decisions.md, "The date conversions are the program's own, exact, on every build").
//
// Thread safety: the conversions keep no state and may run on any number of threads at once.
#pragma once

#include <cstdint>

#include <quorvane/platform/failure.h>

namespace quorvane {

struct SYSTEMTIME {
    std::uint16_t wYear;
    std::uint16_t wMonth;      // 1 to 12
    std::uint16_t wDayOfWeek;  // 0 is Sunday
    std::uint16_t wDay;
    std::uint16_t wHour;
    std::uint16_t wMinute;
    std::uint16_t wSecond;
    std::uint16_t wMilliseconds;
};

struct UDATE {
    SYSTEMTIME st;
    std::uint16_t wDayOfYear;  // 1 is January 1
};

static_assert(sizeof(SYSTEMTIME) == 16 && sizeof(UDATE) == 18, "the platform's record layout");

// The six civil fields of a date and time, as the program carries them; SYSTEMTIME is their form at
// the conversions' boundary only.
struct CivilFields {
    int year;
    int month;  // 1 to 12
    int day;
    int hour;
    int minute;
    int second;

    friend constexpr bool operator==(const CivilFields& a, const CivilFields& b) noexcept
    {
        return a.year == b.year && a.month == b.month && a.day == b.day && a.hour == b.hour &&
               a.minute == b.minute && a.second == b.second;
    }
    friend constexpr bool operator!=(const CivilFields& a, const CivilFields& b) noexcept
    {
        return !(a == b);
    }
};

// The record's six civil fields, and a record of them (wDayOfWeek and wMilliseconds 0). The
// fields go into the record's 16-bit members as they are: each must lie in 0 to 65535.
constexpr CivilFields CivilFieldsOf(const SYSTEMTIME& time) noexcept
{
    return {time.wYear, time.wMonth, time.wDay, time.wHour, time.wMinute, time.wSecond};
}
constexpr SYSTEMTIME SystemTimeOf(const CivilFields& fields) noexcept
{
    SYSTEMTIME time{};
    time.wYear = static_cast<std::uint16_t>(fields.year);
    time.wMonth = static_cast<std::uint16_t>(fields.month);
    time.wDay = static_cast<std::uint16_t>(fields.day);
    time.wHour = static_cast<std::uint16_t>(fields.hour);
    time.wMinute = static_cast<std::uint16_t>(fields.minute);
    time.wSecond = static_cast<std::uint16_t>(fields.second);
    return time;
}

// Whole parts of the day counts of the first and the last day in range.
inline constexpr std::int64_t kFirstOleDay = -657434;  // 100-01-01
inline constexpr std::int64_t kLastOleDay = 2958465;   // 9999-12-31

// Fields to day count: the double nearest to the exact count, day + second / 86400 (day - second /
// 86400 before day 0). Returns non-zero when converted. Refuses (returning 0, writing nothing) an
// absent argument, a year outside 100 to 9999, a month outside 1 to 12, a day outside its month,
// an hour above 23, a minute or second above 59. wDayOfWeek and wMilliseconds are not read.
int SystemTimeToVariantTime(const SYSTEMTIME* time, double* days);

// Day count to fields, the time rounded to the nearest second, decided exactly (a half second goes
// upwards, to the later time), carrying into the next minute, hour or day. wDayOfWeek is set and wMilliseconds is 0. Returns non-zero when
// converted. Refuses (returning 0, writing nothing) an absent record, a day count that is not
// finite or whose whole part lies outside kFirstOleDay to kLastOleDay, and a time on 9999-12-31
// that rounds up to the next day (from 23:59:59.5 on).
int VariantTimeToSystemTime(double days, SYSTEMTIME* time);

// As VariantTimeToSystemTime, with the day of the year as well. Returns kStatusOk when converted,
// kStatusInvalidArg for an absent record or a refused day count (then nothing is written). The
// flags have no effect: a day count has only one reading here.
StatusCode VarUdateFromDate(double days, std::uint32_t flags, UDATE* udate);

}  // namespace quorvane
