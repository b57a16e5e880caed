#include <cfloat>
#include <charconv>
#include <cstdint>
#include <cstdlib>
#include <iterator>

#include <quorvane/platform/internal/decimal_text.h>

namespace quorvane::internal {

std::string ShortestDecimal(double value)
{
    char digits[32];
    auto [end, error] = std::to_chars(digits, digits + sizeof digits, value);
    return error == std::errc() ? std::string(digits, end) : std::string("?");
}

namespace {

// Plain decimal notation ("45292.75", "-0.5", "1.", ".5") whose digits make an integer of at most
// 2^53, with at most 22 of them after the point: the integer and the power of ten are then exact
// doubles, so one division, correctly rounded, gives the nearest double, as from_chars gives it.
// Only where a double operation rounds once (not on x87's wider registers). Nothing for any other
// text, which from_chars then reads; a spreadsheet's day counts (15 significant digits) take
// this way.
std::optional<double> ReadShortDecimal(std::string_view text) noexcept
{
#if FLT_EVAL_METHOD == 0
    static constexpr double kPowersOfTen[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                              1e8,  1e9,  1e10, 1e11, 1e12, 1e13, 1e14, 1e15,
                                              1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
    const bool negative = text.starts_with('-');
    const char* at = text.data() + (negative ? 1 : 0);
    const char* const end = text.data() + text.size();
    // At most 19 digits, which a 64-bit integer holds.
    if (end - at > 19) {
        return std::nullopt;
    }
    auto isDigit = [](char c) { return c >= '0' && c <= '9'; };
    std::uint64_t digits = 0;
    const char* const first = at;
    for (; at != end && isDigit(*at); ++at) {
        digits = digits * 10 + static_cast<unsigned>(*at - '0');
    }
    std::ptrdiff_t count = at - first;
    std::ptrdiff_t afterPoint = 0;
    if (at != end && *at == '.') {
        const char* const fraction = ++at;
        for (; at != end && isDigit(*at); ++at) {
            digits = digits * 10 + static_cast<unsigned>(*at - '0');
        }
        afterPoint = at - fraction;
        count += afterPoint;
    }
    if (at != end || count == 0 || digits > (std::uint64_t{1} << 53) ||
        afterPoint >= static_cast<std::ptrdiff_t>(std::size(kPowersOfTen))) {
        return std::nullopt;
    }
    const double value = static_cast<double>(digits) / kPowersOfTen[afterPoint];
    return negative ? -value : value;
#else
    (void)text;
    return std::nullopt;
#endif
}

}  // namespace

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
