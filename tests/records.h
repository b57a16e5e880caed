// Broken-down times and values that the tests, the benchmarks and the fuzz targets share.
#pragma once

#include <ctime>

#include <quorvane/datetime/automation_date.h>

namespace quorvane::testing {

// 1900-12-29 23:59:59, a Saturday, day 363 of its year.
inline std::tm SubstituteRecord()
{
    std::tm time{};
    time.tm_sec = 59;
    time.tm_min = 59;
    time.tm_hour = 23;
    time.tm_mday = 29;
    time.tm_mon = 11;
    time.tm_year = 0;
    time.tm_wday = 6;
    time.tm_yday = 362;
    return time;
}

// 1899-12-30 00:00:00, the zero date: a Saturday, day 364, and tm_year -1.
inline std::tm ZeroDateRecord()
{
    std::tm time{};
    time.tm_mday = 30;
    time.tm_mon = 11;
    time.tm_year = -1;
    time.tm_wday = 6;
    time.tm_yday = 363;
    return time;
}

// A value of `days` with the given status.
inline CAutomationDate WithStatus(double days, DateStatus status)
{
    CAutomationDate value(days);
    value.status = status;
    return value;
}

}  // namespace quorvane::testing
