// Compiled, never run: the headers of the date-time value, the zero-date routine, the engine and
// the report bring no Windows header into their includers (its macros, such as min, max and
// GetObject, would reach every file that formats a date). The Windows build fails otherwise.
#include <quorvane/datetime/automation_date.h>
#include <quorvane/datetime/format_fields.h>
#include <quorvane/datetime/zero_date.h>
#include <quorvane/report/format_report.h>

#if defined(_WINDOWS_) || defined(_INC_WINDOWS) || defined(_OLEAUTO_H_) || defined(WINAPI)
#error "a header of the date-time value or the report includes a Windows header"
#endif
