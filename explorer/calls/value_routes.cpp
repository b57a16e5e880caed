#include "explorer/calls/value_routes.h"

#include <quorvane/datetime/zero_date.h>
#include "explorer/calls/watched_call.h"

namespace quorvane {

namespace {

// Why Format answers this value without calling the engine, or empty when it calls it.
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

CAutomationDate BuildValue(const ValueRequest& request, bool* refusedDate)
{
    CAutomationDate value(request.source == ValueRequest::Source::days ? request.days : 0.0);
    bool refused = false;
    if (request.source == ValueRequest::Source::date) {
        const auto& d = request.date;
        refused = value.SetFields(d[0], d[1], d[2], d[3], d[4], d[5]) != DateStatus::valid;
    }
    if (refusedDate != nullptr) {
        *refusedDate = refused;
    }
    if (request.status) {
        value.status = *request.status;
    }
    return value;
}

CWideText FormatByRoute(const CAutomationDate& value, std::u16string_view pattern, bool direct)
{
    CWideText text(pattern);
    if (direct) {
        return value.Format(text.c_str());
    }
    return FormatDateTime(text, value);
}

bool TakesZeroPath(const CAutomationDate& value, bool direct) noexcept
{
    return !direct && IsZeroDay(value.days);
}

CAutomationDate ValueSeenByFormat(const CAutomationDate& value, bool direct)
{
    CAutomationDate seen = value;
    if (TakesZeroPath(value, direct)) {
        const CivilFields& s = kZeroDateSubstitute;
        seen.SetFields(s.year, s.month, s.day, s.hour, s.minute, s.second);
    }
    return seen;
}

FormatOutcome FormatWatched(const CAutomationDate& value, std::u16string_view pattern, bool direct)
{
    FormatOutcome outcome;
    auto watched = CallWatched([&] { return FormatByRoute(value, pattern, direct); });
    outcome.text = std::move(watched.result);
    outcome.error = watched.error;
    outcome.reports = watched.reports;
    outcome.skipped = EngineSkipped(ValueSeenByFormat(value, direct));
    return outcome;
}

}  // namespace quorvane
