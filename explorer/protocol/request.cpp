#include "explorer/protocol/request.h"

#include <algorithm>
#include <initializer_list>
#include <limits>
#include <utility>

#include "explorer/json/line_reader.h"
#include "explorer/protocol/request_events.h"
#include "explorer/protocol/value_request.h"
#include "explorer/vocabulary/day_count.h"
#include "explorer/vocabulary/status_names.h"
#include "explorer/vocabulary/time_fields.h"

namespace quorvane {

namespace {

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

// What the key's value must be: "an array of nine integers (sec, min, ...) or null" for "tm".
std::string KeyForm(const RequestKeySchema& row)
{
    if (row.key != RequestKey::tm) {
        return std::string(row.form);
    }
    std::string form = "an array of nine integers (";
    std::string_view separator;
    for (const TimeField& field : kTimeFields) {
        form += separator;
        form += field.name.substr(3);  // without "tm_"
        separator = ", ";
    }
    form += ") or null";
    return form;
}

}  // namespace

// At depth 1 every value follows its key, so a value of the wrong form anywhere below the top is
// the wrong form for the current key.

bool CRequestEvents::Null()
{
    if (m_depth == 1 && m_current == RequestKey::tm) {
        m_request.hasTime = false;
        return true;
    }
    if (m_depth == 1 && m_current == RequestKey::pattern) {
        m_request.hasPattern = false;
        return true;
    }
    return Misplaced();
}

bool CRequestEvents::Boolean(bool value)
{
    return (m_depth == 1 && m_current == RequestKey::report && value) || Misplaced();
}

bool CRequestEvents::OtherNumber(const JsonNumber& number)
{
    if (m_depth == 2) {
        // The one element outside Number's range that still fits an int.
        if (m_count < m_length && number.fits && number.negative && number.magnitude == kLargestField + 1) {
            m_fields[m_count++] = std::numeric_limits<int>::min();
            return true;
        }
        return Misplaced();
    }
    if (m_depth == 1 && m_current == RequestKey::days) {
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
        return Fail({"\"days\" is too large for a double"});
    }
    if (m_depth == 1 && m_current == RequestKey::capacity && number.fits &&
        (!number.negative || number.magnitude == 0) && number.magnitude <= kLargestCapacity) {
        m_request.capacity = number.magnitude;
        return true;
    }
    return Misplaced();
}

bool CRequestEvents::WideString(bool holdsNul)
{
    if (m_current == RequestKey::parse) {
        // The text is read as a whole: a U+0000 in it is a character that no pattern matches.
        return true;
    }
    m_request.hasPattern = true;
    if (holdsNul) {
        return Fail(
            {"\"pattern\" holds U+0000, which would end it early (the routines take text that ends "
             "at its first NUL)"});
    }
    return true;
}

bool CRequestEvents::String(std::string_view value)
{
    if (m_depth != 1) {
        return Misplaced();
    }
    switch (m_current) {
    case RequestKey::days:
        if (auto days = ParseDayWord(value)) {
            m_request.value.days = *days;
            return true;
        }
        return Misplaced();
    case RequestKey::status:
        m_request.value.status = FindStatus(value);
        return m_request.value.status.has_value() || Misplaced();
    case RequestKey::route:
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
    const auto row = std::find_if(kRequestSchema.begin(), kRequestSchema.end(),
                                  [&](const RequestKeySchema& entry) { return entry.name == name; });
    if (row == kRequestSchema.end()) {
        return Fail({"unknown key ", Quoted(name)});
    }
    if (Has(row->key)) {
        return Fail({"key ", Quoted(name), " given twice"});
    }
    m_keys |= KeyBit(row->key);
    m_current = row->key;
    KeyColumn(row->key) = column;
    return true;
}

bool CRequestEvents::EndObject()
{
    m_depth = 0;
    return CheckKind();
}

bool CRequestEvents::StartArray()
{
    m_length = m_depth == 1 ? SchemaOf(m_current).arrayLength : 0;
    if (m_length == 0) {
        return Misplaced();
    }
    m_depth = 2;
    m_count = 0;
    return true;
}

bool CRequestEvents::EndArray()
{
    m_depth = 1;
    if (m_count != m_length) {
        return Misplaced();
    }
    if (m_current == RequestKey::tm) {
        // Field by field at compile time: each element goes straight to its member.
        [&]<std::size_t... k>(std::index_sequence<k...>)
        {
            ((m_request.time.*kTimeFields[k].member = m_fields[k]), ...);
        }
        (std::make_index_sequence<kTimeFields.size()>{});
        m_request.hasTime = true;
    } else {
        CivilFields& date = m_request.value.date;
        date = {m_fields[0], m_fields[1], m_fields[2], m_fields[3], m_fields[4], m_fields[5]};
    }
    return true;
}

bool CRequestEvents::Fail(std::initializer_list<std::string_view> parts)
{
    m_fault.message.clear();
    for (std::string_view part : parts) {
        m_fault.message += part;
    }
    return false;
}

bool CRequestEvents::FailAtKey(RequestKey key, std::initializer_list<std::string_view> parts)
{
    m_fault.column = KeyColumn(key);
    return Fail(parts);
}

// A value outside any object, or of the wrong form for its key.
bool CRequestEvents::Misplaced()
{
    if (m_depth == 0) {
        return Fail({"the line is not a JSON object"});
    }
    const RequestKeySchema& row = SchemaOf(m_current);
    return Fail({Quoted(row.name), " must be ", KeyForm(row)});
}

// At the closing brace: the kind of line its keys make, and whether they all belong to it. A fault
// of a key points at the key: the first on the line that does not belong, the second of two that
// make the same kind.
bool CRequestEvents::CheckKind()
{
    const RequestKeySets& sets = kRequestKeySets;
    const unsigned makers = m_keys & sets.makers;
    const RequestKeySchema* maker = nullptr;
    for (const RequestKeySchema& row : kRequestSchema) {
        if ((makers & KeyBit(row.key)) != 0) {
            maker = &row;
            break;
        }
    }
    if (maker == nullptr) {
        return Fail({"the object has none of the keys \"tm\", \"days\", \"date\" and \"report\""});
    }
    const BatchRequest::Kind kind = maker->kind;
    const auto kindPlace = static_cast<unsigned>(kind);
    if ((makers & sets.makersOf[kindPlace]) != KeyBit(maker->key)) {
        // Two keys that make the same kind: the fault points at the second on the line.
        for (const RequestKeySchema& row : kRequestSchema) {
            if (&row != maker && (makers & sets.makersOf[kindPlace] & KeyBit(row.key)) != 0) {
                RequestKey second = KeyColumn(maker->key) > KeyColumn(row.key) ? maker->key : row.key;
                return FailAtKey(second,
                                 {Quoted(maker->name), " and ", Quoted(row.name), " exclude each other"});
            }
        }
    }
    m_request.kind = kind;
    if (kind == BatchRequest::Kind::value) {
        m_request.value.source =
            Has(RequestKey::days) ? ValueRequest::Source::days : ValueRequest::Source::date;
    }
    if (const unsigned strays = m_keys & ~sets.allowedIn[kindPlace]; strays != 0) {
        // Of the keys that do not belong, the first on the line.
        const RequestKeySchema* stray = kRequestSchema.data();
        std::size_t strayColumn = 0;
        for (const RequestKeySchema& row : kRequestSchema) {
            if ((strays & KeyBit(row.key)) != 0 && (strayColumn == 0 || KeyColumn(row.key) < strayColumn)) {
                stray = &row;
                strayColumn = KeyColumn(row.key);
            }
        }
        return FailAtKey(stray->key, {"key ", Quoted(stray->name), " does not belong in this kind of line"});
    }
    if (const unsigned missing = sets.requiredIn[kindPlace] & ~m_keys; missing != 0) {
        for (const RequestKeySchema& row : kRequestSchema) {
            if ((missing & KeyBit(row.key)) != 0) {
                return Fail(
                    {"key ", Quoted(row.name), " is missing (null stands for an absent ", row.name, ")"});
            }
        }
    }
    return true;
}

CBatchRequestReader::CBatchRequestReader() : m_reader(std::make_unique<CJsonLineReader>()) {}
CBatchRequestReader::~CBatchRequestReader() = default;

bool CBatchRequestReader::Read(std::string_view line, BatchRequest& request, JsonFault& fault)
{
    // Field by field, so the pattern keeps its buffer from line to line.
    request.kind = BatchRequest::Kind::report;
    request.hasTime = false;
    request.time = std::tm{};
    request.hasPattern = false;
    request.pattern.clear();
    request.text.clear();
    request.capacity = kDefaultCapacity;
    request.value = ValueRequest{};
    fault.message.clear();
    fault.column = 0;

    CRequestEvents events(request, fault);
    return m_reader->Read(line, events);
}

void CBatchRequestReader::Release() noexcept
{
    m_reader->Release();
}

}  // namespace quorvane
