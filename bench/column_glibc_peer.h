// The bulk benchmark's peer: the same job as FormatColumnUtf8 on day counts, done with glibc's
// gmtime_r and strftime, the time rounded to the nearest second exactly (a half second upwards)
// as the library rounds it, the texts back to back with n + 1 offsets.
#pragma once

#include <cstddef>
#include <cstdint>

namespace quorvane::bench {

// Returns the bytes written; a day count out of gmtime_r's reach or of the OLE range gets an
// empty text.
std::size_t FormatDaysByGlibc(const double* days, std::size_t count, const char* pattern, char* text,
                              std::int64_t* offsets);

}  // namespace quorvane::bench
