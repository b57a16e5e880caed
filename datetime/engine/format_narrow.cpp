#include "datetime/engine/format_narrow.h"

#include <cerrno>

#include "datetime/engine/conversions.h"
#include "datetime/engine/raise_invalid_argument.h"

namespace quorvane {

namespace {

std::size_t Fail(char* area, int error, bool report)
{
    area[0] = '\0';
    errno = error;
    if (report) {
        RaiseInvalidArgumentReport();
    }
    return 0;
}

}  // namespace

std::size_t FormatTimeFieldsNarrow(char* area, std::size_t limit, const char* pattern,
                                   const std::tm* time, const TimeLocaleData* names)
{
    if (area == nullptr || limit == 0 || pattern == nullptr) {
        errno = EINVAL;
        RaiseInvalidArgumentReport();
        return 0;
    }
    area[0] = '\0';
    const TimeLocaleData& locale = names != nullptr ? *names : CurrentTimeLocaleData();
    char* cursor = area;
    std::size_t room = limit;

    while (room > 0) {
        char character = *pattern;
        if (character == '\0') {
            break;
        }
        if (character != '%') {
            // A run of literal characters, copied with local copies of cursor and room.
            char* out = cursor;
            std::size_t left = room;
            do {
                *out++ = character;
                --left;
                character = *++pattern;
            } while (left > 0 && character != '\0' && character != '%');
            cursor = out;
            room = left;
            continue;
        }
        if (time == nullptr) {
            return Fail(area, EINVAL, false);
        }
        ++pattern;
        bool alternate = *pattern == '#';
        if (alternate) {
            ++pattern;
        }
        if (ExpandConversion(*pattern, *time, cursor, room, locale, alternate)) {
            ++pattern;
        } else if (room > 0) {
            return Fail(area, EINVAL, true);
        }
    }

    if (room == 0) {
        return Fail(area, ERANGE, false);
    }
    *cursor = '\0';
    return limit - room;
}

[[gnu::flatten]] std::size_t FormatTimeFieldsDirect(char16_t* buffer, std::size_t capacity, const char16_t* pattern,
                                   const std::tm* time, std::size_t maxPattern)
{
    const TimeLocaleData& locale = CurrentTimeLocaleData();
    const char16_t* start = pattern;
    char16_t* cursor = buffer;
    std::size_t room = capacity;

    while (room > 0) {
        char16_t character = *pattern;
        if (character == u'\0') {
            break;
        }
        if (character != u'%') {
            // A run of literal characters. One test stops it at the terminator and above U+00FF.
            if (character > 0xFF) {
                return kGaveUp;
            }
            char16_t* out = cursor;
            std::size_t left = room;
            do {
                *out++ = character;
                --left;
                character = *++pattern;
            } while (left > 0 && static_cast<char16_t>(character - 1) < 0xFF && character != u'%');
            cursor = out;
            room = left;
            if (character > 0xFF) {
                return kGaveUp;
            }
            continue;
        }
        if (time == nullptr) {
            return kGaveUp;
        }
        ++pattern;
        bool alternate = *pattern == u'#';
        if (alternate) {
            ++pattern;
        }
        char16_t conversion = *pattern;
        if (conversion > 0xFF ||
            !ExpandConversion<Checks::quiet>(static_cast<char>(conversion), *time, cursor, room,
                                             locale, alternate)) {
            return kGaveUp;
        }
        ++pattern;
    }
    if (room == 0 || static_cast<std::size_t>(pattern - start) > maxPattern) {
        return kGaveUp;
    }
    *cursor = u'\0';
    return capacity - room;
}

}  // namespace quorvane
