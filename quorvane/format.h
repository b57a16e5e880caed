// The engine and the date-time value with the text returned as a string: the calls grow their
// buffer until the text fits, and tell a failure by their result instead of errno.
//
//   std::tm t{};  // 1900-12-29 23:59:59, a Saturday: tm_year 0, tm_mon 11, tm_mday 29, ...
//   quorvane::FormatTime(u"%A, %B %d, %Y", t)             // u"Saturday, December 29, 1900"
//   quorvane::FormatTimeUtf8("%d.%m.%Y %H:%M", t)          // "29.12.1900 23:59"
//   quorvane::FormattedLength(u"%#c", t)                   // 36, what FormatTime's text holds
//   quorvane::FormatTime(u"%Q", t).error()                 // std::errc::invalid_argument
//   quorvane::FormatValue(u"%Y", quorvane::CAutomationDate(2.5))   // u"1900"
//
// Contract of every call:
// - The text is the one FormatTimeFields (quorvane/datetime/format_fields.h) writes for the same
//   pattern and record given a capacity that holds it: the same conversions, the same ranges, the
//   same refusals. There is no other length limit than the engine's: kMaxFormatCapacity - 1
//   characters.
// - The pattern ends at its first NUL, if it holds one: the engine reads no further.
// - A failure is the result's error(), an errno value: EINVAL (a field out of range, an unknown
//   conversion, a pattern ending in "%" or "%#"), EILSEQ (a pattern character above U+00FF; for
//   a UTF-8 pattern also bytes that are not UTF-8), ENOMEM (no memory for a buffer or the text),
//   and ERANGE only for a text longer than kMaxFormatCapacity - 1 characters.
// - errno reads after a call as it did before: the calls keep the caller's errno, clear it before
//   each engine call, read it straight after and put the caller's back. The one piece of the
//   caller's code that runs inside a call is an invalid-argument handler (SetInvalidArgumentHandler):
//   it must leave errno as it found it, or the result reads what it left. An exception it throws
//   passes through.
// - Cost: a text of up to 255 characters takes one engine call, into a buffer on the stack. A
//   longer one is formatted again into a buffer of twice the capacity, and so on until it fits.
//
// Thread safety: every call may run on any number of threads at once; each works on its arguments
// and buffers of its own, and errno is per thread. The engine's two pieces of process-wide state:
// the zone names behind %Z and %z, loaded once per process (reading TZ) under a lock and only read
// after that; and the invalid-argument handler, one for the whole process, which every thread's
// failing calls run.
//
// In the library Quorvane::value (and Quorvane::quorvane).
#pragma once

#include <cstddef>
#include <ctime>
#include <string>
#include <string_view>

#include <quorvane/datetime/automation_date.h>
#include <quorvane/result.h>

namespace quorvane {

// The engine's text for the pattern and the record.
Result<std::u16string> FormatTime(std::u16string_view pattern, const std::tm& time);

// The same with the pattern and the text in UTF-8. The engine's characters are those up to
// U+00FF, so from U+0080 on a character takes two bytes in either.
Result<std::string> FormatTimeUtf8(std::string_view pattern, const std::tm& time);

// The length of FormatTime's text, in UTF-16 code units (one per character), or its failure.
Result<std::size_t> FormattedLength(std::u16string_view pattern, const std::tm& time);

// The value's text as CAutomationDate::Format gives it, in Format's order: the empty text of a
// null value and the invalid text of an invalid value or of a day count without a calendar date,
// whatever the pattern; else the engine's text for the value's fields, without Format's limit of
// 255 characters, and the engine's refusal as the failure where Format gives the empty text. Like
// Format, and unlike FormatDateTime (quorvane/datetime/zero_date.h), it gives the zero value no
// path of its own: its year 1899 is refused by every conversion that prints a year.
Result<std::u16string> FormatValue(std::u16string_view pattern, const CAutomationDate& value);
Result<std::string> FormatValueUtf8(std::string_view pattern, const CAutomationDate& value);

}  // namespace quorvane
