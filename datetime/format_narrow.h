// The engine's single-byte stage and its conversions. All text here is single-byte: in the "C"
// locale every character from U+0000 to U+00FF is the byte of the same value.
//
// The stage writes into an area of `limit` bytes; `room` counts the bytes still free. A text that
// leaves no room for its terminator overflows. Each conversion appends at `cursor`, advancing it
// and reducing `room`, and reports success or failure.
#pragma once

#include <cstddef>
#include <cstdint>
#include <ctime>

#include "datetime/time_locale_data.h"

namespace quorvane {

// Formats `pattern` into `area`. `names` absent means the current locale's data. Returns the bytes
// written without the terminator; 0 on failure, with errno EINVAL or ERANGE.
std::size_t FormatTimeFieldsNarrow(char* area, std::size_t limit, const char* pattern,
                                   const std::tm* time, const TimeLocaleData* names);

// One conversion character (after '%' and the optional '#', which sets `alternate`). Fails for a
// field out of range (with errno EINVAL and a report) and for a character that is no conversion.
bool ExpandConversion(char character, const std::tm& time, char*& cursor, std::size_t& room,
                      const TimeLocaleData& names, bool alternate);

enum class PictureKind { shortDate = 0, longDate = 1, time = 2 };

// The date and time pictures behind %c, %x and %X.
bool ExpandPicture(PictureKind kind, const std::tm& time, char*& cursor, std::size_t& room,
                   const TimeLocaleData& names);

// `digits` decimal digits with leading zeros, or with `alternate` all digits without them. Stops
// at the limit: without `alternate` a number that does not fit leaves no room at all.
void AppendNumber(std::uint64_t value, std::size_t digits, bool alternate, char*& cursor,
                  std::size_t& room);

// Copies `text` while room remains.
void AppendText(const char* text, char*& cursor, std::size_t& room);

}  // namespace quorvane
