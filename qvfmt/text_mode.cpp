#include "qvfmt/text_mode.h"

#include <quorvane/platform/internal/utf8.h>
#include "explorer/calls/engine_call.h"
#include "explorer/calls/value_routes.h"
#include "explorer/explain/trace.h"
#include "explorer/vocabulary/civil_text.h"
#include "explorer/vocabulary/day_count.h"
#include "explorer/vocabulary/errno_names.h"
#include "explorer/vocabulary/failure_names.h"
#include "explorer/vocabulary/shown_text.h"

namespace quorvane {

namespace {

// A failure goes to standard error after the text lines before it, so the two read in order.
void ReportFailure(COutputBlock& output, COutputBlock& errors, std::u16string_view pattern,
                   std::string_view what)
{
    output.Flush();
    errors.Append("qvfmt: pattern " + QuotedText(pattern) + ": " + std::string(what) + "\n");
    errors.Flush();
}

}  // namespace

int RunEngineMode(const CommandLine& command, COutputBlock& output, COutputBlock& errors)
{
    CEngineCaller engine;
    int status = 0;
    for (const std::u16string& pattern : command.patterns) {
        EngineOutcome outcome = engine.Call(&command.time, pattern.c_str(), command.capacity);
        output.Text() += internal::ToUtf8(outcome.text);
        output.Text() += '\n';
        output.Commit();
        if (outcome.result == 0 && outcome.error != 0) {
            std::string what = ErrnoName(outcome.error);
            if (!outcome.called) {
                what += " (no buffer of " + std::to_string(command.capacity) + " characters could be had)";
            }
            ReportFailure(output, errors, pattern, what);
            status = 1;
        }
    }
    return status;
}

namespace {

// One pattern of the value mode without --trace: its text and a line feed. Returns what failed
// (an errno name, or the failure raised), or empty when nothing did.
std::string AppendValueText(std::string& out, const CAutomationDate& value, std::u16string_view pattern,
                            bool direct)
{
    try {
        FormatOutcome outcome = FormatWatched(value, pattern, direct);
        out += internal::ToUtf8(outcome.text.View());
        out += '\n';
        return outcome.EngineFailed() ? ErrnoName(outcome.error) : std::string();
    } catch (const COleException& failure) {
        out += '\n';
        return OleExceptionText(failure.m_sc);
    } catch (const CMemoryException&) {
        out += '\n';
        return std::string(kMemoryExceptionName);
    }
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
        // The fields of --date as SetFields took them.
        std::string message = "qvfmt: SetFields refuses the date ";
        AppendCivilText(message, command.value.date);
        message += ": the value is invalid, its day count ";
        message +=
            value.days == 0.0 ? "unchanged (0)" : DayCountText(value.days) + " as the conversion left it";
        errors.Append(message + "\n");
        errors.Flush();
        status = 1;
    }
    bool first = true;
    for (const std::u16string& pattern : command.patterns) {
        std::string failed;
        if (command.trace) {
            if (!first) {
                output.Text() += '\n';
            }
            first = false;
            failed = AppendTrace(output.Text(), value, pattern, command.value.direct);
        } else {
            failed = AppendValueText(output.Text(), value, pattern, command.value.direct);
        }
        output.Commit();
        if (!failed.empty()) {
            ReportFailure(output, errors, pattern, failed);
            status = 1;
        }
    }
    return status;
}

}  // namespace quorvane
