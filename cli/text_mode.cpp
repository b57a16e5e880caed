/*
 * Runs the patterns of a command line one after another and collects a line of text, or a trace,
 * for each in the output block. Outside trace mode a failure is reported through ReportFailure and
 * turns the status to 1, but the patterns after it still run. Text may still be pending in the
 * output block on return, so the caller has to flush it.
 */
#include "cli/text_mode.h"

#include "cli/engine_call.h"
#include "cli/errno_name.h"
#include "cli/trace.h"
#include "cli/value_formatting.h"
#include "platform/utf8.h"

namespace quorvane {

namespace {

// A failure goes to standard error after the text lines before it, so the two read in order.
void ReportFailure(COutputBlock& output, COutputBlock& errors, std::u16string_view pattern, std::string_view what)
{
    output.Flush();
    errors.Append("qvfmt: pattern '" + ToUtf8(pattern) + "': " + std::string(what) + "\n");
    errors.Flush();
}

}  // namespace

int RunEngineMode(const CommandLine& command, COutputBlock& output, COutputBlock& errors)
{
    CEngineCaller engine;
    int status = 0;
    for (const std::u16string& pattern : command.patterns) {
        EngineOutcome outcome = engine.Call(&command.time, pattern.c_str(), command.capacity);
        output.Text() += ToUtf8(outcome.text);
        output.Text() += '\n';
        output.Commit();
        // An empty text also has the result 0, so only a set error makes it a failure.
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

int RunValueMode(const CommandLine& command, COutputBlock& output, COutputBlock& errors)
{
    // Built once, since all patterns format the same value.
    const CAutomationDate value = BuildValue(command.value);
    int status = 0;
    bool first = true;
    for (const std::u16string& pattern : command.patterns) {
        if (command.trace) {
            // The empty line stands between traces, not before the first or after the last.
            if (!first) {
                output.Text() += '\n';
            }
            first = false;
            if (!AppendTrace(output.Text(), value, pattern, command.value.direct)) {
                status = 1;
            }
            output.Commit();
            continue;
        }
        try {
            CWideText text = FormatByRoute(value, pattern, command.value.direct);
            output.Text() += ToUtf8(text.View());
            output.Text() += '\n';
            output.Commit();
        } catch (const COleException& failure) {
            // The pattern still gets its line, left empty, so that lines and patterns keep
            // matching. It is added before ReportFailure, which flushes the output.
            output.Text() += '\n';
            ReportFailure(output, errors, pattern, "COleException " + FormatStatusCode(failure.m_sc));
            status = 1;
        } catch (const CMemoryException&) {
            output.Text() += '\n';
            ReportFailure(output, errors, pattern, "CMemoryException");
            status = 1;
        }
    }
    return status;
}

}  // namespace quorvane
