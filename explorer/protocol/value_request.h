// What a value request names, from the command line or from a batch line: the value, the status
// put on it afterwards and the routine that formats it.
#pragma once

#include <optional>

#include <quorvane/datetime/automation_date.h>
#include <quorvane/platform/ole_date.h>

namespace quorvane {

struct ValueRequest {
    enum class Source { zero, days, date };
    Source source = Source::zero;
    double days = 0.0;
    CivilFields date{};                // as SetFields takes them: any int, refused there when out of range
    std::optional<DateStatus> status;  // put on the value afterwards, when given
    bool direct = false;               // CAutomationDate::Format instead of FormatDateTime
};

}  // namespace quorvane
