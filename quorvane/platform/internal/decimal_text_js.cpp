// The WebAssembly build's decimal text, from JavaScript's numbers: toExponential() without digits
// gives the fewest significant digits that read back as the double, and Number() reads decimal text
// to the nearest double, as to_chars and from_chars do. (emscripten's C library would need printf's
// and strtod's long-double arithmetic for the same, some 15 KB more.) This file lays the digits out
// as to_chars does.
#include <emscripten/emscripten.h>

#include <cmath>
#include <cstdlib>

#include <quorvane/platform/internal/decimal_text.h>

namespace {

// Writes JavaScript's text (ASCII) at `out`, at most `size` bytes, and returns its length.
// The bodies below are JavaScript, which clang-format would mangle.
// clang-format off
EM_JS(int, qv_js_number_text, (double value, int whole, char* out, int size), {
  const text = whole ? BigInt(Math.abs(value)).toString() : value.toExponential();
  const length = Math.min(text.length, size);
  for (let i = 0; i < length; ++i) HEAPU8[out + i] = text.charCodeAt(i);
  return length;
});

EM_JS(double, qv_js_read_number, (const char* text, int length), {
  let source = "";
  for (let i = 0; i < length; ++i) source += String.fromCharCode(HEAPU8[text + i]);
  return Number(source);
});
// clang-format on

std::string NumberText(double value, bool whole)
{
    char text[400];
    const int length = qv_js_number_text(value, whole ? 1 : 0, text, static_cast<int>(sizeof text));
    return std::string(text, static_cast<std::size_t>(length));
}

}  // namespace

namespace quorvane::internal {

std::string ShortestDecimal(double value)
{
    if (std::isnan(value)) {
        return std::signbit(value) ? "-nan" : "nan";
    }
    if (std::isinf(value)) {
        return value < 0 ? "-inf" : "inf";
    }
    // "-1.2345e+2": the sign, the shortest digits around a point, the exponent.
    const std::string text = NumberText(value, false);
    const std::string sign = std::signbit(value) ? "-" : "";
    const std::size_t e = text.find('e');
    std::string digits;
    for (std::size_t i = text[0] == '-' ? 1 : 0; i < e; ++i) {
        if (text[i] != '.') {
            digits += text[i];
        }
    }
    const int exponent = std::atoi(text.c_str() + e + 1);

    // Exponent notation: the digits, then e, a sign and at least two digits.
    std::string exponentForm = sign + digits.substr(0, 1);
    if (digits.size() > 1) {
        exponentForm += '.';
        exponentForm += digits.substr(1);
    }
    exponentForm += exponent < 0 ? "e-" : "e+";
    const int magnitude = std::abs(exponent);
    if (magnitude < 10) {
        exponentForm += '0';
    }
    exponentForm += std::to_string(magnitude);

    // Plain notation: the digits with the point moved.
    std::string plain = sign;
    const int count = static_cast<int>(digits.size());
    if (exponent >= count - 1) {
        // A whole number: its exact digits, as to_chars writes them (beyond 2^53 they are not the
        // shortest digits padded with zeros). A double whose shortest digits are a whole number
        // below 2^53 is that number.
        plain += NumberText(value, true);
    } else if (exponent >= 0) {
        plain += digits.substr(0, static_cast<std::size_t>(exponent + 1));
        plain += '.';
        plain += digits.substr(static_cast<std::size_t>(exponent + 1));
    } else {
        plain += "0.";
        plain.append(static_cast<std::size_t>(-exponent - 1), '0');
        plain += digits;
    }
    return plain.size() <= exponentForm.size() ? plain : exponentForm;
}

std::optional<DecimalReading> ReadDecimal(std::string_view text)
{
    if (std::optional<double> value = ReadShortDecimal(text)) {
        return DecimalReading{*value, false};
    }
    // Number() also takes a leading '+', and "" as 0, which from_chars does not.
    if (text.empty() || text[0] == '+' || !HasOnlyDecimalCharacters(text)) {
        return std::nullopt;
    }
    const double value = qv_js_read_number(text.data(), static_cast<int>(text.size()));
    if (std::isnan(value)) {
        return std::nullopt;
    }
    // Out of range: an infinity, or zero from digits that are not all zeros.
    bool nonzero = false;
    for (char c : text.substr(0, text.find_first_of("eE"))) {
        nonzero = nonzero || (c >= '1' && c <= '9');
    }
    return DecimalReading{value, std::isinf(value) || (value == 0.0 && nonzero)};
}

}  // namespace quorvane::internal
