#include "platform/ole_date.h"

#include <cmath>

#include "platform/civil_days.h"

namespace quorvane {

namespace {

// The OLE Automation day 0, 1899-12-30, on the civil day line.
constexpr std::int64_t kOleEpoch = DaysFromCivil(1899, 12, 30);
constexpr std::int64_t kSecondsPerDay = 86400;

// The weekday of the first day in range, from which the weekday of any day in range is counted.
constexpr unsigned kFirstOleWeekday = WeekdayFromDays(kFirstOleDay + kOleEpoch);

// A day count split into its calendar day (OLE day number) and the second of that day.
struct DayAndSecond {
    std::int64_t day;
    std::uint32_t second;
};

// std::round for a count of seconds from 0 to 86400, halves upwards, without a library call:
// the distance to the whole part below is exact, so the comparison with 0.5 is too.
std::uint32_t RoundToSecond(double seconds)
{
    const auto whole = static_cast<std::uint32_t>(seconds);
    return seconds - static_cast<double>(whole) >= 0.5 ? whole + 1 : whole;
}

bool SplitDayCount(double days, DayAndSecond* split)
{
    // NaN fails both comparisons, the infinities one of them.
    if (!(days > static_cast<double>(kFirstOleDay - 1) && days < static_cast<double>(kLastOleDay + 1))) {
        return false;
    }
    // The whole part is the day, whatever the sign; the fraction's magnitude is the time of day.
    // In range, converting to an integer cuts towards zero exactly as trunc does.
    split->day = static_cast<std::int64_t>(days);
    const double fraction = std::fabs(days - static_cast<double>(split->day));
    split->second = RoundToSecond(fraction * static_cast<double>(kSecondsPerDay));
    if (split->second == kSecondsPerDay) {
        ++split->day;
        split->second = 0;
    }
    return split->day <= kLastOleDay;
}

void FillFields(const DayAndSecond& split, SYSTEMTIME* time)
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

}  // namespace

int SystemTimeToVariantTime(const SYSTEMTIME* time, double* days)
{
    if (time == nullptr || days == nullptr) {
        return 0;
    }
    if (time->wYear < 100 || time->wYear > 9999 || time->wMonth < 1 || time->wMonth > 12 ||
        time->wDay < 1 || time->wDay > DaysInMonth(time->wYear, time->wMonth) || time->wHour > 23 ||
        time->wMinute > 59 || time->wSecond > 59) {
        return 0;
    }
    const std::int64_t day = DaysFromCivil(time->wYear, time->wMonth, time->wDay) - kOleEpoch;
    const double fraction = static_cast<double>(time->wHour * 3600 + time->wMinute * 60 + time->wSecond) /
                            static_cast<double>(kSecondsPerDay);
    // Before day 0 the count runs downwards but the fraction still runs forwards from midnight.
    *days = day >= 0 ? static_cast<double>(day) + fraction : static_cast<double>(day) - fraction;
    return 1;
}

int VariantTimeToSystemTime(double days, SYSTEMTIME* time)
{
    DayAndSecond split{};
    if (time == nullptr || !SplitDayCount(days, &split)) {
        return 0;
    }
    FillFields(split, time);
    return 1;
}

StatusCode VarUdateFromDate(double days, std::uint32_t /*flags*/, UDATE* udate)
{
    DayAndSecond split{};
    if (udate == nullptr || !SplitDayCount(days, &split)) {
        return kStatusInvalidArg;
    }
    FillFields(split, &udate->st);
    const std::int64_t civilDay = split.day + kOleEpoch;
    udate->wDayOfYear = static_cast<std::uint16_t>(civilDay - DaysFromCivil(udate->st.wYear, 1, 1) + 1);
    return kStatusOk;
}

}  // namespace quorvane
