// The check of one batch line's JSON, fed piece by piece by the line reader
// (explorer/json/line_reader.h): every key of a kind, each value's form, no key twice, and at the
// closing brace the kind of line with the keys it needs (a key that does not belong to it is
// pointed at where it stands). The pattern is decoded straight into the request as UTF-16. What
// each key is, which kinds of line it belongs to and the words for its form are one table, the
// request schema (request_schema.h).
#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

#include "explorer/json/line_reader.h"
#include "explorer/protocol/request.h"
#include "explorer/protocol/request_schema.h"

namespace quorvane {

// Each event returns false, with the fault's message set, when the line cannot be such an object.
class CRequestEvents {
public:
    CRequestEvents(BatchRequest& request, JsonFault& fault) : m_request(request), m_fault(fault) {}

    bool Null();
    bool Boolean(bool value);
    bool Number(const JsonNumber& number)
    {
        // An array's element, the most common number, is taken here at once.
        if (m_depth == 2 && m_count < m_length && number.fits && number.magnitude <= kLargestField) {
            auto magnitude = static_cast<std::int64_t>(number.magnitude);
            m_fields[m_count++] = static_cast<int>(number.negative ? -magnitude : magnitude);
            return true;
        }
        return OtherNumber(number);
    }
    std::u16string* WideTarget() noexcept
    {
        if (m_depth != 1) {
            return nullptr;
        }
        return m_current == RequestKey::pattern ? &m_request.pattern
               : m_current == RequestKey::parse ? &m_request.text
                                                : nullptr;
    }
    bool WideString(bool holdsNul);
    bool String(std::string_view value);
    bool StartObject();
    bool Key(std::string_view name, std::size_t column);
    bool EndObject();
    bool StartArray();
    bool EndArray();
    JsonFault& Fault() noexcept { return m_fault; }

private:
    static constexpr std::uint64_t kLargestField = 2147483647;  // INT_MAX; -INT_MAX - 1 goes the long way

    std::size_t& KeyColumn(RequestKey key) noexcept { return m_keyColumns[static_cast<std::size_t>(key)]; }
    bool Has(RequestKey key) const noexcept { return (m_keys & KeyBit(key)) != 0; }
    // The message is the parts one after the other.
    bool Fail(std::initializer_list<std::string_view> parts);
    bool FailAtKey(RequestKey key, std::initializer_list<std::string_view> parts);
    bool OtherNumber(const JsonNumber& number);
    bool Misplaced();
    bool CheckKind();

    BatchRequest& m_request;
    JsonFault& m_fault;
    unsigned m_keys = 0;  // KeyBit of each key seen
    RequestKey m_current{};
    int m_depth = 0;           // 0 outside the object, 1 in it, 2 in an array value
    std::size_t m_length = 0;  // the array's length, while in one
    std::size_t m_count = 0;
    int m_fields[9] = {};                                  // the array's elements so far
    std::size_t m_keyColumns[kRequestSchema.size()] = {};  // each key's column
};

}  // namespace quorvane
