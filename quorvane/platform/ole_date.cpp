/*
 * Checks arguments and reports results for the date conversions, leaving the arithmetic to
 * internal helpers. DayAndSecond is the intermediate form between a day count and calendar fields
 * in the first two functions.
 */
#include <quorvane/platform/ole_date.h>

#include <quorvane/platform/internal/civil_days.h>
#include <quorvane/platform/internal/day_count_fields.h>

namespace quorvane {

using internal::DayAndSecond;
using internal::FillFields;
using internal::SplitDayCount;

int SystemTimeToVariantTime(const SYSTEMTIME* time, double* days)
{
    DayAndSecond split{};
    // The null tests must come first, because *time is dereferenced in the last operand.
    if (time == nullptr || days == nullptr || !internal::DayAndSecondOf(*time, &split)) {
        return 0;
    }
    *days = internal::DayCountOf(split);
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
