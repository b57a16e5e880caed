// ParseValue: a text read by a pattern (ParseTimeFields, quorvane/datetime/parse_fields.h) into a
// date-time value by CAutomationDate::SetFields.
//
//   auto read = quorvane::ParseValue(u"12/29/1900 23:59:59", u"%m/%d/%Y %H:%M:%S");
//   // read->hasDate, read->value.status valid, read->value.days 364.99998842592...
//   quorvane::ParseValue(u"12/29/12000", u"%m/%d/%Y")->value.status   // invalid: SetFields
//                                                                     // refuses the year 12000
//   quorvane::ParseValue(u"23:59", u"%H:%M")->hasDate                 // false: no date
//
// - The value is SetFields(tm_year + 1900, tm_mon + 1, tm_mday, tm_hour, tm_min, tm_sec) of the
//   record read, so valid where SetFields accepts the fields (years 100 to 9999) and invalid where
//   it refuses them. Fields the text does not determine (the time, in "%m/%d/%Y") come from
//   `time`, 0 by default.
// - Only a pattern that determines the year, the month and the day (directly, by %j, or by %U or
//   %W with the weekday) gives a value; otherwise hasDate is false and the value is null.
// - A text that does not read by the pattern is the failure, as ParseTimeFields gives it.
//
// Thread safety: as ParseTimeFields.
#pragma once

#include <ctime>
#include <string_view>

#include <quorvane/datetime/automation_date.h>
#include <quorvane/datetime/parse_fields.h>
#include <quorvane/result.h>

namespace quorvane {

struct ParsedValue {
    std::tm time;           // the record read
    bool hasDate;           // the pattern determines the date
    CAutomationDate value;  // SetFields of the record when hasDate; else 0.0 and null
};

Result<ParsedValue, ParseFailure> ParseValue(std::u16string_view text, std::u16string_view pattern,
                                             const std::tm& time = std::tm{});

}  // namespace quorvane
