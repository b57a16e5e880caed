// Where a raw record's weekday or day of the year disagree with the date its year, month and day
// name. The engine never looks: it prints each field as it stands ("%A" of 2024-01-01 with
// tm_wday 0 is "Sunday"), so the explorer points it out. A field is noted only when one of the
// patterns reads it, and only for a date that the value's calendar holds.
//
//   RecordDateNotes(/* 2024-01-01, tm_wday 0, tm_yday 0 */ record, {u"%A %d %B %Y"})
//       // {"2024-01-01 is a Monday (tm_wday 1), but the record's tm_wday is 0"}
#pragma once

#include <ctime>
#include <span>
#include <string>
#include <vector>

namespace quorvane {

std::vector<std::string> RecordDateNotes(const std::tm& time, std::span<const std::u16string> patterns);

}  // namespace quorvane
