#include <quorvane/platform/ole_date.h>

#include <quorvane/platform/internal/civil_days.h>
#include <quorvane/platform/internal/day_count_fields.h>

namespace quorvane {

using internal::DayAndSecond;
using internal::FillFields;
using internal::kOleEpoch;
using internal::kSecondsPerDay;
using internal::SplitDayCount;

int SystemTimeToVariantTime(const SYSTEMTIME* time, double* days)
{
    if (time == nullptr || days == nullptr) {
        return 0;
    }
    if (time->wYear < 100 || time->wYear > 9999 || time->wMonth < 1 || time->wMonth > 12 || time->wDay < 1 ||
        time->wDay > internal::DaysInMonth(time->wYear, time->wMonth) || time->wHour > 23 ||
        time->wMinute > 59 || time->wSecond > 59) {
        return 0;
    }
    const std::int64_t day = internal::DaysFromCivil(time->wYear, time->wMonth, time->wDay) - kOleEpoch;
    const std::int64_t second = time->wHour * 3600 + time->wMinute * 60 + time->wSecond;
    // Before day 0 the count runs downwards but the fraction still runs forwards from midnight.
    // The count in seconds is below 2^38, exact as a double, so one correctly rounded division
    // gives the double nearest to the exact day count.
    const std::int64_t seconds = day * kSecondsPerDay + (day >= 0 ? second : -second);
    *days = static_cast<double>(seconds) / static_cast<double>(kSecondsPerDay);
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
    if (udate == nullptr || !internal::UdateFromDayCount(days, udate)) {
        return kStatusInvalidArg;
    }
    return kStatusOk;
}

}  // namespace quorvane
