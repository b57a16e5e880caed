// A strict reader of one line of JSON (RFC 8259), in standard C++ alone, so that every build reads
// batch input alike. It builds no document: it walks the line once and hands each piece to an
// events handler as it goes, decoding a string straight into the handler's own text (UTF-8, or
// UTF-16 where the handler asks for it). A fault names the column where the line went wrong: the
// byte's position counted from 1.
//
// The handler provides:
//   bool StartObject(); bool Key(std::string_view name, std::size_t column); bool EndObject();
//   bool StartArray(); bool EndArray();
//   bool Null(); bool Boolean(bool); bool Number(const JsonNumber&);
//   std::u16string* WideTarget();   // non-null: the string value that starts now is decoded into it
//   bool WideString(bool holdsNul); // after such a string; holdsNul when it holds U+0000
//   bool String(std::string_view);  // any other string value, as UTF-8
//   JsonFault& Fault();             // where a fault is described
// An event returns false to stop the reading, with the fault's message set; the reader then gives
// the fault the column of the piece refused (for a wide string holding U+0000, that of its first
// U+0000), unless the handler pointed it back at an earlier piece itself.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include <quorvane/platform/internal/utf16.h>
#include <quorvane/platform/internal/utf8.h>
#include "explorer/vocabulary/hex_text.h"

namespace quorvane {

// What is wrong with a line, and where: the column is the byte's place counted from 1.
struct JsonFault {
    std::string message;
    std::size_t column = 0;
};

// The fault as a reply says it: "a string without its closing quote at column 9".
std::string FaultText(const JsonFault& fault);

struct JsonNumber {
    std::string_view text;  // as written
    bool integral = false;  // no fraction and no exponent
    bool negative = false;
    bool fits = false;            // integral, and the magnitude fits in 64 bits
    std::uint64_t magnitude = 0;  // when it fits
};

// Keeps its buffers from line to line.
class CJsonLineReader {
public:
    // True when the line is one JSON value and no event refused it; otherwise the handler's
    // message says what is wrong and where.
    template <class Events>
    bool Read(std::string_view line, Events& events);

    // Gives back the buffers kept from line to line.
    void Release() noexcept
    {
        std::string().swap(m_scratch);
        std::string().swap(m_open);
    }

private:
    template <class Events>
    struct Pass;

    std::string m_scratch;  // a string value or key that cannot be shown in place
    std::string m_open;     // '{' or '[' for each container not yet closed
};

namespace json_detail {

inline bool IsSpace(char c) noexcept
{
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}
inline bool IsDigit(char c) noexcept
{
    return c >= '0' && c <= '9';
}

// What stands at a place of the line, for messages.
std::string DescribeByte(const char* at, const char* end);

// Bytes that stand for themselves inside a string: printable ASCII but the quote and the backslash.
struct PlainBytes {
    bool plain[256] = {};
    constexpr PlainBytes()
    {
        for (int byte = 0x20; byte < 0x80; ++byte) {
            plain[byte] = byte != '"' && byte != '\\';
        }
    }
};
inline constexpr PlainBytes kPlainBytes;

inline bool IsPlain(char c) noexcept
{
    return kPlainBytes.plain[static_cast<unsigned char>(c)];
}

struct NarrowSink {
    std::string& text;
    void Ascii(const char* from, const char* to) { text.append(from, to); }
    void Encoded(const char* from, const char* to, std::uint32_t) { text.append(from, to); }
    void CodePoint(std::uint32_t code) { internal::AppendUtf8(text, code); }
};

struct WideSink {
    std::u16string& text;
    void Ascii(const char* from, const char* to)
    {
        std::size_t start = text.size();
        text.resize(start + static_cast<std::size_t>(to - from));
        char16_t* out = text.data() + start;
        for (; from != to; ++from) {
            *out++ = static_cast<char16_t>(static_cast<unsigned char>(*from));
        }
    }
    void Encoded(const char*, const char*, std::uint32_t code) { CodePoint(code); }
    void CodePoint(std::uint32_t code)
    {
        if (code >= internal::kFirstSupplementary) {
            const internal::SurrogatePair pair = internal::SurrogatesOf(code);
            text.push_back(pair.high);
            text.push_back(pair.low);
        } else {
            text.push_back(static_cast<char16_t>(code));
        }
    }
};

}  // namespace json_detail

template <class Events>
struct CJsonLineReader::Pass {
    CJsonLineReader& reader;
    Events& events;
    const char* begin;
    const char* p;
    const char* end;

    std::size_t ColumnOf(const char* at) const noexcept { return static_cast<std::size_t>(at - begin) + 1; }

    bool Fault(const char* at, std::string_view what)
    {
        JsonFault& fault = events.Fault();
        fault.message.assign(what);
        fault.column = ColumnOf(at);
        return false;
    }

    // A refusal by the handler: its message, and where unless it said so.
    bool Refused(const char* at)
    {
        JsonFault& fault = events.Fault();
        if (fault.message.empty()) {
            fault.message = "unexpected value";
        }
        if (fault.column == 0) {
            fault.column = ColumnOf(at);
        }
        return false;
    }

    bool Unexpected(std::string_view expected)
    {
        std::string what = "expected ";
        what += expected;
        what += " but found ";
        what += json_detail::DescribeByte(p, end);
        return Fault(p, what);
    }

    void SkipSpace() noexcept
    {
        while (p != end && json_detail::IsSpace(*p)) {
            ++p;
        }
    }

    // Decodes the string whose opening quote is at p into `sink`, leaving p after its closing
    // quote. `nul` gets the place of the first U+0000 escape, if any.
    template <class Sink>
    bool DecodeString(Sink sink, const char*& nul)
    {
        const char* quote = p++;
        for (;;) {
            const char* run = p;
            while (p != end && json_detail::IsPlain(*p)) {
                ++p;
            }
            sink.Ascii(run, p);
            if (p == end) {
                return Fault(quote, "a string without its closing quote");
            }
            auto byte = static_cast<unsigned char>(*p);
            if (byte == '"') {
                ++p;
                return true;
            }
            if (byte == '\\') {
                if (!DecodeEscape(sink, nul)) {
                    return false;
                }
                continue;
            }
            if (byte < 0x20) {
                if (byte == 0) {
                    return Fault(p, "a NUL byte inside a string (write U+0000 as \\u0000)");
                }
                std::string what = "a control character inside a string (write it as \\u00";
                AppendHex(what, byte, 2, internal::kLowerHexDigits);
                what += ')';
                return Fault(p, what);
            }
            std::size_t length = 0;
            std::uint32_t code = internal::DecodeUtf8Sequence(p, static_cast<std::size_t>(end - p), length);
            if (length == 0) {
                return Fault(p, "a byte that is not valid UTF-8 (" + json_detail::DescribeByte(p, end) + ")");
            }
            sink.Encoded(p, p + length, code);
            p += length;
        }
    }

    bool ReadHex4(std::uint32_t& unit)
    {
        unit = 0;
        for (int k = 0; k < 4; ++k) {
            int digit = p + k < end ? internal::HexDigitValue(p[k]) : -1;
            if (digit < 0) {
                return Fault(p + k, "\\u needs four hexadecimal digits, found " +
                                        json_detail::DescribeByte(p + k, end));
            }
            unit = (unit << 4) | static_cast<std::uint32_t>(digit);
        }
        p += 4;
        return true;
    }

    template <class Sink>
    bool DecodeEscape(Sink& sink, const char*& nul)
    {
        const char* escape = p++;
        if (p == end) {
            return Fault(escape, "the line ends inside an escape");
        }
        char c = *p++;
        switch (c) {
        case '"': sink.CodePoint('"'); return true;
        case '\\': sink.CodePoint('\\'); return true;
        case '/': sink.CodePoint('/'); return true;
        case 'b': sink.CodePoint('\b'); return true;
        case 'f': sink.CodePoint('\f'); return true;
        case 'n': sink.CodePoint('\n'); return true;
        case 'r': sink.CodePoint('\r'); return true;
        case 't': sink.CodePoint('\t'); return true;
        case 'u': break;
        default:
            return Fault(escape,
                         "an unknown escape (\\ followed by " + json_detail::DescribeByte(p - 1, end) + ")");
        }
        std::uint32_t unit = 0;
        if (!ReadHex4(unit)) {
            return false;
        }
        if (internal::IsLowSurrogate(unit)) {
            return Fault(escape, "a low surrogate escape without the high one before it");
        }
        if (internal::IsHighSurrogate(unit)) {
            std::uint32_t low = 0;
            if (end - p < 2 || p[0] != '\\' || p[1] != 'u') {
                return Fault(escape, "a high surrogate escape without the low one after it");
            }
            p += 2;
            if (!ReadHex4(low)) {
                return false;
            }
            if (!internal::IsLowSurrogate(low)) {
                return Fault(escape, "a high surrogate escape without the low one after it");
            }
            unit = internal::CombineSurrogates(unit, low);
        }
        if (unit == 0 && nul == nullptr) {
            nul = escape;
        }
        sink.CodePoint(unit);
        return true;
    }

    // A string shown in place when it holds neither escapes nor non-ASCII bytes, else decoded
    // into the reader's scratch.
    bool NarrowString(std::string_view& text)
    {
        const char* first = p + 1;
        const char* q = first;
        while (q != end && json_detail::IsPlain(*q)) {
            ++q;
        }
        if (q != end && *q == '"') {
            text = std::string_view(first, static_cast<std::size_t>(q - first));
            p = q + 1;
            return true;
        }
        reader.m_scratch.clear();
        const char* nul = nullptr;
        if (!DecodeString(json_detail::NarrowSink{reader.m_scratch}, nul)) {
            return false;
        }
        text = reader.m_scratch;
        return true;
    }

    bool StringValue()
    {
        const char* start = p;
        if (std::u16string* target = events.WideTarget()) {
            const char* nul = nullptr;
            if (!DecodeString(json_detail::WideSink{*target}, nul)) {
                return false;
            }
            return events.WideString(nul != nullptr) || Refused(nul != nullptr ? nul : start);
        }
        std::string_view text;
        return NarrowString(text) && (events.String(text) || Refused(start));
    }

    bool Literal(std::string_view word)
    {
        if (static_cast<std::size_t>(end - p) < word.size() || std::string_view(p, word.size()) != word) {
            return Fault(p, "an unknown word (JSON's words are true, false and null)");
        }
        p += word.size();
        return true;
    }

    // Inlined into Run: most values of a line are numbers, and the call's own cost was a sixth of
    // the number's.
    [[gnu::always_inline]] bool NumberValue()
    {
        const char* start = p;
        JsonNumber number;
        if (*p == '-') {
            number.negative = true;
            ++p;
        }
        if (p == end || !json_detail::IsDigit(*p)) {
            return Fault(p, "a number needs a digit here, found " + json_detail::DescribeByte(p, end));
        }
        number.fits = true;
        if (*p == '0') {
            ++p;
            if (p != end && json_detail::IsDigit(*p)) {
                return Fault(p, "a number may not begin with 0 followed by digits");
            }
        } else {
            const char* digits = p;
            std::uint64_t magnitude = 0;
            for (; p != end && json_detail::IsDigit(*p); ++p) {
                magnitude = magnitude * 10 + static_cast<std::uint64_t>(*p - '0');  // wraps past 2^64
            }
            // Nineteen digits always fit in 64 bits, twenty digits only up to 18446744073709551615.
            std::size_t count = static_cast<std::size_t>(p - digits);
            if (count == 20) {
                number.fits = std::string_view(digits, count) <= "18446744073709551615";
            } else {
                number.fits = count < 20;
            }
            number.magnitude = number.fits ? magnitude : 0;
        }
        number.integral = true;
        if (p != end && *p == '.') {
            ++p;
            if (p == end || !json_detail::IsDigit(*p)) {
                return Fault(
                    p, "a digit must follow the decimal point, found " + json_detail::DescribeByte(p, end));
            }
            while (p != end && json_detail::IsDigit(*p)) {
                ++p;
            }
            number.integral = false;
        }
        if (p != end && (*p == 'e' || *p == 'E')) {
            ++p;
            if (p != end && (*p == '+' || *p == '-')) {
                ++p;
            }
            if (p == end || !json_detail::IsDigit(*p)) {
                return Fault(
                    p, "a digit must follow the exponent's e, found " + json_detail::DescribeByte(p, end));
            }
            while (p != end && json_detail::IsDigit(*p)) {
                ++p;
            }
            number.integral = false;
        }
        if (!number.integral) {
            number.fits = false;
            number.magnitude = 0;
        }
        number.text = std::string_view(start, static_cast<std::size_t>(p - start));
        return events.Number(number) || Refused(start);
    }

    bool Run()
    {
        std::string& open = reader.m_open;
        open.clear();
        SkipSpace();
        if (p == end) {
            return Fault(p, p == begin ? "the line is empty" : "the line holds only blanks");
        }
        for (;;) {
            // A value.
            const char* start = p;
            switch (*p) {
            case '{':
                if (!events.StartObject()) {
                    return Refused(start);
                }
                open.push_back('{');
                ++p;
                SkipSpace();
                if (p != end && *p == '}') {
                    ++p;
                    open.pop_back();
                    if (!events.EndObject()) {
                        return Refused(p - 1);
                    }
                    break;
                }
                if (!Member()) {
                    return false;
                }
                continue;
            case '[':
                if (!events.StartArray()) {
                    return Refused(start);
                }
                open.push_back('[');
                ++p;
                SkipSpace();
                if (p != end && *p == ']') {
                    ++p;
                    open.pop_back();
                    if (!events.EndArray()) {
                        return Refused(p - 1);
                    }
                    break;
                }
                if (p == end) {
                    return Unexpected("a value or ']'");
                }
                continue;
            case '"':
                if (!StringValue()) {
                    return false;
                }
                break;
            case 't':
                if (!Literal("true") || !(events.Boolean(true) || Refused(start))) {
                    return false;
                }
                break;
            case 'f':
                if (!Literal("false") || !(events.Boolean(false) || Refused(start))) {
                    return false;
                }
                break;
            case 'n':
                if (!Literal("null") || !(events.Null() || Refused(start))) {
                    return false;
                }
                break;
            default:
                if (*p == '-' || json_detail::IsDigit(*p)) {
                    if (!NumberValue()) {
                        return false;
                    }
                    break;
                }
                return Unexpected("a JSON value");
            }
            // After a value: close what ends here, then the next member or element.
            for (;;) {
                SkipSpace();
                if (open.empty()) {
                    if (p != end) {
                        return Fault(p, "text after the JSON value: " + json_detail::DescribeByte(p, end));
                    }
                    return true;
                }
                char container = open.back();
                if (p != end && *p == ',') {
                    ++p;
                    SkipSpace();
                    if (container == '{') {
                        if (!Member()) {
                            return false;
                        }
                    } else if (p == end) {
                        return Unexpected("a value");
                    }
                    break;
                }
                char closing = container == '{' ? '}' : ']';
                if (p == end || *p != closing) {
                    return Unexpected(container == '{' ? "',' or '}'" : "',' or ']'");
                }
                ++p;
                open.pop_back();
                if (!(container == '{' ? events.EndObject() : events.EndArray())) {
                    return Refused(p - 1);
                }
            }
        }
    }

    // A key and its colon; p is left at the value.
    bool Member()
    {
        if (p == end || *p != '"') {
            return Unexpected("a key in quotes");
        }
        const char* start = p;
        std::string_view name;
        if (!NarrowString(name)) {
            return false;
        }
        if (!events.Key(name, ColumnOf(start))) {
            return Refused(start);
        }
        SkipSpace();
        if (p == end || *p != ':') {
            return Unexpected("':' after the key");
        }
        ++p;
        SkipSpace();
        if (p == end) {
            return Unexpected("a value");
        }
        return true;
    }
};

template <class Events>
bool CJsonLineReader::Read(std::string_view line, Events& events)
{
    Pass<Events> pass{*this, events, line.data(), line.data(), line.data() + line.size()};
    return pass.Run();
}

}  // namespace quorvane
