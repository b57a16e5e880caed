// The hexadecimal digits, for every text that writes or reads numbers in base 16: status codes,
// \u escapes, U+XXXX names.
//
//   kUpperHexDigits[0xB]        // 'B'
//   HexDigitValue('f')          // 15; -1 for a character that is no hexadecimal digit
#pragma once

namespace quorvane::internal {

inline constexpr char kUpperHexDigits[] = "0123456789ABCDEF";
inline constexpr char kLowerHexDigits[] = "0123456789abcdef";

// The value of a hexadecimal digit of either case, or -1.
constexpr int HexDigitValue(char character) noexcept
{
    if (character >= '0' && character <= '9') {
        return character - '0';
    }
    if (character >= 'a' && character <= 'f') {
        return character - 'a' + 10;
    }
    if (character >= 'A' && character <= 'F') {
        return character - 'A' + 10;
    }
    return -1;
}

}  // namespace quorvane::internal
