// The check of one batch line's JSON, fed event by event by a JSON parser: every key of a kind,
// each value's form, no key twice. A parser drives it through json_line_parser.h.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "cli/json_request.h"

namespace quorvane {

// Key bits, as Keys() reports them.
enum RequestKey : unsigned {
    kKeyTm = 1u << 0,
    kKeyPattern = 1u << 1,
    kKeyCapacity = 1u << 2,
    kKeyDays = 1u << 3,
    kKeyDate = 1u << 4,
    kKeyStatus = 1u << 5,
    kKeyRoute = 1u << 6,
    kKeyReport = 1u << 7,
};

// Each event returns false, with the message set, when the line cannot be such an object.
class CRequestEvents {
public:
    CRequestEvents(BatchRequest& request, std::string& pattern, std::string& message)
        : m_request(request), m_pattern(pattern), m_message(message)
    {
    }

    unsigned Keys() const noexcept { return m_keys; }
    bool Complete() const noexcept { return m_complete; }

    bool Null();
    bool Boolean(bool value);
    bool Integer(std::int64_t value);
    bool Unsigned(std::uint64_t value);
    bool Float(double value);
    bool String(std::string_view value);
    bool StartObject();
    bool Key(std::string_view name);
    bool EndObject();
    bool StartArray();
    bool EndArray();
    // The parser's own complaint.
    bool Fail(std::string message);

private:
    std::size_t Expected() const noexcept { return m_current == kKeyTm ? 9 : 6; }
    bool ArrayElement(std::int64_t value);
    bool Misplaced();

    BatchRequest& m_request;
    std::string& m_pattern;  // UTF-8, decoded once the line is complete
    std::string& m_message;
    unsigned m_keys = 0;
    RequestKey m_current{};
    int m_depth = 0;  // 0 outside the object, 1 in it, 2 in an array value
    std::size_t m_count = 0;
    bool m_complete = false;
};

}  // namespace quorvane
