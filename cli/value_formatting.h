// The value side of qvfmt: making the value that a request names and formatting it by its route.
#pragma once

#include <string_view>

#include "cli/value_request.h"
#include "datetime/automation_date.h"

namespace quorvane {

// The zero value, a day count, or the value that SetFields makes of the date (its status following
// the back-conversion test); a status given in the request is put on it afterwards.
CAutomationDate BuildValue(const ValueRequest& request);

std::string_view StatusName(DateStatus status);

// The text by the request's route: FormatDateTime, or CAutomationDate::Format when direct.
// Failures pass through.
CWideText FormatByRoute(const CAutomationDate& value, std::u16string_view pattern, bool direct);

}  // namespace quorvane
