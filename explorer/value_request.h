// What a value request names, from the command line or from a batch line: the value, the status
// put on it afterwards and the routine that formats it.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>

namespace quorvane {

struct ValueRequest {
    enum class Source { zero, days, date };
    Source source = Source::zero;
    double days = 0.0;
    std::array<int, 6> date{};  // year, month, day, hour, minute, second, as SetFields takes them
    std::string_view status;    // "valid", "invalid" or "null"; empty when none is given
    bool direct = false;        // CAutomationDate::Format instead of FormatDateTime
};

// "nan", "inf", "-inf" and "-0", the day counts that a JSON number cannot carry.
std::optional<double> ParseDayWord(std::string_view text);

// A decimal day count ("364.5", "-1", "1e3") or one of the words above.
std::optional<double> ParseDayCount(std::string_view text);

// The day count as ParseDayCount reads it back to the same double: the shortest decimal form
// ("0.1", "1e+300"), or one of the words above for NaN, the infinities and -0.
std::string DayCountText(double days);

// The status name as a lasting literal, or empty when `text` names no status.
std::string_view FindStatusName(std::string_view text);

}  // namespace quorvane
