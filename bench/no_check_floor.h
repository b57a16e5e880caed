// The benchmark's floor: a walker of the benchmark's patterns that writes 16-bit units with no
// checks at all (no record, range, room or character tests), so that the engine's time can be
// read against the least that this work costs. It knows only the conversions those patterns use.
#pragma once

#include <cstddef>
#include <ctime>

namespace quorvane::bench {

// Writes the text of `pattern` and its terminator; returns the text's length.
std::size_t FormatWithoutChecks(char16_t* buffer, const char16_t* pattern, const std::tm& time);

}  // namespace quorvane::bench
