// The explorer page's two questions about a batch line, answered as one JSON object each: the
// stages of its call (as qvfmt --trace shows them) and the table of every conversion for its value
// or record. Lines are read exactly as in the batch mode.
//
// An engine line is traced too, though qvfmt refuses --trace beside --tm: qvfmt's engine mode
// prints the engine's own text and errno and nothing else, while the page shows both of its modes
// alike (the call's stages, errno and why it was refused). The engine line's stages are the
// pattern, the record and the capacity as read, the engine's result, errno and reports, and the
// text; its pattern and text are shown as the value trace shows them.
#pragma once

#include <string>
#include <string_view>

#include "explorer/calls/engine_call.h"
#include "explorer/json/line_reader.h"
#include "explorer/protocol/request.h"

namespace quorvane {

class CExplorerSession {
public:
    // A value line: {"stages": [{"key", "label", "text"}...], "text", "status", "engineCalled",
    // "result", "errno", "meaning", "reports", "refusal", "raised"}, with "dateRefusal" after
    // "status" for a value made from a date (why SetFields refuses it; empty when it takes it); an
    // engine line the same without "status", with the record's stages; a report line {"text"}; any other line {"error",
    // "reason"}, the reason being the error without its column. No line feed.
    void Trace(std::string_view line, std::string& out);

    // {"rows": [{"conversion", "group", "meaning", "alternateMeaning", "text", "refusal", "alternateText",
    // "alternateRefusal", "reason"}...]} for every conversion of the engine, in the conversion
    // guide's order and with its group, meaning and what '#' changes, formatted for the line's
    // value or record as the line's route or the engine would; the line's pattern is not used.
    // Else as Trace.
    void Conversions(std::string_view line, std::string& out);

private:
    bool Read(std::string_view line, std::string& out);

    CBatchRequestReader m_reader;
    BatchRequest m_request;
    JsonFault m_fault;
    CEngineCaller m_engine;
};

}  // namespace quorvane
