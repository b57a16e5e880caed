// Every field at the ends of its accepted range, through every conversion that reads it, the
// pictures included. The expected texts are worked out by hand from the calendar.
#include <gtest/gtest.h>

#include <string>

#include "tests/engine/engine_call.h"

namespace quorvane::testing {
namespace {

std::tm Record(int year, int mon, int mday, int hour, int min, int sec, int wday, int yday)
{
    std::tm time{};
    time.tm_year = year;
    time.tm_mon = mon;
    time.tm_mday = mday;
    time.tm_hour = hour;
    time.tm_min = min;
    time.tm_sec = sec;
    time.tm_wday = wday;
    time.tm_yday = yday;
    return time;
}

struct EdgeCase {
    const char* what;
    std::tm time;
    const char16_t* pattern;
    const char16_t* expected;
};

void PrintTo(const EdgeCase& c, std::ostream* os)
{
    *os << c.what;
}

// 2000-12-31 23:59:59: a Sunday, the 366th day of a leap year. Weeks from Sunday: Sunday 2 January
// starts week 1, and 31 December is 52 weeks after it, week 53. Weeks from Monday: Monday 3 January
// starts week 1, and the week of 31 December starts on Monday 25 December, 51 weeks later: week 52.
const std::tm kLeapYearEnd = Record(100, 11, 31, 23, 59, 59, 0, 365);
// 2016-12-31: a Saturday, the 366th day of a leap year that begins on a Friday. Sunday 3 January
// and Monday 4 January start week 1 of either count; the last Sunday (25th) and Monday (26th) of
// December are each 51 weeks later: week 52 both.
const std::tm kSaturdayYearEnd = Record(116, 11, 31, 12, 0, 0, 6, 365);
// 1900-01-01 00:00:00, a Monday: every field at its lowest but tm_wday. Week 0 from Sunday, week 1
// from Monday.
const std::tm kFirstDay = Record(0, 0, 1, 0, 0, 0, 1, 0);
// 1905-01-01, a Sunday: tm_wday at its lowest. Week 1 from Sunday, week 0 from Monday.
const std::tm kSundayFirstDay = Record(5, 0, 1, 0, 0, 0, 0, 0);
// 9999-12-31 11:00:00, the last year with four digits, a Friday.
const std::tm kLastFourDigitYear = Record(8099, 11, 31, 11, 0, 0, 5, 364);

class FieldEdges : public ::testing::TestWithParam<EdgeCase> {};

TEST_P(FieldEdges, PrintTheirValue)
{
    const EdgeCase& c = GetParam();
    EngineCall call = CallEngine(c.pattern, &c.time);
    EXPECT_EQ(call.text, c.expected);
    EXPECT_EQ(call.result, call.text.size());
    EXPECT_EQ(call.error, 0);
    EXPECT_EQ(call.reports, 0);
    // The general path, past the capacities that the direct path takes, must print the same.
    EngineCall general = CallEngine(c.pattern, &c.time, 600);
    EXPECT_EQ(general.text, c.expected);
    EXPECT_EQ(general.error, 0);
}

INSTANTIATE_TEST_SUITE_P(
    Highest, FieldEdges,
    ::testing::Values(
        EdgeCase{"tm_sec 59", kLeapYearEnd, u"%S|%#S|%X|%#X", u"59|59|23:59:59|23:59:59"},
        EdgeCase{"tm_min 59", kLeapYearEnd, u"%M|%#M", u"59|59"},
        EdgeCase{"tm_hour 23", kLeapYearEnd, u"%H|%#H|%I|%#I|%p", u"23|23|11|11|PM"},
        EdgeCase{"tm_mday 31", kLeapYearEnd, u"%d|%#d|%x", u"31|31|12/31/00"},
        EdgeCase{"tm_mon 11", kLeapYearEnd, u"%m|%#m|%b|%B", u"12|12|Dec|December"},
        EdgeCase{"tm_yday 365 on a Sunday", kLeapYearEnd, u"%j|%#j|%U|%#U|%W|%#W", u"366|366|53|53|52|52"},
        EdgeCase{"tm_wday 0 in the pictures", kLeapYearEnd, u"%c|%#c",
                 u"12/31/00 23:59:59|Sunday, December 31, 2000 23:59:59"},
        EdgeCase{"tm_wday 6", kSaturdayYearEnd, u"%a|%A|%w|%#w|%U|%W|%#x",
                 u"Sat|Saturday|6|6|52|52|Saturday, December 31, 2016"},
        EdgeCase{"tm_yday 365 on a Saturday", kSaturdayYearEnd, u"%j|%y|%Y|%I|%p", u"366|16|2016|12|PM"},
        EdgeCase{"tm_year 8099", kLastFourDigitYear, u"%y|%#y|%Y|%#Y|%x|%#x|%c|%I|%p",
                 u"99|99|9999|9999|12/31/99|Friday, December 31, 9999|12/31/99 11:00:00|11|AM"}));

INSTANTIATE_TEST_SUITE_P(
    Lowest, FieldEdges,
    ::testing::Values(
        EdgeCase{"every field lowest on a Monday", kFirstDay,
                 u"%S|%#S|%M|%#M|%H|%#H|%I|%#I|%p|%d|%#d|%m|%#m|%b|%B|%j|%#j|%U|%W|%y|%#y|%Y|%a|%A|%w",
                 u"00|0|00|0|00|0|12|12|AM|01|1|01|1|Jan|January|001|1|00|01|00|0|1900|Mon|Monday|1"},
        EdgeCase{"lowest in the pictures", kFirstDay, u"%c|%#c|%x|%X",
                 u"01/01/00 00:00:00|Monday, January 01, 1900 00:00:00|01/01/00|00:00:00"},
        EdgeCase{"tm_wday 0 on the first day", kSundayFirstDay, u"%a|%A|%w|%U|%#U|%W|%#W",
                 u"Sun|Sunday|0|01|1|00|0"}));

// Every name of the "C" locale, through every conversion that prints it.
TEST(Names, EveryWeekdayAndMonth)
{
    const char16_t* const weekdays[] = {u"Sun Sunday",   u"Mon Monday", u"Tue Tuesday", u"Wed Wednesday",
                                        u"Thu Thursday", u"Fri Friday", u"Sat Saturday"};
    const char16_t* const months[] = {u"Jan January",   u"Feb February", u"Mar March",    u"Apr April",
                                      u"May May",       u"Jun June",     u"Jul July",     u"Aug August",
                                      u"Sep September", u"Oct October",  u"Nov November", u"Dec December"};
    std::tm time = SubstituteRecord();
    for (int wday = 0; wday < 7; ++wday) {
        time.tm_wday = wday;
        EXPECT_EQ(CallEngine(u"%a %A", &time).text, weekdays[wday]) << "tm_wday " << wday;
    }
    for (int mon = 0; mon < 12; ++mon) {
        time.tm_mon = mon;
        EXPECT_EQ(CallEngine(u"%b %B", &time).text, months[mon]) << "tm_mon " << mon;
    }
}

}  // namespace
}  // namespace quorvane::testing
