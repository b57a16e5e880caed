// Proleptic Gregorian calendar arithmetic on a linear day number (day 0 is 1970-01-01), by integer
// arithmetic over 400-year eras. No validity checks: callers pass real dates.
//
// DaysFromCivil and WeekdayFromDays are Howard Hinnant's days_from_civil and weekday_from_days,
// from "chrono-Compatible Low-Level Date Algorithms"
// (https://howardhinnant.github.io/date_algorithms.html), where each step is explained; here with
// 64-bit days and years. CivilFromDays is Neri and Schneider's, below.
//
//   DaysFromCivil(1899, 12, 30)   // -25569
//   CivilFromDays(-25569)         // {1899, 12, 30}
//   WeekdayFromDays(-25569)       // 6, a Saturday
#pragma once

#include <cstdint>

namespace quorvane::internal {

struct CivilDate {
    std::int64_t year;
    unsigned month;  // 1 to 12
    unsigned day;    // 1 to 31
};

// Years are counted from March so that the leap day ends the year.
constexpr std::int64_t DaysFromCivil(std::int64_t year, unsigned month, unsigned day) noexcept
{
    year -= month <= 2 ? 1 : 0;
    const std::int64_t era = (year >= 0 ? year : year - 399) / 400;
    const auto yearOfEra = static_cast<unsigned>(year - era * 400);  // 0 to 399
    const unsigned dayOfYear = (153 * (month > 2 ? month - 3 : month + 9) + 2) / 5 + day - 1;
    const unsigned dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
    return era * 146097 + static_cast<std::int64_t>(dayOfEra) - 719468;
}

// Neri and Schneider's civil_from_days ("Euclidean affine functions and their application to
// calendar algorithms", 2022), which needs neither a signed division nor a division by 365: about
// half the work of Hinnant's. The count is first moved by 2^23 whole eras of 400 years so that it is
// positive for every day of a year that a tm record can hold; years are counted from March there
// too, and the year's day and month come from one multiplication each.
constexpr CivilDate CivilFromDays(std::int64_t days) noexcept
{
    constexpr std::int64_t kEras = std::int64_t{1} << 23;
    const auto shifted = static_cast<std::uint64_t>(days + 719468 + kEras * 146097);
    const std::uint64_t n1 = 4 * shifted + 3;
    const std::uint64_t century = n1 / 146097;
    // 4 * (the day of the century) + 3, and from it the year of the century (the high 32 bits)
    // and the day of that year (the low ones).
    const std::uint64_t p2 = std::uint64_t{2939745} * ((n1 % 146097) | 3);
    const auto dayOfYear = static_cast<std::uint32_t>(p2) / 2939745 / 4;  // 0 is March 1
    const std::uint32_t n3 = 2141 * dayOfYear + 197913;
    // 1 in January and February, which end the year counted from March; as a number, not a test,
    // so that a column of dates in random order does not pay for mispredicted branches.
    const auto januaryOrFebruary = static_cast<std::uint32_t>(dayOfYear >= 306);
    const auto year = static_cast<std::int64_t>(100 * century + (p2 >> 32) + januaryOrFebruary) - 400 * kEras;
    return CivilDate{year, (n3 >> 16) - 12 * januaryOrFebruary, (n3 & 0xFFFF) / 2141 + 1};
}

// 0 is Sunday; day 0 was a Thursday.
constexpr unsigned WeekdayFromDays(std::int64_t days) noexcept
{
    return static_cast<unsigned>(days >= -4 ? (days + 4) % 7 : (days + 5) % 7 + 6);
}

constexpr bool IsLeapYear(std::int64_t year) noexcept
{
    return year % 4 == 0 && (year % 100 != 0 || year % 400 == 0);
}

constexpr unsigned DaysInMonth(std::int64_t year, unsigned month) noexcept
{
    constexpr unsigned kLengths[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return month == 2 && IsLeapYear(year) ? 29 : kLengths[month - 1];
}

}  // namespace quorvane::internal
