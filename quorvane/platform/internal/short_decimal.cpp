/*
 * Reads short plain decimals, with an optional minus sign and point but no exponent, by gathering
 * the digits into one integer and dividing once by a power of ten. With both operands exact
 * doubles, that single division gives the correctly rounded result. Other text yields nullopt,
 * which ReadDecimal answers with its full parser.
 */
#include <cfloat>
#include <cstdint>
#include <iterator>

#include <quorvane/platform/internal/decimal_text.h>

namespace quorvane::internal {

std::optional<double> ReadShortDecimal(std::string_view text) noexcept
{
#if FLT_EVAL_METHOD == 0
    // 1e22 is the largest power of ten that a double holds exactly.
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
    // A digit's value, or above 9 for any other byte: one comparison a byte.
    auto digitOf = [](char c) {
        // Characters below '0' wrap round to huge unsigned values, so they fail the <= 9 test too.
        return static_cast<unsigned>(static_cast<unsigned char>(c)) - unsigned{'0'};
    };
    std::uint64_t digits = 0;
    const char* const first = at;
    for (unsigned d; at != end && (d = digitOf(*at)) <= 9; ++at) {
        digits = digits * 10 + d;
    }
    std::ptrdiff_t count = at - first;
    std::ptrdiff_t afterPoint = 0;
    if (at != end && *at == '.') {
        const char* const fraction = ++at;
        for (unsigned d; at != end && (d = digitOf(*at)) <= 9; ++at) {
            digits = digits * 10 + d;
        }
        afterPoint = at - fraction;
        count += afterPoint;
    }
    // Up to 2^53 every integer converts to double exactly. A zero count refuses "", "-" and ".".
    if (at != end || count == 0 || digits > (std::uint64_t{1} << 53) ||
        afterPoint >= static_cast<std::ptrdiff_t>(std::size(kPowersOfTen))) {
        return std::nullopt;
    }
    // "-12.50" gives 1250 / 100 = 12.5, then -12.5; "-0" keeps its sign as -0.0.
    const double value = static_cast<double>(digits) / kPowersOfTen[afterPoint];
    return negative ? -value : value;
#else
    (void)text;
    return std::nullopt;
#endif
}

}  // namespace quorvane::internal
