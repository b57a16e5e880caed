/*
 * Runs one formatting call, records it as stages in a FormattingTrace, and prints the stages as
 * labelled lines with the reasons for a refusal. TraceFormatting takes a value through its route
 * and Format, while TraceEngineCall hands the engine a record directly. Both fill the same fields
 * of the trace, so AppendStages can print either one and hand back a TracedFailure. Stages are
 * added as the call proceeds, and their order in the vector is the order of the printed lines.
 * Reasons are sought only once the errno and report count are stored, since probing raises reports
 * of its own.
 */
#include "explorer/explain/trace.h"

#include <quorvane/platform/ole_date.h>
#include "explorer/calls/value_routes.h"
#include "explorer/explain/refusal_reason.h"
#include "explorer/vocabulary/civil_text.h"
#include "explorer/vocabulary/day_count.h"
#include "explorer/vocabulary/errno_names.h"
#include "explorer/vocabulary/failure_names.h"
#include "explorer/vocabulary/integer_text.h"
#include "explorer/vocabulary/shown_text.h"
#include "explorer/vocabulary/status_names.h"
#include "explorer/vocabulary/time_fields.h"

namespace quorvane {

namespace {

// Pads the label to 17 characters so that the texts line up: "pattern" gets 10 spaces, "substitute
// date" gets 2. A label of 17 characters or more still gets one space, and the test keeps the
// unsigned subtraction from wrapping.
void AppendLine(std::string& out, std::string_view label, std::string_view text)
{
    out += label;
    out.append(label.size() < 17 ? 17 - label.size() : 1, ' ');
    out += text;
    out += '\n';
}

void AddStage(FormattingTrace& trace, std::string_view key, std::string_view label, std::string text)
{
    // The stage keeps key and label as views, so what they point at must outlive the trace; the
    // callers here pass string literals.
    trace.stages.push_back({key, label, std::move(text)});
}

// "1899-12-30 00:00:00, Saturday, day 364", or what stops the conversion.
std::string CalendarFields(double days)
{
    static constexpr const char* kWeekdays[] = {"Sunday",   "Monday", "Tuesday", "Wednesday",
                                                "Thursday", "Friday", "Saturday"};
    UDATE fields{};
    if (quorvane::VarUdateFromDate(days, 0, &fields) != kStatusOk) {
        return "no calendar date (VarUdateFromDate refuses the day count)";
    }
    const SYSTEMTIME& st = fields.st;
    std::string text;
    AppendCivilText(text, CivilFieldsOf(st));
    text += ", ";
    // wDayOfWeek counts from Sunday as 0, so 6 gives Saturday; the bound keeps any other number
    // from indexing past the table.
    text += st.wDayOfWeek < 7 ? kWeekdays[st.wDayOfWeek] : "?";
    text += ", day ";
    AppendInteger(text, unsigned{fields.wDayOfYear});
    return text;
}

// The day count stands in the line by itself, so the value can still be read when CalendarFields
// can only say that the conversion was refused.
std::string ValueLine(const CAutomationDate& value)
{
    return "days " + DayCountText(value.days) + ", " + std::string(StatusName(value.status)) + ", " +
           CalendarFields(value.days);
}

}  // namespace

// Both tracers word the engine's answer here. Error 0 reads as "untouched"; a call that fails with
// EINVAL after one report reads "result 0, errno EINVAL, reports 1".
std::string EngineStageText(std::size_t result, int error, int reports)
{
    std::string text = "result ";
    AppendInteger(text, result);
    text += ", errno ";
    text += error != 0 ? ErrnoName(error) : "untouched";
    text += ", reports ";
    AppendInteger(text, reports);
    return text;
}

FormattingTrace TraceFormatting(const CAutomationDate& value, std::u16string_view pattern, bool direct,
                                std::string_view directAskedBy)
{
    FormattingTrace trace;
    AddStage(trace, "pattern", "pattern", QuotedText(pattern));
    AddStage(trace, "value", "value", ValueLine(value));

    // What the route does, as it will do it: the routine's own plan, or Format.
    const CValueRoute route(value, pattern, direct);
    const CWideText working = route.WorkingPattern();
    // Direct() is asked before Zero(), so a route that is direct by request is labelled with who
    // asked for it, whatever the value is.
    if (route.Direct()) {
        AddStage(trace, "path", "path",
                 "direct (" + std::string(directAskedBy) + ": CAutomationDate::Format)");
    } else if (!route.Zero()) {
        AddStage(trace, "path", "path", "direct (not the zero value)");
    } else {
        AddStage(trace, "path", "path", "zero");
        AddStage(trace, "workingPattern", "working pattern", QuotedText(working.View()));
        AddStage(trace, "substituteDate", "substitute date", ValueLine(route.Formatted()));
    }

    // Format does not pass the engine's count on; by the engine's contract it is the text's length
    // after a success and 0 after a failure (errno set).
    try {
        // If this throws, neither the engine nor the text stage is added: the raised stage follows
        // the path stages directly and engineCalled stays false.
        FormatOutcome outcome = FormatWatched(route);
        trace.text = outcome.text;
        // Without an engine call the engine fields keep their defaults and no reasons are sought;
        // the stage says why it was skipped.
        if (!outcome.skipped.empty()) {
            AddStage(trace, "engine", "engine", std::string(outcome.skipped));
        } else {
            trace.engineCalled = true;
            trace.engineFailed = outcome.EngineFailed();
            trace.error = outcome.error;
            trace.reports = outcome.reports;
            trace.result = outcome.error != 0 ? 0 : outcome.text.GetLength();
            AddStage(trace, "engine", "engine", EngineStageText(trace.result, trace.error, trace.reports));
            trace.refusals = ExplainRouteRefusal(route, outcome.error);
        }
        AddStage(trace, "text", "text", QuotedText(trace.text.View()));
    } catch (const COleException& failure) {
        trace.raised = OleExceptionText(failure.m_sc);
    } catch (const CMemoryException&) {
        trace.raised = kMemoryExceptionName;
    }
    if (!trace.raised.empty()) {
        AddStage(trace, "raised", "raised", trace.raised);
    }
    return trace;
}

FormattingTrace TraceEngineCall(CEngineCaller& engine, const char16_t* pattern, const std::tm* time,
                                std::uint64_t capacity)
{
    FormattingTrace trace;
    // Null is tested before the words are made, since a null record cannot be dereferenced to show
    // it.
    AddStage(trace, "pattern", "pattern", pattern != nullptr ? QuotedText(pattern) : std::string("null"));
    AddStage(trace, "record", "record", time != nullptr ? RecordText(*time) : std::string("null"));
    AddStage(trace, "capacity", "capacity", IntegerText(capacity));
    const EngineOutcome outcome = engine.Call(time, pattern, capacity);
    trace.engineCalled = outcome.called;
    trace.result = outcome.result;
    trace.error = outcome.error;
    trace.reports = outcome.reports;
    trace.engineFailed = outcome.error != 0;
    trace.text = CWideText(outcome.text);
    AddStage(trace, "engine", "engine",
             outcome.called ? EngineStageText(outcome.result, outcome.error, outcome.reports)
                            : std::string("not called: no buffer, errno ENOMEM"));
    trace.refusals = ExplainEngineOutcome(outcome, pattern, time, capacity);
    AddStage(trace, "text", "text", QuotedText(trace.text.View()));
    return trace;
}

std::vector<Refusal> ExplainEngineOutcome(const EngineOutcome& outcome, const char16_t* pattern,
                                          const std::tm* time, std::uint64_t capacity)
{
    // The engine never ran, so there is no refusal of its own to probe for; the one reason is made
    // here.
    if (!outcome.called) {
        return {{.reason = Refusal::Reason::noBuffer, .capacity = capacity}};
    }
    return ExplainRefusal(pattern, time, capacity, outcome.error);
}

namespace {

// The stages, one line each, and the reason line after the engine's when it refused.
TracedFailure AppendStages(std::string& out, FormattingTrace& trace, std::string what)
{
    // The reason is composed before the refusals are moved out of the trace below, so the caller
    // must take them from the returned failure afterwards. With no refusals the reason is empty
    // and no reason line is printed.
    TracedFailure failure{.what = std::move(what), .reason = RefusalText(trace.refusals), .refusals = {}};
    for (const TraceStage& stage : trace.stages) {
        AppendLine(out, stage.label, stage.text);
        if (stage.key == "engine" && !failure.reason.empty()) {
            AppendLine(out, "reason", failure.reason);
        }
    }
    failure.refusals = std::move(trace.refusals);
    return failure;
}

}  // namespace

TracedFailure AppendTrace(std::string& out, const CAutomationDate& value, std::u16string_view pattern,
                          bool direct)
{
    FormattingTrace trace = TraceFormatting(value, pattern, direct);
    // A raised exception outranks an errno as the name of the failure.
    std::string what = !trace.raised.empty() ? trace.raised
                       : trace.engineFailed  ? ErrnoName(trace.error)
                                             : std::string();
    return AppendStages(out, trace, std::move(what));
}

TracedFailure AppendEngineTrace(std::string& out, CEngineCaller& engine, const char16_t* pattern,
                                const std::tm* time, std::uint64_t capacity)
{
    FormattingTrace trace = TraceEngineCall(engine, pattern, time, capacity);
    // Needs both a result of 0 and a set errno: an empty text with errno 0 is no failure, and a
    // nonzero result is not named as one.
    std::string what = trace.result == 0 && trace.error != 0 ? ErrnoName(trace.error) : std::string();
    return AppendStages(out, trace, std::move(what));
}

}  // namespace quorvane
