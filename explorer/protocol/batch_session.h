// One batch line in, one reply line out: the request and reply layer of --batch, without any
// stream, so that the streams of qvfmt and the WebAssembly module share it.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "explorer/calls/engine_call.h"
#include "explorer/json/line_reader.h"
#include "explorer/protocol/request.h"

namespace quorvane {

// The longest line answered, its line feed not counted; a longer one is answered with an error
// naming the bound.
inline constexpr std::size_t kBatchLineBound = std::size_t{16} * 1024 * 1024;

// The input's first line without a UTF-8 byte-order mark before it.
std::string_view WithoutByteOrderMark(std::string_view firstLine) noexcept;

// Keeps its buffers from line to line. The counting handler must be installed
// (InstallReportCounter).
class CBatchSession {
public:
    // Appends the reply to `line` (without its line feed) to `out`, line feed included. A line
    // whose own work needs more memory than there is gets an error reply instead.
    void Handle(std::string_view line, std::string& out);

    // Appends the reply to a line that was read to its end without being kept: too long for the
    // bound, or beyond memory.
    void Skipped(bool tooLong, std::string& out);

    // Handle for a line of any length: one longer than the bound is Skipped.
    void HandleBounded(std::string_view line, std::string& out);

    // The replies that qvfmt --batch writes when `input` followed by a line feed is its whole
    // input, without the last line feed: one per line, a byte-order mark skipped at the start of
    // the input and only there. The web module's batch call.
    void HandleInput(std::string_view input, std::string& out);

private:
    void Answer(std::string_view line, std::string& out);
    void AnswerValue(std::string& out);
    void AnswerParse(std::string& out);

    CBatchRequestReader m_reader;
    BatchRequest m_request;
    JsonFault m_fault;
    CEngineCaller m_engine;
};

}  // namespace quorvane
