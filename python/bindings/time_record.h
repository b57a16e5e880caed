// The tm record as the bindings pass it to and from Python: its nine fields in the record's own
// order (tm_sec, tm_min, tm_hour, tm_mday, tm_mon, tm_year, tm_wday, tm_yday, tm_isdst), with C's
// meanings; quorvane/_one_value.py gives them their Python form.
#pragma once

#include <array>
#include <ctime>

namespace quorvane::python {

using RecordFields = std::array<int, 9>;

inline std::tm RecordOf(const RecordFields& f)
{
    std::tm time{};
    time.tm_sec = f[0];
    time.tm_min = f[1];
    time.tm_hour = f[2];
    time.tm_mday = f[3];
    time.tm_mon = f[4];
    time.tm_year = f[5];
    time.tm_wday = f[6];
    time.tm_yday = f[7];
    time.tm_isdst = f[8];
    return time;
}

inline RecordFields FieldsOf(const std::tm& t)
{
    return {t.tm_sec, t.tm_min, t.tm_hour, t.tm_mday, t.tm_mon, t.tm_year, t.tm_wday, t.tm_yday, t.tm_isdst};
}

}  // namespace quorvane::python
