// What a value request names, from the command line or from a batch line: the value, the status
// put on it afterwards and the routine that formats it.
#pragma once

#include <array>
#include <optional>

#include <quorvane/datetime/automation_date.h>

namespace quorvane {

struct ValueRequest {
    enum class Source { zero, days, date };
    Source source = Source::zero;
    double days = 0.0;
    std::array<int, 6> date{};         // year, month, day, hour, minute, second, as SetFields takes them
    std::optional<DateStatus> status;  // put on the value afterwards, when given
    bool direct = false;               // CAutomationDate::Format instead of FormatDateTime
};

}  // namespace quorvane
