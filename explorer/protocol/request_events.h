// The check of one batch line's JSON, fed piece by piece by the line reader (explorer/json/line_reader.h):
// every key of a kind, each value's form, no key twice, and at the closing brace the kind of line
// with the keys it needs (a key that does not belong to it is pointed at where it stands). The pattern is decoded straight into the request as UTF-16.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "explorer/json/line_reader.h"
#include "explorer/protocol/request.h"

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
    CRequestEvents(BatchRequest& request, std::string& message) : m_request(request), m_message(message) {}

    unsigned Keys() const noexcept { return m_keys; }

    bool Null();
    bool Boolean(bool value);
    bool Number(const JsonNumber& number)
    {
        // An array's element, the most common number, is taken here at once.
        if (m_depth == 2 && m_count < Expected() && number.fits && number.magnitude <= kLargestField) {
            auto magnitude = static_cast<std::int64_t>(number.magnitude);
            m_fields[m_count++] = static_cast<int>(number.negative ? -magnitude : magnitude);
            return true;
        }
        return OtherNumber(number);
    }
    std::u16string* WideTarget() noexcept
    {
        return m_depth == 1 && m_current == kKeyPattern ? &m_request.pattern : nullptr;
    }
    bool WideString(bool holdsNul);
    bool String(std::string_view value);
    bool StartObject();
    bool Key(std::string_view name, std::size_t column);
    bool EndObject();
    bool StartArray();
    bool EndArray();
    std::string& Message() noexcept { return m_message; }
    std::size_t FaultColumn() const noexcept { return m_faultColumn; }

private:
    static constexpr std::uint64_t kLargestField = 2147483647;  // INT_MAX; -INT_MAX - 1 goes the long way

    std::size_t Expected() const noexcept { return m_current == kKeyTm ? 9 : 6; }
    static constexpr int KeyPlace(RequestKey key) noexcept
    {
        int place = 0;
        while ((1u << place) != key) {
            ++place;
        }
        return place;
    }
    std::size_t KeyColumn(RequestKey key) const noexcept { return m_keyColumns[KeyPlace(key)]; }
    bool Fail(std::string message);
    bool FailAtKey(RequestKey key, std::string message);
    bool OtherNumber(const JsonNumber& number);
    bool Misplaced();
    bool CheckKind();

    BatchRequest& m_request;
    std::string& m_message;
    unsigned m_keys = 0;
    RequestKey m_current{};
    int m_depth = 0;  // 0 outside the object, 1 in it, 2 in an array value
    std::size_t m_count = 0;
    int m_fields[9] = {};              // the array's elements so far
    std::size_t m_keyColumns[8] = {};  // each key's column, by its bit's place
    std::size_t m_faultColumn = 0;     // set when a fault points back at a key
};

}  // namespace quorvane
