#include "bindings/one_value.h"

#include <cstdint>
#include <ctime>
#include <optional>
#include <string>

#include <pybind11/stl.h>

#include <quorvane/datetime/automation_date.h>
#include <quorvane/datetime/format_fields.h>
#include <quorvane/format.h>
#include <quorvane/report/format_report.h>
#include "bindings/failures.h"
#include "bindings/python_text.h"
#include "bindings/time_record.h"
#include "explorer/calls/engine_call.h"
#include "explorer/calls/value_routes.h"
#include "explorer/explain/refusal_reason.h"
#include "explorer/vocabulary/errno_names.h"

namespace py = pybind11;

namespace quorvane::python {

namespace {

CAutomationDate ValueOf(double days, int status)
{
    CAutomationDate value(days);
    value.status = static_cast<DateStatus>(status);
    return value;
}

// FormatTimeFields on the record: with a capacity, one call into a buffer of exactly that many
// characters, as a C caller makes it; without one, FormatTime's buffer that grows until the text
// fits. A refusal raises FormatError.
py::str FormatTimeFieldsOf(py::handle patternObject, const RecordFields& fields,
                           std::optional<std::uint64_t> capacity)
{
    const std::u16string pattern = Utf16Of(patternObject, "pattern");
    const std::tm time = RecordOf(fields);
    if (capacity) {
        CEngineCaller caller;
        const EngineOutcome outcome = caller.Call(&time, pattern.c_str(), *capacity);
        if (outcome.error != 0) {
            RaiseFormatError(outcome.error,
                             RefusalText(ExplainRefusal(pattern.c_str(), &time, *capacity, outcome.error)),
                             pattern);
        }
        return StrOf(outcome.text);
    }
    Result<std::u16string> text = FormatTime(pattern, time);
    if (!text) {
        const int error = static_cast<int>(text.error());
        RaiseFormatError(
            error, RefusalText(ExplainRefusal(pattern.c_str(), &time, kMaxFormatCapacity, error)), pattern);
    }
    return StrOf(*text);
}

// The value's text by its route (FormatDateTime, or Format when direct), with the errno of the
// engine's call inside Format and why the engine refused it, both None when it took the call or was
// not called; with `raising`, such a refusal raises FormatError instead. No pattern (None) is
// Format's absent pattern. Raised failures pass through.
py::tuple FormatValueOf(double days, int status, py::handle patternObject, bool direct, bool raising)
{
    const CAutomationDate value = ValueOf(days, status);
    if (patternObject.is_none()) {
        return py::make_tuple(StrOf(value.Format(static_cast<const char16_t*>(nullptr)).View()), py::none(),
                              py::none());
    }
    const std::u16string pattern = Utf16Of(patternObject, "pattern");
    const CValueRoute route(value, pattern, direct);
    const FormatOutcome outcome = FormatWatched(route);
    if (!outcome.skipped.empty() || outcome.error == 0) {
        return py::make_tuple(StrOf(outcome.text.View()), py::none(), py::none());
    }
    const std::string reason = RefusalText(ExplainRouteRefusal(route, outcome.error));
    if (raising) {
        RaiseFormatError(outcome.error, reason, pattern);
    }
    return py::make_tuple(StrOf(outcome.text.View()), ErrnoName(outcome.error), reason);
}

// SetFields on a value of the day count and status given: the day count and status it leaves.
std::tuple<double, int> SetFieldsOf(double days, int status, int year, int month, int day, int hour,
                                    int minute, int second)
{
    CAutomationDate value = ValueOf(days, status);
    const DateStatus result = value.SetFields(year, month, day, hour, minute, second);
    return {value.days, static_cast<int>(result)};
}

}  // namespace

void BindOneValue(py::module_& module)
{
    module.def("format_time_fields", &FormatTimeFieldsOf, py::arg("pattern"), py::arg("record"),
               py::arg("capacity").none(true));
    module.def("format_value", &FormatValueOf, py::arg("days"), py::arg("status"),
               py::arg("pattern").none(true), py::arg("direct"), py::arg("raising"));
    module.def("set_fields", &SetFieldsOf, py::arg("days"), py::arg("status"), py::arg("year"),
               py::arg("month"), py::arg("day"), py::arg("hour"), py::arg("minute"), py::arg("second"));
    module.def("format_report", [] { return StrOf(BuildFormatReport().View()); });
    module.attr("FORMAT_BUFFER_LENGTH") = kFormatBufferLength;
    // The statuses' numbers, which the package's DateStatus is checked against.
    py::dict statuses;
    statuses["VALID"] = static_cast<int>(DateStatus::valid);
    statuses["INVALID"] = static_cast<int>(DateStatus::invalid);
    statuses["NULL"] = static_cast<int>(DateStatus::null);
    module.attr("DATE_STATUSES") = statuses;
    module.attr("MAX_FORMAT_CAPACITY") = kMaxFormatCapacity;
}

}  // namespace quorvane::python
