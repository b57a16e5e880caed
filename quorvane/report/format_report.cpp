/*
 * Walks a fixed pattern table in order and appends each pattern, then its formatted result, to one
 * string returned whole.
 */
#include <quorvane/report/format_report.h>

#include <quorvane/datetime/automation_date.h>
#include <quorvane/datetime/zero_date.h>

namespace quorvane {

namespace {

// Array order is line order; an added entry adds a line.
constexpr const char16_t* kFormatCases[] = {
    u"%m%d%y %H%M%S",
    u"%m/%d/%Y %H:%M:%S",
};

}  // namespace

CWideText BuildFormatReport()
{
    CWideText report;
    for (const char16_t* pattern : kFormatCases) {
        // Each case formats a zero value of its own.
        const CAutomationDate value(0.0);
        report += u"Format for '";
        report += pattern;
        report += u"' = ";
        // Day zero is 30 December 1899, so %y gives 99 where %Y gives 1899.
        report += FormatDateTime(pattern, value);
        report += u"\n";
    }
    return report;
}

}  // namespace quorvane
