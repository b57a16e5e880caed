#include "explorer/vocabulary/shown_text.h"

#include <optional>

#include <quorvane/platform/internal/utf16.h>
#include <quorvane/platform/internal/utf8.h>
#include "explorer/vocabulary/hex_text.h"

namespace quorvane {

namespace {

// "\x1B", "\u202E": the prefix, then the digits in upper case.
void AppendEscape(std::string& out, std::string_view prefix, char32_t value, int digits)
{
    out += prefix;
    AppendHex(out, value, digits, internal::kUpperHexDigits);
}

// Characters that a message must not show as they are: those that print nothing, or that move,
// break or reverse the text around them.
bool IsHidden(char32_t c)
{
    return (c >= 0x80 && c <= 0x9F) || c == 0xAD || c == 0x61C || c == 0x180E ||
           (c >= 0x200B && c <= 0x200F) || (c >= 0x2028 && c <= 0x202E) || (c >= 0x2060 && c <= 0x206F) ||
           c == 0xFEFF || (c >= 0xFFF9 && c <= 0xFFFB) || (c >= 0xFDD0 && c <= 0xFDEF) ||
           (c & 0xFFFE) == 0xFFFE || (c >= 0xE0000 && c <= 0xE007F);
}

void AppendShown(std::string& out, std::u16string_view character, char32_t c)
{
    switch (c) {
    case u'\\': out += "\\\\"; return;
    case u'\t': out += "\\t"; return;
    case u'\n': out += "\\n"; return;
    case u'\r': out += "\\r"; return;
    default: break;
    }
    if (c < 0x20 || c == 0x7F) {
        AppendEscape(out, "\\x", c, 2);
    } else if (internal::IsSurrogate(c)) {
        AppendEscape(out, "\\u", c, 4);  // an unpaired surrogate
    } else if (IsHidden(c)) {
        if (c > 0xFFFF) {
            AppendEscape(out, "\\U", c, 8);
        } else {
            AppendEscape(out, "\\u", c, 4);
        }
    } else {
        out += internal::ToUtf8(character);
    }
}

}  // namespace

std::string ShownText(std::u16string_view text)
{
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        char32_t c = text[i];
        std::size_t length = 1;
        if (internal::IsHighSurrogate(c) && i + 1 < text.size() && internal::IsLowSurrogate(text[i + 1])) {
            c = internal::CombineSurrogates(c, text[i + 1]);
            length = 2;
        }
        AppendShown(out, text.substr(i, length), c);
        i += length - 1;
    }
    return out;
}

std::string QuotedText(std::u16string_view text)
{
    // Built by appending: prepending to a temporary trips a false -Wrestrict warning of g++ 12.
    std::string quoted = "'";
    quoted += ShownText(text);
    quoted += '\'';
    return quoted;
}

std::string ShownBytes(std::string_view bytes)
{
    std::string out;
    std::size_t i = 0;
    while (i < bytes.size()) {
        // A valid sequence is the shortest run from here that decodes: none of its own prefixes does.
        std::optional<std::u16string> character;
        std::size_t length = 1;
        for (; length <= 4 && i + length <= bytes.size(); ++length) {
            if ((character = internal::FromUtf8(bytes.substr(i, length)))) {
                break;
            }
        }
        if (character) {
            out += ShownText(*character);
            i += length;
        } else {
            AppendEscape(out, "\\x", static_cast<unsigned char>(bytes[i]), 2);
            ++i;
        }
    }
    return out;
}

}  // namespace quorvane
