/*
 * Writes out, as labelled lines, how a value is formatted with a pattern: first the input and the
 * path it takes, then the outcome. On the zero path two more lines show the rewritten pattern and
 * the date that takes the value's place. These lines are in the output before FormatWatched runs,
 * so they remain when it throws, and a "raised" line then ends the trace.
 */
#include "cli/trace.h"

#include <cstdio>

#include "cli/errno_name.h"
#include "cli/shown_text.h"
#include "cli/value_formatting.h"
#include "cli/value_request.h"
#include "datetime/zero_date.h"
#include "platform/ole_date.h"

namespace quorvane {

namespace {

void AppendLine(std::string& out, std::string_view label, std::string_view text)
{
    out += label;
    // Texts start at column 17, counted from 0, so "path" gets 13 spaces. A label of 17 characters
    // or more still gets one.
    out.append(label.size() < 17 ? 17 - label.size() : 1, ' ');
    out += text;
    out += '\n';
}

// "1899-12-30 00:00:00, Saturday, day 364", or what stops the conversion.
std::string CalendarFields(double days)
{
    static constexpr const char* kWeekdays[] = {"Sunday", "Monday", "Tuesday", "Wednesday",
                                                "Thursday", "Friday", "Saturday"};
    UDATE fields{};
    if (quorvane::VarUdateFromDate(days, 0, &fields) != kStatusOk) {
        return "no calendar date (VarUdateFromDate refuses the day count)";
    }
    const SYSTEMTIME& st = fields.st;
    char text[96];
    // %u takes an unsigned int, so the 16-bit fields are widened first. The weekday is checked
    // against 7 before it indexes the table.
    std::snprintf(text, sizeof text, "%04u-%02u-%02u %02u:%02u:%02u, %s, day %u", unsigned{st.wYear},
                  unsigned{st.wMonth}, unsigned{st.wDay}, unsigned{st.wHour}, unsigned{st.wMinute},
                  unsigned{st.wSecond}, st.wDayOfWeek < 7 ? kWeekdays[st.wDayOfWeek] : "?",
                  unsigned{fields.wDayOfYear});
    return text;
}

std::string ValueLine(const CAutomationDate& value)
{
    return "days " + DayCountText(value.days) + ", " + std::string(StatusName(value.status)) + ", " +
           CalendarFields(value.days);
}

}  // namespace

std::string AppendTrace(std::string& out, const CAutomationDate& value, std::u16string_view pattern, bool direct)
{
    AppendLine(out, "pattern", QuotedText(pattern));
    AppendLine(out, "value", ValueLine(value));
    // The flag is asked first, so the trace tells a path forced by it from one that follows from
    // the value.
    if (direct) {
        AppendLine(out, "path", "direct (--direct: CAutomationDate::Format)");
    } else if (!TakesZeroPath(value, direct)) {
        AppendLine(out, "path", "direct (not the zero value)");
    } else {
        AppendLine(out, "path", "zero");
        AppendLine(out, "working pattern", QuotedText(RewriteYearConversions(CWideText(pattern)).View()));
        AppendLine(out, "substitute date", ValueLine(ValueSeenByFormat(value, direct)));
    }

    // Format does not pass the engine's count on; by the engine's contract it is the text's length
    // after a success and 0 after a failure (errno set).
    try {
        FormatOutcome outcome = FormatWatched(value, pattern, direct);
        // A non-empty skipped takes the place of the result; the text line follows either way.
        if (!outcome.skipped.empty()) {
            AppendLine(out, "engine", outcome.skipped);
        } else {
            // A text of 10 units with error 0 and no reports reads "result 10, errno untouched,
            // reports 0".
            std::size_t result = outcome.error != 0 ? 0 : outcome.text.GetLength();
            std::string name = outcome.error != 0 ? ErrnoName(outcome.error) : "untouched";
            AppendLine(out, "engine", "result " + std::to_string(result) + ", errno " + name + ", reports " +
                                          std::to_string(outcome.reports));
        }
        AppendLine(out, "text", QuotedText(outcome.text.View()));
        return outcome.EngineFailed() ? ErrnoName(outcome.error) : std::string();
    } catch (const COleException& failure) {
        std::string raised = "COleException " + FormatStatusCode(failure.m_sc);
        AppendLine(out, "raised", raised);
        return raised;
    } catch (const CMemoryException&) {
        AppendLine(out, "raised", "CMemoryException");
        return "CMemoryException";
    }
}

}  // namespace quorvane
