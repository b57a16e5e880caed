/*
 * Reads one line of JSON into a BatchRequest, or gives a message saying why it cannot. Read resets
 * the request, then the nlohmann parser calls CRequestEvents token by token; the events note each
 * key's bit, check the value's form against that key and store it. Only when the whole object has
 * passed does Read use the collected bits to choose the kind of line and refuse keys foreign to
 * it, so the order of keys does not matter. The pattern waits as UTF-8 in m_pattern and is
 * converted last. After a failure the request may be partly filled.
 */
#include "cli/json_request.h"

#include <nlohmann/json.hpp>

#include <array>
#include <limits>


namespace quorvane {

namespace {

enum Key : unsigned {
    kKeyTm = 1u << 0,
    kKeyPattern = 1u << 1,
    kKeyCapacity = 1u << 2,
    kKeyDays = 1u << 3,
    kKeyDate = 1u << 4,
    kKeyStatus = 1u << 5,
    kKeyRoute = 1u << 6,
    kKeyReport = 1u << 7,
};

struct KeyName {
    Key key;
    std::string_view name;
};
// Same order as kForms in Misplaced, which picks its text by the index found here; a new key needs
// its entry at the same place in both.
constexpr std::array<KeyName, 8> kKeyNames{{
    {kKeyTm, "tm"}, {kKeyPattern, "pattern"}, {kKeyCapacity, "capacity"}, {kKeyDays, "days"},
    {kKeyDate, "date"}, {kKeyStatus, "status"}, {kKeyRoute, "route"}, {kKeyReport, "report"},
}};

std::string Quoted(std::string_view name)
{
    std::string text = "\"";
    text += name;
    text += '"';
    return text;
}

// Gives an empty name for a value outside the table, such as the zero that m_current holds before
// the first key.
std::string_view NameOf(Key key)
{
    for (const KeyName& entry : kKeyNames) {
        if (entry.key == key) {
            return entry.name;
        }
    }
    return {};
}

// Collects the keys of one object through nlohmann's event interface, so no document is built.
class CRequestEvents {
public:
    using json = nlohmann::json;

    CRequestEvents(BatchRequest& request, std::string& pattern, std::string& message)
        : m_request(request), m_pattern(pattern), m_message(message)
    {
    }

    unsigned Keys() const noexcept { return m_keys; }
    bool Complete() const noexcept { return m_complete; }

    // Null is accepted only for "tm" and "pattern". The key's bit is already set by then, which is
    // how Read tells a null pattern from a missing one.
    bool null()
    {
        if (m_depth == 1 && m_current == kKeyTm) {
            m_request.hasTime = false;
            return true;
        }
        if (m_depth == 1 && m_current == kKeyPattern) {
            m_request.hasPattern = false;
            return true;
        }
        return Misplaced();
    }

    // True stores nothing, since the bit of "report" says it all; false is refused.
    bool boolean(bool value)
    {
        if (m_depth == 1 && m_current == kKeyReport && value) {
            return true;
        }
        return Misplaced();
    }

    // The parser sends an integer here only when it is written with a minus sign; the others go to
    // number_unsigned. For capacity that leaves just -0, which arrives as 0.
    bool number_integer(json::number_integer_t value)
    {
        if (m_depth == 2) {
            return ArrayElement(value);
        }
        if (m_depth == 1 && m_current == kKeyDays) {
            m_request.value.days = static_cast<double>(value);
            return true;
        }
        if (m_depth == 1 && m_current == kKeyCapacity && value >= 0) {
            m_request.capacity = static_cast<std::uint64_t>(value);
            return true;
        }
        return Misplaced();
    }

    bool number_unsigned(json::number_unsigned_t value)
    {
        // Compared before the cast, since 18446744073709551615 would turn into -1 and pass
        // ArrayElement's range check.
        if (m_depth == 2) {
            return value <= static_cast<std::uint64_t>(std::numeric_limits<int>::max())
                       ? ArrayElement(static_cast<json::number_integer_t>(value))
                       : Misplaced();
        }
        if (m_depth == 1 && m_current == kKeyDays) {
            m_request.value.days = static_cast<double>(value);
            return true;
        }
        if (m_depth == 1 && m_current == kKeyCapacity && value <= kLargestCapacity) {
            m_request.capacity = value;
            return true;
        }
        return Misplaced();
    }

    // Numbers with a fraction or an exponent come here, so 1e3 is accepted as a day count but not
    // as a capacity.
    bool number_float(json::number_float_t value, const json::string_t&)
    {
        if (m_depth == 1 && m_current == kKeyDays) {
            m_request.value.days = value;
            return true;
        }
        return Misplaced();
    }

    bool string(json::string_t& value)
    {
        if (m_depth != 1) {
            return Misplaced();
        }
        switch (m_current) {
        case kKeyPattern:
            m_request.hasPattern = true;
            // Swapped, not copied: the parser clears its buffer before the next token anyway.
            m_pattern.swap(value);
            return true;
        case kKeyDays:
            // JSON has no literal for nan or the infinities, and a bare -0 arrives as the integer
            // 0 without its sign, so such day counts are given as words.
            if (auto days = ParseDayWord(value)) {
                m_request.value.days = *days;
                return true;
            }
            return Misplaced();
        case kKeyStatus:
            // An empty result means an unknown name; Misplaced then sets the message and supplies
            // the false to return.
            m_request.value.status = FindStatusName(value);
            return !m_request.value.status.empty() || Misplaced();
        case kKeyRoute:
            if (value == "routine" || value == "direct") {
                m_request.value.direct = value == "direct";
                return true;
            }
            return Misplaced();
        default:
            return Misplaced();
        }
    }

    bool binary(json::binary_t&) { return Misplaced(); }

    bool start_object(std::size_t)
    {
        // Refusing nested objects here means that key and end_object only ever concern the outer
        // object, so they need not look at the depth.
        if (m_depth != 0) {
            return Misplaced();
        }
        m_depth = 1;
        return true;
    }

    bool key(json::string_t& name)
    {
        Key found{};
        for (const KeyName& entry : kKeyNames) {
            if (entry.name == name) {
                found = entry.key;
            }
        }
        if (found == 0) {
            return Fail("unknown key " + Quoted(name));
        }
        if ((m_keys & found) != 0) {
            return Fail("key " + Quoted(name) + " given twice");
        }
        m_keys |= found;
        m_current = found;
        return true;
    }

    bool end_object()
    {
        m_depth = 0;
        m_complete = true;
        return true;
    }

    bool start_array(std::size_t)
    {
        if (m_depth != 1 || (m_current != kKeyTm && m_current != kKeyDate)) {
            return Misplaced();
        }
        m_depth = 2;
        m_count = 0;
        return true;
    }

    bool end_array()
    {
        // A short array fails here, a long one already in ArrayElement. hasTime is set only once
        // all nine fields are in.
        m_depth = 1;
        if (m_count != Expected()) {
            return Misplaced();
        }
        if (m_current == kKeyTm) {
            m_request.hasTime = true;
        }
        return true;
    }

    bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception& error)
    {
        // The library's text without its "[json.exception.parse_error.101] " tag.
        std::string_view text = error.what();
        std::size_t tag = text.find("] ");
        if (text.starts_with("[json.exception.") && tag != std::string_view::npos) {
            text.remove_prefix(tag + 2);
        }
        return Fail(std::string(text));
    }

private:
    // start_array lets in only "tm" and "date", so whatever is not "tm" has the six fields of a
    // date.
    std::size_t Expected() const noexcept { return m_current == kKeyTm ? 9 : 6; }

    bool ArrayElement(json::number_integer_t value)
    {
        // The count is tested before the store, which keeps m_count inside the target: a seventh
        // date element is refused before date[6] is written.
        if (m_count >= Expected() || value < std::numeric_limits<int>::min() ||
            value > std::numeric_limits<int>::max()) {
            return Misplaced();
        }
        int field = static_cast<int>(value);
        if (m_current == kKeyTm) {
            int* fields[] = {&m_request.time.tm_sec, &m_request.time.tm_min, &m_request.time.tm_hour,
                             &m_request.time.tm_mday, &m_request.time.tm_mon, &m_request.time.tm_year,
                             &m_request.time.tm_wday, &m_request.time.tm_yday, &m_request.time.tm_isdst};
            *fields[m_count] = field;
        } else {
            m_request.value.date[m_count] = field;
        }
        ++m_count;
        return true;
    }

    // A value where none of its form belongs: outside any object, or of the wrong form for its key.
    bool Misplaced()
    {
        if (m_depth == 0) {
            return Fail("the line is not a JSON object");
        }
        static constexpr std::string_view kForms[] = {
            "an array of nine integers (sec, min, hour, mday, mon, year, wday, yday, isdst) or null",
            "a string or null",
            "an integer from 0 to 4294967295",
            "a number or \"nan\", \"inf\", \"-inf\", \"-0\"",
            "an array of six integers (year, month, day, hour, minute, second)",
            "\"valid\", \"invalid\" or \"null\"",
            "\"routine\" or \"direct\"",
            "true",
        };
        std::size_t index = 0;
        while (index < kKeyNames.size() && kKeyNames[index].key != m_current) {
            ++index;
        }
        std::string text = Quoted(NameOf(m_current)) + " must be ";
        text += index < kKeyNames.size() ? kForms[index] : std::string_view("of another form");
        return Fail(std::move(text));
    }

    // Gives the false that makes the parser stop, so an event can simply return this call. The
    // parser does not call parse_error after an event has refused, so the message set here stays.
    bool Fail(std::string message)
    {
        m_message = std::move(message);
        return false;
    }

    BatchRequest& m_request;
    std::string& m_pattern;
    std::string& m_message;
    unsigned m_keys = 0;
    Key m_current{};
    int m_depth = 0;
    std::size_t m_count = 0;
    bool m_complete = false;
};

// UTF-8 to UTF-16 into a kept buffer. The parser has checked the string already; a sequence that
// is still not valid UTF-8 gives false all the same.
bool DecodeUtf8(std::string_view text, std::u16string& out)
{
    out.clear();
    std::size_t i = 0;
    while (i < text.size()) {
        auto lead = static_cast<unsigned char>(text[i]);
        if (lead < 0x80) {
            out += static_cast<char16_t>(lead);
            ++i;
            continue;
        }
        std::size_t extra = lead >= 0xF0 ? 3 : lead >= 0xE0 ? 2 : 1;
        // Bytes 0x80 to 0xC1 cannot begin a valid sequence, and a lead above 0xF4 would pass
        // U+10FFFF. The last test makes sure that text[i + extra] exists.
        if (lead < 0xC2 || lead > 0xF4 || text.size() - i <= extra) {
            return false;
        }
        // The mask keeps the lead's payload bits: 0x1F, 0x0F or 0x07. For E2 82 AC it leaves 2,
        // which the next two bytes turn into 0x82 and then 0x20AC.
        std::uint32_t code = lead & (0x3Fu >> extra);
        for (std::size_t k = 1; k <= extra; ++k) {
            auto next = static_cast<unsigned char>(text[i + k]);
            if ((next & 0xC0) != 0x80) {
                return false;
            }
            code = (code << 6) | (next & 0x3Fu);
        }
        static constexpr std::uint32_t kSmallest[] = {0, 0x80, 0x800, 0x10000};
        // Catches overlong forms, such as F0 80 80 80, which decodes to 0 and not to at least
        // 0x10000, and surrogates written as UTF-8, such as ED A0 80 for 0xD800.
        if (code < kSmallest[extra] || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) {
            return false;
        }
        if (code >= 0x10000) {
            // U+10000 gives D800 DC00 and U+10FFFF gives DBFF DFFF, so both halves stay in their
            // ranges.
            code -= 0x10000;
            out += static_cast<char16_t>(0xD800 + (code >> 10));
            out += static_cast<char16_t>(0xDC00 + (code & 0x3FF));
        } else {
            out += static_cast<char16_t>(code);
        }
        i += extra + 1;
    }
    return true;
}

}  // namespace

bool CBatchRequestReader::Read(std::string_view line, BatchRequest& request, std::string& message)
{
    // Field by field, so the pattern keeps its buffer from line to line.
    request.kind = BatchRequest::Kind::report;
    request.hasTime = false;
    request.time = std::tm{};
    request.hasPattern = false;
    request.pattern.clear();
    request.capacity = kDefaultCapacity;
    request.value = ValueRequest{};
    m_pattern.clear();
    CRequestEvents events(request, m_pattern, message);
    // sax_parse reads to the end of the line, so text after the closing brace is an error even
    // though Complete() is already true.
    if (!nlohmann::json::sax_parse(line.begin(), line.end(), &events) || !events.Complete()) {
        if (message.empty()) {
            message = "the line is not a JSON object";
        }
        return false;
    }

    unsigned keys = events.Keys();
    unsigned allowed = 0;
    // The first match decides the kind: a line with both "report" and "tm" counts as a report
    // line, and the loop over kKeyNames then refuses "tm".
    if ((keys & kKeyReport) != 0) {
        request.kind = BatchRequest::Kind::report;
        allowed = kKeyReport;
    } else if ((keys & kKeyTm) != 0) {
        request.kind = BatchRequest::Kind::engine;
        allowed = kKeyTm | kKeyPattern | kKeyCapacity;
    } else if ((keys & (kKeyDays | kKeyDate)) != 0) {
        // Both bits are in the allowed set of a value line, so the loop below would let the pair
        // through.
        if ((keys & kKeyDays) != 0 && (keys & kKeyDate) != 0) {
            message = "\"days\" and \"date\" exclude each other";
            return false;
        }
        request.kind = BatchRequest::Kind::value;
        request.value.source = (keys & kKeyDays) != 0 ? ValueRequest::Source::days : ValueRequest::Source::date;
        allowed = kKeyDays | kKeyDate | kKeyStatus | kKeyRoute | kKeyPattern;
    } else {
        message = "the object has none of the keys \"tm\", \"days\", \"date\" and \"report\"";
        return false;
    }
    // For a line with "days", "pattern" and "capacity", allowed lacks the capacity bit, so the
    // message names "capacity".
    for (const KeyName& entry : kKeyNames) {
        if ((keys & entry.key) != 0 && (allowed & entry.key) == 0) {
            message = "key " + Quoted(entry.name) + " does not belong in this kind of line";
            return false;
        }
    }
    if (request.kind != BatchRequest::Kind::report && (keys & kKeyPattern) == 0) {
        message = "key \"pattern\" is missing (null stands for an absent pattern)";
        return false;
    }
    if (request.hasPattern && !DecodeUtf8(m_pattern, request.pattern)) {
        message = "\"pattern\" is not valid UTF-8";
        return false;
    }
    return true;
}

}  // namespace quorvane
