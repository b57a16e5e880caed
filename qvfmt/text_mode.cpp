#include "qvfmt/text_mode.h"

#include <algorithm>

#include <quorvane/platform/internal/utf8.h>
#include "explorer/calls/engine_call.h"
#include "explorer/calls/value_routes.h"
#include "explorer/explain/date_refusal.h"
#include "explorer/explain/record_date_notes.h"
#include "explorer/explain/refusal_reason.h"
#include "explorer/explain/trace.h"
#include "explorer/vocabulary/civil_text.h"
#include "explorer/vocabulary/day_count.h"
#include "explorer/vocabulary/errno_names.h"
#include "explorer/vocabulary/failure_names.h"
#include "explorer/vocabulary/shown_text.h"

namespace quorvane {

namespace {

// A refusal of the capacity alone, whatever the pattern: it is said once for the run, not blamed
// on a pattern.
bool RefusesCapacity(const std::vector<Refusal>& refusals)
{
    return !refusals.empty() && std::all_of(refusals.begin(), refusals.end(), [](const Refusal& refusal) {
        return refusal.reason == Refusal::Reason::noRoom ||
               refusal.reason == Refusal::Reason::capacityAbove ||
               refusal.reason == Refusal::Reason::noBuffer;
    });
}

// Says what failed on standard error, after the text lines before it, so the two read in order:
// "qvfmt: pattern '%Y': EINVAL: %Y: year before 1900 (tm_year -1)". A refused capacity is said
// once, without a pattern: "qvfmt: EINVAL: capacity 0 leaves no room for the terminator".
class CFailureReporter {
public:
    CFailureReporter(COutputBlock& output, COutputBlock& errors) : m_output(output), m_errors(errors) {}

    void Report(std::u16string_view pattern, std::string_view what, const std::vector<Refusal>& refusals)
    {
        m_output.Flush();
        std::string line = "qvfmt: ";
        const bool capacity = RefusesCapacity(refusals);
        if (capacity && m_capacitySaid) {
            return;
        }
        m_capacitySaid = m_capacitySaid || capacity;
        if (!capacity) {
            line += "pattern " + QuotedText(pattern) + ": ";
        }
        line += what;
        if (!refusals.empty()) {
            line += ": ";
            line += RefusalText(refusals);
        }
        m_errors.Append(line + "\n");
        m_errors.Flush();
    }

private:
    COutputBlock& m_output;
    COutputBlock& m_errors;
    bool m_capacitySaid = false;
};

void Note(COutputBlock& errors, std::string_view note)
{
    errors.Append("qvfmt: note: " + std::string(note) + "\n");
    errors.Flush();
}

}  // namespace

int RunEngineMode(const CommandLine& command, COutputBlock& output, COutputBlock& errors)
{
    // The engine prints the record's fields as they stand; where its weekday or day of the year
    // disagree with its date, that is said before the texts.
    for (const std::string& note : RecordDateNotes(command.time, command.patterns)) {
        Note(errors, note + "; the engine prints it as it stands");
    }
    CEngineCaller engine;
    CFailureReporter reporter(output, errors);
    int status = 0;
    bool first = true;
    for (const std::u16string& pattern : command.patterns) {
        TracedFailure failure;
        if (command.trace) {
            if (!first) {
                output.Text() += '\n';
            }
            first = false;
            failure =
                AppendEngineTrace(output.Text(), engine, pattern.c_str(), &command.time, command.capacity);
        } else {
            const EngineOutcome outcome = engine.Call(&command.time, pattern.c_str(), command.capacity);
            output.Text() += internal::ToUtf8(outcome.text);
            output.Text() += '\n';
            if (outcome.result == 0 && outcome.error != 0) {
                failure.what = ErrnoName(outcome.error);
                failure.refusals =
                    ExplainEngineOutcome(outcome, pattern.c_str(), &command.time, command.capacity);
            }
        }
        output.Commit();
        if (!failure.what.empty()) {
            reporter.Report(pattern, failure.what, failure.refusals);
            status = 1;
        }
    }
    return status;
}

namespace {

// One pattern of the value mode without --trace: its text and a line feed. Returns what failed (an
// errno name and why the engine refused, or the failure raised), or nothing when nothing did.
TracedFailure AppendValueText(std::string& out, const CAutomationDate& value, std::u16string_view pattern,
                              bool direct)
{
    TracedFailure failure;
    try {
        const CValueRoute route(value, pattern, direct);
        FormatOutcome outcome = FormatWatched(route);
        out += internal::ToUtf8(outcome.text.View());
        out += '\n';
        if (outcome.EngineFailed()) {
            failure.what = ErrnoName(outcome.error);
            failure.refusals = ExplainRouteRefusal(route, outcome.error);
        }
    } catch (const COleException& raised) {
        out += '\n';
        failure.what = OleExceptionText(raised.m_sc);
    } catch (const CMemoryException&) {
        out += '\n';
        failure.what = kMemoryExceptionName;
    }
    return failure;
}

}  // namespace

int RunValueMode(const CommandLine& command, COutputBlock& output, COutputBlock& errors)
{
    int status = 0;
    bool refusedDate = false;
    const CAutomationDate value = BuildValue(command.value, &refusedDate);
    if (refusedDate) {
        // The patterns are still formatted: the output is what the routine gives for this value.
        // --date starts from the zero value, whose day count a refused date may leave as it was.
        // The fields of --date as SetFields took them, and why it refused them.
        std::string message = "qvfmt: SetFields refuses the date ";
        AppendCivilText(message, command.value.date);
        message += ": ";
        message += DateRefusalText(command.value.date);
        message += "; the value is invalid, its day count ";
        message +=
            value.days == 0.0 ? "unchanged (0)" : DayCountText(value.days) + " as the conversion left it";
        errors.Append(message + "\n");
        errors.Flush();
        status = 1;
    }
    CFailureReporter reporter(output, errors);
    bool first = true;
    for (const std::u16string& pattern : command.patterns) {
        TracedFailure failure;
        if (command.trace) {
            if (!first) {
                output.Text() += '\n';
            }
            first = false;
            failure = AppendTrace(output.Text(), value, pattern, command.value.direct);
        } else {
            failure = AppendValueText(output.Text(), value, pattern, command.value.direct);
        }
        output.Commit();
        if (!failure.what.empty()) {
            reporter.Report(pattern, failure.what, failure.refusals);
            status = 1;
        }
    }
    return status;
}

}  // namespace quorvane
