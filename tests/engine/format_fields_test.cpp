/*
 * Patterns run against fixed calendar records through CallEngine, and the checks compare the text,
 * the returned length, errno and the number of reports to the invalid-argument handler. Tables
 * feed the parameterized suites, while the later tests take the substitute record and bend one or
 * a few of its fields. The report count tells kinds of failure apart: two for a field out of
 * range, one for a bad pattern, none for a missing record, a character above Latin-1 or a short
 * buffer. The Arguments tests call FormatTimeFields directly, so they install a handler themselves
 * and must put the previous one back before they end.
 */
#include <quorvane/datetime/format_fields.h>

#include <gtest/gtest.h>

#include <cerrno>
#include <string>

#include "tests/engine/engine_call.h"

namespace quorvane::testing {
namespace {

struct TextCase {
    const char16_t* pattern;
    const char16_t* expected;
};

// googletest finds this overload by argument-dependent lookup and uses it to name a failing case;
// without it the parameter would show as raw bytes. The cast keeps only the low byte, which is
// enough for a label.
void PrintTo(const TextCase& c, std::ostream* os)
{
    for (const char16_t* p = c.pattern; *p; ++p)
        *os << static_cast<char>(*p);
}

class SubstituteDate : public ::testing::TestWithParam<TextCase> {};

TEST_P(SubstituteDate, PrintsEveryConversion)
{
    std::tm time = SubstituteRecord();
    EngineCall call = CallEngine(GetParam().pattern, &time);
    EXPECT_EQ(call.text, GetParam().expected);
    // The returned length leaves out the terminator.
    EXPECT_EQ(call.result, call.text.size());
    EXPECT_EQ(call.error, 0);
    EXPECT_EQ(call.reports, 0);
}

// The week numbers follow from tm_wday 6 and tm_yday 362: %U is (362 + 7 - 6) / 7 = 51, and %W,
// which counts Saturday as day 5 from Monday, is (362 + 7 - 5) / 7 = 52. A control character after
// % is consumed and prints nothing, so a%\rb gives ab. The \x04 literal is written in two pieces
// because b is a hex digit and would otherwise join the escape.
INSTANTIATE_TEST_SUITE_P(
    Table, SubstituteDate,
    ::testing::Values(
        TextCase{u"%m%d%y %H%M%S", u"122900 235959"}, TextCase{u"%m/%d/%Y %H:%M:%S", u"12/29/1900 23:59:59"},
        TextCase{u"%c", u"12/29/00 23:59:59"}, TextCase{u"%#c", u"Saturday, December 29, 1900 23:59:59"},
        TextCase{u"%x", u"12/29/00"}, TextCase{u"%#x", u"Saturday, December 29, 1900"},
        TextCase{u"%X", u"23:59:59"}, TextCase{u"%#X", u"23:59:59"}, TextCase{u"%a", u"Sat"},
        TextCase{u"%A", u"Saturday"}, TextCase{u"%b", u"Dec"}, TextCase{u"%B", u"December"},
        TextCase{u"%#a%#A%#b%#B", u"SatSaturdayDecDecember"}, TextCase{u"%w", u"6"}, TextCase{u"%#w", u"6"},
        TextCase{u"%U", u"51"}, TextCase{u"%W", u"52"}, TextCase{u"%j", u"363"}, TextCase{u"%#j", u"363"},
        TextCase{u"%I", u"11"}, TextCase{u"%p", u"PM"}, TextCase{u"%d", u"29"}, TextCase{u"%#d", u"29"},
        TextCase{u"%y", u"00"}, TextCase{u"%#y", u"0"}, TextCase{u"%Y", u"1900"}, TextCase{u"%#Y", u"1900"},
        TextCase{u"%%", u"%"}, TextCase{u"%#%", u"%"}, TextCase{u"a%\rb", u"ab"},
        TextCase{u"a%\x04"
                 u"b",
                 u"ab"},
        TextCase{u"%#\r", u""}, TextCase{u"caf\u00e9 %H", u"caf\u00e9 23"},
        TextCase{u"[%H:%M]", u"[23:59]"}));

// The zero date's record: every conversion that reads no year works.
class ZeroDate : public ::testing::TestWithParam<TextCase> {};

TEST_P(ZeroDate, PrintsConversionsWithoutYear)
{
    std::tm time = ZeroDateRecord();
    EngineCall call = CallEngine(GetParam().pattern, &time);
    EXPECT_EQ(call.text, GetParam().expected);
    EXPECT_EQ(call.error, 0);
}

// One day later in the year than the substitute record but again a Saturday, so tm_yday is 363: %U
// reaches (363 + 7 - 6) / 7 = 52, and %W is 365 / 7, still 52.
INSTANTIATE_TEST_SUITE_P(Table, ZeroDate,
                         ::testing::Values(TextCase{u"%m/%d %H:%M:%S", u"12/30 00:00:00"},
                                           TextCase{u"%X", u"00:00:00"}, TextCase{u"%j", u"364"},
                                           TextCase{u"%U", u"52"}, TextCase{u"%W", u"52"},
                                           TextCase{u"%m%d", u"1230"}, TextCase{u"%a %#H", u"Sat 0"}));

class ZeroDateYear : public ::testing::TestWithParam<const char16_t*> {};

TEST_P(ZeroDateYear, IsAnInvalidArgument)
{
    std::tm time = ZeroDateRecord();
    EngineCall call = CallEngine(GetParam(), &time);
    EXPECT_EQ(call.result, 0u);
    EXPECT_EQ(call.text, u"");
    EXPECT_EQ(call.error, EINVAL);
    // A field out of range costs two reports for a single call, unlike the one report of an
    // unknown conversion. The count is part of the expected behaviour, so a change that merges the
    // two checks fails here.
    EXPECT_EQ(call.reports, 2);
}

// The pictures %x and %c fail as well because they contain a year. In the last pattern the text
// and %H come first and could be printed, yet the result must still be empty.
INSTANTIATE_TEST_SUITE_P(Table, ZeroDateYear,
                         ::testing::Values(u"%y", u"%#y", u"%Y", u"%#Y", u"%x", u"%#x", u"%c", u"%#c",
                                           u"%m%d%y %H%M%S", u"%m/%d/%Y %H:%M:%S",
                                           u"text before %H then %Y"));

// The twelve-hour clock shows hour modulo 12, with 0 shown as 12: hour 0 is 12 AM, hour 12 is 12
// PM and hour 13 is 1 PM.
TEST(Hours, TwelveAndTwentyFourHourClocks)
{
    struct Row {
        int hour;
        const char16_t* expected;  // %I|%#I|%p|%H|%#H
    };
    for (Row row : {Row{0, u"12|12|AM|00|0"}, Row{11, u"11|11|AM|11|11"}, Row{12, u"12|12|PM|12|12"},
                    Row{13, u"01|1|PM|13|13"}, Row{23, u"11|11|PM|23|23"}}) {
        std::tm time = SubstituteRecord();
        time.tm_hour = row.hour;
        EXPECT_EQ(CallEngine(u"%I|%#I|%p|%H|%#H", &time).text, row.expected) << "hour " << row.hour;
    }
}

// %Y prints tm_year + 1900 and %y its last two digits, so 8100 gives 10000 and 00. The largest
// tm_year gives 2147483647 + 1900 = 2147485547, which no longer fits a 32-bit int, so the sum
// needs a wider type.
TEST(Years, TwoAndFourDigitForms)
{
    struct Row {
        int year;                  // tm_year
        const char16_t* expected;  // %y|%#y|%Y|%#Y
    };
    for (Row row : {Row{100, u"00|0|2000|2000"}, Row{105, u"05|5|2005|2005"}, Row{8099, u"99|99|9999|9999"},
                    Row{8100, u"00|0|10000|10000"}, Row{2147483647, u"47|47|2147485547|2147485547"}}) {
        std::tm time = SubstituteRecord();
        time.tm_year = row.year;
        EXPECT_EQ(CallEngine(u"%y|%#y|%Y|%#Y", &time).text, row.expected) << "tm_year " << row.year;
    }
}

// tm_yday and tm_mon count from 0 but print from 1, so both zeros here come out as 1. A second of
// 0 under # keeps its single digit instead of vanishing.
TEST(Numbers, LeadingZerosAndTheirAbsence)
{
    std::tm time = SubstituteRecord();
    time.tm_yday = 0;
    time.tm_mday = 5;
    time.tm_mon = 0;
    time.tm_hour = 7;
    time.tm_min = 3;
    time.tm_sec = 0;
    EXPECT_EQ(CallEngine(u"%j %#j %d %#d %m %#m %H %#H %M %#M %S %#S", &time).text,
              u"001 1 05 5 01 1 07 7 03 3 00 0");
}

// The rest of the record stays at 29 December, so the week comes from tm_wday and tm_yday alone
// and is not checked against the date. For a Sunday with tm_yday 365, %U is (365 + 7 - 0) / 7 =
// 53, while %W counts Sunday as day 6 and gives (365 + 7 - 6) / 7 = 52.
TEST(WeekNumbers, SundayAndMondayWeeks)
{
    struct Row {
        int wday, yday;
        const char16_t* expected;  // %U %W
    };
    // 1905-01-01 is a Sunday; 1900-01-01 a Monday.
    for (Row row : {Row{0, 0, u"01 00"}, Row{1, 0, u"00 01"}, Row{6, 6, u"01 01"}, Row{0, 7, u"02 01"},
                    Row{1, 8, u"02 02"}, Row{6, 365, u"52 52"}, Row{0, 365, u"53 52"}}) {
        std::tm time = SubstituteRecord();
        time.tm_wday = row.wday;
        time.tm_yday = row.yday;
        EXPECT_EQ(CallEngine(u"%U %W", &time).text, row.expected)
            << "wday " << row.wday << " yday " << row.yday;
    }
}

TEST(FieldRanges, OutOfRangeFieldsAreInvalidForEveryConversionThatReadsThem)
{
    struct Row {
        // A pointer to member lets one table cover different fields of the record.
        int std::tm::*field;
        int value;
        // The loop tries both the plain and the # form, so a conversion belongs here only if both
        // forms read the field. That is why x and c are missing from the tm_wday rows: only their
        // # pictures print a weekday.
        const char16_t* readers;  // conversions that read the field, one character each
    };
    const Row rows[] = {
        {&std::tm::tm_sec, 60, u"SXc"},    {&std::tm::tm_sec, -1, u"S"},     {&std::tm::tm_min, 60, u"MXc"},
        {&std::tm::tm_hour, 24, u"HIpXc"}, {&std::tm::tm_hour, -1, u"HIp"},  {&std::tm::tm_mday, 0, u"dxc"},
        {&std::tm::tm_mday, 32, u"dxc"},   {&std::tm::tm_mon, 12, u"bBmxc"}, {&std::tm::tm_mon, -1, u"bBm"},
        {&std::tm::tm_wday, 7, u"aAwUW"},  {&std::tm::tm_wday, -1, u"aAw"},  {&std::tm::tm_yday, 366, u"jUW"},
        {&std::tm::tm_yday, -1, u"j"},     {&std::tm::tm_year, -1, u"yYxc"},
    };
    for (const Row& row : rows) {
        for (const char16_t* reader = row.readers; *reader; ++reader) {
            for (bool alternate : {false, true}) {
                std::tm time = SubstituteRecord();
                time.*(row.field) = row.value;
                // Literal text ahead of the conversion shows that output already produced is
                // dropped on failure.
                std::u16string pattern = u"ok %";
                if (alternate)
                    pattern += u'#';
                pattern += *reader;
                EngineCall call = CallEngine(pattern.c_str(), &time);
                SCOPED_TRACE(std::string(1, static_cast<char>(*reader)) + " value " +
                             std::to_string(row.value) + (alternate ? " with #" : ""));
                EXPECT_EQ(call.result, 0u);
                EXPECT_EQ(call.text, u"");
                EXPECT_EQ(call.error, EINVAL);
                EXPECT_EQ(call.reports, 2);
            }
        }
    }
}

// Ranges are checked only when a conversion needs the field. The first call passes despite a bad
// year, weekday and daylight flag, and the second despite a negative hour.
TEST(FieldRanges, FieldsThatNoConversionReadsAreNotLookedAt)
{
    std::tm time = ZeroDateRecord();
    time.tm_isdst = 12345;
    time.tm_wday = 99;
    EXPECT_EQ(CallEngine(u"%H:%M", &time).text, u"00:00");
    time = SubstituteRecord();
    time.tm_hour = -5;
    EXPECT_EQ(CallEngine(u"%Y", &time).text, u"1900");
}

// A result of 0 is ambiguous, since both an empty text and a failure return it. Only errno
// separates them, so a success must not set it.
TEST(Pattern, EmptyTextIsNoFailure)
{
    std::tm time = SubstituteRecord();
    for (const char16_t* pattern : {u"", u"%\r", u"%\r%\x04"}) {
        EngineCall call = CallEngine(pattern, &time);
        EXPECT_EQ(call.result, 0u);
        EXPECT_EQ(call.text, u"");
        EXPECT_EQ(call.error, 0) << "errno stays untouched";
        EXPECT_EQ(call.reports, 0);
    }
}

// These include standard C forms that the engine does not accept, such as %e, %D and the E and O
// modifiers, as well as a doubled # and a % at the end. In %H% the valid first conversion does not
// save the call.
TEST(Pattern, UnknownOrUnfinishedConversionsAreInvalid)
{
    std::tm time = SubstituteRecord();
    for (const char16_t* pattern :
         {u"abc%", u"abc%#", u"%Q", u"%E", u"%e", u"%D", u"%4", u"%-d", u"%##d", u"%Ey", u"%Od", u"%H%"}) {
        EngineCall call = CallEngine(pattern, &time);
        EXPECT_EQ(call.result, 0u);
        EXPECT_EQ(call.text, u"");
        EXPECT_EQ(call.error, EINVAL);
        EXPECT_EQ(call.reports, 1);
    }
}

// The record is needed only once a conversion appears, so purely literal text works with a null
// one.
TEST(Pattern, ConversionWithoutRecordIsInvalidWithoutReport)
{
    EngineCall call = CallEngine(u"at %H", nullptr);
    EXPECT_EQ(call.result, 0u);
    EXPECT_EQ(call.text, u"");
    EXPECT_EQ(call.error, EINVAL);
    EXPECT_EQ(call.reports, 0);

    EngineCall literal = CallEngine(u"no conversion", nullptr);
    EXPECT_EQ(literal.text, u"no conversion");
    EXPECT_EQ(literal.error, 0);
}

// The limit is U+00FF: that character passes through unchanged, while U+20AC fails the whole call
// even though %H before it was fine.
TEST(Pattern, CharactersAboveLatin1AreIllegalSequences)
{
    std::tm time = SubstituteRecord();
    EngineCall call = CallEngine(u"%H \u20ac", &time);
    EXPECT_EQ(call.result, 0u);
    EXPECT_EQ(call.text, u"");
    EXPECT_EQ(call.error, EILSEQ);
    EXPECT_EQ(call.reports, 0);
    EXPECT_EQ(CallEngine(u"\u00ff\u0001", &time).text, u"\u00ff\u0001");
}

// The text has 8 + 1 + 8 = 17 characters, so 18 is the smallest capacity that also holds the
// terminator.
TEST(BufferLimit, TextAndTerminatorMustFit)
{
    std::tm time = SubstituteRecord();
    EngineCall tooSmall = CallEngine(u"%c", &time, 17);
    EXPECT_EQ(tooSmall.result, 0u);
    EXPECT_EQ(tooSmall.text, u"");
    EXPECT_EQ(tooSmall.error, ERANGE);
    EXPECT_EQ(tooSmall.reports, 0);

    EngineCall fits = CallEngine(u"%c", &time, 18);
    EXPECT_EQ(fits.result, 17u);
    EXPECT_EQ(fits.text, u"12/29/00 23:59:59");
    EXPECT_EQ(fits.error, 0);
}

TEST(BufferLimit, EveryShortCapacityFailsWithRangeErrorNeverACutText)
{
    // Capacities around the stage's own limit: the stage cuts some of these texts inside a number,
    // a name or a picture, and the caller must still see ERANGE, never a shortened text.
    std::tm time = SubstituteRecord();
    time.tm_year = 8100;  // 10000-12-29 23:59:59, a Saturday by the record: %#Y has five digits
    struct Row {
        const char16_t* pattern;
        std::u16string full;
    };
    const Row rows[] = {{u"%#c", u"Saturday, December 29, 10000 23:59:59"},
                        {u"%A %B", u"Saturday December"},
                        {u"%#Y%#Y%#Y", u"100001000010000"},
                        {u"%Y %j", u"10000 363"},
                        {u"%%%%%%%%", u"%%%%"},
                        {u"abcdefgh", u"abcdefgh"}};
    for (const auto& [pattern, full] : rows) {
        // Capacity 0 is left out because it is an invalid argument, not a range error. The last
        // round is the first that fits: the eight percent signs print four, so capacities 1 to 4
        // fail and 5 succeeds.
        for (std::size_t capacity = 1; capacity <= full.size() + 1; ++capacity) {
            EngineCall call = CallEngine(pattern, &time, capacity);
            if (capacity > full.size()) {
                EXPECT_EQ(call.text, full);
                EXPECT_EQ(call.result, full.size());
            } else {
                EXPECT_EQ(call.result, 0u) << "capacity " << capacity;
                EXPECT_EQ(call.text, u"");
                EXPECT_EQ(call.error, ERANGE);
            }
        }
    }
}

TEST(Arguments, AbsentBufferOrPatternOrZeroCapacity)
{
    std::tm time = SubstituteRecord();
    // The handler outlives the test, so the previous one is kept and restored at the end. The
    // checks are EXPECT, not ASSERT, so that a failed one does not skip the restoring line.
    InvalidArgumentHandler previous = SetInvalidArgumentHandler(&CountReport);
    g_reports = 0;
    errno = 0;
    EXPECT_EQ(FormatTimeFields(nullptr, 10, u"%H", &time), 0u);
    EXPECT_EQ(errno, EINVAL);

    // Filled beforehand so that a write, or the lack of one, shows. With capacity 0 there is no
    // room even for a terminator; with capacity 2 and no pattern the buffer must become an empty
    // string.
    char16_t untouched[2] = {u'x', u'y'};
    errno = 0;
    EXPECT_EQ(FormatTimeFields(untouched, 0, u"%H", &time), 0u);
    EXPECT_EQ(errno, EINVAL);
    EXPECT_EQ(untouched[0], u'x') << "capacity 0 writes nothing";

    errno = 0;
    EXPECT_EQ(FormatTimeFields(untouched, 2, nullptr, &time), 0u);
    EXPECT_EQ(errno, EINVAL);
    EXPECT_EQ(untouched[0], u'\0');
    // One report for each of the three calls above, as the counter is not reset between them.
    EXPECT_EQ(g_reports, 3);
    SetInvalidArgumentHandler(previous);
}

TEST(Arguments, CapacityAboveTheLimitIsRefusedWithInvalidArgument)
{
    std::tm time = SubstituteRecord();
    // The array holds one element whatever capacity the call claims, so the refusal may write the
    // terminator at index 0 and nothing beyond it.
    char16_t buffer[1] = {u'x'};
    InvalidArgumentHandler previous = SetInvalidArgumentHandler(&CountReport);
    g_reports = 0;
    errno = 0;
    EXPECT_EQ(FormatTimeFields(buffer, kMaxFormatCapacity + 1, u"%H", &time), 0u);
    EXPECT_EQ(errno, EINVAL);
    EXPECT_EQ(buffer[0], u'\0');
    EXPECT_EQ(g_reports, 0);
    SetInvalidArgumentHandler(previous);
}

// A null handler is a valid setting: the bad year must still give EINVAL and an empty string, with
// nobody told.
TEST(Arguments, NoHandlerInstalledMeansTheCallSimplyFails)
{
    std::tm time = ZeroDateRecord();
    InvalidArgumentHandler previous = SetInvalidArgumentHandler(nullptr);
    char16_t buffer[8];
    errno = 0;
    EXPECT_EQ(FormatTimeFields(buffer, 8, u"%Y", &time), 0u);
    EXPECT_EQ(errno, EINVAL);
    EXPECT_EQ(buffer[0], u'\0');
    SetInvalidArgumentHandler(previous);
}

}  // namespace
}  // namespace quorvane::testing
