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

    CJsonWriter& Object() { return Open('{', '}'); }
    CJsonWriter& Array() { return Open('[', ']'); }
    // Closes the innermost object or array.
    CJsonWriter& End()
    {
        m_out += m_closing[--m_depth];
        m_needsComma = true;
        return *this;
    }
    // `name` is written as it stands: the explorer's keys are ASCII words. The comma, the quoted
    // name and the colon go in one piece.
    CJsonWriter& Key(std::string_view name)
    {
        char piece[kLongestKey + 4];
        std::size_t length = 0;
        if (m_needsComma) {
            piece[length++] = ',';
        }
        piece[length++] = '"';
        length += name.copy(piece + length, kLongestKey);
        piece[length++] = '"';
        piece[length++] = ':';
        m_out.append(piece, length);
        m_needsComma = false;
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
    CJsonWriter& Boolean(bool value) { return Word(value ? ",true" : ",false"); }
    CJsonWriter& Null() { return Word(",null"); }

private:
    static constexpr int kDeepest = 8;
    static constexpr std::size_t kLongestKey = 32;

    CJsonWriter& Open(char bracket, char closing)
    {
        const char piece[] = {',', bracket};
        m_out.append(m_needsComma ? piece : piece + 1, m_needsComma ? 2 : 1);
        m_closing[m_depth++] = closing;
        m_needsComma = false;
        return *this;
    }
    // A comma before a member or an element that is not the first of its container.
    void Separate()
    {
        if (m_needsComma) {
            m_out += ',';
        }
        m_needsComma = true;
    }
    // A literal value, written with the comma before it (",null") when one is needed.
    CJsonWriter& Word(std::string_view withComma)
    {
        m_out += m_needsComma ? withComma : withComma.substr(1);
        m_needsComma = true;
        return *this;
    }

    std::string& m_out;
    int m_depth = 0;
    bool m_needsComma = false;  // a value or a container's end was written last, inside a container
    char m_closing[kDeepest] = {};
};

}  // namespace quorvane
