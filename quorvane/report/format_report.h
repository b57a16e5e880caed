// BuildFormatReport: the report that the program shows, one line per fixed format case, each
// formatting the zero value through FormatDateTime:
//
//   Format for '%m%d%y %H%M%S' = 123099 000000
//   Format for '%m/%d/%Y %H:%M:%S' = 12/30/1899 00:00:00
//
// Each line ends in a single line feed. Failures pass through uncaught.
//
// Thread safety: reentrant, as FormatDateTime is.
#pragma once

#include <quorvane/platform/wide_text.h>

namespace quorvane {

[[nodiscard]] CWideText BuildFormatReport();

}  // namespace quorvane
