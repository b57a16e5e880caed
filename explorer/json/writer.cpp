#include "explorer/json/writer.h"

#include <algorithm>
#include <cstdint>

#include <quorvane/platform/internal/utf16.h>
#include <quorvane/platform/internal/utf8.h>
#include "explorer/vocabulary/hex_text.h"

namespace quorvane {

namespace {

// Writes one code unit at `to`, the rule of every string the explorer writes; returns the place
// after it. At most six bytes.
inline char* PutUnit(char* to, char16_t unit) noexcept
{
    if (unit >= 0x20 && unit < 0x7F && unit != '"' && unit != '\\') {
        *to++ = static_cast<char>(unit);
    } else if (unit == '"' || unit == '\\') {
        *to++ = '\\';
        *to++ = static_cast<char>(unit);
    } else {
        *to++ = '\\';
        *to++ = 'u';
        for (int shift = 12; shift >= 0; shift -= 4) {
            *to++ = internal::kLowerHexDigits[(unit >> shift) & 0xF];
        }
    }
    return to;
}

constexpr std::size_t kLongestUnit = 6;

// A byte of UTF-8 text that a JSON string holds as it is: printable ASCII but '"' and '\'.
inline bool IsPlain(char c) noexcept
{
    return c >= 0x20 && c < 0x7F && c != '"' && c != '\\';
}

}  // namespace

void AppendJsonString(std::string& out, std::u16string_view text)
{
    // Written in place, a piece at a time: room for the piece at its longest, then cut back to
    // what was written.
    constexpr std::size_t kPiece = 4096;
    out += '"';
    for (std::size_t done = 0; done < text.size();) {
        const std::size_t count = std::min(kPiece, text.size() - done);
        const std::size_t start = out.size();
        out.resize(start + kLongestUnit * count);
        char* to = out.data() + start;
        for (char16_t unit : text.substr(done, count)) {
            to = PutUnit(to, unit);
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
        // A run of bytes that stand for themselves, at once.
        const std::size_t run = i;
        while (i < text.size() && IsPlain(text[i])) {
            ++i;
        }
        out.append(text.data() + run, i - run);
        if (i == text.size()) {
            break;
        }
        std::size_t length = 1;
        std::uint32_t code = static_cast<unsigned char>(text[i]);
        if (code >= 0x80) {
            code = internal::DecodeUtf8Sequence(text.data() + i, text.size() - i, length);
            if (length == 0) {
                code = 0xFFFD;
                length = 1;
            }
        }
        i += length;
        char piece[2 * kLongestUnit];
        char* to = piece;
        if (code >= internal::kFirstSupplementary) {
            const internal::SurrogatePair pair = internal::SurrogatesOf(code);
            to = PutUnit(to, pair.high);
            to = PutUnit(to, pair.low);
        } else {
            to = PutUnit(to, static_cast<char16_t>(code));
        }
        out.append(piece, to);
    }
    out += '"';
}

}  // namespace quorvane
