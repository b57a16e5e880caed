/*
 * Parses the whole line into simdjson's document, then walks it recursively and replays it as
 * events. A line with a syntax error therefore produces no events except the failure message. The
 * elements and strings point into buffers that the parser owns and reuses, so the walk must end
 * before the next line is parsed.
 */
#include <simdjson.h>

#include "cli/json_line_parser.h"

namespace quorvane {

namespace {

// Walks the parsed document in order and feeds its events; stops at the first refusal.
bool Walk(simdjson::dom::element element, CRequestEvents& events)
{
    using simdjson::dom::element_type;
    switch (element.type()) {
    case element_type::OBJECT: {
        if (!events.StartObject()) {
            return false;
        }
        for (simdjson::dom::key_value_pair field : simdjson::dom::object(element)) {
            // The key goes first, so that the events know which field the value belongs to; a
            // refused key skips its value.
            if (!events.Key(field.key) || !Walk(field.value, events)) {
                return false;
            }
        }
        return events.EndObject();
    }
    case element_type::ARRAY: {
        if (!events.StartArray()) {
            return false;
        }
        for (simdjson::dom::element item : simdjson::dom::array(element)) {
            if (!Walk(item, events)) {
                return false;
            }
        }
        return events.EndArray();
    }
    case element_type::STRING:
        // Reading without an error check is valid in these cases because the switch has already
        // established the type.
        return events.String(element.get_string().value_unsafe());
    case element_type::INT64:
        return events.Integer(element.get_int64().value_unsafe());
    // simdjson uses this type only for integers too large for a signed 64-bit value, so 5 arrives
    // as Integer and 9223372036854775808 as Unsigned.
    case element_type::UINT64:
        return events.Unsigned(element.get_uint64().value_unsafe());
    case element_type::DOUBLE:
        return events.Float(element.get_double().value_unsafe());
    case element_type::BOOL:
        return events.Boolean(element.get_bool().value_unsafe());
    case element_type::NULL_VALUE:
        return events.Null();
    }
    return events.Fail("an unknown JSON value");
}

}  // namespace

struct CJsonLineParser::State {
    simdjson::dom::parser parser;
};

CJsonLineParser::CJsonLineParser() : m_state(std::make_unique<State>()) {}
// Defined here because destroying the unique_ptr needs the complete State.
CJsonLineParser::~CJsonLineParser() = default;

bool CJsonLineParser::Parse(std::string_view line, CRequestEvents& events)
{
    // The parser copies the line into its own padded buffer, which it keeps for the next line.
    simdjson::dom::element root;
    simdjson::error_code error = m_state->parser.parse(line.data(), line.size(), true).get(root);
    if (error != simdjson::SUCCESS) {
        return events.Fail(simdjson::error_message(error));
    }
    return Walk(root, events);
}

}  // namespace quorvane
