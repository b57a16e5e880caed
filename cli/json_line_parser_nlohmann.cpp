/*
 * Runs nlohmann's event parser over a line and hands what it finds to the request events as it
 * goes. The bool that each callback returns steers the parser: false stops it and becomes the
 * result of Parse. Events that precede a syntax error have therefore already been delivered when
 * the error arrives.
 */
#include <nlohmann/json.hpp>

#include "cli/json_line_parser.h"

namespace quorvane {

namespace {

// nlohmann's event interface, handed on; no document is built.
class CEventAdapter {
public:
    using json = nlohmann::json;

    explicit CEventAdapter(CRequestEvents& events) : m_events(events) {}

    bool null() { return m_events.Null(); }
    bool boolean(bool value) { return m_events.Boolean(value); }
    bool number_integer(json::number_integer_t value) { return m_events.Integer(value); }
    // The library reports integers without a minus sign here, so 5 arrives as unsigned and -5 as
    // an integer.
    bool number_unsigned(json::number_unsigned_t value) { return m_events.Unsigned(value); }
    bool number_float(json::number_float_t value, const json::string_t&) { return m_events.Float(value); }
    bool string(json::string_t& value) { return m_events.String(value); }
    bool binary(json::binary_t&) { return m_events.Fail("binary data"); }
    bool start_object(std::size_t) { return m_events.StartObject(); }
    bool key(json::string_t& name) { return m_events.Key(name); }
    bool end_object() { return m_events.EndObject(); }
    bool start_array(std::size_t) { return m_events.StartArray(); }
    bool end_array() { return m_events.EndArray(); }

    bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception& error)
    {
        // The library's text without its "[json.exception.parse_error.101] " tag.
        std::string_view text = error.what();
        std::size_t tag = text.find("] ");
        // Checking the prefix as well keeps a "] " inside any other message from cutting it short.
        if (text.starts_with("[json.exception.") && tag != std::string_view::npos) {
            text.remove_prefix(tag + 2);
        }
        return m_events.Fail(std::string(text));
    }

private:
    CRequestEvents& m_events;
};

}  // namespace

// Empty, but the unique_ptr's destructor needs a complete type; m_state stays null.
struct CJsonLineParser::State {};

CJsonLineParser::CJsonLineParser() = default;
CJsonLineParser::~CJsonLineParser() = default;

bool CJsonLineParser::Parse(std::string_view line, CRequestEvents& events)
{
    CEventAdapter adapter(events);
    return nlohmann::json::sax_parse(line.begin(), line.end(), &adapter);
}

}  // namespace quorvane
