// The date conversions on their hard cases: half seconds and the doubles beside them at every size
// of day count and both signs, carries into the next day, month and year, the range ends and the
// counts nearest 0. Expected fields and bits come from exact_conversion_cases.inc, worked out by
// exact rational arithmetic (exact_conversion_cases.py), and hold bit for bit on every build.
#include <gtest/gtest.h>

#include <array>
#include <bit>
#include <cstdint>
#include <cstdio>
#include <limits>
#include <string>

#include <quorvane/datetime/automation_date.h>
#include <quorvane/platform/ole_date.h>

namespace quorvane {
namespace {

struct DayCountCase {
    double days;
    bool refused;
    std::uint16_t year, month, day, hour, minute, second, weekday, dayOfYear;
};

struct FieldsCase {
    std::uint16_t year, month, day, hour, minute, second;
    double days;
};

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInfinity = std::numeric_limits<double>::infinity();

#include "tests/value/exact_conversion_cases.inc"

// Hexadecimal, so that the bits of a day count are shown exactly.
std::string Bits(double days)
{
    char text[32];
    std::snprintf(text, sizeof text, "%a", days);
    return text;
}

::testing::AssertionResult SameFields(const UDATE& actual, const DayCountCase& expected)
{
    const SYSTEMTIME& st = actual.st;
    if (st.wYear == expected.year && st.wMonth == expected.month && st.wDay == expected.day &&
        st.wHour == expected.hour && st.wMinute == expected.minute && st.wSecond == expected.second &&
        st.wDayOfWeek == expected.weekday && actual.wDayOfYear == expected.dayOfYear &&
        st.wMilliseconds == 0) {
        return ::testing::AssertionSuccess();
    }
    return ::testing::AssertionFailure()
           << "gave " << st.wYear << '-' << st.wMonth << '-' << st.wDay << ' ' << st.wHour << ':'
           << st.wMinute << ':' << st.wSecond << " weekday " << st.wDayOfWeek << " day " << actual.wDayOfYear
           << ", exact " << expected.year << '-' << expected.month << '-' << expected.day << ' '
           << expected.hour << ':' << expected.minute << ':' << expected.second << " weekday "
           << expected.weekday << " day " << expected.dayOfYear;
}

TEST(ExactConversion, DayCountsGiveTheExactlyRoundedFields)
{
    for (const DayCountCase& c : kDayCountCases) {
        SCOPED_TRACE("day count " + Bits(c.days));
        UDATE udate{};
        SYSTEMTIME fields{};
        const bool converted = quorvane::VarUdateFromDate(c.days, 0, &udate) == kStatusOk;
        ASSERT_EQ(converted, quorvane::VariantTimeToSystemTime(c.days, &fields) != 0);
        ASSERT_EQ(converted, !c.refused);
        if (converted) {
            EXPECT_TRUE(SameFields(udate, c));
            using Members = std::array<std::uint16_t, 8>;
            EXPECT_EQ(std::bit_cast<Members>(fields), std::bit_cast<Members>(udate.st));
        }
    }
}

TEST(ExactConversion, FieldsGiveTheNearestDayCount)
{
    for (const FieldsCase& c : kFieldsCases) {
        SCOPED_TRACE(::testing::Message() << c.year << '-' << c.month << '-' << c.day << ' ' << c.hour << ':'
                                          << c.minute << ':' << c.second << ", nearest " << Bits(c.days));
        SYSTEMTIME fields{};
        fields.wYear = c.year;
        fields.wMonth = c.month;
        fields.wDay = c.day;
        fields.wHour = c.hour;
        fields.wMinute = c.minute;
        fields.wSecond = c.second;
        double days = 0;
        ASSERT_NE(quorvane::SystemTimeToVariantTime(&fields, &days), 0);
        EXPECT_EQ(std::bit_cast<std::uint64_t>(days), std::bit_cast<std::uint64_t>(c.days)) << Bits(days);

        CAutomationDate value(0.0);
        EXPECT_EQ(value.SetFields(c.year, c.month, c.day, c.hour, c.minute, c.second), DateStatus::valid);
        EXPECT_EQ(std::bit_cast<std::uint64_t>(value.days), std::bit_cast<std::uint64_t>(c.days))
            << Bits(value.days);
    }
}

}  // namespace
}  // namespace quorvane
