/*
 * Converts between UTF-8 and UTF-16 one code point at a time, with the surrogate arithmetic left
 * to utf16.h. The two directions treat bad input differently: ToUtf8 substitutes a replacement
 * character and goes on, while FromUtf8 gives up at the first invalid sequence.
 */
#include <quorvane/platform/internal/utf8.h>

#include <cstdint>

#include <quorvane/platform/internal/utf16.h>

namespace quorvane::internal {

std::uint32_t DecodeUtf8Sequence(const char* text, std::size_t available, std::size_t& length) noexcept
{
    // Stays 0 on every refusal. The return value alone cannot tell, since a NUL byte also decodes
    // to 0, but with length 1.
    length = 0;
    if (available == 0) {
        return 0;
    }
    auto lead = static_cast<unsigned char>(text[0]);
    std::uint32_t code;
    std::size_t extra;
    std::uint32_t minimum;
    // Bytes 0x80 to 0xBF are continuations, 0xC0 and 0xC1 could only begin overlong forms, and
    // leads above 0xF4 would pass U+10FFFF; all of these reach the final else.
    if (lead < 0x80) {
        length = 1;
        return lead;
    } else if (lead >= 0xC2 && lead <= 0xDF) {
        code = lead & 0x1F;
        extra = 1;
        minimum = 0x80;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        code = lead & 0x0F;
        extra = 2;
        minimum = 0x800;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        code = lead & 0x07;
        extra = 3;
        minimum = kFirstSupplementary;
    } else {
        return 0;
    }
    // `available` counts the lead byte too, so the sequence needs extra + 1 bytes.
    if (available <= extra) {
        return 0;
    }
    for (std::size_t k = 1; k <= extra; ++k) {
        auto next = static_cast<unsigned char>(text[k]);
        if ((next & 0xC0) != 0x80) {
            return 0;
        }
        // Each continuation byte adds six bits: E2 82 AC goes from 0x2 to 0x82 to 0x20AC.
        code = (code << 6) | (next & 0x3F);
    }
    // The lead byte alone does not rule these out: E0 80 80 gives 0, ED A0 80 gives 0xD800 and F4
    // 90 80 80 gives 0x110000.
    if (code < minimum || code > 0x10FFFF || IsSurrogate(code)) {
        return 0;
    }
    length = extra + 1;
    return code;
}

void AppendUtf8(std::string& out, std::uint32_t code)
{
    if (code < 0x80) {
        out += static_cast<char>(code);
    } else if (code < 0x800) {
        out += static_cast<char>(0xC0 | (code >> 6));
        out += static_cast<char>(0x80 | (code & 0x3F));
    } else if (code < kFirstSupplementary) {
        out += static_cast<char>(0xE0 | (code >> 12));
        out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (code & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (code >> 18));
        out += static_cast<char>(0x80 | ((code >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (code & 0x3F));
    }
}

std::string ToUtf8(std::u16string_view text)
{
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        std::uint32_t unit = text[i];
        // A high surrogate without a low one after it consumes only itself, so the next unit is
        // still converted on its own.
        if (IsHighSurrogate(unit) && i + 1 < text.size() && IsLowSurrogate(text[i + 1])) {
            std::uint32_t low = text[++i];
            AppendUtf8(out, CombineSurrogates(unit, low));
        } else if (IsSurrogate(unit)) {
            AppendUtf8(out, 0xFFFD);
        } else {
            AppendUtf8(out, unit);
        }
    }
    return out;
}

bool FromUtf8(std::string_view text, std::u16string& out)
{
    out.clear();
    std::size_t i = 0;
    while (i < text.size()) {
        std::size_t length = 0;
        std::uint32_t code = DecodeUtf8Sequence(text.data() + i, text.size() - i, length);
        if (length == 0) {
            return false;
        }
        if (code >= kFirstSupplementary) {
            const SurrogatePair pair = SurrogatesOf(code);
            out += pair.high;
            out += pair.low;
        } else {
            out += static_cast<char16_t>(code);
        }
        i += length;
    }
    return true;
}

std::optional<std::u16string> FromUtf8(std::string_view text)
{
    std::u16string out;
    // Enough for the whole result: no sequence yields more units than it has bytes, and four bytes
    // give two units.
    out.reserve(text.size());
    if (!FromUtf8(text, out)) {
        return std::nullopt;
    }
    return out;
}

}  // namespace quorvane::internal
