// The value side of qvfmt: making the value that a request names and formatting it by its route.
#pragma once

#include <string>
#include <string_view>

#include <ctime>
#include <optional>

#include <quorvane/datetime/automation_date.h>
#include <quorvane/datetime/zero_date.h>
#include "explorer/protocol/value_request.h"

namespace quorvane {

// The zero value, a day count, or the value that SetFields makes of the date (its status following
// the back-conversion test); a status given in the request is put on it afterwards. When
// `refusedDate` is given it tells whether SetFields refused the date (left the value invalid).
CAutomationDate BuildValue(const ValueRequest& request, bool* refusedDate = nullptr);

// The text by the request's route: FormatDateTime, or CAutomationDate::Format when direct.
// Failures pass through.
CWideText FormatByRoute(const CAutomationDate& value, const CWideText& pattern, bool direct);
CWideText FormatByRoute(const CAutomationDate& value, std::u16string_view pattern, bool direct);

// A value's route for one pattern, worked out before the value is formatted: on the routine's
// route the routine's own plan (ZeroDatePlan), which FormatDateTime runs, so that what the route
// says (zero path or not, the working pattern, the value Format sees) is what the routine does; on
// the direct route CAutomationDate::Format of the value and the pattern as they stand.
class CValueRoute {
public:
    CValueRoute(const CAutomationDate& value, std::u16string_view pattern, bool direct);
    CValueRoute(const CValueRoute&) = delete;  // the plan refers to the pattern held here
    CValueRoute& operator=(const CValueRoute&) = delete;

    bool Direct() const noexcept { return !m_plan.has_value(); }
    // The routine's zero path.
    bool Zero() const noexcept { return m_plan.has_value() && m_plan->zero; }
    // The value that Format is called on: on the zero path the routine's substitute date.
    const CAutomationDate& Formatted() const noexcept { return m_plan ? m_plan->formatted : m_value; }
    // The pattern that Format is given: on the zero path the routine's working pattern.
    CWideText WorkingPattern() const { return m_plan ? m_plan->WorkingPattern() : m_pattern; }
    // The text: FormatDateTime, or Format on the direct route. Failures pass through.
    CWideText Run() const;

private:
    CWideText m_pattern;
    CAutomationDate m_value;
    std::optional<ZeroDatePlan> m_plan;
};

// What the engine's call inside Format did. Format passes only its text on; the engine sets errno
// at every failure and leaves it untouched after a success, so errno is cleared before the call
// and read after it, and the invalid-argument reports are counted (InstallReportCounter).
struct FormatOutcome {
    CWideText text;
    std::string_view skipped;  // why Format answers without the engine; empty when it calls it
    std::tm record{};          // the record Format hands the engine, when it calls it
    int error = 0;             // errno after the engine's call; 0 when untouched
    int reports = 0;

    // A failed engine call always leaves the empty text.
    bool EngineFailed() const noexcept { return skipped.empty() && error != 0 && text.GetLength() == 0; }
};

// The route run, watched. Failures raised pass through.
FormatOutcome FormatWatched(const CValueRoute& route);
FormatOutcome FormatWatched(const CAutomationDate& value, std::u16string_view pattern, bool direct);

}  // namespace quorvane
