// FormatTimeFields: writes a broken-down time as wide text by a strftime-style pattern, in the
// "C" locale, into a caller's buffer.
//
//   std::tm t{};  t.tm_year = 0; t.tm_mon = 11; t.tm_mday = 29; ...
//   char16_t buffer[256];
//   FormatTimeFields(buffer, 256, u"%m/%d/%Y %H:%M:%S", &t);   // 19, "12/29/1900 23:59:59"
//
// Contract:
// - `capacity` counts the terminator; at most capacity - 1 characters are written.
// - The result is the number of characters written. After any failure it is 0, the buffer holds
//   an empty text (when there is a buffer) and errno says why: EINVAL (absent buffer,
//   pattern or record, capacity 0 or above kMaxFormatCapacity, a field out of range, an unknown
//   conversion), ERANGE (the text does not fit), EILSEQ (a pattern character above U+00FF),
//   ENOMEM (no scratch area). Success, and an empty text, leave errno untouched.
// - Fields are never normalised; only the fields that the pattern's conversions read are checked.
// - Caller errors also raise the invalid-argument report (SetInvalidArgumentHandler).
// - The places after the terminator, up to `capacity`, may have been written to: what they hold is
//   unspecified, after success and after failure.
//
// The text as a string, in a buffer that grows until it fits, and the length a text needs:
// quorvane/format.h.
//
// Thread safety: calls may run on any number of threads at once; each works on its arguments and
// scratch areas of its own, and errno is per thread. The engine's process-wide state: the zone
// names behind %Z and %z, loaded at the first %Z or %z of the process under a lock (TZ is read
// then, under a lock of the engine's own: a setenv on another thread at that moment is the
// caller's to avoid, as for any getenv) and only read afterwards; and the invalid-argument handler
// (invalid_argument_report.h).
#pragma once

#include <cstddef>
#include <ctime>

#include <quorvane/datetime/invalid_argument_report.h>

namespace quorvane {

// The largest capacity the engine accepts.
inline constexpr std::size_t kMaxFormatCapacity = 2147483632u;

[[nodiscard]] std::size_t FormatTimeFields(char16_t* buffer, std::size_t capacity, const char16_t* pattern,
                                           const std::tm* time);

}  // namespace quorvane
