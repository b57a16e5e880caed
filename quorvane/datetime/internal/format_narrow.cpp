/*
 * Refuses unusable arguments with EINVAL and a report, then empties the area and returns the exact
 * byte walk's result unchanged.
 */
#include <quorvane/datetime/internal/format_narrow.h>

#include <cerrno>

#include <quorvane/datetime/internal/pattern_walker.h>
#include <quorvane/datetime/internal/raise_invalid_argument.h>

namespace quorvane::internal {

std::size_t FormatTimeFieldsNarrow(char* area, std::size_t limit, const char* pattern, const std::tm* time,
                                   const TimeLocaleData* names)
{
    // A null `time` is not refused here but passed on to the walk.
    if (area == nullptr || limit == 0 || pattern == nullptr) {
        errno = EINVAL;
        RaiseInvalidArgumentReport();
        return 0;
    }
    // Must follow the check: with a `limit` of 0 even this terminator would land outside the area.
    area[0] = '\0';
    const TimeLocaleData& locale = names != nullptr ? *names : CurrentTimeLocaleData();
    return WalkPattern<ExactBytes>(area, area + limit, pattern, time, locale);
}

}  // namespace quorvane::internal
