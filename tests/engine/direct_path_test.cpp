// The front end's direct path on its own: it writes the fitting text of every conversion straight
// into the buffer, with room to spare and with the tightest room, and gives up, with no errno, no
// report and no write past the capacity, on everything else.
#include <gtest/gtest.h>

#include <cerrno>
#include <string>
#include <vector>

#include <quorvane/datetime/internal/direct_path_limits.h>
#include <quorvane/datetime/internal/format_direct.h>
#include "tests/engine/engine_call.h"

namespace quorvane::testing {
namespace {

constexpr int kErrnoMark = 12345;  // a value the engine never sets

struct Direct {
    std::size_t result;
    std::u16string text;  // up to the terminator, when the result is a length
};

// Calls the direct path with a buffer of `capacity` characters followed by guard characters, and
// checks what must hold whatever the outcome.
Direct CallDirect(const std::u16string& pattern, const std::tm* time, std::size_t capacity)
{
    std::vector<char16_t> buffer(capacity + 8, u'\uFFFF');
    InvalidArgumentHandler previous = SetInvalidArgumentHandler(&CountReport);
    g_reports = 0;
    errno = kErrnoMark;
    std::size_t result = internal::FormatTimeFieldsDirect(buffer.data(), capacity, pattern.c_str(), time);
    EXPECT_EQ(errno, kErrnoMark) << "errno untouched";
    EXPECT_EQ(g_reports, 0) << "no report";
    SetInvalidArgumentHandler(previous);
    for (std::size_t i = capacity; i < buffer.size(); ++i) {
        EXPECT_EQ(buffer[i], u'\uFFFF') << "written past the capacity at " << i;
    }
    if (result == internal::kGaveUp) {
        return {result, u""};
    }
    EXPECT_LT(result, capacity);
    EXPECT_EQ(buffer[result], u'\0') << "terminated";
    return {result, std::u16string(buffer.data(), result)};
}

struct TextCase {
    const char16_t* pattern;
    const char16_t* expected;
};

// 1900-12-29 23:59:59, a Saturday, day 362 of the year; the texts are those worked out by hand
// for this record.
const TextCase kSubstituteTexts[] = {
    {u"%m%d%y %H%M%S", u"122900 235959"},
    {u"%m/%d/%Y %H:%M:%S", u"12/29/1900 23:59:59"},
    {u"%A, %B %d, %Y", u"Saturday, December 29, 1900"},
    {u"%c", u"12/29/00 23:59:59"},
    {u"%#c", u"Saturday, December 29, 1900 23:59:59"},
    {u"%x|%#x", u"12/29/00|Saturday, December 29, 1900"},
    {u"%X|%#X", u"23:59:59|23:59:59"},
    {u"%a|%A|%b|%B|%#a%#A%#b%#B", u"Sat|Saturday|Dec|December|SatSaturdayDecDecember"},
    {u"%w|%#w|%U|%#U|%W|%#W", u"6|6|51|51|52|52"},
    {u"%j|%#j|%I|%#I|%p|%d|%#d", u"363|363|11|11|PM|29|29"},
    {u"%y|%#y|%Y|%#Y", u"00|0|1900|1900"},
    {u"%%|%#%|a%\rb%\x04"
     u"c",
     u"%|%|abc"},
    {u"caf\u00e9 \u00ff\u0001%H", u"caf\u00e9 \u00ff\u000123"},
    {u"", u""},
};

TEST(DirectPath, WritesEveryConversionWithRoomToSpareAndWithTheTightestRoom)
{
    std::tm time = SubstituteRecord();
    for (const TextCase& c : kSubstituteTexts) {
        std::u16string expected = c.expected;
        SCOPED_TRACE(std::string(expected.begin(), expected.end()));
        Direct spare = CallDirect(c.pattern, &time, 256);
        EXPECT_EQ(spare.result, expected.size());
        EXPECT_EQ(spare.text, expected);
        Direct tight = CallDirect(c.pattern, &time, expected.size() + 1);
        EXPECT_EQ(tight.result, expected.size());
        EXPECT_EQ(tight.text, expected);
        if (!expected.empty()) {
            EXPECT_EQ(CallDirect(c.pattern, &time, expected.size()).result, internal::kGaveUp)
                << "no room for the terminator";
        }
    }
}

TEST(DirectPath, EveryConversionAtEveryDistanceFromTheEnd)
{
    // Each conversion after 0 to 30 literals, in buffers from the tightest to 20 places more: the
    // walk meets the end of its ample room at every place of the text, and must never write past
    // the capacity (CallDirect checks the guard units) nor cut a text.
    std::tm time = SubstituteRecord();
    const TextCase conversions[] = {
        {u"%A", u"Saturday"}, {u"%B", u"December"}, {u"%a", u"Sat"},
        {u"%b", u"Dec"},      {u"%p", u"PM"},       {u"%Y", u"1900"},
        {u"%d", u"29"},       {u"%j", u"363"},      {u"%w", u"6"},
        {u"%%", u"%"},        {u"%X", u"23:59:59"}, {u"%#c", u"Saturday, December 29, 1900 23:59:59"},
        {u"%#Y", u"1900"},
    };
    for (const TextCase& c : conversions) {
        for (std::size_t lead = 0; lead <= 30; ++lead) {
            std::u16string pattern = std::u16string(lead, u'-') + c.pattern + u".";
            std::u16string expected = std::u16string(lead, u'-') + c.expected + u".";
            for (std::size_t capacity = expected.size() + 1; capacity <= expected.size() + 21; ++capacity) {
                SCOPED_TRACE(std::string(pattern.begin(), pattern.end()) + " capacity " +
                             std::to_string(capacity));
                Direct direct = CallDirect(pattern, &time, capacity);
                EXPECT_EQ(direct.text, expected);
            }
            EXPECT_EQ(CallDirect(pattern, &time, expected.size()).result, internal::kGaveUp);
        }
    }
}

TEST(DirectPath, OtherRecordsNumbersAndYears)
{
    struct Row {
        int std::tm::*field;
        int value;
        const char16_t* pattern;
        const char16_t* expected;
    };
    const Row rows[] = {
        {&std::tm::tm_hour, 0, u"%I|%#I|%p|%H|%#H", u"12|12|AM|00|0"},
        {&std::tm::tm_hour, 12, u"%I|%#I|%p|%H|%#H", u"12|12|PM|12|12"},
        {&std::tm::tm_hour, 13, u"%I|%#I|%p|%H|%#H", u"01|1|PM|13|13"},
        {&std::tm::tm_year, 105, u"%y|%#y|%Y|%#Y", u"05|5|2005|2005"},
        {&std::tm::tm_year, 8099, u"%Y|%#Y", u"9999|9999"},
        {&std::tm::tm_year, 8100, u"%Y|%#Y|%y", u"10000|10000|00"},
        {&std::tm::tm_year, 2147483647, u"%Y|%#Y", u"2147485547|2147485547"},
        {&std::tm::tm_yday, 0, u"%j|%#j|%U|%W", u"001|1|00|00"},
        {&std::tm::tm_mday, 5, u"%d|%#d|%x", u"05|5|12/05/00"},
    };
    for (const Row& row : rows) {
        std::tm time = SubstituteRecord();
        time.*(row.field) = row.value;
        std::u16string expected = row.expected;
        SCOPED_TRACE(std::string(expected.begin(), expected.end()));
        EXPECT_EQ(CallDirect(row.pattern, &time, 256).text, expected);
        EXPECT_EQ(CallDirect(row.pattern, &time, expected.size() + 1).text, expected);
    }
}

TEST(DirectPath, GivesUpOnEverythingButAFittingText)
{
    std::tm time = SubstituteRecord();
    std::tm zeroDate = ZeroDateRecord();
    std::tm lateSecond = SubstituteRecord();
    lateSecond.tm_sec = 60;
    std::tm noWeekday = SubstituteRecord();
    noWeekday.tm_wday = 7;
    struct Row {
        const char16_t* pattern;
        const std::tm* time;
        std::size_t capacity;
    };
    const Row rows[] = {
        {u"%Q", &time, 256},       {u"abc%", &time, 256},
        {u"abc%#", &time, 256},    {u"%-d", &time, 256},
        {u"%##d", &time, 256},     {u"%Y", &zeroDate, 256},
        {u"%#c", &zeroDate, 256},  {u"%S", &lateSecond, 256},
        {u"%X", &lateSecond, 256}, {u"%a", &noWeekday, 256},
        {u"%U", &noWeekday, 256},  {u"x\u20ac", &time, 256},  // a character above U+00FF
        {u"%\u0148", &time, 256},  // above U+00FF after '%', its low byte being 'H'
        {u"%H", nullptr, 256},     {u"no conversion", nullptr, 256},
        {u"%#Y", &time, 4},  // a '#' number with no room for all its digits
        {u"%B", &time, 8},         {u"%c", &time, 17},
        {u"%%", &time, 1},
    };
    for (const Row& row : rows) {
        std::u16string pattern = row.pattern;
        SCOPED_TRACE(std::string(pattern.begin(), pattern.end()) + " capacity " +
                     std::to_string(row.capacity));
        EXPECT_EQ(CallDirect(pattern, row.time, row.capacity).result, internal::kGaveUp);
    }
}

TEST(DirectPath, GivesUpOnAPatternLongerThanItsLimit)
{
    // kLongestDirectPattern characters are served, one more is not, whatever their text: here
    // pairs "%%" and a tail.
    using internal::kLargestDirectCapacity;
    using internal::kLongestDirectPattern;
    std::tm time = SubstituteRecord();
    const std::size_t pairs = (kLongestDirectPattern - 5) / 2;
    std::u16string longest;
    for (std::size_t i = 0; i < pairs; ++i) {
        longest += u"%%";
    }
    longest += u"tails";
    ASSERT_EQ(longest.size(), kLongestDirectPattern);
    EXPECT_EQ(CallDirect(longest, &time, kLargestDirectCapacity).text,
              std::u16string(pairs, u'%') + u"tails");
    EXPECT_EQ(CallDirect(longest + u"!", &time, kLargestDirectCapacity).result, internal::kGaveUp);
    EXPECT_EQ(CallDirect(std::u16string(kLongestDirectPattern, u'x'), &time, kLargestDirectCapacity).result,
              kLongestDirectPattern);
    EXPECT_EQ(
        CallDirect(std::u16string(kLongestDirectPattern + 1, u'x'), &time, kLargestDirectCapacity).result,
        internal::kGaveUp);
}

}  // namespace
}  // namespace quorvane::testing
