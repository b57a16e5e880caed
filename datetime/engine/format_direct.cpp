/*
 * Runs the quiet wide walk over the caller's buffer with the fixed C locale data, so the current
 * locale plays no part.
 */
#include "datetime/engine/format_direct.h"

#include "datetime/engine/pattern_walker.h"

namespace quorvane {

std::size_t FormatTimeFieldsDirect(char16_t* buffer, std::size_t capacity, const char16_t* pattern,
                                   const std::tm* time, std::size_t longestPattern)
{
    return WalkPattern<QuietWide>(buffer, buffer + capacity, pattern, time, kCLocaleTimeData, longestPattern);
}

}  // namespace quorvane
