#include "explorer/protocol/request.h"

#include <algorithm>
#include <array>
#include <limits>

#include "explorer/json/line_reader.h"
#include "explorer/protocol/request_events.h"
#include "explorer/protocol/value_request.h"
#include "explorer/vocabulary/day_count.h"
#include "explorer/vocabulary/status_names.h"

namespace quorvane {

namespace {

struct KeyName {
    RequestKey key;
    std::string_view name;
    std::string_view form;  // what its value must be, for messages
};
constexpr std::array<KeyName, 8> kKeyNames{{
    {kKeyTm, "tm", "an array of nine integers (sec, min, hour, mday, mon, year, wday, yday, isdst) or null"},
    {kKeyPattern, "pattern", "a string or null"},
    {kKeyCapacity, "capacity", "an integer from 0 to 4294967295"},
    {kKeyDays, "days", "a number or \"nan\", \"inf\", \"-inf\", \"-0\""},
    {kKeyDate, "date", "an array of six integers (year, month, day, hour, minute, second)"},
    {kKeyStatus, "status", "\"valid\", \"invalid\" or \"null\""},
    {kKeyRoute, "route", "\"routine\" or \"direct\""},
    {kKeyReport, "report", "true"},
}};

// A key in quotes for a message; a long one is cut (at a character's start) and marked so.
std::string Quoted(std::string_view name)
{
    constexpr std::size_t kShown = 40;
    std::string text = "\"";
    if (name.size() > kShown) {
        std::size_t cut = kShown;
        while (cut > 0 && (static_cast<unsigned char>(name[cut]) & 0xC0) == 0x80) {
            --cut;
        }
        text += name.substr(0, cut);
        text += "...";
    } else {
        text += name;
    }
    text += '"';
    return text;
}

}  // namespace

// At depth 1 every value follows its key, so a value of the wrong form anywhere below the top is
// the wrong form for the current key.

bool CRequestEvents::Null()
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

bool CRequestEvents::Boolean(bool value)
{
    return (m_depth == 1 && m_current == kKeyReport && value) || Misplaced();
}

bool CRequestEvents::OtherNumber(const JsonNumber& number)
{
    if (m_depth == 2) {
        // The one element outside Number's range that still fits an int.
        if (m_count < Expected() && number.fits && number.negative && number.magnitude == kLargestField + 1) {
            m_fields[m_count++] = std::numeric_limits<int>::min();
            return true;
        }
        return Misplaced();
    }
    if (m_depth == 1 && m_current == kKeyDays) {
        if (number.fits) {
            // Exact for every magnitude up to 2^53, correctly rounded above; "-0" keeps its sign.
            double magnitude = static_cast<double>(number.magnitude);
            m_request.value.days = number.negative ? -magnitude : magnitude;
            return true;
        }
        if (auto days = ParseDayCount(number.text)) {
            m_request.value.days = *days;
            return true;
        }
        return Fail("\"days\" is too large for a double");
    }
    if (m_depth == 1 && m_current == kKeyCapacity && number.fits &&
        (!number.negative || number.magnitude == 0) && number.magnitude <= kLargestCapacity) {
        m_request.capacity = number.magnitude;
        return true;
    }
    return Misplaced();
}

bool CRequestEvents::WideString(bool holdsNul)
{
    m_request.hasPattern = true;
    if (holdsNul) {
        return Fail(
            "\"pattern\" holds U+0000, which would end it early (the routines take text that ends at "
            "its first NUL)");
    }
    return true;
}

bool CRequestEvents::String(std::string_view value)
{
    if (m_depth != 1) {
        return Misplaced();
    }
    switch (m_current) {
    case kKeyDays:
        if (auto days = ParseDayWord(value)) {
            m_request.value.days = *days;
            return true;
        }
        return Misplaced();
    case kKeyStatus:
        m_request.value.status = FindStatus(value);
        return m_request.value.status.has_value() || Misplaced();
    case kKeyRoute:
        if (value == "routine" || value == "direct") {
            m_request.value.direct = value == "direct";
            return true;
        }
        return Misplaced();
    default: return Misplaced();
    }
}

bool CRequestEvents::StartObject()
{
    if (m_depth != 0) {
        return Misplaced();
    }
    m_depth = 1;
    return true;
}

bool CRequestEvents::Key(std::string_view name, std::size_t column)
{
    RequestKey found{};
    for (const KeyName& entry : kKeyNames) {
        if (entry.name == name) {
            found = entry.key;
            break;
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
    m_keyColumns[KeyPlace(found)] = column;
    return true;
}

bool CRequestEvents::EndObject()
{
    m_depth = 0;
    return CheckKind();
}

bool CRequestEvents::StartArray()
{
    if (m_depth != 1 || (m_current != kKeyTm && m_current != kKeyDate)) {
        return Misplaced();
    }
    m_depth = 2;
    m_count = 0;
    return true;
}

bool CRequestEvents::EndArray()
{
    m_depth = 1;
    if (m_count != Expected()) {
        return Misplaced();
    }
    if (m_current == kKeyTm) {
        std::tm& t = m_request.time;
        t.tm_sec = m_fields[0];
        t.tm_min = m_fields[1];
        t.tm_hour = m_fields[2];
        t.tm_mday = m_fields[3];
        t.tm_mon = m_fields[4];
        t.tm_year = m_fields[5];
        t.tm_wday = m_fields[6];
        t.tm_yday = m_fields[7];
        t.tm_isdst = m_fields[8];
        m_request.hasTime = true;
    } else {
        std::copy(m_fields, m_fields + 6, m_request.value.date.begin());
    }
    return true;
}

bool CRequestEvents::Fail(std::string message)
{
    m_message = std::move(message);
    return false;
}

bool CRequestEvents::FailAtKey(RequestKey key, std::string message)
{
    m_faultColumn = KeyColumn(key);
    return Fail(std::move(message));
}

// A value outside any object, or of the wrong form for its key.
bool CRequestEvents::Misplaced()
{
    if (m_depth == 0) {
        return Fail("the line is not a JSON object");
    }
    for (const KeyName& entry : kKeyNames) {
        if (entry.key == m_current) {
            return Fail(Quoted(entry.name) + " must be " + std::string(entry.form));
        }
    }
    return Fail("unexpected value");
}

// At the closing brace: the kind of line its keys make, and whether they all belong to it. A fault
// of a key points at the key: the first on the line that does not belong, the second of two that
// exclude each other.
bool CRequestEvents::CheckKind()
{
    BatchRequest& request = m_request;
    unsigned keys = m_keys;
    unsigned allowed = 0;
    if ((keys & kKeyReport) != 0) {
        request.kind = BatchRequest::Kind::report;
        allowed = kKeyReport;
    } else if ((keys & kKeyTm) != 0) {
        request.kind = BatchRequest::Kind::engine;
        allowed = kKeyTm | kKeyPattern | kKeyCapacity;
    } else if ((keys & (kKeyDays | kKeyDate)) != 0) {
        if ((keys & kKeyDays) != 0 && (keys & kKeyDate) != 0) {
            RequestKey second = KeyColumn(kKeyDays) > KeyColumn(kKeyDate) ? kKeyDays : kKeyDate;
            return FailAtKey(second, "\"days\" and \"date\" exclude each other");
        }
        request.kind = BatchRequest::Kind::value;
        request.value.source =
            (keys & kKeyDays) != 0 ? ValueRequest::Source::days : ValueRequest::Source::date;
        allowed = kKeyDays | kKeyDate | kKeyStatus | kKeyRoute | kKeyPattern;
    } else {
        return Fail("the object has none of the keys \"tm\", \"days\", \"date\" and \"report\"");
    }
    const KeyName* stray = nullptr;
    for (const KeyName& entry : kKeyNames) {
        if ((keys & entry.key) != 0 && (allowed & entry.key) == 0 &&
            (stray == nullptr || KeyColumn(entry.key) < KeyColumn(stray->key))) {
            stray = &entry;
        }
    }
    if (stray != nullptr) {
        return FailAtKey(stray->key, "key " + Quoted(stray->name) + " does not belong in this kind of line");
    }
    if (request.kind != BatchRequest::Kind::report && (keys & kKeyPattern) == 0) {
        return Fail("key \"pattern\" is missing (null stands for an absent pattern)");
    }
    return true;
}

CBatchRequestReader::CBatchRequestReader() : m_reader(std::make_unique<CJsonLineReader>()) {}
CBatchRequestReader::~CBatchRequestReader() = default;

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
    message.clear();

    CRequestEvents events(request, message);
    return m_reader->Read(line, events);
}

void CBatchRequestReader::Release() noexcept
{
    m_reader->Release();
}

}  // namespace quorvane
