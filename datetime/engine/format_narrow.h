// The engine's stage and its conversions.
//
// The single-byte stage writes into an area of `limit` bytes; `room` counts the places still free.
// A text that leaves no room for its terminator overflows. Each conversion appends at `cursor`,
// advancing it and reducing `room`, and reports success or failure. In the "C" locale every
// character from U+0000 to U+00FF is the byte of the same value, so names and pictures are bytes.
//
// The conversions are templates over the output character and a checking mode:
// - Checks::reported, the single-byte stage: a field out of range sets errno to EINVAL and raises
//   the invalid-argument report.
// - Checks::quiet, the front end's direct path: it writes wide text straight into the caller's
//   buffer and gives up, with no side effect, at the first failure or cut; the single-byte stage
//   then runs from the start and produces the failure exactly.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <ctime>

#include "datetime/engine/time_locale_data.h"

namespace quorvane {

enum class Checks { reported, quiet };

// Formats `pattern` into `area`. `names` absent means the current locale's data. Returns the bytes
// written without the terminator; 0 on failure, with errno EINVAL or ERANGE.
std::size_t FormatTimeFieldsNarrow(char* area, std::size_t limit, const char* pattern,
                                   const std::tm* time, const TimeLocaleData* names);

// The direct path: the pattern's text in `buffer`, or kGaveUp when anything but a fitting text
// would result (or the pattern is longer than `maxPattern` characters). No errno, no report.
inline constexpr std::size_t kGaveUp = static_cast<std::size_t>(-1);
std::size_t FormatTimeFieldsDirect(char16_t* buffer, std::size_t capacity, const char16_t* pattern,
                                   const std::tm* time, std::size_t maxPattern);

// One conversion character (after '%' and the optional '#', which sets `alternate`). Fails for a
// field out of range and for a character that is no conversion.
template <Checks kChecks = Checks::reported, class Char>
bool ExpandConversion(char character, const std::tm& time, Char*& cursor, std::size_t& room,
                      const TimeLocaleData& names, bool alternate);

enum class PictureKind { shortDate = 0, longDate = 1, time = 2 };

// The date and time pictures behind %c, %x and %X.
template <Checks kChecks = Checks::reported, class Char>
bool ExpandPicture(PictureKind kind, const std::tm& time, Char*& cursor, std::size_t& room,
                   const TimeLocaleData& names);

// `digits` decimal digits with leading zeros, or with `alternate` all digits without them. Stops
// at the limit: without `alternate` a number that does not fit leaves no room at all; with it the
// highest digits are dropped and one place is always left (in the quiet mode such a cut leaves no
// room, so that the direct path gives up).
template <Checks kChecks = Checks::reported, class Char>
inline void AppendNumber(std::uint64_t value, std::size_t digits, bool alternate, Char*& cursor,
                         std::size_t& room)
{
    // Local copies throughout: a store through the output could alias the caller's room.
    Char* out = cursor;
    if (!alternate) {
        if (digits >= room) {
            room = 0;
            return;
        }
        static constexpr char kPairs[] =
            "00010203040506070809101112131415161718192021222324252627282930313233343536373839"
            "40414243444546474849505152535455565758596061626364656667686970717273747576777879"
            "8081828384858687888990919293949596979899";
        std::size_t i = digits;
        for (; i >= 2; i -= 2) {
            const char* pair = kPairs + 2 * (value % 100);
            out[i - 1] = static_cast<Char>(pair[1]);
            out[i - 2] = static_cast<Char>(pair[0]);
            value /= 100;
        }
        if (i == 1) {
            out[0] = static_cast<Char>('0' + value % 10);
        }
        cursor = out + digits;
        room -= digits;
        return;
    }
    if (room == 0) {
        return;
    }
    char reversed[20];
    std::size_t count = 0;
    do {
        reversed[count++] = static_cast<char>('0' + value % 10);
        value /= 10;
    } while (value != 0 && count < room - 1);
    if (count > room - 1) {
        count = room - 1;
    }
    if constexpr (kChecks == Checks::quiet) {
        if (value != 0 || count == 0) {
            room = 0;
            return;
        }
    }
    for (std::size_t i = 0; i < count; ++i) {
        out[i] = static_cast<Char>(reversed[count - 1 - i]);
    }
    cursor = out + count;
    room -= count;
}

// Copies `text` while room remains.
template <class Char>
inline void AppendText(const char* text, Char*& cursor, std::size_t& room)
{
    Char* out = cursor;
    std::size_t left = room;
    while (left > 0 && *text != '\0') {
        *out++ = static_cast<Char>(static_cast<unsigned char>(*text++));
        --left;
    }
    cursor = out;
    room = left;
}

// A name of `names`: texts[index], or the same name from `wide` when `names` is the "C" locale's
// and a whole block fits, as it does on the direct path whenever room is ample.
template <class Char>
inline void AppendName(const TimeLocaleData& names, const char* const* texts, const WideName* wide,
                       int index, Char*& cursor, std::size_t& room)
{
    if constexpr (sizeof(Char) == sizeof(char16_t)) {
        if (&names == &kCLocaleTimeData && room > kWideNameBlock) {
            const WideName& name = wide[index];
            std::memcpy(cursor, name.units, sizeof name.units);
            cursor += name.length;
            room -= name.length;
            return;
        }
    }
    AppendText(texts[index], cursor, room);
}

}  // namespace quorvane
