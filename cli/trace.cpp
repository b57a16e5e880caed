#include "cli/trace.h"

#include <cerrno>
#include <charconv>
#include <cstdio>

#include "cli/errno_name.h"
#include "cli/report_counter.h"
#include "cli/value_formatting.h"
#include "datetime/zero_date.h"
#include "platform/ole_date.h"
#include "platform/utf8.h"

namespace quorvane {

namespace {

void AppendLine(std::string& out, std::string_view label, std::string_view text)
{
    out += label;
    out.append(label.size() < 17 ? 17 - label.size() : 1, ' ');
    out += text;
    out += '\n';
}

std::string Quoted(std::u16string_view text)
{
    // Built by appending: prepending to a temporary trips a false -Wrestrict warning of g++ 12.
    std::string quoted = "'";
    quoted += ToUtf8(text);
    quoted += '\'';
    return quoted;
}

std::string DayCount(double days)
{
    char digits[32];
    auto [end, error] = std::to_chars(digits, digits + sizeof digits, days);
    return error == std::errc() ? std::string(digits, end) : std::string("?");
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
    std::snprintf(text, sizeof text, "%04u-%02u-%02u %02u:%02u:%02u, %s, day %u", unsigned{st.wYear},
                  unsigned{st.wMonth}, unsigned{st.wDay}, unsigned{st.wHour}, unsigned{st.wMinute},
                  unsigned{st.wSecond}, st.wDayOfWeek < 7 ? kWeekdays[st.wDayOfWeek] : "?",
                  unsigned{fields.wDayOfYear});
    return text;
}

std::string ValueLine(const CAutomationDate& value)
{
    return "days " + DayCount(value.days) + ", " + std::string(StatusName(value.status)) + ", " +
           CalendarFields(value.days);
}

// Why Format does not reach the engine for this value, or empty when it does.
std::string_view EngineSkipped(const CAutomationDate& value)
{
    if (value.status == DateStatus::null) {
        return "not called: the value is null";
    }
    if (value.status == DateStatus::invalid) {
        return "not called: the value is invalid";
    }
    UDATE fields{};
    if (quorvane::VarUdateFromDate(value.days, 0, &fields) != kStatusOk) {
        return "not called: the day count has no calendar date";
    }
    return {};
}

}  // namespace

bool AppendTrace(std::string& out, const CAutomationDate& value, std::u16string_view pattern, bool direct)
{
    AppendLine(out, "pattern", Quoted(pattern));
    AppendLine(out, "value", ValueLine(value));

    // The value that Format sees: the caller's, or on the zero path the substitute.
    CAutomationDate formatted = value;
    if (direct) {
        AppendLine(out, "path", "direct (--direct: CAutomationDate::Format)");
    } else if (!IsZeroDay(value.days)) {
        AppendLine(out, "path", "direct (not the zero value)");
    } else {
        AppendLine(out, "path", "zero");
        AppendLine(out, "working pattern", Quoted(RewriteYearConversions(CWideText(pattern)).View()));
        const CivilFields& s = kZeroDateSubstitute;
        formatted.SetFields(s.year, s.month, s.day, s.hour, s.minute, s.second);
        AppendLine(out, "substitute date", ValueLine(formatted));
    }

    // errno and the reports are those of the engine's call inside Format. Format does not pass the
    // engine's count on; by the engine's contract it is the text's length after a success and 0
    // after a failure (errno set).
    ResetReportCount();
    errno = 0;
    try {
        CWideText text = FormatByRoute(value, pattern, direct);
        int error = errno;
        int reports = ReportCount();
        std::string_view skipped = EngineSkipped(formatted);
        if (!skipped.empty()) {
            AppendLine(out, "engine", skipped);
        } else {
            std::size_t result = error != 0 ? 0 : text.GetLength();
            std::string name = error != 0 ? ErrnoName(error) : "untouched";
            AppendLine(out, "engine", "result " + std::to_string(result) + ", errno " + name + ", reports " +
                                          std::to_string(reports));
        }
        AppendLine(out, "text", Quoted(text.View()));
        return true;
    } catch (const COleException& failure) {
        AppendLine(out, "raised", "COleException " + FormatStatusCode(failure.m_sc));
    } catch (const CMemoryException&) {
        AppendLine(out, "raised", "CMemoryException");
    }
    return false;
}

}  // namespace quorvane
