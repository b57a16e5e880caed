// --trace: the stages of formatting one pattern, one labelled line each.
#pragma once

#include <cstddef>
#include <cstdint>
#include <ctime>
#include <string>
#include <string_view>
#include <vector>

#include <quorvane/datetime/automation_date.h>
#include "explorer/calls/engine_call.h"
#include "explorer/explain/refusal_reason.h"

namespace quorvane {

struct TraceStage {
    std::string_view key;    // "pattern", "value", "path", "workingPattern", "substituteDate", "record",
                             // "capacity", "engine", "text" or "raised"
    std::string_view label;  // as --trace prints it: "pattern", "working pattern", ...
    std::string text;        // UTF-8
};

struct FormattingTrace {
    std::vector<TraceStage> stages;  // in the order --trace prints them
    bool engineCalled = false;       // false when Format answered without the engine
    bool engineFailed = false;       // the engine's call inside Format failed (errno set)
    std::size_t result = 0;          // the text's length after a success, 0 after a failure
    int error = 0;                   // errno of the engine's call inside Format; 0 when untouched
    int reports = 0;                 // invalid-argument reports of that call
    std::vector<Refusal> refusals;   // why the engine refused, when it did
    std::string raised;              // the failure raised ("COleException 0x80070057"); empty if none
    CWideText text;
};

// The path stage's words for a direct route that the explorer page's request chose.
inline constexpr std::string_view kRouteChosen = "chosen as the route";

// The engine stage's words for a call the engine took: "result 11, errno untouched, reports 0".
std::string EngineStageText(std::size_t result, int error, int reports);

// Formats the pattern as the value mode does and records its stages: the value, the path, on the
// zero path the working pattern and the substitute date, the engine's result, errno and reports,
// and the text or the failure raised. The counting handler must be installed. `directAskedBy`
// names what asked for the direct path, in the path stage's words: "direct (--direct:
// CAutomationDate::Format)".
FormattingTrace TraceFormatting(const CAutomationDate& value, std::u16string_view pattern, bool direct,
                                std::string_view directAskedBy = "--direct");

// One call of the engine alone, as an engine line makes it, and its stages: the pattern, the record
// and the capacity as read, the engine's result, errno and reports, and the text. A null pattern or
// record goes to the engine as null. (qvfmt's --tm mode prints the engine's text and errno only; the
// explorer page traces its engine lines so that both of its modes show their call alike.)
FormattingTrace TraceEngineCall(CEngineCaller& engine, const char16_t* pattern, const std::tm* time,
                                std::uint64_t capacity);

// What a traced call failed with, as qvfmt names it: an errno name or the failure raised, and why
// the engine refused, in words. All empty when nothing failed.
struct TracedFailure {
    std::string what;    // "EINVAL", "COleException 0x80070057"
    std::string reason;  // "%Y: year before 1900 (tm_year -1)"
    std::vector<Refusal> refusals;
};

// The stages of TraceFormatting appended to `out` (UTF-8), one labelled line each, and after the
// engine's line, when it refused, a reason line.
TracedFailure AppendTrace(std::string& out, const CAutomationDate& value, std::u16string_view pattern,
                          bool direct);

// The same for one call of the engine alone (TraceEngineCall).
TracedFailure AppendEngineTrace(std::string& out, CEngineCaller& engine, const char16_t* pattern,
                                const std::tm* time, std::uint64_t capacity);

// Why an engine call refused, from its outcome: the engine's probed reasons, or the buffer that
// could not be had. None when it took the call.
std::vector<Refusal> ExplainEngineOutcome(const EngineOutcome& outcome, const char16_t* pattern,
                                          const std::tm* time, std::uint64_t capacity);

}  // namespace quorvane
