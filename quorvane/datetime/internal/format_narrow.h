// The single-byte stage: formats a single-byte pattern into an area of `limit` bytes. The room is
// the count of bytes still free; a text that leaves no room for its terminator overflows.
#pragma once

#include <cstddef>
#include <ctime>

#include <quorvane/datetime/internal/time_locale_data.h>

namespace quorvane::internal {

// Formats `pattern` into `area`. `names` absent means the current locale's data. Returns the bytes
// written without the terminator; 0 on failure, with errno EINVAL or ERANGE and an empty area.
std::size_t FormatTimeFieldsNarrow(char* area, std::size_t limit, const char* pattern, const std::tm* time,
                                   const TimeLocaleData* names);

}  // namespace quorvane::internal
