// --trace: the stages of formatting one pattern, one labelled line each.
#pragma once

#include <string>
#include <string_view>

#include "datetime/automation_date.h"

namespace quorvane {

// Formats the pattern as the value mode does and appends its stages to `out` (UTF-8): the value,
// the path, on the zero path the working pattern and the substitute date, the engine's result,
// errno and reports, and the text or the failure raised. Returns what failed, as the value mode
// names it (an errno name, or the failure raised), or empty when nothing did.
std::string AppendTrace(std::string& out, const CAutomationDate& value, std::u16string_view pattern, bool direct);

}  // namespace quorvane
