// FormatDateTime: the zero value reads as 1899-12-30 00:00:00 for every pattern, exactly as the
// engine prints that date's own record, with 1899's text for the conversions that print a year.
#include <gtest/gtest.h>

#include <cmath>
#include <ctime>
#include <limits>
#include <string>

#include <quorvane/datetime/format_fields.h>
#include <quorvane/datetime/zero_date.h>
#include "tests/records.h"
#include "value_test_support.h"

namespace quorvane {
namespace {

using quorvane::testing::Utf8;
using quorvane::testing::Wide;

// Checks how FormatDateTime prints a value whose day count is zero, and where that path ends.
// FormatZero feeds it a byte-string pattern, a day count and a status and returns UTF-8, while
// EngineOnTheZeroRecord formats the 1899 record directly and serves as the reference. Tables of
// literal results cover the year conversions, which the reference is not used for. The last two
// tests look at the steps behind the result: the pattern with its year conversions already
// replaced by text, and the substitute date that supplies the remaining fields.
std::string FormatZero(std::string_view pattern, double days = 0.0, DateStatus status = DateStatus::valid)
{
    CAutomationDate value(days);
    value.status = status;
    return Utf8(FormatDateTime(CWideText(Wide(pattern)), value));
}

// What the engine prints for the zero date's own record, 1899-12-30 00:00:00.
std::string EngineOnTheZeroRecord(std::string_view pattern)
{
    std::tm zero = testing::ZeroDateRecord();
    char16_t buffer[256];
    // The text is cut to the returned length, so a refusal, which gives length 0, comes back as an
    // empty string.
    const std::size_t length = FormatTimeFields(buffer, 256, Wide(pattern).c_str(), &zero);
    return Utf8(std::u16string_view(buffer, length));
}

// The two strings differ in encoding: the pattern is widened byte by byte, the expected text is
// UTF-8. That is why \xE9 in a pattern is expected as \xC3\xA9.
struct PatternCase {
    const char* pattern;
    const char* expected;
};

TEST(ZeroDate, Examples)
{
    // Adjacent conversions run together: "%j%w" gives day 364 and weekday 6, hence "3646".
    const PatternCase cases[] = {
        {"%m%d%y %H%M%S", "123099 000000"},
        {"%m/%d/%Y %H:%M:%S", "12/30/1899 00:00:00"},
        {"%Y-%m-%d %H:%M:%S", "1899-12-30 00:00:00"},
        {"%I:%M:%S %p", "12:00:00 AM"},
        {"%j%w", "3646"},
        {"%U %W", "52 52"},
        {"%m%y", "1299"},
        {"%d.%m.%y", "30.12.99"},
        {"%A, %d %B %Y", "Saturday, 30 December 1899"},
        {"%#H", "0"},
        {"%Z %z", "EST EST"},  // standard time, under the suite's TZ=EST5EDT
        {"", ""},
    };
    for (const PatternCase& c : cases) {
        EXPECT_EQ(FormatZero(c.pattern), c.expected) << "pattern " << c.pattern;
    }
}

TEST(ZeroDate, LiteralTextAndEscapesAreNeverTouched)
{
    // Percent signs pair from the left: "%%%Y" is an escaped percent and then a year, while in
    // "%%Y" the Y is plain text. The flag in "%#%Y" belongs to the escape, so that Y is plain too.
    const PatternCase cases[] = {
        {"Room 23 at %H:%M", "Room 23 at 00:00"},
        {"1900: %Y", "1900: 1899"},
        {"%%a", "%a"},
        {"%%Y", "%Y"},
        {"%%%Y", "%1899"},
        {"%%%%y", "%%y"},
        {"%#%Y", "%Y"},
        {"100%% in %y, 2359 59 29", "100% in 99, 2359 59 29"},
        {"x\xE9%Yx",
         "x\xC3\xA9"
         "1899x"},  // U+00E9 is copied as it stands
    };
    for (const PatternCase& c : cases) {
        EXPECT_EQ(FormatZero(c.pattern), c.expected) << "pattern " << c.pattern;
    }
}

struct ConversionCase {
    char conversion;
    const char* plain;      // "%c"
    const char* alternate;  // "%#c"
};

// Every conversion of the engine, alone and inside literal text.
TEST(ZeroDate, EveryConversionWithAndWithoutTheFlag)
{
    // The flag selects the long form for c and x and drops the leading zero for H, M and S. The
    // two control characters print nothing without being refused, so between brackets they leave
    // "<>" rather than an empty text.
    const ConversionCase cases[] = {
        {'a', "Sat", "Sat"},
        {'A', "Saturday", "Saturday"},
        {'b', "Dec", "Dec"},
        {'B', "December", "December"},
        {'c', "12/30/99 00:00:00", "Saturday, December 30, 1899 00:00:00"},
        {'d', "30", "30"},
        {'H', "00", "0"},
        {'I', "12", "12"},
        {'j', "364", "364"},
        {'m', "12", "12"},
        {'M', "00", "0"},
        {'p', "AM", "AM"},
        {'S', "00", "0"},
        {'U', "52", "52"},
        {'w', "6", "6"},
        {'W', "52", "52"},
        {'x', "12/30/99", "Saturday, December 30, 1899"},
        {'X', "00:00:00", "00:00:00"},
        {'y', "99", "99"},
        {'Y', "1899", "1899"},
        {'%', "%", "%"},
        {'\x04', "", ""},
        {'\r', "", ""},
    };
    for (const ConversionCase& c : cases) {
        const std::string plain = std::string("%") + c.conversion;
        const std::string alternate = std::string("%#") + c.conversion;
        EXPECT_EQ(FormatZero(plain), c.plain) << "pattern " << plain;
        EXPECT_EQ(FormatZero(alternate), c.alternate) << "pattern " << alternate;
        EXPECT_EQ(FormatZero("<" + plain + ">"), std::string("<") + c.plain + ">") << "pattern " << plain;
        EXPECT_EQ(FormatZero("<" + alternate + ">"), std::string("<") + c.alternate + ">")
            << "pattern " << alternate;
    }
}

// The rule itself: a conversion that prints no year gives what the engine prints for the zero
// date's record. The zone names come from the process, so %Z and %z are checked only this way.
TEST(ZeroDate, ConversionsWithoutAYearMatchTheEngineOnTheZeroRecord)
{
    // Leaves out c, x, y and Y, the conversions that print a year.
    for (char conversion : std::string("aAbBdHIjmMpSUwWXZz%")) {
        for (const char* prefix : {"%", "%#"}) {
            // The brackets guarantee some output even for a conversion that prints nothing, so an
            // empty result can only mean a refusal.
            const std::string pattern = std::string("[") + prefix + conversion + "]";
            const std::string expected = EngineOnTheZeroRecord(pattern);
            ASSERT_FALSE(expected.empty()) << "the engine refused " << pattern;
            EXPECT_EQ(FormatZero(pattern), expected) << "pattern " << pattern;
        }
    }
}

TEST(ZeroDate, WhatTheEngineRefusesStaysEmpty)
{
    std::string years63;
    for (int i = 0; i < 63; ++i) {
        years63 += "%Y";
    }
    std::string text63;
    for (int i = 0; i < 63; ++i) {
        text63 += "1899";
    }
    // One refused conversion empties the whole text, including what comes before it: "%Y%" gives
    // nothing, not "1899".
    const PatternCase cases[] = {
        {"%", ""},     {"%#", ""},  {"%Y%", ""},  {"%Y%#", ""}, {"%Q", ""},
        {"%Y %Q", ""}, {"%EY", ""}, {"%##Y", ""}, {"%y%5", ""},
    };
    for (const PatternCase& c : cases) {
        EXPECT_EQ(FormatZero(c.pattern), c.expected) << "pattern " << c.pattern;
    }
    EXPECT_EQ(Utf8(FormatDateTime(CWideText(u"%Y \u20AC"), CAutomationDate(0.0))), "");
    // 255 characters are the most that fit.
    EXPECT_EQ(FormatZero(years63 + "abc"), text63 + "abc");
    // 63 years make 252 characters, so three more reach 255 and a fourth goes one too far. The
    // length of the output decides, as the pattern itself has only 130 characters.
    EXPECT_EQ(FormatZero(years63 + "abcd"), "");
    EXPECT_EQ(FormatZero(years63 + "%y"), text63 + "99");  // 254
    EXPECT_EQ(FormatZero(years63 + "%y%y"), "");           // 256
}

TEST(ZeroDate, TheZeroTestIsOnTheDayCountAlone)
{
    // -0.0 is zero; the status plays no part.
    EXPECT_EQ(FormatZero("%Y", -0.0), "1899");
    EXPECT_EQ(FormatZero("%m/%d/%Y", 0.0, DateStatus::null), "12/30/1899");
    EXPECT_EQ(FormatZero("%m/%d/%Y", 0.0, DateStatus::invalid), "12/30/1899");
    // Anything else goes to Format as it is, however close to zero.
    EXPECT_EQ(FormatZero("%Y", std::numeric_limits<double>::denorm_min()), "");
    // Off the zero path the time still prints, but the year is not replaced, and the 1899 of the
    // line above yields no text.
    EXPECT_EQ(FormatZero("%H:%M:%S", -std::numeric_limits<double>::denorm_min()), "00:00:00");
    EXPECT_EQ(FormatZero("%Y", std::numeric_limits<double>::quiet_NaN()), "Invalid DateTime");
    EXPECT_EQ(FormatZero("%m/%d %H:%M", -1.25), "12/29 06:00");
    // This count is 1900-12-29 23:59:59, a year that Format prints without help.
    EXPECT_EQ(FormatZero("%Y", 364.99998842592595), "1900");
    // With a nonzero count the status matters again: null gives an empty text, where the zero
    // value above printed its date.
    EXPECT_EQ(FormatZero("%Y", 1.0, DateStatus::null), "");
    EXPECT_EQ(FormatZero("%Y", 1.0, DateStatus::invalid), "Invalid DateTime");
}

TEST(ZeroDate, WorkingPattern)
{
    // Only conversions that print a year change; "%c" and "%x" are spelled out so that their other
    // parts remain conversions. Unknown ones and a trailing '%' are copied, which leaves the
    // refusal to the engine.
    const PatternCase cases[] = {
        {"%m%d%y %H%M%S", "%m%d99 %H%M%S"},
        {"%m/%d/%Y %H:%M:%S", "%m/%d/1899 %H:%M:%S"},
        {"%#Y|%#y|%x|%#x", "1899|99|%m/%d/99|%A, %B %d, 1899"},
        {"%c|%#c", "%m/%d/99 %H:%M:%S|%A, %B %d, 1899 %H:%M:%S"},
        {"%%Y%%%y", "%%Y%%99"},
        {"%X %#X %j %#j %Q", "%X %#X %j %#j %Q"},
        {"%Y%", "1899%"},
        {"%Y%#", "1899%#"},
    };
    for (const PatternCase& c : cases) {
        EXPECT_EQ(Utf8(RewriteYearConversions(CWideText(Wide(c.pattern)))), c.expected)
            << "pattern " << c.pattern;
    }
}

TEST(ZeroDate, TheSubstituteHasTheZeroDatesCalendar)
{
    // The initial zero is overwritten by SetFields, whose status is asserted because the
    // comparisons below need a valid date.
    CAutomationDate substitute(0.0);
    ASSERT_EQ(substitute.SetFields(kZeroDateSubstitute.year, kZeroDateSubstitute.month,
                                   kZeroDateSubstitute.day, kZeroDateSubstitute.hour,
                                   kZeroDateSubstitute.minute, kZeroDateSubstitute.second),
              DateStatus::valid);
    // Covers month, day, weekday, week numbers and day of the year, all of which 1905-12-30 shares
    // with 1899-12-30. Conversions that print a year are absent because there the two differ.
    const char* pattern = "%a %A %b %B %d %H %I %j %m %M %p %S %U %w %W %X";
    EXPECT_EQ(Utf8(substitute.Format(Wide(pattern).c_str())), EngineOnTheZeroRecord(pattern));
    // Shows why the year has to be replaced in the pattern before the substitute is formatted.
    EXPECT_EQ(Utf8(substitute.Format(u"%Y")), "1905");
}

}  // namespace
}  // namespace quorvane
