// A value reply amended for a route that left errno set: errno's name and why the engine refused
// its call in place of the two nulls. Apart from the replies of the lines the engine takes
// (replies.h), so that the web module can compile it for size, as it does the trace.
#pragma once

#include <string>
#include <string_view>

#include <quorvane/datetime/automation_date.h>

namespace quorvane {

// `out` ends with AppendValueReply's reply for `value` formatted by `pattern` on its route
// (`direct` or the routine's), the route having left errno `error` (not 0). Its errno and reason
// become the engine's, unless Format answered without the engine.
void AmendRefusedValueReply(std::string& out, const CAutomationDate& value, std::u16string_view pattern,
                            bool direct, int error);

}  // namespace quorvane
