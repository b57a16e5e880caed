// The hexadecimal digits both ways, at the edges of each range of digit characters.
#include <gtest/gtest.h>

#include <quorvane/platform/internal/hex_digits.h>

namespace quorvane::internal {
namespace {

TEST(HexDigits, TablesAndValues)
{
    for (int value = 0; value < 16; ++value) {
        EXPECT_EQ(HexDigitValue(kUpperHexDigits[value]), value);
        EXPECT_EQ(HexDigitValue(kLowerHexDigits[value]), value);
    }
    EXPECT_EQ(kUpperHexDigits[10], 'A');
    EXPECT_EQ(kLowerHexDigits[15], 'f');
    for (char notADigit : {'/', ':', '@', 'G', '`', 'g', ' ', '\0'}) {
        EXPECT_EQ(HexDigitValue(notADigit), -1) << static_cast<int>(notADigit);
    }
}

}  // namespace
}  // namespace quorvane::internal
