// The front end's direct path: the pattern's wide text straight into the caller's buffer, in the
// "C" locale, or kGaveUp (walk_policy.h) when anything but a fitting text would result: no record,
// a character above U+00FF, a field out of range, an unknown conversion, a text that does not fit
// with its terminator in `capacity` characters, or a pattern longer than `longestPattern`
// characters. `capacity` is at least 1. It never touches errno and raises no report; the buffer's
// contents after giving up are unspecified. Inline, so that the front end's call costs no call.
#pragma once

#include <cstddef>
#include <ctime>

#include "datetime/engine/pattern_walker.h"
#include "datetime/engine/time_locale_data.h"
#include "datetime/engine/walk_policy.h"

namespace quorvane {

[[gnu::always_inline]] inline std::size_t FormatTimeFieldsDirect(char16_t* buffer, std::size_t capacity, const char16_t* pattern,
                                          const std::tm* time, std::size_t longestPattern)
{
    return WalkPattern<QuietWide>(buffer, buffer + capacity, pattern, time, kCLocaleTimeData, longestPattern);
}

}  // namespace quorvane
