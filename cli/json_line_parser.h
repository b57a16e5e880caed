// Parses one line of JSON and feeds its events to the batch line check. Natively simdjson reads
// the lines when it is there, else nlohmann-json; each has a file of its own behind this.
#pragma once

#include <memory>
#include <string_view>

#include "cli/json_request_events.h"

namespace quorvane {

// Keeps the parser's buffers from line to line.
class CJsonLineParser {
public:
    CJsonLineParser();
    ~CJsonLineParser();
    CJsonLineParser(const CJsonLineParser&) = delete;
    CJsonLineParser& operator=(const CJsonLineParser&) = delete;

    // False when the line is not one JSON value or an event refused it; the message is then set.
    bool Parse(std::string_view line, CRequestEvents& events);

private:
    struct State;
    std::unique_ptr<State> m_state;
};

}  // namespace quorvane
