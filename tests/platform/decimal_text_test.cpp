// Decimal day counts read as the nearest double: short plain decimals (a spreadsheet column's, read
// by a quick way of their own) and every other text (read by the C++ library) against glibc's
// strtod, which rounds correctly; and the texts refused, whichever way would read them.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <random>
#include <string>

#include <quorvane/platform/internal/decimal_text.h>

namespace quorvane {
namespace {

// Both the value and its sign: -0 is not 0.
void ExpectSameDouble(double read, double expected, const std::string& text)
{
    std::uint64_t a;
    std::uint64_t b;
    std::memcpy(&a, &read, sizeof a);
    std::memcpy(&b, &expected, sizeof b);
    EXPECT_EQ(a, b) << text << " read as " << read << ", strtod gives " << expected;
}

// A decimal of `digits` random digits, the point after `point` of them (none when it is past
// them; leading zeros count among them), a '-' before some.
std::string RandomDecimal(std::mt19937_64& random, int digits, int point)
{
    std::string text = random() % 3 == 0 ? "-" : "";
    for (int i = 0; i < digits; ++i) {
        if (i == point) {
            text += '.';
        }
        text += static_cast<char>('0' + random() % 10);
    }
    return text;
}

TEST(DecimalText, ReadsEveryDecimalAsStrtodRoundsIt)
{
    std::mt19937_64 random(20261226);
    for (int i = 0; i < 400000; ++i) {
        // Up to 15 significant digits and 22 after the point, the quick way's range, and past it.
        const int digits = 1 + static_cast<int>(random() % 26);
        const int point = static_cast<int>(random() % (digits + 2));
        const std::string text = RandomDecimal(random, digits, point);
        std::optional<internal::DecimalReading> reading = internal::ReadDecimal(text);
        ASSERT_TRUE(reading.has_value()) << text;
        ExpectSameDouble(reading->value, std::strtod(text.c_str(), nullptr), text);
        EXPECT_FALSE(reading->outOfRange) << text;
    }
    // Halfway cases between two doubles, written in full, and the edges of the quick way.
    for (const char* text :
         {"9007199254740993", "9007199254740992.5", "0.1", "0.3", "2958465.99999421", "999999999999999",
          "0.0000000123456789012345", "0.00000001234567890123456", "45292.7500000000", "-0.0", "-0", "0.",
          ".5", "-.5", "1e3", "1E-3", "4.9e-324", "1.7976931348623157e308"}) {
        std::optional<internal::DecimalReading> reading = internal::ReadDecimal(text);
        ASSERT_TRUE(reading.has_value()) << text;
        ExpectSameDouble(reading->value, std::strtod(text, nullptr), text);
    }
}

TEST(DecimalText, RefusesWhatIsNoDecimal)
{
    for (const char* text : {"", ".", "-", "-.", "+1", " 1", "1 ", "1..2", "1.2.3", "--1", "1-", "0x10", "1e",
                             "1e+", "inf", "nan", "1,5", "١"}) {
        EXPECT_FALSE(internal::ReadDecimal(text).has_value()) << text;
    }
    // Too large for a double: refused as out of range, with the nearest (an infinity).
    std::optional<internal::DecimalReading> huge = internal::ReadDecimal("1e400");
    ASSERT_TRUE(huge.has_value());
    EXPECT_TRUE(huge->outOfRange);
    EXPECT_TRUE(std::isinf(huge->value));
}

}  // namespace
}  // namespace quorvane
