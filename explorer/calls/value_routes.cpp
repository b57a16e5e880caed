#include "explorer/calls/value_routes.h"

#include <quorvane/datetime/zero_date.h>
#include "explorer/calls/watched_call.h"

namespace quorvane {

namespace {

// Why Format answers this value without calling the engine, or empty when it calls it (with
// `record` then the record it hands the engine), as Format itself decides it.
std::string_view EngineSkipped(const CAutomationDate& value, std::tm& record)
{
    switch (FormatPathOf(value, record)) {
    case FormatPath::emptyText: return "not called: the value is null";
    case FormatPath::invalidStatus: return "not called: the value is invalid";
    case FormatPath::noCalendarDate: return "not called: the day count has no calendar date";
    case FormatPath::engine: break;
    }
    return {};
}

}  // namespace

CAutomationDate BuildValue(const ValueRequest& request, bool* refusedDate)
{
    CAutomationDate value(request.source == ValueRequest::Source::days ? request.days : 0.0);
    bool refused = false;
    if (request.source == ValueRequest::Source::date) {
        const CivilFields& d = request.date;
        refused = value.SetFields(d.year, d.month, d.day, d.hour, d.minute, d.second) != DateStatus::valid;
    }
    if (refusedDate != nullptr) {
        *refusedDate = refused;
    }
    if (request.status) {
        value.status = *request.status;
    }
    return value;
}

CWideText FormatByRoute(const CAutomationDate& value, const CWideText& pattern, bool direct)
{
    return direct ? value.Format(pattern.c_str()) : FormatDateTime(pattern, value);
}

CWideText FormatByRoute(const CAutomationDate& value, std::u16string_view pattern, bool direct)
{
    return FormatByRoute(value, CWideText(pattern), direct);
}

CValueRoute::CValueRoute(const CAutomationDate& value, std::u16string_view pattern, bool direct)
    : m_pattern(pattern), m_value(value)
{
    if (!direct) {
        m_plan.emplace(m_pattern, m_value);
    }
}

CWideText CValueRoute::Run() const
{
    // On the routine's route the routine itself, which runs a plan made as this one was.
    return FormatByRoute(m_value, m_pattern, Direct());
}

FormatOutcome FormatWatched(const CValueRoute& route)
{
    FormatOutcome outcome;
    auto watched = CallWatched([&] { return route.Run(); });
    outcome.text = std::move(watched.result);
    outcome.error = watched.error;
    outcome.reports = watched.reports;
    outcome.skipped = EngineSkipped(route.Formatted(), outcome.record);
    return outcome;
}

FormatOutcome FormatWatched(const CAutomationDate& value, std::u16string_view pattern, bool direct)
{
    return FormatWatched(CValueRoute(value, pattern, direct));
}

}  // namespace quorvane
