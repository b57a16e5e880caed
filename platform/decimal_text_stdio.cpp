#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "platform/decimal_text.h"

namespace quorvane {

std::string ShortestDecimal(double value)
{
    if (std::isnan(value)) {
        return std::signbit(value) ? "-nan" : "nan";
    }
    if (std::isinf(value)) {
        return value < 0 ? "-inf" : "inf";
    }
    // The fewest significant digits that read back as the value, as d.ddde[+-]x. 17 always do, and
    // a count that does stays right with more digits, so the fewest are searched by halving.
    char scientific[40];
    auto readsBack = [&](int precision) {
        std::snprintf(scientific, sizeof scientific, "%.*e", precision, value);
        return std::strtod(scientific, nullptr) == value;
    };
    int low = 0;
    int high = 16;  // digits after the point: 17 significant digits
    while (low < high) {
        const int middle = (low + high) / 2;
        if (readsBack(middle)) {
            high = middle;
        } else {
            low = middle + 1;
        }
    }
    readsBack(low);
    std::string text = scientific;
    std::string sign = text[0] == '-' ? "-" : "";
    std::size_t e = text.find('e');
    std::string digits;
    for (std::size_t i = sign.size(); i < e; ++i) {
        if (text[i] != '.') {
            digits += text[i];
        }
    }
    int exponent = std::atoi(text.c_str() + e + 1);

    // Exponent notation: the digits, then e, a sign and at least two digits.
    std::string exponentForm = sign + digits.substr(0, 1);
    if (digits.size() > 1) {
        exponentForm += '.';
        exponentForm += digits.substr(1);
    }
    char tail[16];
    std::snprintf(tail, sizeof tail, "e%c%02d", exponent < 0 ? '-' : '+', std::abs(exponent));
    exponentForm += tail;

    // Plain notation: the digits with the point moved, padded with zeros.
    std::string plain = sign;
    const int count = static_cast<int>(digits.size());
    if (exponent >= count - 1) {
        // A whole number: its exact digits, as to_chars writes them (beyond 2^53 they are not the
        // shortest digits padded with zeros). A double whose shortest digits are a whole number
        // below 2^53 is that number.
        char whole[320];
        std::snprintf(whole, sizeof whole, "%.0f", std::fabs(value));
        plain += whole;
    } else if (exponent >= 0) {
        plain += digits.substr(0, static_cast<std::size_t>(exponent + 1)) + "." +
                 digits.substr(static_cast<std::size_t>(exponent + 1));
    } else {
        plain += "0." + std::string(static_cast<std::size_t>(-exponent - 1), '0') + digits;
    }
    return plain.size() <= exponentForm.size() ? plain : exponentForm;
}

std::optional<DecimalReading> ReadDecimal(std::string_view text)
{
    // strtod also takes a leading '+', which from_chars does not.
    if (text.empty() || text[0] == '+' || !HasOnlyDecimalCharacters(text)) {
        return std::nullopt;
    }
    std::string copy(text);
    char* end = nullptr;
    errno = 0;
    double value = std::strtod(copy.c_str(), &end);
    if (end != copy.c_str() + copy.size()) {
        return std::nullopt;
    }
    // strtod also says ERANGE for a subnormal result, which from_chars reads as in range.
    return DecimalReading{value, errno == ERANGE && (std::isinf(value) || value == 0.0)};
}

}  // namespace quorvane
