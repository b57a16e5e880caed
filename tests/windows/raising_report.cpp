// The report of the raising test build: the text operations ran out of memory.
#include <quorvane/report/format_report.h>

namespace quorvane {

CWideText BuildFormatReport()
{
    RaiseStatus(kStatusOutOfMemory);
}

}  // namespace quorvane
