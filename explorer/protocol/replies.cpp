#include "explorer/protocol/replies.h"

#include <algorithm>

#include <quorvane/platform/internal/utf8.h>
#include "explorer/vocabulary/day_count.h"
#include "explorer/vocabulary/errno_names.h"

namespace quorvane {

namespace {

constexpr char kHexDigits[] = "0123456789abcdef";

// Writes \uXXXX at `to`; returns the place after it.
char* WriteEscapedUnit(char* to, std::uint32_t unit)
{
    *to++ = '\\';
    *to++ = 'u';
    *to++ = kHexDigits[(unit >> 12) & 0xF];
    *to++ = kHexDigits[(unit >> 8) & 0xF];
    *to++ = kHexDigits[(unit >> 4) & 0xF];
    *to++ = kHexDigits[unit & 0xF];
    return to;
}

void AppendEscapedUnit(std::string& out, std::uint32_t unit)
{
    char escape[6];
    WriteEscapedUnit(escape, unit);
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

// Words go in quotes; -0 too, since many JSON readers turn the number -0 into the integer 0.
void AppendDayCount(std::string& out, double days)
{
    std::string text = DayCountText(days);
    if (ParseDayWord(text)) {
        out += '"';
        out += text;
        out += '"';
    } else {
        out += text;
    }
}

}  // namespace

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

void AppendJsonString(std::string& out, std::u16string_view text)
{
    // Written in place, a piece at a time: room for the piece at its longest (six bytes a unit),
    // then cut back to what was written.
    constexpr std::size_t kPiece = 4096;
    out += '"';
    for (std::size_t done = 0; done < text.size();) {
        std::size_t count = std::min(kPiece, text.size() - done);
        std::size_t start = out.size();
        out.resize(start + 6 * count);
        char* to = out.data() + start;
        for (char16_t unit : text.substr(done, count)) {
            if (unit >= 0x20 && unit < 0x7F && unit != '"' && unit != '\\') {
                *to++ = static_cast<char>(unit);
            } else if (unit == '"' || unit == '\\') {
                *to++ = '\\';
                *to++ = static_cast<char>(unit);
            } else {
                to = WriteEscapedUnit(to, unit);
            }
        }
        out.resize(static_cast<std::size_t>(to - out.data()));
        done += count;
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
        std::size_t length = 0;
        std::uint32_t code = DecodeUtf8Sequence(text.data() + i, text.size() - i, length);
        if (length == 0) {
            code = 0xFFFD;
            length = 1;
        }
        i += length;
        if (code >= 0x10000) {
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
    char digits[20];
    char* first = digits + sizeof digits;
    do {
        *--first = static_cast<char>('0' + value % 10);
        value /= 10;
    } while (value != 0);
    out.append(first, digits + sizeof digits);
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

void AppendValueReply(std::string& out, std::u16string_view text, std::string_view status, double days)
{
    out += "{\"text\":";
    AppendJsonString(out, text);
    out += ",\"status\":\"";
    out += status;
    out += "\",\"days\":";
    AppendDayCount(out, days);
    out += "}\n";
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
