// ParseTimeFields on hand-worked texts: what each reads (the fields worked out by hand from the
// calendar), what each refuses and where, and the C-style call's errno, report and record.
#include <gtest/gtest.h>

#include <cerrno>
#include <ctime>
#include <string>

#include <quorvane/datetime/invalid_argument_report.h>
#include <quorvane/datetime/parse_fields.h>

namespace quorvane::testing {
namespace {

using Reason = ParseFailure::Reason;

// The nine fields in the record's order, -9 for a field the case does not look at.
struct Fields {
    int sec, min, hour, mday, mon, year, wday, yday, isdst;
};
// The marker cannot be -1, because that is a real value of tm_isdst and is expected in the tables
// below.
constexpr int kAny = -9;

// A record whose every field stands out, so that a field the text does not determine shows.
std::tm Start()
{
    // The fields contradict each other on purpose of the checks: 4 June 1966 is a Saturday with
    // tm_yday 154, not weekday 1 and day 77. If the parser derived these two from the caller's
    // date instead of from the text, the cases that give no full date would fail.
    std::tm time{};
    time.tm_sec = 11;
    time.tm_min = 22;
    time.tm_hour = 3;
    time.tm_mday = 4;
    time.tm_mon = 5;
    time.tm_year = 66;
    time.tm_wday = 1;
    time.tm_yday = 77;
    time.tm_isdst = -1;
    return time;
}

// The three arrays run in the same order, and the index ties a value to its name in the failure
// message, so a field moved in one must move in all.
void ExpectFields(const std::tm& t, const Fields& f)
{
    const int got[] = {t.tm_sec,  t.tm_min,  t.tm_hour, t.tm_mday, t.tm_mon,
                       t.tm_year, t.tm_wday, t.tm_yday, t.tm_isdst};
    const int want[] = {f.sec, f.min, f.hour, f.mday, f.mon, f.year, f.wday, f.yday, f.isdst};
    const char* names[] = {"tm_sec",  "tm_min",  "tm_hour", "tm_mday", "tm_mon",
                           "tm_year", "tm_wday", "tm_yday", "tm_isdst"};
    for (int i = 0; i < 9; ++i) {
        if (want[i] != kAny) {
            EXPECT_EQ(got[i], want[i]) << names[i];
        }
    }
}

struct Accepted {
    const char16_t* text;
    const char16_t* pattern;
    Fields fields;  // from Start(): 11, 22, 3, 4, 5, 66, 1, 77, -1 where the text gives none
};

// 1900-12-29 is a Saturday, day 362 from 0; 1900 is a common year, 2000 a leap year. 1901-01-01 is
// a Tuesday.
const Accepted kAccepted[] = {
    {u"12/29/1900 23:59:59", u"%m/%d/%Y %H:%M:%S", {59, 59, 23, 29, 11, 0, 6, 362, -1}},
    {u"Saturday, December 29, 1900 23:59:59", u"%#c", {59, 59, 23, 29, 11, 0, 6, 362, -1}},
    {u"12/29/00 23:59:59", u"%c", {59, 59, 23, 29, 11, 100, 5, 363, -1}},  // %y: 2000, a Friday
    {u"Sat Dec 29", u"%a %b %d", {11, 22, 3, 29, 11, 66, 6, 77, -1}},      // no year: nothing derived
    {u"363 1900", u"%j %Y", {11, 22, 3, 29, 11, 0, 6, 362, -1}},
    {u"060 2000", u"%j %Y", {11, 22, 3, 29, 1, 100, 2, 59, -1}},  // February 29, a Tuesday
    {u"1900 51 Sat", u"%Y %U %a", {11, 22, 3, 29, 11, 0, 6, 362, -1}},
    {u"1900 52 Sat", u"%Y %W %a", {11, 22, 3, 29, 11, 0, 6, 362, -1}},
    {u"1901 00 Sat", u"%Y %U %a", {11, 22, 3, 5, 0, 1, 6, 4, -1}},  // week 0 ends on the first Saturday
    {u"1901 01 Mon", u"%Y %W %a", {11, 22, 3, 7, 0, 1, 1, 6, -1}},  // the first Monday
    {u"26", u"%y", {11, 22, 3, 4, 5, 126, 1, 77, -1}},              // 00 to 68: the 2000s
    {u"69", u"%y", {11, 22, 3, 4, 5, 69, 1, 77, -1}},               // 69 to 99: the 1900s
    {u"00 1900", u"%y %Y", {11, 22, 3, 4, 5, 0, 1, 77, -1}},        // %Y decides the century
    {u"10000", u"%Y", {11, 22, 3, 4, 5, 8100, 1, 77, -1}},
    {u"100001231", u"%Y%m%d", {11, 22, 3, 31, 11, 8100, 0, 365, -1}},  // 10000 is a leap year
    {u"2147485547", u"%#Y", {11, 22, 3, 4, 5, 2147483647, 1, 77, -1}},
    {u"12", u"%I", {11, 22, 0, 4, 5, 66, 1, 77, -1}},  // the morning: 12 is 0
    {u"12 PM", u"%I %p", {11, 22, 12, 4, 5, 66, 1, 77, -1}},
    {u"1 PM 13", u"%#I %p %H", {11, 22, 13, 4, 5, 66, 1, 77, -1}},
    {u"PM", u"%p", {11, 22, 15, 4, 5, 66, 1, 77, -1}},  // the caller's 3 moved on
    {u"7:5:9", u"%#H:%#M:%#S", {9, 5, 7, 4, 5, 66, 1, 77, -1}},
    {u"0", u"%#H", {11, 22, 0, 4, 5, 66, 1, 77, -1}},
    {u"121", u"%#d1", {11, 22, 3, 12, 5, 66, 1, 77, -1}},  // %#d leaves the 1 to the literal
    {u"6 Sat", u"%w %a", {11, 22, 3, 4, 5, 66, 6, 77, -1}},
    {u"100% 01", u"100%% %d", {11, 22, 3, 1, 5, 66, 1, 77, -1}},
    {u"a\u00e9\u00ff", u"a\u00e9%\r\u00ff", {11, 22, 3, 4, 5, 66, 1, 77, -1}},
    {u"", u"", {11, 22, 3, 4, 5, 66, 1, 77, -1}},
};

// A date can come from a day number or a week as well as from month and day. For 060 2000,
// January's 31 days leave day 29 of February, so tm_yday is 59. For 1900 51 Sat, the first Sunday
// is 7 January, tm_yday 6; week 51 starts 50 weeks later at 356, and its Saturday is 362, which is
// 29 December. The fields found this way are filled in together with the weekday.
TEST(ParseTimeFields, ReadsTheFieldsTheTextDeterminesAndKeepsTheOthers)
{
    for (const Accepted& c : kAccepted) {
        // The pattern is narrowed unit by unit to label the case; characters outside ASCII may
        // look odd in the label, but the parser gets the original.
        SCOPED_TRACE(std::string(c.pattern, c.pattern + std::u16string_view(c.pattern).size()));
        // Start() supplies the values for fields that the text leaves open. PM alone shows it: the
        // caller's hour 3 becomes 15.
        Result<std::tm, ParseFailure> read = ParseTimeFields(c.text, c.pattern, Start());
        // This has to be an ASSERT, since the next line reads the record, which exists only on
        // success.
        ASSERT_TRUE(read) << ParseFailureText(read.failure());
        ExpectFields(*read, c.fields);
    }
}

// Both places count characters from 0. For a conversion, patternAt is the position of its % and
// textAt is where its piece of text begins: in the first row %H stands at 9 and the 7 at 11. For
// text left over, patternAt is the length of the pattern.
struct Refused {
    const char16_t* text;
    const char16_t* pattern;
    Reason reason;
    std::size_t textAt;
    std::size_t patternAt;
    // Most refusals are invalid_argument; a year too large is result_out_of_range and a pattern
    // character above Latin-1 is illegal_byte_sequence.
    std::errc error;
};

constexpr std::errc kInval = std::errc::invalid_argument;

// A range check on the field alone differs from a check against the calendar: day 367 is
// outOfRange, while 366 is noSuchDay only because 1900 is a common year. When a weekday
// contradicts a full date, the weekday is blamed whichever comes first. The largest year is
// 2147483647 + 1900 = 2147485547, so one more is too large. Pattern faults win over text faults:
// %d%E on empty text reports the %E at 2, not the missing digits.
const Refused kRefused[] = {
    // The text.
    {u"12/29/1900 7:59:59", u"%m/%d/%Y %H:%M:%S", Reason::digitsExpected, 11, 9, kInval},
    {u"12-29", u"%m/%d", Reason::literalExpected, 2, 2, kInval},
    {u"12/2", u"%m/%d", Reason::digitsExpected, 3, 3, kInval},
    {u"12", u"%m/%d", Reason::literalExpected, 2, 2, kInval},
    {u"12/29 ", u"%m/%d", Reason::textLeftOver, 5, 5, kInval},
    {u"190", u"%Y", Reason::digitsExpected, 0, 0, kInval},
    {u"01900", u"%Y", Reason::leadingZero, 0, 0, kInval},
    {u"1899", u"%Y", Reason::outOfRange, 0, 0, kInval},
    {u"2147485548", u"%Y", Reason::yearTooLarge, 0, 0, std::errc::result_out_of_range},
    {u"99999999999999999999999", u"%Y", Reason::yearTooLarge, 0, 0, std::errc::result_out_of_range},
    {u"05", u"%#d", Reason::leadingZero, 0, 0, kInval},
    {u"00", u"%d", Reason::outOfRange, 0, 0, kInval},
    {u"32", u"%d", Reason::outOfRange, 0, 0, kInval},
    {u"13", u"%m", Reason::outOfRange, 0, 0, kInval},
    {u"24", u"%H", Reason::outOfRange, 0, 0, kInval},
    {u"00", u"%I", Reason::outOfRange, 0, 0, kInval},
    {u"60", u"%S", Reason::outOfRange, 0, 0, kInval},
    {u"367", u"%j", Reason::outOfRange, 0, 0, kInval},
    {u"7", u"%w", Reason::outOfRange, 0, 0, kInval},
    {u"x 123", u"x %#d", Reason::outOfRange, 2, 2, kInval},
    {u"sat", u"%a", Reason::nameExpected, 0, 0, kInval},
    {u"Saturday", u"%a", Reason::textLeftOver, 3, 2, kInval},
    {u"Sept", u"%b", Reason::textLeftOver, 3, 2, kInval},
    {u"12:00 pm", u"%I:%M %p", Reason::nameExpected, 6, 6, kInval},
    // Fields given twice.
    {u"Fri 12/29/1900", u"%a %m/%d/%Y", Reason::disagreement, 0, 0, kInval},
    {u"12/29/1900 Fri", u"%m/%d/%Y %a", Reason::disagreement, 11, 9, kInval},
    {u"5 12/29/1900", u"%w %m/%d/%Y", Reason::disagreement, 0, 0, kInval},
    {u"362 12/29/1900", u"%j %m/%d/%Y", Reason::disagreement, 0, 0, kInval},
    {u"11 AM 23", u"%I %p %H", Reason::disagreement, 3, 3, kInval},
    {u"10 23", u"%I %H", Reason::disagreement, 0, 0, kInval},
    {u"01 1900", u"%y %Y", Reason::disagreement, 0, 0, kInval},
    {u"12 11", u"%m %m", Reason::disagreement, 3, 3, kInval},
    {u"Dec 11", u"%b %m", Reason::disagreement, 4, 3, kInval},
    {u"1900 50 12/29", u"%Y %U %m/%d", Reason::disagreement, 5, 3, kInval},
    {u"Sat 12/29/00 23:59:59", u"%a %c", Reason::disagreement, 0, 0, kInval},  // 2000-12-29: Friday
    // Days that their month or year lacks.
    {u"02/29/1900", u"%m/%d/%Y", Reason::noSuchDay, 3, 3, kInval},
    {u"04/31", u"%m/%d", Reason::noSuchDay, 3, 3, kInval},
    {u"366 1900", u"%j %Y", Reason::noSuchDay, 0, 0, kInval},
    {u"1901 00 Mon", u"%Y %W %a", Reason::noSuchDay, 5, 3, kInval},  // 1901 starts on a Tuesday
    {u"1900 53 Mon", u"%Y %U %a", Reason::noSuchDay, 5, 3, kInval},
    // The pattern, whatever the text.
    {u"", u"%Q", Reason::notAConversion, 0, 0, kInval},
    {u"", u"ab%", Reason::endsWithoutConversion, 0, 2, kInval},
    {u"", u"%#", Reason::endsWithoutConversion, 0, 0, kInval},
    {u"", u"%d%E", Reason::notAConversion, 0, 2, kInval},
    {u"", u"%U", Reason::weekWithoutDate, 0, 0, kInval},
    {u"", u"%m/%d %W", Reason::weekWithoutDate, 0, 6, kInval},
    {u"", u"%#d%#m", Reason::numbersRunTogether, 0, 3, kInval},
    {u"", u"%Y1%#H", Reason::numbersRunTogether, 0, 3, kInval},
    {u"", u"%d \u20ac", Reason::characterOutside, 0, 3, std::errc::illegal_byte_sequence},
};

TEST(ParseTimeFields, RefusesWithTheReasonAndThePlaces)
{
    for (const Refused& c : kRefused) {
        SCOPED_TRACE(std::string(c.text, c.text + std::u16string_view(c.text).size()) + " by " +
                     std::string(c.pattern, c.pattern + std::u16string_view(c.pattern).size()));
        Result<std::tm, ParseFailure> read = ParseTimeFields(c.text, c.pattern, Start());
        // Stops before failure() is asked of a successful result.
        ASSERT_FALSE(read);
        const ParseFailure& failure = read.failure();
        // The names are compared instead of the enum values so that a mismatch prints readable
        // words.
        EXPECT_EQ(ParseReasonName(failure.reason), ParseReasonName(c.reason)) << ParseFailureText(failure);
        EXPECT_EQ(failure.textAt, c.textAt);
        EXPECT_EQ(failure.patternAt, c.patternAt);
        EXPECT_EQ(failure.error, c.error);
        EXPECT_FALSE(ParseFailureText(failure).empty());
    }
}

// The failure record's details, which the words are made from.
TEST(ParseTimeFields, FailureRecordsNameTheConversionFieldAndValues)
{
    // Without a third argument the parse needs no record from the caller.
    ParseFailure weekday = ParseTimeFields(u"Fri 12/29/1900", u"%a %m/%d/%Y").failure();
    EXPECT_EQ(weekday.conversion, u'a');
    // Fields are numbered in the record's order from tm_sec as 0, which makes tm_wday 6.
    EXPECT_EQ(weekday.field, 6);
    EXPECT_EQ(weekday.number, 5);
    EXPECT_EQ(weekday.expected, 6);
    // The position of %d, the other side of the contradiction: %a takes 0 and 1, the space 2, %m 3
    // and 4, the slash 5.
    EXPECT_EQ(weekday.otherPatternAt, 6u);
    EXPECT_EQ(ParseFailureText(weekday), "%a gives the weekday 5 (Fri), the rest of the text 6 (Sat)");

    ParseFailure digits = ParseTimeFields(u"7", u"%H").failure();
    // The meaning of expected depends on the reason: here it is the number of digits needed, above
    // it was the weekday that the date gives.
    EXPECT_EQ(digits.expected, 2);
    EXPECT_EQ(ParseFailureText(digits), "%H needs 2 digits");

    EXPECT_EQ(ParseFailureText(ParseTimeFields(u"12-29", u"%m/%d").failure()), "expected '/'");
    EXPECT_EQ(ParseFailureText(ParseTimeFields(u"32", u"%d").failure()), "%d: 32 is out of range");
    EXPECT_EQ(ParseFailureText(ParseTimeFields(u"02/30", u"%m/%d").failure()), "month 2 has no day 30");
    EXPECT_EQ(ParseFailureText(ParseTimeFields(u"x", u"%#Q").failure()), "%#Q is not a conversion");
}

// The pattern is read up to its first NUL, as the engine reads it; a NUL in the text is a
// character that no pattern matches.
TEST(ParseTimeFields, ThePatternEndsAtItsFirstNul)
{
    // The lengths are given explicitly because a view built from a plain literal would itself stop
    // at the NUL. Here the invalid %Q lies behind the NUL and must go unnoticed; in the text
    // below, the NUL at index 2 counts as a leftover character.
    EXPECT_TRUE(ParseTimeFields(u"12", std::u16string_view(u"%m\0%Q", 5)));
    ParseFailure failure = ParseTimeFields(std::u16string_view(u"12\0", 3), u"%m").failure();
    EXPECT_EQ(failure.reason, Reason::textLeftOver);
    EXPECT_EQ(failure.textAt, 2u);
}

// Counts calls of the handler below. It is shared by the whole test, so it is set back to 0 before
// each group of checks.
int g_reports = 0;
void CountReport()
{
    ++g_reports;
}

TEST(ParseTimeFieldsCStyle, SetsErrnoKeepsTheRecordAndReportsPatternFaultsOnly)
{
    // The handler stays installed beyond this call, so the previous one is put back on the last
    // line; the checks in between are EXPECT so that a failure does not skip it.
    const InvalidArgumentHandler previous = SetInvalidArgumentHandler(&CountReport);
    struct Case {
        const char16_t* text;
        const char16_t* pattern;
        int error;
        int reports;
    };
    const Case cases[] = {
        {u"12/29", u"%m/%d", 0, 0},          {u"12/32", u"%m/%d", EINVAL, 0},  // the text: no report
        {u"12/29", u"%m/%Q", EINVAL, 1},  // the pattern, as the engine reports it
        {u"12/29", u"%m/%d%", EINVAL, 1},    {u"51", u"%U", EINVAL, 1},
        {u"12/29", u"%m/\u20ac", EILSEQ, 0},  // as the engine: EILSEQ without a report
        {u"99999999999", u"%Y", ERANGE, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.pattern, c.pattern + std::u16string_view(c.pattern).size()));
        g_reports = 0;
        // A fresh record each round, because a successful parse overwrites it.
        std::tm time = Start();
        // A value that the parser does not set itself: finding it again proves that a success left
        // errno alone, which a starting value of 0 could not tell from errno being cleared.
        errno = 12345;
        const bool read = ParseTimeFields(c.text, c.pattern, &time);
        EXPECT_EQ(read, c.error == 0);
        EXPECT_EQ(errno, c.error == 0 ? 12345 : c.error);
        EXPECT_EQ(g_reports, c.reports);
        // Only the first row succeeds, so its month and day are written here directly; another
        // accepted row with a different date would need its own expected values.
        if (read) {
            EXPECT_EQ(time.tm_mon, 11);
            EXPECT_EQ(time.tm_mday, 29);
        } else {
            // The record must be unchanged even when the failure comes late: in 12/32 the month is
            // read before the day is refused, and tm_mon must still be 5.
            ExpectFields(time, {11, 22, 3, 4, 5, 66, 1, 77, -1});
        }
    }
    std::tm time = Start();
    g_reports = 0;
    errno = 0;
    EXPECT_FALSE(ParseTimeFields(nullptr, u"%d", &time));
    EXPECT_FALSE(ParseTimeFields(u"01", nullptr, &time));
    EXPECT_FALSE(ParseTimeFields(u"01", u"%d", nullptr));
    EXPECT_EQ(errno, EINVAL);
    // Each absent argument, whether text, pattern or record, is reported once, although a text
    // that merely fails to match is not reported at all.
    EXPECT_EQ(g_reports, 3);
    SetInvalidArgumentHandler(previous);
}

}  // namespace
}  // namespace quorvane::testing
