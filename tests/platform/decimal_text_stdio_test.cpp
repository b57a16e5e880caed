// The web build's decimal text, over printf and strtod, against std::to_chars and std::from_chars,
// which the native build uses: the same text for every double, the same reading of every text.
#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <random>
#include <string>

#include "platform/decimal_text.h"

namespace {

std::string ToChars(double value)
{
    char digits[64];
    auto [end, error] = std::to_chars(digits, digits + sizeof digits, value);
    EXPECT_EQ(error, std::errc());
    return std::string(digits, end);
}

double FromBits(std::uint64_t bits)
{
    double value = 0.0;
    std::memcpy(&value, &bits, sizeof value);
    return value;
}

TEST(DecimalTextStdio, WritesWhatToCharsWrites)
{
    // Hand-picked: plain against exponent notation at the edges where either is shorter, the
    // shortest digits of values printf rounds awkwardly, subnormals, the largest double.
    const double cases[] = {0.0, -0.0, 1.0, -1.0, 0.5, 0.1, 0.3, 2.0 / 3.0, 364.5, 2191.0, 2958465.99999,
                            -657434.0, 1e15, 1e16, 1e21, 1e22, 123456789012345680.0, 1e-5, 1e-6, 1e-7,
                            0.000123, 5e-324, 2.2250738585072014e-308, 1.7976931348623157e308,
                            9007199254740993.0, 0.1 + 0.2, 1e300, -1e-300, 100.0, 1000000.0, 1200000.0,
                            std::numeric_limits<double>::infinity(), -std::numeric_limits<double>::infinity()};
    for (double value : cases) {
        EXPECT_EQ(quorvane::ShortestDecimal(value), ToChars(value)) << ToChars(value);
    }
}

TEST(DecimalTextStdio, WritesWhatToCharsWritesForRandomDoubles)
{
    std::mt19937_64 random(20261222);
    std::uniform_real_distribution<double> days(-700000.0, 3000000.0);
    for (int i = 0; i < 100000; ++i) {
        std::uint64_t bits = random();
        double value = i % 2 == 0 ? FromBits(bits) : days(random);
        if (std::isnan(value)) {
            continue;
        }
        ASSERT_EQ(quorvane::ShortestDecimal(value), ToChars(value)) << ToChars(value);
    }
}

TEST(DecimalTextStdio, ReadsWhatFromCharsReads)
{
    const char* texts[] = {"0", "-0", "364.5", "-1", "1e3", "1E3", "1e+3", ".5", "5.", "-.5", "1e-400", "1e400",
                           "-1e400", "4.9e-324", "2.4e-324", "0.1", "123456789012345678901234567890",
                           "+1", " 1", "1 ", "", "-", ".", "e5", "1e", "1e+", "--1", "0x10", "1.2.3"};
    for (const char* text : texts) {
        std::optional<quorvane::DecimalReading> reading = quorvane::ReadDecimal(text);
        double expected = 0.0;
        const std::size_t length = std::strlen(text);
        auto [end, error] = std::from_chars(text, text + length, expected);
        const bool whole = length > 0 && end == text + length;
        if (!whole || (error != std::errc() && error != std::errc::result_out_of_range)) {
            EXPECT_FALSE(reading.has_value()) << text;
            continue;
        }
        ASSERT_TRUE(reading.has_value()) << text;
        EXPECT_EQ(reading->outOfRange, error == std::errc::result_out_of_range) << text;
        if (error == std::errc()) {
            EXPECT_EQ(reading->value, expected) << text;
        }
    }
    // Out of range, the nearest: an infinity above, zero or a subnormal below.
    EXPECT_TRUE(std::isinf(quorvane::ReadDecimal("1e400")->value));
    EXPECT_EQ(quorvane::ReadDecimal("1e-400")->value, 0.0);
}

}  // namespace
