// Day counts as decimal text and back, the way std::to_chars and std::from_chars do it: the
// shortest text that reads back as the same double, in plain or exponent notation, whichever is
// shorter. The WebAssembly build's C++ library has neither for floating point, so it gets a file of
// its own over JavaScript's numbers (decimal_text_js.cpp); the batch tests in node hold its
// replies against native qvfmt's.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace quorvane::internal {

// "0", "2191", "0.5", "-1e+20", "inf", "nan".
std::string ShortestDecimal(double value);

// The double that all of `text` spells in plain decimal or exponent notation ("364.5", "-1",
// "1e3"; no leading '+', no blank, no word such as "inf", no hexadecimal), rounded to the nearest;
// out of range when it is too large or too small for a double (the nearest is then an infinity or
// zero).
struct DecimalReading {
    double value;
    bool outOfRange;
};
std::optional<DecimalReading> ReadDecimal(std::string_view text);

// Plain decimal notation ("45292.75", "-0.5", "1.", ".5") whose digits make an integer of at most
// 2^53, with at most 22 of them after the point: the integer and the power of ten are then exact
// doubles, so one division, correctly rounded, gives the nearest double, as from_chars gives it.
// Only where a double operation rounds once (not on x87's wider registers). Nothing for any other
// text, which ReadDecimal then reads its own way; a spreadsheet's day counts (15 significant
// digits) take this way, on every build.
std::optional<double> ReadShortDecimal(std::string_view text) noexcept;

// The characters that decimal or exponent notation is written with: digits, '.', 'e', 'E', '+'
// and '-'. What both readers check first, since each C++ and C reader takes words of its own.
inline bool HasOnlyDecimalCharacters(std::string_view text) noexcept
{
    for (char c : text) {
        if (!((c >= '0' && c <= '9') || c == '.' || c == '-' || c == '+' || c == 'e' || c == 'E')) {
            return false;
        }
    }
    return true;
}

}  // namespace quorvane::internal
