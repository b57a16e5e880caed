// Numbers as hexadecimal text, in the library's digits: JSON's \u escapes in lower case
// (internal::kLowerHexDigits), messages (U+202E, \x1B, byte 0xFF) in upper case.
#pragma once

#include <cstdint>
#include <string>

#include <quorvane/platform/internal/hex_digits.h>

namespace quorvane {

// Appends the low `digits` hexadecimal digits of `value`, the first digit first, from `letters`
// (internal::kLowerHexDigits or internal::kUpperHexDigits).
inline void AppendHex(std::string& out, std::uint32_t value, int digits, const char* letters)
{
    for (int shift = 4 * (digits - 1); shift >= 0; shift -= 4) {
        out += letters[(value >> shift) & 0xF];
    }
}

}  // namespace quorvane
