// The tm record that CAutomationDate::Format fills from the day count's calendar fields, written
// once for TimeFieldsOf and for the column calls, which run it inline.
#pragma once

#include <ctime>

#include <quorvane/platform/ole_date.h>

namespace quorvane::internal {

// tm_mon from 0, tm_year from 1900 (each 16-bit member widened first, so 1899 gives -1),
// tm_yday from 0, tm_isdst 0.
inline void TimeFieldsFromUdate(const UDATE& fields, std::tm& time) noexcept
{
    time = std::tm{};
    time.tm_sec = fields.st.wSecond;
    time.tm_min = fields.st.wMinute;
    time.tm_hour = fields.st.wHour;
    time.tm_mday = fields.st.wDay;
    time.tm_mon = static_cast<int>(fields.st.wMonth) - 1;
    time.tm_year = static_cast<int>(fields.st.wYear) - 1900;
    time.tm_wday = fields.st.wDayOfWeek;
    time.tm_yday = static_cast<int>(fields.wDayOfYear) - 1;
    time.tm_isdst = 0;
}

}  // namespace quorvane::internal
