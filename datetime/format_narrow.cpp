/*
 * Runs through a pattern, copying ordinary bytes and handing conversions to ExpandConversion, with
 * cursor and room as the shared write position. The loop ends at the pattern's end or when room
 * reaches 0, which marks an overflow. Failures after the argument check go through Fail, which
 * also empties the area.
 */
#include "datetime/format_narrow.h"

#include <cerrno>

#include "datetime/invalid_argument_report.h"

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
            *cursor++ = character;
            --room;
            ++pattern;
            continue;
        }
        // Checked only at a conversion, so a pattern of plain text formats without a time.
        if (time == nullptr) {
            return Fail(area, EINVAL, false);
        }
        ++pattern;
        bool alternate = *pattern == '#';
        if (alternate) {
            ++pattern;
        }
        // After a trailing "%" the character is the terminator, which is no conversion. A failure
        // that leaves no room counts as an overflow below, not as EINVAL.
        if (ExpandConversion(*pattern, *time, cursor, room, locale, alternate)) {
            ++pattern;
        } else if (room > 0) {
            return Fail(area, EINVAL, true);
        }
    }

    // The terminator needs a spare byte: with a limit of 4, "abc" leaves room 1 and returns 3,
    // while "abcd" leaves 0 and fails.
    if (room == 0) {
        return Fail(area, ERANGE, false);
    }
    *cursor = '\0';
    return limit - room;
}

}  // namespace quorvane
