/*
 * Checks the arguments, chooses the locale data and leaves the text or the error to the exact byte
 * walk.
 */
#include "datetime/engine/format_narrow.h"

#include <cerrno>

#include "datetime/engine/pattern_walker.h"
#include "datetime/engine/raise_invalid_argument.h"

namespace quorvane {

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
    // A null time is left to the walk, which rejects it only at a percent sign, so a purely
    // literal pattern needs no record.
    return WalkPattern<ExactBytes>(area, area + limit, pattern, time, locale);
}

}  // namespace quorvane
