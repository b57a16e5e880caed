/*
 * Builds JSON replies by appending to the caller's string; each reply is one object closed by a
 * line feed, and what the string held before stays. UTF-16 text is escaped unit by unit, while
 * UTF-8 text is decoded to code points first. Both ways end in AppendUnit or AppendEscapedUnit, so
 * a string sent through them comes out as printable ASCII whatever it held.
 */
#include "cli/json_reply.h"

#include "cli/errno_name.h"

namespace quorvane {

namespace {

constexpr char kHexDigits[] = "0123456789abcdef";

void AppendEscapedUnit(std::string& out, std::uint32_t unit)
{
    // Only the low 16 bits are used, so a code point above 0xFFFF must be split into surrogates
    // before it gets here.
    char escape[6] = {'\\', 'u', kHexDigits[(unit >> 12) & 0xF], kHexDigits[(unit >> 8) & 0xF],
                      kHexDigits[(unit >> 4) & 0xF], kHexDigits[unit & 0xF]};
    out.append(escape, sizeof escape);
}

// Appends one code unit; ASCII printable characters stand for themselves.
void AppendUnit(std::string& out, std::uint32_t unit)
{
    if (unit == '"' || unit == '\\') {
        out += '\\';
        out += static_cast<char>(unit);
    } else if (unit >= 0x20 && unit < 0x7F) {
        out += static_cast<char>(unit);
    } else {
        AppendEscapedUnit(out, unit);
    }
}

// Decodes one UTF-8 sequence at `i`; returns its code point and advances, or U+FFFD and one byte.
std::uint32_t DecodeUtf8(std::string_view text, std::size_t& i)
{
    auto lead = static_cast<unsigned char>(text[i]);
    std::size_t extra = lead >= 0xF0 && lead <= 0xF4 ? 3 : lead >= 0xE0 && lead <= 0xEF ? 2
                        : lead >= 0xC2 && lead <= 0xDF ? 1 : 0;
    // The whole sequence takes extra + 1 bytes, so a text that ends too early is refused before
    // text[i + k] is read.
    if (extra == 0 || text.size() - i <= extra) {
        ++i;
        return 0xFFFD;
    }
    std::uint32_t code = lead & (0x3Fu >> extra);
    for (std::size_t k = 1; k <= extra; ++k) {
        auto next = static_cast<unsigned char>(text[i + k]);
        if ((next & 0xC0) != 0x80) {
            ++i;
            return 0xFFFD;
        }
        code = (code << 6) | (next & 0x3Fu);
    }
    static constexpr std::uint32_t kSmallest[] = {0, 0x80, 0x800, 0x10000};
    // Overlong forms are refused along with surrogates: E0 80 80 decodes to 0, below the 0x800
    // where three-byte forms start. Only one byte is skipped, so decoding resumes at the next one
    // and these three bytes give three U+FFFD.
    if (code < kSmallest[extra] || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) {
        ++i;
        return 0xFFFD;
    }
    i += extra + 1;
    return code;
}

void AppendErrnoValue(std::string& out, int error)
{
    if (error == 0) {
        out += "null";
    } else {
        out += '"';
        out += ErrnoName(error);
        out += '"';
    }
}

}  // namespace

void AppendJsonString(std::string& out, std::u16string_view text)
{
    out += '"';
    // Surrogates are escaped like other units, so a pair needs no joining and a lone one is kept
    // as its own escape.
    for (char16_t unit : text) {
        AppendUnit(out, unit);
    }
    out += '"';
}

void AppendJsonUtf8String(std::string& out, std::string_view text)
{
    out += '"';
    std::size_t i = 0;
    while (i < text.size()) {
        auto byte = static_cast<unsigned char>(text[i]);
        if (byte < 0x80) {
            AppendUnit(out, byte);
            ++i;
            continue;
        }
        std::uint32_t code = DecodeUtf8(text, i);
        if (code >= 0x10000) {
            // U+1F600 less 0x10000 is 0xF600, which gives 0xD83D and 0xDE00.
            code -= 0x10000;
            AppendEscapedUnit(out, 0xD800 + (code >> 10));
            AppendEscapedUnit(out, 0xDC00 + (code & 0x3FF));
        } else {
            AppendEscapedUnit(out, code);
        }
    }
    out += '"';
}

void AppendDecimal(std::string& out, std::uint64_t value)
{
    // The largest 64-bit value, 18446744073709551615, has 20 digits. They are produced lowest
    // first and appended backwards; the do-while gives 0 its one digit.
    char digits[20];
    std::size_t count = 0;
    do {
        digits[count++] = static_cast<char>('0' + value % 10);
        value /= 10;
    } while (value != 0);
    while (count > 0) {
        out += digits[--count];
    }
}

void AppendEngineReply(std::string& out, const EngineOutcome& outcome)
{
    out += "{\"text\":";
    AppendJsonString(out, outcome.text);
    out += ",\"result\":";
    AppendDecimal(out, outcome.result);
    out += ",\"errno\":";
    AppendErrnoValue(out, outcome.error);
    out += ",\"reports\":";
    AppendDecimal(out, static_cast<std::uint64_t>(outcome.reports));
    out += "}\n";
}

void AppendTextReply(std::string& out, std::u16string_view text)
{
    out += "{\"text\":";
    AppendJsonString(out, text);
    out += "}\n";
}

void AppendValueReply(std::string& out, std::u16string_view text, std::string_view status)
{
    out += "{\"text\":";
    AppendJsonString(out, text);
    out += ",\"status\":\"";
    // Not escaped, so status must hold no quote, backslash or control character.
    out += status;
    out += "\"}\n";
}

void AppendOleExceptionReply(std::string& out, StatusCode code)
{
    out += "{\"exception\":\"COleException\",\"scode\":\"";
    out += FormatStatusCode(code);
    out += "\"}\n";
}

void AppendMemoryExceptionReply(std::string& out)
{
    out += "{\"exception\":\"CMemoryException\"}\n";
}

void AppendErrorReply(std::string& out, std::string_view message)
{
    out += "{\"error\":";
    AppendJsonUtf8String(out, message);
    out += "}\n";
}

}  // namespace quorvane
