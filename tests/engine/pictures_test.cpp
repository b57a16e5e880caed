// The picture language, through the single-byte stage with locale data of the test's own.
#include <gtest/gtest.h>

#include <cerrno>
#include <string>

#include <quorvane/datetime/internal/conversions.h>
#include <quorvane/datetime/internal/format_narrow.h>
#include "tests/engine/engine_call.h"

namespace quorvane::testing {
namespace {

std::string Narrow(const char* pattern, const std::tm& time, const char* shortDate, std::size_t limit = 128)
{
    internal::TimeLocaleData names = internal::kCLocaleTimeData;
    names.shortDatePicture = shortDate;
    std::string area(limit, '?');
    std::size_t written = internal::FormatTimeFieldsNarrow(area.data(), limit, pattern, &time, &names);
    return area.substr(0, written);
}

struct PictureCase {
    const char* picture;
    const char* expected;
};

TEST(Pictures, RunsOfLettersMapToConversions)
{
    std::tm time = SubstituteRecord();
    time.tm_mday = 5;
    time.tm_mon = 2;
    time.tm_hour = 7;
    time.tm_min = 4;
    time.tm_sec = 3;
    time.tm_year = 105;
    const PictureCase cases[] = {
        {"d|dd|ddd|dddd", "5|05|Sat|Saturday"},
        {"ddddd", "dSaturday"},  // a run that is too long prints one letter, then reads on
        {"M|MM|MMM|MMMM|MMMMM", "3|03|Mar|March|MMarch"},
        {"y|yy|yyy|yyyy|yyyyy", "y|05|y05|2005|y2005"},
        {"h|hh|hhh", "7|07|h07"},
        {"H|HH|HHH", "7|07|H07"},
        {"m|mm|mmm|s|ss|sss", "4|04|m04|3|03|s03"},
        {"Mm", "34"},  // case counts: two runs
        {"t|tt|ttt", "A|AM|AM"},
        {"a", "AM"},
        {"h:mm a/p", "7:04 AM"},
        {"h:mm AM/PM", "7:04 AM"},
        {"A.", "AM."},  // not a designator form: only the run is consumed
        {"aa", "AM"},
        {"am/pmX", "AM4/p4X"},  // the rest must be exactly "am/pm"
        {"'at' h", "at 7"},
        {"''h", "7"},
        {"'''x'", "x"},
        {"'unclosed", "unclosed"},
        {"x-y,z ", "x-y,z "},
    };
    for (const PictureCase& c : cases) {
        EXPECT_EQ(Narrow("%x", time, c.picture), c.expected) << c.picture;
    }
}

// The designator on either side of noon and midnight, by the picture's letters and by %p beside
// %I, in the single-byte stage and through the front end (the direct path at capacity 256, the
// stage at 600). Worked by hand: 00 is 12 AM, 11 is 11 AM, 12 is 12 PM, 23 is 11 PM.
TEST(Pictures, DesignatorAroundNoonAndMidnight)
{
    struct Row {
        int hour;
        const char* picture;    // "hh:mm:ss tt" as a 12-hour time picture, then each designator form
        const char* shortForm;  // "h:mm a/p", whose "a/p" must end the picture
        const char* pattern;    // %I and %p in a pattern of their own
    };
    const Row rows[] = {
        {0, "12:04:03 AM|A|AM|AM", "12:04 AM", "12 AM"},
        {11, "11:04:03 AM|A|AM|AM", "11:04 AM", "11 AM"},
        {12, "12:04:03 PM|P|PM|PM", "12:04 PM", "12 PM"},
        {23, "11:04:03 PM|P|PM|PM", "11:04 PM", "11 PM"},
    };
    for (const Row& row : rows) {
        std::tm time = SubstituteRecord();
        time.tm_hour = row.hour;
        time.tm_min = 4;
        time.tm_sec = 3;
        SCOPED_TRACE(::testing::Message() << "tm_hour " << row.hour);
        EXPECT_EQ(Narrow("%x", time, "hh:mm:ss tt|t|a|AM/PM"), row.picture);
        EXPECT_EQ(Narrow("%x", time, "h:mm a/p"), row.shortForm);
        EXPECT_EQ(Narrow("%I %p", time, "unused"), row.pattern);
        const std::u16string wide(row.pattern, row.pattern + std::char_traits<char>::length(row.pattern));
        EXPECT_EQ(CallEngine(u"%I %p", &time, 256).text, wide);
        EXPECT_EQ(CallEngine(u"%I %p", &time, 600).text, wide);
    }
}

TEST(Pictures, DesignatorByTIsNotRangeTestedButByAIs)
{
    std::tm time = SubstituteRecord();
    time.tm_hour = -3;
    EXPECT_EQ(Narrow("%x", time, "tt"), "AM");
    errno = 0;
    EXPECT_EQ(Narrow("%x", time, "a/p"), "");
    EXPECT_EQ(errno, EINVAL);
}

TEST(Pictures, AlternateFormDoesNotReachTheNumbersInsideThePicture)
{
    std::tm time = SubstituteRecord();
    time.tm_mday = 5;
    EXPECT_EQ(Narrow("%#x", time, "unused"), "Saturday, December 05, 1900");
}

TEST(Pictures, RoomRunningOutInsideAPictureOverflows)
{
    std::tm time = SubstituteRecord();
    for (std::size_t limit = 1; limit <= 6; ++limit) {
        errno = 0;
        EXPECT_EQ(Narrow("%x", time, "'quoted'", limit), "") << limit;
        EXPECT_EQ(errno, ERANGE) << limit;
    }
    EXPECT_EQ(Narrow("%x", time, "'quoted'", 7), "quoted");
    errno = 0;
    EXPECT_EQ(Narrow("%x", time, "dddd", 8), "");
    EXPECT_EQ(errno, ERANGE) << "Saturday needs 9 bytes with its terminator";
}

TEST(AppendNumber, RoomRules)
{
    struct Row {
        std::uint64_t value;
        std::size_t digits;
        bool alternate;
        std::size_t room;
        const char* written;
        std::size_t roomAfter;
    };
    const Row rows[] = {
        {7, 2, false, 3, "07", 1},     {12345, 4, false, 5, "2345", 1},
        {7, 2, false, 2, "", 0},  // the digits and a terminator do not fit
        {0, 3, true, 5, "0", 4},       {12345, 2, true, 6, "12345", 1},
        {12345, 2, true, 4, "345", 1},  // the highest digits are dropped
        {9, 1, true, 1, "", 1},         // only one byte of room: nothing is written
    };
    for (const Row& row : rows) {
        char area[16] = {};
        char* cursor = area;
        char* end = area + row.room;
        internal::AppendNumber<internal::ExactBytes>(row.value, row.digits, row.alternate, cursor, end);
        std::size_t roomAfter = static_cast<std::size_t>(end - cursor);
        // No room left means the number was cut: what the area holds then does not count.
        std::string written = roomAfter == 0 ? std::string(area) : std::string(area, cursor);
        EXPECT_EQ(written, row.written) << row.value << " room " << row.room;
        EXPECT_EQ(roomAfter, row.roomAfter) << row.value << " room " << row.room;
    }
}

TEST(AppendText, StopsAtTheLimit)
{
    char area[8] = {};
    char* cursor = area;
    internal::AppendText("December", cursor, area + 3);
    EXPECT_EQ(std::string(area, cursor), "Dec");
    EXPECT_EQ(cursor, area + 3) << "no room left";
}

TEST(NarrowStage, ArgumentsAndOverflowAtTheExactEnd)
{
    std::tm time = SubstituteRecord();
    char area[4];
    errno = 0;
    EXPECT_EQ(internal::FormatTimeFieldsNarrow(area, 4, "abcd", &time, nullptr), 0u);
    EXPECT_EQ(errno, ERANGE) << "a text that ends exactly at the limit has no room for its terminator";
    EXPECT_EQ(area[0], '\0');
    EXPECT_EQ(internal::FormatTimeFieldsNarrow(area, 4, "abc", &time, nullptr), 3u);
    EXPECT_STREQ(area, "abc");

    InvalidArgumentHandler previous = SetInvalidArgumentHandler(&CountReport);
    g_reports = 0;
    errno = 0;
    EXPECT_EQ(internal::FormatTimeFieldsNarrow(nullptr, 4, "abc", &time, nullptr), 0u);
    EXPECT_EQ(internal::FormatTimeFieldsNarrow(area, 0, "abc", &time, nullptr), 0u);
    EXPECT_EQ(internal::FormatTimeFieldsNarrow(area, 4, nullptr, &time, nullptr), 0u);
    EXPECT_EQ(errno, EINVAL);
    EXPECT_EQ(g_reports, 3);
    SetInvalidArgumentHandler(previous);
}

}  // namespace
}  // namespace quorvane::testing
