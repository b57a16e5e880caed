#include "explorer/vocabulary/day_count.h"

#include <cmath>
#include <cstdlib>
#include <limits>
#include <string>

#include <quorvane/platform/internal/decimal_text.h>

namespace quorvane {

std::optional<double> ParseDayWord(std::string_view text)
{
    if (text.size() > 4 || text.empty() || (text[0] >= '0' && text[0] <= '9')) {
        return std::nullopt;  // no word: a day count's own text, quickly
    }
    if (text == "nan") {
        return std::numeric_limits<double>::quiet_NaN();
    }
    if (text == "inf") {
        return std::numeric_limits<double>::infinity();
    }
    if (text == "-inf") {
        return -std::numeric_limits<double>::infinity();
    }
    if (text == "-0") {
        return -0.0;
    }
    return std::nullopt;
}

std::optional<double> ParseDayCount(std::string_view text)
{
    if (auto word = ParseDayWord(text)) {
        return word;
    }
    std::optional<internal::DecimalReading> reading = internal::ReadDecimal(text);
    if (!reading) {
        return std::nullopt;
    }
    // A count too small for a double is the nearest one (zero or a subnormal), as batch lines read
    // it; a count too large is refused.
    if (reading->outOfRange && std::isinf(reading->value)) {
        return std::nullopt;
    }
    return reading->value;
}

std::string DayCountText(double days)
{
    if (std::isnan(days)) {
        return "nan";
    }
    if (std::isinf(days)) {
        return days > 0 ? "inf" : "-inf";
    }
    if (days == 0 && std::signbit(days)) {
        return "-0";
    }
    return internal::ShortestDecimal(days);
}

}  // namespace quorvane
