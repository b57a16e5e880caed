// The zero path's working pattern at the edge of the routine's own buffer for it
// (ZeroDatePlan::kLocalRoom, 128 units with the terminator): working patterns of 125 to 131 units,
// ending in literal text, in a year conversion rewritten to a longer text, in another conversion,
// or in a lone '%'. The plan writes them into a room of that size followed by a guard, which must
// stay untouched; under AddressSanitizer a write past the routine's own buffer fails here too.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <string>

#include <quorvane/datetime/zero_date.h>
#include "value_test_support.h"

namespace quorvane {
namespace {

using quorvane::testing::Utf8;

struct Shape {
    const char* what;
    std::u16string ending;         // the pattern's last piece
    std::u16string workingEnding;  // that piece in the working pattern
    std::u16string textEnding;     // and in the text, for the zero value
};

TEST(WorkingPatternEdges, AroundTheLocalBuffer)
{
    const Shape shapes[] = {
        {"literal text", u"abc", u"abc", u"abc"},
        {"a four-digit year", u"%Y", u"1899", u"1899"},
        {"a long date, 3 units to 15", u"%#x", u"%A, %B %d, 1899", u"Saturday, December 30, 1899"},
        {"a date and time, 3 units to 24", u"%#c", u"%A, %B %d, 1899 %H:%M:%S",
         u"Saturday, December 30, 1899 00:00:00"},
        {"a conversion left alone", u"%H", u"%H", u"00"},
        {"a lone percent, refused by the engine", u"%", u"%", u""},
    };
    constexpr std::size_t kRoom = ZeroDatePlan::kLocalRoom;
    static_assert(kRoom == 128);
    for (const Shape& shape : shapes) {
        for (std::size_t length = kRoom - 3; length <= kRoom + 3; ++length) {
            const std::u16string fill(length - shape.workingEnding.size(), u'-');
            const CWideText pattern(fill + shape.ending);
            SCOPED_TRACE(std::string(shape.what) + ", working pattern of " + std::to_string(length) +
                         " units");
            EXPECT_EQ(RewriteYearConversions(pattern).View(), fill + shape.workingEnding);

            const ZeroDatePlan plan(pattern, CAutomationDate(0.0));
            EXPECT_EQ(plan.WorkingPatternLength(), length);
            EXPECT_EQ(plan.WorkingPatternIsLocal(), length < kRoom);
            constexpr char16_t kGuard = u'\xA5A5';
            std::array<char16_t, kRoom + 8> area;
            area.fill(kGuard);
            const bool fits = plan.WriteWorkingPattern(area.data(), kRoom);
            EXPECT_EQ(fits, length < kRoom);
            EXPECT_TRUE(std::all_of(area.begin() + kRoom, area.end(), [](char16_t unit) {
                return unit == kGuard;
            })) << "the plan wrote past its room";
            if (fits) {
                EXPECT_EQ(std::u16string(area.data()), fill + shape.workingEnding);
            }
            const std::u16string expected = shape.textEnding.empty() ? u"" : fill + shape.textEnding;
            EXPECT_EQ(Utf8(FormatDateTime(pattern, CAutomationDate(0.0)).View()), Utf8(expected));
        }
    }
}

}  // namespace
}  // namespace quorvane
