// The date conversions against day counts computed independently (Python's datetime arithmetic),
// a walk over every day of the range, every second of the boundary days, rounding and refusals.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>

#include <quorvane/platform/ole_date.h>

namespace quorvane {
namespace {

// Checks the conversions between calendar fields and a double that counts days:
// SystemTimeToVariantTime goes from fields to the count, VariantTimeToSystemTime and
// VarUdateFromDate go back. Fields builds the inputs and ExpectFields compares most of the
// results, while the two long walks compare inline so that they can limit their output. Fixed
// tables pin the scale first, then the walks cover each day of the range and each second of chosen
// days, and the last tests cover rounding and refusal. The first two functions report success as
// nonzero, the third as kStatusOk. Outputs are filled beforehand where a test must tell a written
// result from an untouched one.
struct KnownDate {
    std::uint16_t year, month, day, hour, minute, second;
    // The whole part picks the day and the size of the fraction gives the time, so 1899-12-29
    // 06:00 is -1.25 and not -0.75.
    double days;
    std::uint16_t weekday;    // 0 is Sunday
    std::uint16_t dayOfYear;  // 1 is January 1
};

// Day counts, weekdays and days of the year from Python's datetime (proleptic Gregorian), with
// the negative counts' fraction taken as the time after that day's midnight.
constexpr KnownDate kKnownDates[] = {
    {100, 1, 1, 0, 0, 0, -657434.0, 5, 1},
    {100, 1, 1, 12, 0, 0, -657434.5, 5, 1},
    {100, 2, 28, 23, 59, 59, -657376.9999884259, 0, 59},
    {100, 3, 1, 0, 0, 0, -657375.0, 1, 60},  // 100 is no leap year
    {400, 2, 29, 0, 0, 1, -547803.0000115741, 2, 60},
    {1582, 10, 15, 0, 0, 0, -115858.0, 5, 288},
    {1600, 2, 29, 12, 0, 0, -109512.5, 2, 60},
    {1752, 9, 14, 8, 30, 0, -53797.354166666664, 4, 258},
    {1899, 1, 1, 0, 0, 0, -363.0, 0, 1},
    {1899, 12, 29, 6, 0, 0, -1.25, 5, 363},
    {1899, 12, 29, 23, 59, 59, -1.999988425925926, 5, 363},
    {1899, 12, 30, 0, 0, 0, 0.0, 6, 364},
    {1899, 12, 30, 0, 0, 1, 1.1574074074074073e-05, 6, 364},
    {1899, 12, 30, 23, 59, 59, 0.999988425925926, 6, 364},
    {1899, 12, 31, 0, 0, 0, 1.0, 0, 365},
    {1900, 1, 1, 0, 0, 0, 2.0, 1, 1},
    {1900, 2, 28, 0, 0, 0, 60.0, 3, 59},
    {1900, 3, 1, 0, 0, 0, 61.0, 4, 60},  // 1900 is no leap year
    {1900, 12, 29, 23, 59, 59, 364.99998842592595, 6, 363},
    {1905, 12, 30, 0, 0, 0, 2191.0, 6, 364},
    {1970, 1, 1, 0, 0, 0, 25569.0, 4, 1},
    {2000, 2, 29, 12, 34, 56, 36585.52425925926, 2, 60},
    {2038, 1, 19, 3, 14, 7, 50424.13480324074, 2, 19},
    {2100, 3, 1, 0, 0, 0, 73110.0, 1, 60},
    {4000, 2, 29, 18, 0, 0, 767070.75, 2, 60},
    {9999, 12, 31, 0, 0, 0, 2958465.0, 5, 365},
    {9999, 12, 31, 23, 59, 59, 2958465.999988426, 5, 365},
};

// Builds the record without checking it, because the refusal tests need impossible dates such as
// month 13. The time defaults to midnight.
SYSTEMTIME Fields(std::uint16_t year, std::uint16_t month, std::uint16_t day, std::uint16_t hour = 0,
                  std::uint16_t minute = 0, std::uint16_t second = 0)
{
    // The braces zero the weekday and the milliseconds, which no parameter sets; ExpectFields
    // relies on the zero milliseconds when it checks a prefilled record.
    SYSTEMTIME fields{};
    fields.wYear = year;
    fields.wMonth = month;
    fields.wDay = day;
    fields.wHour = hour;
    fields.wMinute = minute;
    fields.wSecond = second;
    return fields;
}

// Uses EXPECT rather than ASSERT, so one call reports all the fields that differ. The weekday is
// left to the callers, since not each of them has an expected one.
void ExpectFields(const SYSTEMTIME& actual, std::uint16_t year, std::uint16_t month, std::uint16_t day,
                  std::uint16_t hour, std::uint16_t minute, std::uint16_t second)
{
    EXPECT_EQ(actual.wYear, year);
    EXPECT_EQ(actual.wMonth, month);
    EXPECT_EQ(actual.wDay, day);
    EXPECT_EQ(actual.wHour, hour);
    EXPECT_EQ(actual.wMinute, minute);
    EXPECT_EQ(actual.wSecond, second);
    // Results are whole seconds, so a fraction of a second must never show up here.
    EXPECT_EQ(actual.wMilliseconds, 0);
}

TEST(OleDate, KnownDatesConvertBothWays)
{
    for (const KnownDate& known : kKnownDates) {
        SCOPED_TRACE(::testing::Message() << known.year << '-' << known.month << '-' << known.day << ' '
                                          << known.hour << ':' << known.minute << ':' << known.second);
        SYSTEMTIME fields =
            Fields(known.year, known.month, known.day, known.hour, known.minute, known.second);
        // No row of the table has this count, so a call that claimed success without writing would
        // fail the comparison below.
        double days = 12345.0;
        ASSERT_NE(quorvane::SystemTimeToVariantTime(&fields, &days), 0);
        // Allows a difference of 4 units in the last place, since the same count can be summed in
        // a different order.
        EXPECT_DOUBLE_EQ(days, known.days);

        // Back from the independently computed count, not from our own.
        SYSTEMTIME back{};
        ASSERT_NE(quorvane::VariantTimeToSystemTime(known.days, &back), 0);
        ExpectFields(back, known.year, known.month, known.day, known.hour, known.minute, known.second);
        EXPECT_EQ(back.wDayOfWeek, known.weekday);

        // UDATE carries the day of the year besides the SYSTEMTIME fields, so this second way back
        // is the one that checks that column.
        UDATE udate{};
        ASSERT_EQ(quorvane::VarUdateFromDate(known.days, 0, &udate), kStatusOk);
        ExpectFields(udate.st, known.year, known.month, known.day, known.hour, known.minute, known.second);
        EXPECT_EQ(udate.st.wDayOfWeek, known.weekday);
        EXPECT_EQ(udate.wDayOfYear, known.dayOfYear);
    }
}

// Every day from 100-01-01 to 9999-12-31, counted by a plain calendar walk, at a time of day that
// changes from day to day: the whole part counts the days, the weekday advances by one, and the
// fields come back exactly.
TEST(OleDate, EveryDayOfTheRangeRoundTrips)
{
    // February has its common length here; the walk substitutes 29 in leap years.
    constexpr std::uint16_t kMonthLengths[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    // The count of 100-01-01. It runs on across months and years without a reset, so a single
    // wrong month length would shift all later days.
    std::int64_t expectedDay = -657434;
    std::uint16_t expectedWeekday = 5;  // 100-01-01 was a Friday
    std::uint16_t dayOfYear = 1;
    int failures = 0;
    for (std::uint16_t year = 100; year <= 9999; ++year) {
        // The Gregorian rule over the whole range, even before 1582: 1900 is a common year, 2000 a
        // leap year.
        const bool leap = year % 4 == 0 && (year % 100 != 0 || year % 400 == 0);
        dayOfYear = 1;
        for (std::uint16_t month = 1; month <= 12; ++month) {
            const std::uint16_t length = month == 2 && leap ? 29 : kMonthLengths[month - 1];
            for (std::uint16_t day = 1; day <= length; ++day, ++expectedDay, ++dayOfYear) {
                // The remainder of a negative number is negative in C++, so 86400 is added before
                // the second remainder. Day -1 gives -7919, then 78481, which is 21:48:01. As 7919
                // shares no factor with 86400, any 86400 days in a row use each second of the day
                // once.
                const auto secondOfDay =
                    static_cast<std::uint32_t>((expectedDay * 7919 % 86400 + 86400) % 86400);
                const auto hour = static_cast<std::uint16_t>(secondOfDay / 3600);
                const auto minute = static_cast<std::uint16_t>(secondOfDay / 60 % 60);
                const auto second = static_cast<std::uint16_t>(secondOfDay % 60);
                const SYSTEMTIME fields = Fields(year, month, day, hour, minute, second);
                double days = 0;
                UDATE back{};
                // The cast drops the fraction toward zero, which yields the day on both sides of
                // day 0: -657434.5 becomes -657434. The chain stops at the first failure, so the
                // fields are compared only after both conversions succeeded.
                const bool ok = quorvane::SystemTimeToVariantTime(&fields, &days) != 0 &&
                                static_cast<std::int64_t>(days) == expectedDay &&
                                quorvane::VarUdateFromDate(days, 0, &back) == kStatusOk &&
                                back.st.wYear == year && back.st.wMonth == month && back.st.wDay == day &&
                                back.st.wHour == hour && back.st.wMinute == minute &&
                                back.st.wSecond == second && back.st.wDayOfWeek == expectedWeekday &&
                                back.wDayOfYear == dayOfYear;
                // Counts each failure but prints only the first five, as a systematic error would
                // otherwise print millions of lines.
                if (!ok && ++failures <= 5) {
                    ADD_FAILURE() << year << '-' << month << '-' << day << ' ' << hour << ':' << minute << ':'
                                  << second << " gave " << days;
                }
                expectedWeekday = static_cast<std::uint16_t>((expectedWeekday + 1) % 7);
            }
        }
    }
    EXPECT_EQ(failures, 0);
    // One past the last day's 2958465, because the loop increments after each day. It proves that
    // the walk itself covered 3615900 days.
    EXPECT_EQ(expectedDay, 2958466);
}

// Every whole second of the first day, the days on either side of day 0, and the last day comes
// back exactly: rounding to the nearest second never loses one (23:59:59 stays 23:59:59).
TEST(OleDate, EverySecondOfTheBoundaryDaysRoundTrips)
{
    // The outer two are the ends of the range, where a double's steps are coarser than near zero;
    // the middle three surround the change of sign.
    const SYSTEMTIME days[] = {Fields(100, 1, 1), Fields(1899, 12, 29), Fields(1899, 12, 30),
                               Fields(1899, 12, 31), Fields(9999, 12, 31)};
    for (const SYSTEMTIME& date : days) {
        // Starts again for each date, so each of the five can print its own first failures.
        int failures = 0;
        for (std::uint32_t secondOfDay = 0; secondOfDay < 86400; ++secondOfDay) {
            SYSTEMTIME fields = date;
            fields.wHour = static_cast<std::uint16_t>(secondOfDay / 3600);
            fields.wMinute = static_cast<std::uint16_t>(secondOfDay / 60 % 60);
            fields.wSecond = static_cast<std::uint16_t>(secondOfDay % 60);
            double count = 0;
            SYSTEMTIME back{};
            // Near 2958465 neighbouring doubles lie about 0.00004 seconds apart, far less than
            // half a second, so rounding must recover the exact second.
            const bool ok = quorvane::SystemTimeToVariantTime(&fields, &count) != 0 &&
                            quorvane::VariantTimeToSystemTime(count, &back) != 0 &&
                            back.wYear == fields.wYear && back.wMonth == fields.wMonth &&
                            back.wDay == fields.wDay && back.wHour == fields.wHour &&
                            back.wMinute == fields.wMinute && back.wSecond == fields.wSecond;
            if (!ok && ++failures <= 5) {
                ADD_FAILURE() << fields.wYear << '-' << fields.wMonth << '-' << fields.wDay << ' '
                              << fields.wHour << ':' << fields.wMinute << ':' << fields.wSecond;
            }
        }
        EXPECT_EQ(failures, 0);
    }
}

// The count to convert and the fields expected after rounding to a whole second.
struct RoundingCase {
    double days;
    std::uint16_t year, month, day, hour, minute, second;
};

TEST(OleDate, RoundsToTheNearestSecondAndCarries)
{
    // Second 39599 of a day is 10:59:59, so 39599.6 becomes 39600, which is 11:00:00. Below zero
    // the carry still moves forward in time: -1.999995 lies in day -1 and ends on day 0. In
    // -657434.9999 the fraction is 86391.36 seconds, hence 23:59:51.
    const RoundingCase cases[] = {
        {2.0 + 39599.4 / 86400, 1900, 1, 1, 10, 59, 59},
        {2.0 + 39599.6 / 86400, 1900, 1, 1, 11, 0, 0},  // into the hour
        {5.0 + 86399.6 / 86400, 1900, 1, 5, 0, 0, 0},   // into the next day
        {2.0 + 0.0004 / 86400, 1900, 1, 1, 0, 0, 0},
        {-1.99999, 1899, 12, 29, 23, 59, 59},  // 23:59:59.136
        {-1.999995, 1899, 12, 30, 0, 0, 0},    // 23:59:59.568, on to day 0
        {-0.25, 1899, 12, 30, 6, 0, 0},        // between -1 and 0: still day 0
        {-0.0, 1899, 12, 30, 0, 0, 0},
        {-657434.999995, 100, 1, 2, 0, 0, 0},  // the first day's last moment rounds on
        {-657434.9999, 100, 1, 1, 23, 59, 51},
        {2958465.99999, 9999, 12, 31, 23, 59, 59},  // 23:59:59.136
    };
    for (const RoundingCase& c : cases) {
        SCOPED_TRACE(::testing::Message() << "day count " << c.days);
        SYSTEMTIME fields{};
        ASSERT_NE(quorvane::VariantTimeToSystemTime(c.days, &fields), 0);
        ExpectFields(fields, c.year, c.month, c.day, c.hour, c.minute, c.second);
    }
}

TEST(OleDate, RefusesDayCountsOutOfRangeWithoutWriting)
{
    // The range is judged after rounding at the upper end: 2958465.99999 is accepted above, while
    // 2958465.999995 would carry past the last day. NaN needs its own row because it compares
    // false with both limits.
    const double refused[] = {
        std::numeric_limits<double>::quiet_NaN(),
        std::numeric_limits<double>::infinity(),
        -std::numeric_limits<double>::infinity(),
        2958466.0,  // 10000-01-01
        -657435.0,  // 99-12-31
        -657435.5,
        2958465.999995,  // 9999-12-31 23:59:59.568 would round into the year 10000
        1e300,
        -1e300,
    };
    for (double days : refused) {
        SCOPED_TRACE(::testing::Message() << "day count " << days);
        // Recognisable fields that no refused count could produce, so any write shows.
        SYSTEMTIME fields = Fields(1234, 5, 6, 7, 8, 9);
        EXPECT_EQ(quorvane::VariantTimeToSystemTime(days, &fields), 0);
        ExpectFields(fields, 1234, 5, 6, 7, 8, 9);
        UDATE udate{};
        // A marker for the member outside st; the year inside it keeps the zero from the braces.
        udate.wDayOfYear = 77;
        EXPECT_EQ(quorvane::VarUdateFromDate(days, 0, &udate), kStatusInvalidArg);
        EXPECT_EQ(udate.wDayOfYear, 77);
        EXPECT_EQ(udate.st.wYear, 0);
    }
}

TEST(OleDate, RefusesFieldsOutOfRangeWithoutWriting)
{
    // Each row but the last breaks one limit, so a missing check cannot hide behind another. The
    // February rows cover a century year, a common year and day 30 of a leap year; the last row
    // holds the largest 16-bit values.
    const SYSTEMTIME refused[] = {
        Fields(99, 12, 31),
        Fields(10000, 1, 1),
        Fields(0, 1, 1),
        Fields(2000, 0, 1),
        Fields(2000, 13, 1),
        Fields(2000, 1, 0),
        Fields(2000, 1, 32),
        Fields(2000, 4, 31),
        Fields(1900, 2, 29),
        Fields(2100, 2, 29),
        Fields(2001, 2, 29),
        Fields(2000, 2, 30),
        Fields(2000, 1, 1, 24),
        Fields(2000, 1, 1, 0, 60),
        Fields(2000, 1, 1, 0, 0, 60),
        Fields(65535, 65535, 65535, 65535, 65535, 65535),
    };
    for (const SYSTEMTIME& fields : refused) {
        SCOPED_TRACE(::testing::Message() << fields.wYear << '-' << fields.wMonth << '-' << fields.wDay << ' '
                                          << fields.wHour << ':' << fields.wMinute << ':' << fields.wSecond);
        // An exact comparison is right below, since the value must be the very one stored here.
        double days = 42.5;
        EXPECT_EQ(quorvane::SystemTimeToVariantTime(&fields, &days), 0);
        EXPECT_EQ(days, 42.5);
    }
    // The counterparts just inside the limits: leap days of years divisible by 400, and the last
    // second of a day.
    const SYSTEMTIME accepted[] = {Fields(2000, 2, 29), Fields(1600, 2, 29),
                                   Fields(2000, 12, 31, 23, 59, 59)};
    for (const SYSTEMTIME& fields : accepted) {
        double days = 0;
        EXPECT_NE(quorvane::SystemTimeToVariantTime(&fields, &days), 0);
    }
}

TEST(OleDate, IgnoresWeekdayAndMilliseconds)
{
    SYSTEMTIME plain = Fields(2000, 2, 29, 12, 34, 56);
    SYSTEMTIME noisy = plain;
    noisy.wDayOfWeek = 4;  // 2000-02-29 was a Tuesday
    // If these counted, they would add about 0.0000000116 days, well above the spacing of doubles
    // at this date, so the exact comparison would notice.
    noisy.wMilliseconds = 999;
    double plainDays = 0;
    // Starts different from plainDays, so two calls that wrote nothing could not pass as equal.
    double noisyDays = 1;
    ASSERT_NE(quorvane::SystemTimeToVariantTime(&plain, &plainDays), 0);
    ASSERT_NE(quorvane::SystemTimeToVariantTime(&noisy, &noisyDays), 0);
    EXPECT_EQ(plainDays, noisyDays);
}

TEST(OleDate, AbsentArgumentsAreRefused)
{
    // Each call has one null pointer and otherwise valid arguments, so the refusal can only come
    // from the null.
    const SYSTEMTIME fields = Fields(2000, 1, 1);
    double days = 0;
    EXPECT_EQ(quorvane::SystemTimeToVariantTime(nullptr, &days), 0);
    EXPECT_EQ(quorvane::SystemTimeToVariantTime(&fields, nullptr), 0);
    EXPECT_EQ(quorvane::VariantTimeToSystemTime(1.0, nullptr), 0);
    EXPECT_EQ(quorvane::VarUdateFromDate(1.0, 0, nullptr), kStatusInvalidArg);
}

}  // namespace
}  // namespace quorvane
