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
    // In place, a piece at a time, as above: a byte is at most one unit of six bytes, and a piece's
    // last sequence may run three bytes past it.
    constexpr std::size_t kPiece = 4096;
    out += '"';
    for (std::size_t i = 0; i < text.size();) {
        const std::size_t pieceEnd = std::min(text.size(), i + kPiece);
        const std::size_t start = out.size();
        out.resize(start + kLongestUnit * (pieceEnd - i + 3));
        char* to = out.data() + start;
        while (i < pieceEnd) {
            const auto byte = static_cast<unsigned char>(text[i]);
            if (byte < 0x80) {
                to = PutUnit(to, byte);
                ++i;
                continue;
            }
            std::size_t length = 0;
            std::uint32_t code = internal::DecodeUtf8Sequence(text.data() + i, text.size() - i, length);
            if (length == 0) {
                code = 0xFFFD;
                length = 1;
            }
            i += length;
            if (code >= internal::kFirstSupplementary) {
                const internal::SurrogatePair pair = internal::SurrogatesOf(code);
                to = PutUnit(to, pair.high);
                to = PutUnit(to, pair.low);
            } else {
                to = PutUnit(to, static_cast<char16_t>(code));
            }
        }
        out.resize(static_cast<std::size_t>(to - out.data()));
    }
    out += '"';
}

}  // namespace quorvane
