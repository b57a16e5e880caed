// CAutomationDate: SetFields and its back-conversion test, the order of Format's outcomes, the
// mapping to the engine's record and the 256-character buffer.
#include <gtest/gtest.h>

#include <cstdlib>
#include <limits>
#include <string>

#include <quorvane/datetime/automation_date.h>
#include <quorvane/platform/failure.h>
#include <quorvane/platform/ole_date.h>
#include "tests/records.h"
#include "value_test_support.h"

namespace quorvane {
namespace {

using quorvane::testing::Utf8;
using quorvane::testing::Wide;
using quorvane::testing::WithStatus;

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

std::string FormatText(const CAutomationDate& value, std::string_view pattern)
{
    return Utf8(value.Format(Wide(pattern).c_str()));
}

struct FieldsCase {
    int year, month, day, hour, minute, second;
    DateStatus expected;
};

TEST(AutomationDateSetFields, BackConversionDecidesTheStatus)
{
    const FieldsCase cases[] = {
        {1900, 12, 29, 23, 59, 59, DateStatus::valid},
        {2000, 2, 29, 0, 0, 0, DateStatus::valid},
        {100, 1, 1, 0, 0, 0, DateStatus::valid},
        {9999, 12, 31, 23, 59, 59, DateStatus::valid},
        {1900, 2, 29, 0, 0, 0, DateStatus::invalid},  // 1900 has no 29 February
        {2000, 1, 1, 24, 0, 0, DateStatus::invalid},
        {2000, 1, 1, 23, 60, 0, DateStatus::invalid},
        {2000, 1, 1, 23, 59, 60, DateStatus::invalid},
        {2000, 0, 1, 0, 0, 0, DateStatus::invalid},
        {2000, 1, 0, 0, 0, 0, DateStatus::invalid},
        {99, 12, 31, 0, 0, 0, DateStatus::invalid},
        {10000, 1, 1, 0, 0, 0, DateStatus::invalid},
        // Arguments that do not fit the record's 16 bits never wrap into another date.
        {67436, 12, 29, 0, 0, 0, DateStatus::invalid},   // would be 1900
        {2000, 65537, 1, 0, 0, 0, DateStatus::invalid},  // would be January
        {2000, 1, 65537, 0, 0, 0, DateStatus::invalid},
        {2000, 1, 1, 65536, 0, 0, DateStatus::invalid},  // would be hour 0
        {2000, 1, 1, 0, 65536, 0, DateStatus::invalid},
        {2000, 1, 1, 0, 0, 65536, DateStatus::invalid},
        {-63536, 1, 1, 0, 0, 0, DateStatus::invalid},  // would be 2000
        {2000, 1, 1, 0, 0, -1, DateStatus::invalid},
        {65535, 1, 1, 0, 0, 0, DateStatus::invalid},  // fits, and is refused as a year
    };
    for (const FieldsCase& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.year << '-' << c.month << '-' << c.day << ' ' << c.hour << ':'
                                          << c.minute << ':' << c.second);
        for (DateStatus before : {DateStatus::valid, DateStatus::invalid, DateStatus::null}) {
            CAutomationDate value = WithStatus(7.0, before);
            EXPECT_EQ(value.SetFields(c.year, c.month, c.day, c.hour, c.minute, c.second), c.expected);
            EXPECT_EQ(value.status, c.expected);
        }
    }
}

TEST(AutomationDateSetFields, SetsTheDayCount)
{
    CAutomationDate value(0.0);
    ASSERT_EQ(value.SetFields(1900, 12, 29, 23, 59, 59), DateStatus::valid);
    EXPECT_DOUBLE_EQ(value.days, 364.0 + 86399.0 / 86400.0);
    ASSERT_EQ(value.SetFields(1899, 12, 29, 6, 0, 0), DateStatus::valid);
    EXPECT_EQ(value.days, -1.25);
}

TEST(AutomationDateSetFields, ArgumentsThatDoNotFitLeaveTheDayCount)
{
    CAutomationDate value(36585.5);
    EXPECT_EQ(value.SetFields(67436, 12, 29, 0, 0, 0), DateStatus::invalid);
    EXPECT_EQ(value.days, 36585.5);
}

TEST(AutomationDateSetFields, ConvertFieldsToDaysNeedsADestination)
{
    SYSTEMTIME calendar{};
    calendar.wYear = 2000;
    calendar.wMonth = 1;
    calendar.wDay = 1;
    try {
        const bool converted = ConvertFieldsToDays(calendar, nullptr);
        FAIL() << "no failure raised, the result was " << converted;
    } catch (const COleException& failure) {
        EXPECT_EQ(failure.m_sc, kStatusFail);
    }
    double days = 5.0;
    EXPECT_TRUE(ConvertFieldsToDays(calendar, &days));
    EXPECT_EQ(days, 36526.0);
    calendar.wDay = 32;
    EXPECT_FALSE(ConvertFieldsToDays(calendar, &days));
    EXPECT_EQ(days, 36526.0);  // refused fields write nothing
}

// The back-conversion test compares day and second rather than the fields themselves: against
// the whole way back (VariantTimeToSystemTime and the six fields compared) on every day in range,
// at the first and the last second of the day and at one more second that moves with the day.
TEST(AutomationDateSetFields, BackConversionAgreesWithTheFieldsOfTheWayBack)
{
    std::size_t disagreements = 0;
    for (int year = 100; year <= 9999; ++year) {
        for (int month = 1; month <= 12; ++month) {
            for (int day = 1; day <= 31; ++day) {
                const int moving = (year * 37 + month * 11 + day) % 86400;
                for (const int second : {0, 86399, moving}) {
                    const SYSTEMTIME calendar =
                        SystemTimeOf({year, month, day, second / 3600, second / 60 % 60, second % 60});
                    double days = 0;
                    const bool converted = ConvertFieldsToDays(calendar, &days);
                    double wayDays = 0;
                    SYSTEMTIME back{};
                    const bool wayBack = SystemTimeToVariantTime(&calendar, &wayDays) != 0 &&
                                         VariantTimeToSystemTime(wayDays, &back) != 0 &&
                                         CivilFieldsOf(back) == CivilFieldsOf(calendar);
                    if (converted != wayBack || (converted && days != wayDays)) {
                        if (++disagreements <= 5) {
                            ADD_FAILURE() << year << '-' << month << '-' << day << " second " << second;
                        }
                    }
                }
            }
        }
    }
    EXPECT_EQ(disagreements, 0u);
}

TEST(AutomationDateFormat, AnAbsentPatternRaisesWhateverTheStatus)
{
    for (const CAutomationDate& value :
         {WithStatus(0.0, DateStatus::valid), WithStatus(kNaN, DateStatus::valid),
          WithStatus(0.0, DateStatus::invalid), WithStatus(kNaN, DateStatus::null)}) {
        try {
            const CWideText text = value.Format(nullptr);
            ADD_FAILURE() << "no failure raised for status " << static_cast<int>(value.status)
                          << ", a text of " << text.GetLength() << " characters returned";
        } catch (const COleException& failure) {
            EXPECT_EQ(failure.m_sc, kStatusInvalidArg);
        }
    }
}

TEST(AutomationDateFormat, OutcomesInOrder)
{
    const double refusedDays[] = {kNaN, std::numeric_limits<double>::infinity(), 2958466.0, -657435.0,
                                  2958465.999995};
    // Null: the empty text, whatever the day count.
    for (double days : {36585.5, kNaN, 1e300}) {
        EXPECT_EQ(FormatText(WithStatus(days, DateStatus::null), "%Y"), "");
    }
    // Invalid: the invalid text, whatever the day count.
    for (double days : {36585.5, 0.0, kNaN}) {
        EXPECT_EQ(FormatText(WithStatus(days, DateStatus::invalid), "%Y"), "Invalid DateTime");
    }
    // Valid, with a day count that does not convert: the invalid text.
    for (double days : refusedDays) {
        SCOPED_TRACE(days);
        EXPECT_EQ(FormatText(CAutomationDate(days), "%Y"), "Invalid DateTime");
    }
    // Valid: the engine's text.
    EXPECT_EQ(FormatText(CAutomationDate(36585.5), "%Y"), "2000");
    EXPECT_EQ(FormatText(CAutomationDate(36585.5), ""), "");
}

// The path Format takes, as FormatPathOf tells it, in the same order: the status first, whatever
// the day count, then the day count's conversion; the record is the engine's for the last.
TEST(AutomationDateFormat, FormatPathOfTellsTheOutcome)
{
    struct Row {
        double days;
        DateStatus status;
        FormatPath path;
    };
    const Row rows[] = {
        {36585.5, DateStatus::null, FormatPath::emptyText},
        {kNaN, DateStatus::null, FormatPath::emptyText},
        {36585.5, DateStatus::invalid, FormatPath::invalidStatus},
        {kNaN, DateStatus::invalid, FormatPath::invalidStatus},
        {kNaN, DateStatus::valid, FormatPath::noCalendarDate},
        {2958466.0, DateStatus::valid, FormatPath::noCalendarDate},
        {36585.5, DateStatus::valid, FormatPath::engine},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.days);
        std::tm time{};
        EXPECT_EQ(FormatPathOf(WithStatus(row.days, row.status), time), row.path);
    }
    std::tm time{};
    ASSERT_EQ(FormatPathOf(CAutomationDate(36585.5), time), FormatPath::engine);
    EXPECT_EQ(time.tm_year, 100);  // 2000-02-29 12:00:00, a Tuesday, day 60
    EXPECT_EQ(time.tm_mon, 1);
    EXPECT_EQ(time.tm_mday, 29);
    EXPECT_EQ(time.tm_hour, 12);
    EXPECT_EQ(time.tm_wday, 2);
    EXPECT_EQ(time.tm_yday, 59);
}

struct TextCase {
    double days;
    const char* pattern;
    const char* expected;
};

TEST(AutomationDateFormat, FillsTheRecordFromTheDate)
{
    const TextCase cases[] = {
        {364.99998842592595, "%m%d%y %H%M%S", "122900 235959"},
        {364.99998842592595, "%m/%d/%Y %H:%M:%S", "12/29/1900 23:59:59"},
        {364.99998842592595, "%a %j %U %W %w %p", "Sat 363 51 52 6 PM"},
        {36585.52425925926, "%Y-%m-%d %H:%M:%S %j %w %a %b %I%p", "2000-02-29 12:34:56 060 2 Tue Feb 12PM"},
        {2.0, "%Y %j %w %A", "1900 001 1 Monday"},
        {2958465.999988426, "%#c", "Friday, December 31, 9999 23:59:59"},
        {5.0 + 86399.6 / 86400, "%d %H:%M:%S", "05 00:00:00"},  // rounded on into the next day
        {-1.25, "%m/%d %H:%M %a %j", "12/29 06:00 Fri 363"},
        {-657434.5, "%m/%d %H:%M %a", "01/01 12:00 Fri"},
        // The zero value formatted directly: fine without a year, refused by the engine with one.
        {0.0, "%m%d", "1230"},
        {0.0, "%j %w %U %W %H:%M:%S", "364 6 52 52 00:00:00"},
        {0.0, "%Y", ""},
        {0.0, "%m/%d/%y", ""},
        {0.0, "%#x", ""},
        {0.0, "%c", ""},
        {-1.25, "%Y", ""},
    };
    for (const TextCase& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.days << " by " << c.pattern);
        EXPECT_EQ(FormatText(CAutomationDate(c.days), c.pattern), c.expected);
    }
}

// ctest runs this suite with TZ=EST5EDT, which names a standard and a daylight zone: the record's
// daylight flag then shows in %Z and %z, and no result depends on the machine's own zone.
TEST(AutomationDateFormat, TheRecordIsInStandardTime)
{
    const char* zone = std::getenv("TZ");
    ASSERT_TRUE(zone != nullptr && std::string(zone) == "EST5EDT") << "run with TZ=EST5EDT, as ctest does";
    EXPECT_EQ(FormatText(CAutomationDate(36585.52425925926), "%Z %z"), "EST EST");  // 2000-02-29
    EXPECT_EQ(FormatText(CAutomationDate(36716.5), "%Z"), "EST");                   // 2000-07-09, summer
}

TEST(AutomationDateFormat, TheResultHoldsAtMost255Characters)
{
    const CAutomationDate value(36585.5);
    EXPECT_EQ(FormatText(value, std::string(255, 'a')), std::string(255, 'a'));
    EXPECT_EQ(FormatText(value, std::string(256, 'a')), "");

    std::string years;
    for (int i = 0; i < 63; ++i) {
        years += "%Y";
    }
    std::string expected;
    for (int i = 0; i < 63; ++i) {
        expected += "2000";
    }
    EXPECT_EQ(FormatText(value, years + "abc"), expected + "abc");  // 255 characters
    EXPECT_EQ(FormatText(value, years + "abcd"), "");
}

}  // namespace
}  // namespace quorvane
