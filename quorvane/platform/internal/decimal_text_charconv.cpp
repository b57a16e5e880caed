/*
 * Converts doubles to shortest round-trip decimal text and back through to_chars and from_chars.
 * Reading tries ReadShortDecimal first and parses in full only the text which that declines.
 */
#include <charconv>
#include <cstdlib>

#include <quorvane/platform/internal/decimal_text.h>

namespace quorvane::internal {

std::string ShortestDecimal(double value)
{
    // The longest result takes 24 characters, as in -2.2250738585072014e-308. to_chars writes no
    // terminator, so the string is built from the range up to `end`.
    char digits[32];
    auto [end, error] = std::to_chars(digits, digits + sizeof digits, value);
    return error == std::errc() ? std::string(digits, end) : std::string("?");
}

std::optional<DecimalReading> ReadDecimal(std::string_view text)
{
    if (std::optional<double> value = ReadShortDecimal(text)) {
        return DecimalReading{*value, false};
    }
    if (!HasOnlyDecimalCharacters(text)) {
        return std::nullopt;
    }
    double value = 0.0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // Partial matches are refused: "1.5e" stops after "1.5", short of the text's end.
    if (text.empty() || end != text.data() + text.size()) {
        return std::nullopt;
    }
    if (error == std::errc::result_out_of_range) {
        // from_chars leaves the value alone then; strtod gives the nearest.
        return DecimalReading{std::strtod(std::string(text).c_str(), nullptr), true};
    }
    if (error != std::errc()) {
        return std::nullopt;
    }
    return DecimalReading{value, false};
}

}  // namespace quorvane::internal
