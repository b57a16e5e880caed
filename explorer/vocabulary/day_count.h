// A day count as text, both ways: the words for the counts a JSON number cannot carry, and the
// shortest decimal form that reads back to the same double.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace quorvane {

// "nan", "inf", "-inf" and "-0", the day counts that a JSON number cannot carry.
std::optional<double> ParseDayWord(std::string_view text);

// A decimal day count ("364.5", "-1", "1e3") or one of the words above.
std::optional<double> ParseDayCount(std::string_view text);

// The day count as ParseDayCount reads it back to the same double: the shortest decimal form
// ("0.1", "1e+300"), or one of the words above for NaN, the infinities and -0.
std::string DayCountText(double days);

}  // namespace quorvane
