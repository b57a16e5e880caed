#include <quorvane/datetime/parse_value.h>

#include <new>

#include <quorvane/datetime/internal/parse_plan.h>

namespace quorvane {

Result<ParsedValue, ParseFailure> ParseValue(std::u16string_view text, std::u16string_view pattern,
                                             const std::tm& time)
{
    try {
        ParseFailure failure;
        ParsedValue parsed{time, false, CAutomationDate(0.0)};
        if (!internal::ParseByPattern(pattern, text, parsed.time, failure, &parsed.hasDate)) {
            return failure;
        }
        if (parsed.hasDate) {
            const std::tm& t = parsed.time;
            // tm_year + 1900 does not fit an int for the largest years; SetFields refuses them all.
            const int year = t.tm_year <= 0xFFFF ? t.tm_year + 1900 : -1;
            parsed.value.SetFields(year, t.tm_mon + 1, t.tm_mday, t.tm_hour, t.tm_min, t.tm_sec);
        } else {
            parsed.value.status = DateStatus::null;
        }
        return parsed;
    } catch (const std::bad_alloc&) {
        ParseFailure failure;
        failure.error = std::errc::not_enough_memory;
        return failure;
    }
}

}  // namespace quorvane
