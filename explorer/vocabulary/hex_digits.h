// Hexadecimal digits, both ways: JSON's \u escapes write them in lower case, messages (U+202E,
// \x1B, byte 0xFF) in upper case.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace quorvane {

inline constexpr std::string_view kLowerHexDigits = "0123456789abcdef";
inline constexpr std::string_view kUpperHexDigits = "0123456789ABCDEF";

// Appends the low `digits` hexadecimal digits of `value`, the first digit first.
inline void AppendHex(std::string& out, std::uint32_t value, int digits, std::string_view letters)
{
    for (int shift = 4 * (digits - 1); shift >= 0; shift -= 4) {
        out += letters[(value >> shift) & 0xF];
    }
}

// The digit's value, or -1 when `c` is not a hexadecimal digit.
inline int HexDigitValue(char c) noexcept
{
    if (c >= '0' && c <= '9') {
        return c - '0';
    }
    if (c >= 'a' && c <= 'f') {
        return c - 'a' + 10;
    }
    if (c >= 'A' && c <= 'F') {
        return c - 'A' + 10;
    }
    return -1;
}

}  // namespace quorvane
