// The names of the failures that formatting a value raises, as qvfmt's messages, the trace, the
// batch replies and the page's session show them.
#pragma once

#include <string>
#include <string_view>

#include <quorvane/platform/failure.h>

namespace quorvane {

namespace failure_names_detail {
inline constexpr char kOleExceptionPrefix[] = "COleException ";  // the name and the space before the code
}

inline constexpr std::string_view kOleExceptionName{failure_names_detail::kOleExceptionPrefix,
                                                    sizeof failure_names_detail::kOleExceptionPrefix - 2};
inline constexpr char kMemoryExceptionName[] = "CMemoryException";

// "COleException 0x80070057": a raised COleException with its status code.
inline std::string OleExceptionText(StatusCode code)
{
    return failure_names_detail::kOleExceptionPrefix + FormatStatusCode(code);
}

}  // namespace quorvane
