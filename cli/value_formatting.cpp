/*
 * Builds the date value a request describes and formats a value along one of two routes. The
 * status words that BuildValue reads are the ones StatusName writes.
 */
#include "cli/value_formatting.h"

#include "datetime/zero_date.h"

namespace quorvane {

CAutomationDate BuildValue(const ValueRequest& request)
{
    CAutomationDate value(request.source == ValueRequest::Source::days ? request.days : 0.0);
    if (request.source == ValueRequest::Source::date) {
        const auto& d = request.date;
        value.SetFields(d[0], d[1], d[2], d[3], d[4], d[5]);
    }
    // Comes after SetFields so that a requested status replaces the one the fields produced; any
    // other word leaves it as it is.
    if (request.status == "valid") {
        value.status = DateStatus::valid;
    } else if (request.status == "invalid") {
        value.status = DateStatus::invalid;
    } else if (request.status == "null") {
        value.status = DateStatus::null;
    }
    return value;
}

std::string_view StatusName(DateStatus status)
{
    switch (status) {
    case DateStatus::valid:
        return "valid";
    case DateStatus::invalid:
        return "invalid";
    case DateStatus::null:
        return "null";
    }
    return "unknown";
}

CWideText FormatByRoute(const CAutomationDate& value, std::u16string_view pattern, bool direct)
{
    // The copy supplies the terminated string for Format; a view need not end in a terminator.
    CWideText text(pattern);
    if (direct) {
        return value.Format(text.c_str());
    }
    return FormatDateTime(text, value);
}

}  // namespace quorvane
