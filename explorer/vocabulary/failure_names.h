// The names of the failures that formatting a value raises, as qvfmt's messages, the trace, the
// batch replies and the page's session show them.
#pragma once

#include <string>
#include <string_view>

#include <quorvane/platform/failure.h>

namespace quorvane {

inline constexpr std::string_view kOleExceptionName = "COleException";
inline constexpr std::string_view kMemoryExceptionName = "CMemoryException";

// "COleException 0x80070057": a raised COleException with its status code.
std::string OleExceptionText(StatusCode code);

}  // namespace quorvane
