// The zero path's working pattern at the edge of the routine's own buffer for it (128 units with
// the terminator): working patterns of 125 to 131 units, ending in literal text, in a year
// conversion rewritten to a longer text, in another conversion, or in a lone '%'. Run under
// AddressSanitizer, a write past that buffer fails here.
#include <gtest/gtest.h>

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
    for (const Shape& shape : shapes) {
        for (std::size_t length = 125; length <= 131; ++length) {
            const std::u16string fill(length - shape.workingEnding.size(), u'-');
            const CWideText pattern(fill + shape.ending);
            SCOPED_TRACE(std::string(shape.what) + ", working pattern of " + std::to_string(length) +
                         " units");
            EXPECT_EQ(RewriteYearConversions(pattern).View(), fill + shape.workingEnding);
            const std::u16string expected = shape.textEnding.empty() ? u"" : fill + shape.textEnding;
            EXPECT_EQ(Utf8(FormatDateTime(pattern, CAutomationDate(0.0)).View()), Utf8(expected));
        }
    }
}

}  // namespace
}  // namespace quorvane
