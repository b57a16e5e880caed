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
//
// Thread safety: reentrant; the routine works on its own copies of the pattern and the value and
// keeps no state, beyond what the engine keeps (format_fields.h).
#pragma once

#include <cstddef>
#include <string_view>
#include <vector>

#include <quorvane/datetime/automation_date.h>
#include <quorvane/platform/wide_text.h>

namespace quorvane {

// The date formatted in the zero date's place: 1905-12-30 00:00:00, a Saturday, day 364.
inline constexpr CivilFields kZeroDateSubstitute{1905, 12, 30, 0, 0, 0};

// True for the day counts that take the zero path: those equal to 0.0 (so +0.0 and -0.0).
[[nodiscard]] inline bool IsZeroDay(double days) noexcept
{
    return days == 0.0;
}

// The working pattern of the zero path: each conversion that prints a year, with or without '#',
// becomes 1899's text (%Y "1899", %y "99", %x "%m/%d/99", %#x "%A, %B %d, 1899", %c
// "%m/%d/99 %H:%M:%S", %#c "%A, %B %d, 1899 %H:%M:%S"). Literal text, "%%", every other
// conversion, unknown conversions and a trailing "%" or "%#" stay as they are, so that a pattern
// the engine refuses is still refused.
[[nodiscard]] CWideText RewriteYearConversions(const CWideText& pattern);

// The value as text by the pattern. The zero value formats as 1899-12-30 00:00:00 (above); any
// other value gives value.Format(pattern). Catches nothing. Runs ZeroDatePlan(pattern, value).
[[nodiscard]] CWideText FormatDateTime(const CWideText& pattern, CAutomationDate value);
// The same for a pattern given as a view or as a terminated text (a literal): the engine reads it
// up to its first NUL, if it holds one.
[[nodiscard]] CWideText FormatDateTime(std::u16string_view pattern, CAutomationDate value);
[[nodiscard]] CWideText FormatDateTime(const char16_t* pattern, CAutomationDate value);

// One rewrite of the zero path: a year conversion of the pattern and 1899's text in its place.
struct YearRewrite {
    std::size_t position;            // of the conversion's '%' in the pattern
    std::u16string_view conversion;  // as written: "%Y", "%#x", ...
    std::u16string_view text;        // what the working pattern holds instead: "1899", ...
};

// What FormatDateTime does for a pattern and a value, worked out before it is done. FormatDateTime
// runs exactly this plan, so what it states is what the routine does:
//
//   const ZeroDatePlan plan(pattern, value);
//   plan.zero                // the value is the zero value and takes the zero path
//   plan.formatted           // the value Format is called on: on the zero path the substitute date
//   plan.WorkingPattern()    // the pattern Format is given: on the zero path the rewritten one
//   plan.Rewrites()          // the year conversions rewritten, in the pattern's order
//   plan.Run()               // the text, FormatDateTime(pattern, value)
//
// The plan refers to the pattern, which must outlive it.
struct ZeroDatePlan {
    ZeroDatePlan(const CWideText& text, CAutomationDate value);

    // The routine's own buffer for the working pattern, in units with the terminator: a working
    // pattern that fits is written there, a longer one into a text of its own.
    static constexpr std::size_t kLocalRoom = 128;

    const CWideText* pattern;
    bool zero;                  // IsZeroDay(value.days); all that follows is the pattern and the
                                // value themselves when it is false
    CAutomationDate formatted;  // the value, or kZeroDateSubstitute set on it by SetFields

    // The working pattern, its length in units (without the terminator), and whether it fits the
    // routine's own buffer.
    CWideText WorkingPattern() const;
    std::size_t WorkingPatternLength() const;
    bool WorkingPatternIsLocal() const { return WorkingPatternLength() < kLocalRoom; }
    std::vector<YearRewrite> Rewrites() const;

    // Writes the working pattern and its terminator into room[0] to room[size - 1], as the routine
    // does into its own buffer. Returns false, the room's contents then being unspecified, when
    // they need more room; never writes past it.
    bool WriteWorkingPattern(char16_t* room, std::size_t size) const;

    // Formats by the plan: `formatted.Format` of the working pattern. Catches nothing.
    CWideText Run() const;
};

}  // namespace quorvane
