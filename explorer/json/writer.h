// The one writer of the explorer's JSON: batch replies and the page's answers alike. Values are
// appended to a string the caller keeps; commas are put where the value or key written needs one.
// Strings are written as UTF-16 code units: printable ASCII stands for itself ('"' and '\' escaped
// by a backslash), every other unit is written as \uXXXX, so the output is plain ASCII.
//
//   CJsonWriter json(out);
//   json.Object().Key("text").String(u"1899").Key("result").Integer(4).End();  // {"text":"1899","result":4}
#pragma once

#include <concepts>
#include <string>
#include <string_view>

#include "explorer/vocabulary/integer_text.h"

namespace quorvane {

// A JSON string of the code units, quotes included.
void AppendJsonString(std::string& out, std::u16string_view text);

// The same for UTF-8 text such as messages, as its UTF-16 code units; a byte that is not part of
// valid UTF-8 is written as U+FFFD.
void AppendJsonUtf8String(std::string& out, std::string_view text);

class CJsonWriter {
public:
    explicit CJsonWriter(std::string& out) noexcept : m_out(out) {}

    CJsonWriter& Object()
    {
        Open('{');
        return *this;
    }
    CJsonWriter& Array()
    {
        Open('[');
        return *this;
    }
    // Closes the innermost object or array.
    CJsonWriter& End()
    {
        m_out += m_closing[--m_depth];
        return *this;
    }
    // `name` is written as it stands: the explorer's keys are ASCII words.
    CJsonWriter& Key(std::string_view name)
    {
        Separate();
        m_out += '"';
        m_out += name;
        m_out += "\":";
        return *this;
    }
    CJsonWriter& String(std::u16string_view text)
    {
        Separate();
        AppendJsonString(m_out, text);
        return *this;
    }
    CJsonWriter& Utf8(std::string_view text)
    {
        Separate();
        AppendJsonUtf8String(m_out, text);
        return *this;
    }
    template <std::integral Whole>
    CJsonWriter& Integer(Whole value)
    {
        Separate();
        AppendInteger(m_out, value);
        return *this;
    }
    // A number already in JSON's notation.
    CJsonWriter& Number(std::string_view text)
    {
        Separate();
        m_out += text;
        return *this;
    }
    CJsonWriter& Boolean(bool value)
    {
        Separate();
        m_out += value ? "true" : "false";
        return *this;
    }
    CJsonWriter& Null()
    {
        Separate();
        m_out += "null";
        return *this;
    }

private:
    static constexpr int kDeepest = 8;

    void Open(char bracket)
    {
        Separate();
        m_out += bracket;
        m_closing[m_depth++] = bracket == '{' ? '}' : ']';
    }
    // A comma before a member or an element that is not the first of its container.
    void Separate()
    {
        if (m_depth > 0) {
            const char last = m_out.back();
            if (last != '{' && last != '[' && last != ':') {
                m_out += ',';
            }
        }
    }

    std::string& m_out;
    int m_depth = 0;
    char m_closing[kDeepest] = {};
};

}  // namespace quorvane
