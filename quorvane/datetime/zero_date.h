// FormatDateTime: formats any date-time value, the zero value included, by a strftime-style
// pattern.
//
// The engine refuses every year before 1900, and the zero value (day count +0.0 or -0.0,
// 1899-12-30 00:00:00, whatever its status) lies in 1899. For it the routine prints each
// year-printing conversion of the pattern as 1899's own text, and formats the rest of the pattern
// for a substitute date in 1905, a year with 1899's calendar (not leap, starting on a Sunday): its
// month, day, weekday, day of the year and time of day all equal the zero date's. So the zero
// value reads exactly as the engine would print 1899-12-30 00:00:00 if it took that year:
//
//   FormatDateTime(u"%m/%d/%Y %H:%M:%S", CAutomationDate(0.0))   // "12/30/1899 00:00:00"
//   FormatDateTime(u"%I:%M:%S %p", CAutomationDate(0.0))         // "12:00:00 AM"
//   FormatDateTime(u"%x", CAutomationDate(0.0))                  // "12/30/99"
//
// Every other value, NaN included, goes to CAutomationDate::Format unchanged. Why the zero date is
// printed this way rather than by rewriting the substitute's text: docs/decisions.md, "The zero
// date is printed as itself".
#pragma once

#include <quorvane/datetime/automation_date.h>
#include <quorvane/platform/wide_text.h>

namespace quorvane {

// The date formatted in the zero date's place: 1905-12-30 00:00:00, a Saturday, day 364.
struct CivilFields {
    int year;
    int month;
    int day;
    int hour;
    int minute;
    int second;
};
inline constexpr CivilFields kZeroDateSubstitute{1905, 12, 30, 0, 0, 0};

// True for the day counts that take the zero path: those equal to 0.0 (so +0.0 and -0.0).
bool IsZeroDay(double days) noexcept;

// The working pattern of the zero path: each conversion that prints a year, with or without '#',
// becomes 1899's text (%Y "1899", %y "99", %x "%m/%d/99", %#x "%A, %B %d, 1899", %c
// "%m/%d/99 %H:%M:%S", %#c "%A, %B %d, 1899 %H:%M:%S"). Literal text, "%%", every other
// conversion, unknown conversions and a trailing "%" or "%#" stay as they are, so that a pattern
// the engine refuses is still refused.
CWideText RewriteYearConversions(const CWideText& pattern);

// The value as text by the pattern. The zero value formats as 1899-12-30 00:00:00 (above); any
// other value gives value.Format(pattern). Catches nothing.
CWideText FormatDateTime(const CWideText& pattern, CAutomationDate value);

}  // namespace quorvane
