// --trace: the stages of formatting one pattern, one labelled line each.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include <quorvane/datetime/automation_date.h>

namespace quorvane {

struct TraceStage {
    std::string_view key;    // "pattern", "value", "path", "workingPattern", "substituteDate", "engine",
                             // "text" or "raised"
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
    std::string refusal;             // why the engine refused, in words, when it did
    std::string raised;              // the failure raised ("COleException 0x80070057"); empty if none
    CWideText text;
};

// The engine stage's words for a call the engine took: "result 11, errno untouched, reports 0".
std::string EngineStageText(std::size_t result, int error, int reports);

// Formats the pattern as the value mode does and records its stages: the value, the path, on the
// zero path the working pattern and the substitute date, the engine's result, errno and reports,
// and the text or the failure raised. The counting handler must be installed. `directAskedBy`
// names what asked for the direct path, in the path stage's words: "direct (--direct:
// CAutomationDate::Format)".
FormattingTrace TraceFormatting(const CAutomationDate& value, std::u16string_view pattern, bool direct,
                                std::string_view directAskedBy = "--direct");

// The stages of TraceFormatting appended to `out` (UTF-8), one labelled line each. Returns what
// failed, as the value mode names it (an errno name, or the failure raised), or empty when nothing
// did.
std::string AppendTrace(std::string& out, const CAutomationDate& value, std::u16string_view pattern,
                        bool direct);

}  // namespace quorvane
