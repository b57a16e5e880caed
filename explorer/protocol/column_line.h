// A line of a column of values, as qvfmt --file reads its input and the page a pasted column: one
// value, a day count as --days takes it ("45292.75", "nan", "-0") or a date as --date takes it
// ("2024-01-01 18:00:00"), made into the value that the value mode makes of it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include <quorvane/datetime/automation_date.h>

namespace quorvane {

// The longest line read, in bytes, its line end not counted; a longer one holds no value.
inline constexpr std::size_t kColumnLineBound = 4096;

enum class ColumnLine : std::uint8_t {
    value,        // a day count, or a date that SetFields takes
    refusedDate,  // a date that SetFields refuses: the value is invalid, as SetFields leaves it
    notValue,     // neither a day count nor a date
    tooLong,      // longer than kColumnLineBound
};

// Reads a line given without its line feed: a CR before the line feed is dropped, and on the
// input's first line a byte-order mark, as batch lines take them. `line` is left as read, without
// them. The value is set for a value and a refused date.
ColumnLine ReadColumnLine(std::string_view& line, bool first, CAutomationDate& value);

// What is wrong with a line that holds no value, as a message says it after the line's number:
// "'two' is neither a day count nor a date "YYYY-MM-DD HH:MM:SS"". Empty for a value.
std::string ColumnLineProblem(ColumnLine kind, std::string_view line);

}  // namespace quorvane
