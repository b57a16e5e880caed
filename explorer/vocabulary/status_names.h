// The names of a value's status, as the command line, the batch lines and the replies spell them.
#pragma once

#include <optional>
#include <string_view>

#include <quorvane/datetime/automation_date.h>

namespace quorvane {

// "valid", "invalid" or "null".
std::string_view StatusName(DateStatus status) noexcept;

// The status that `text` names, if it names one.
std::optional<DateStatus> FindStatus(std::string_view text) noexcept;

}  // namespace quorvane
