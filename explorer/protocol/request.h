// Reading one line of the batch mode's JSON Lines input into a request.
//
//   {"tm": [59,59,23,29,11,0,6,362,0], "pattern": "%Y", "capacity": 256}     engine
//   {"days": 0, "status": "null", "route": "direct", "pattern": "%H"}        value
//   {"date": [1900,12,29,23,59,59], "pattern": "%Y"}                         value
//   {"report": true}                                                         report
//   {"parse": "1900-12-29", "pattern": "%Y-%m-%d", "tm": [0,0,12,1,0,0,0,0,0]} parse
//
// Every key of a kind is checked; a key that does not belong, a repeated key or a value of the
// wrong form makes the line an error, so a misspelt key never passes as an absent value.
#pragma once

#include <cstdint>
#include <ctime>
#include <memory>
#include <string>
#include <string_view>

#include "explorer/calls/engine_call.h"
#include "explorer/protocol/value_request.h"

namespace quorvane {

class CJsonLineReader;
struct JsonFault;

struct BatchRequest {
    enum class Kind { engine, value, report, parse };
    Kind kind = Kind::report;
    bool hasTime = false;     // engine: false for "tm": null; parse: false for none or null
    std::tm time{};           // parse: the record the text is read into, all zero unless given
    std::u16string text;      // parse: the text to read
    bool hasPattern = false;  // false for "pattern": null
    std::u16string pattern;
    std::uint64_t capacity = kDefaultCapacity;
    ValueRequest value;
};

inline constexpr unsigned kRequestKinds = 4;

// Keeps its buffers from line to line.
class CBatchRequestReader {
public:
    CBatchRequestReader();
    ~CBatchRequestReader();
    CBatchRequestReader(const CBatchRequestReader&) = delete;
    CBatchRequestReader& operator=(const CBatchRequestReader&) = delete;

    // True with `request` filled, or false with `fault` saying what is wrong with the line and at
    // which column. A pattern holding U+0000 is refused: the routines take text that ends at its
    // first NUL.
    bool Read(std::string_view line, BatchRequest& request, JsonFault& fault);

    // Gives back the buffers kept from line to line, after a line that needed too much memory.
    void Release() noexcept;

private:
    std::unique_ptr<CJsonLineReader> m_reader;
};

}  // namespace quorvane
