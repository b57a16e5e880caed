/*
 * Reads the text with ParseByPattern into a record, which SetParsedFields turns into a date-time
 * value only when the reader sets hasDate.
 */
#include <quorvane/datetime/parse_value.h>

#include <new>

#include <quorvane/datetime/internal/parse_plan.h>
#include <quorvane/datetime/internal/parsed_value.h>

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
            internal::SetParsedFields(parsed.value, parsed.time);
        } else {
            // The day count keeps the 0.0 given above, so the status alone tells this from the
            // zero date.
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
