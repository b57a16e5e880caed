// The date-time value of a record that the parser read, by SetFields: the one rule behind
// ParseValue and the column parse.
#pragma once

#include <ctime>

#include <quorvane/datetime/automation_date.h>

namespace quorvane::internal {

inline DateStatus SetParsedFields(CAutomationDate& value, const std::tm& time)
{
    // tm_year + 1900 does not fit an int for the largest years; SetFields refuses them all.
    const int year = time.tm_year <= 0xFFFF ? time.tm_year + 1900 : -1;
    return value.SetFields(year, time.tm_mon + 1, time.tm_mday, time.tm_hour, time.tm_min, time.tm_sec);
}

}  // namespace quorvane::internal
