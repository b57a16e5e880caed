// The project's own date conversions against the platform's (oleaut32 under Wine), on whole-second
// dates across the years 100 to 9999: the same day count from the fields, and the same fields
// (weekday included) back from that day count. The project's records are its own, of the same
// layout as the platform's; they are copied member by member where the two meet.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include <windows.h>
#include <oleauto.h>

#include "platform/ole_date.h"

namespace quorvane {
namespace {

SYSTEMTIME Fields(int year, int month, int day, int hour, int minute, int second)
{
    SYSTEMTIME time = {};
    time.wYear = static_cast<std::uint16_t>(year);
    time.wMonth = static_cast<std::uint16_t>(month);
    time.wDay = static_cast<std::uint16_t>(day);
    time.wHour = static_cast<std::uint16_t>(hour);
    time.wMinute = static_cast<std::uint16_t>(minute);
    time.wSecond = static_cast<std::uint16_t>(second);
    return time;
}

::SYSTEMTIME ToPlatform(const SYSTEMTIME& time)
{
    ::SYSTEMTIME platform = {};
    platform.wYear = time.wYear;
    platform.wMonth = time.wMonth;
    platform.wDayOfWeek = time.wDayOfWeek;
    platform.wDay = time.wDay;
    platform.wHour = time.wHour;
    platform.wMinute = time.wMinute;
    platform.wSecond = time.wSecond;
    platform.wMilliseconds = time.wMilliseconds;
    return platform;
}

int DaysIn(int year, int month)
{
    static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
    return month == 2 && leap ? 29 : kDays[month - 1];
}

// The dates compared: the ends of the range, the zero date and its neighbours, leap days and
// century years, then a few thousand spread by a fixed generator over the whole range.
std::vector<SYSTEMTIME> Dates()
{
    std::vector<SYSTEMTIME> dates = {
        Fields(100, 1, 1, 0, 0, 0),      Fields(100, 1, 1, 12, 0, 0),    Fields(9999, 12, 31, 23, 59, 59),
        Fields(1899, 12, 30, 0, 0, 0),   Fields(1899, 12, 29, 23, 59, 59), Fields(1899, 12, 29, 6, 0, 0),
        Fields(1899, 12, 30, 0, 0, 1),   Fields(1899, 12, 31, 0, 0, 0),  Fields(1900, 1, 1, 0, 0, 0),
        Fields(1900, 2, 28, 23, 59, 59), Fields(1900, 3, 1, 0, 0, 0),    Fields(2000, 2, 29, 12, 30, 30),
        Fields(1600, 2, 29, 0, 0, 0),    Fields(1700, 3, 1, 0, 0, 0),    Fields(1582, 10, 10, 0, 0, 0),
        Fields(1900, 12, 29, 23, 59, 59),
    };
    std::uint32_t state = 0x2545F491u;
    const auto next = [&state](std::uint32_t bound) {
        state ^= state << 13;
        state ^= state >> 17;
        state ^= state << 5;
        return static_cast<int>(state % bound);
    };
    for (int i = 0; i < 4000; ++i) {
        const int year = 100 + next(9900);
        const int month = 1 + next(12);
        dates.push_back(Fields(year, month, 1 + next(static_cast<std::uint32_t>(DaysIn(year, month))), next(24),
                               next(60), next(60)));
    }
    return dates;
}

bool Same(const SYSTEMTIME& ours, const ::SYSTEMTIME& platform)
{
    return ours.wYear == platform.wYear && ours.wMonth == platform.wMonth &&
           ours.wDayOfWeek == platform.wDayOfWeek && ours.wDay == platform.wDay && ours.wHour == platform.wHour &&
           ours.wMinute == platform.wMinute && ours.wSecond == platform.wSecond &&
           ours.wMilliseconds == platform.wMilliseconds;
}

::testing::AssertionResult SameFields(const SYSTEMTIME& ours, const ::SYSTEMTIME& platform)
{
    if (Same(ours, platform)) {
        return ::testing::AssertionSuccess();
    }
    const auto show = [](const auto& t) {
        return ::testing::Message() << t.wYear << "-" << t.wMonth << "-" << t.wDay << " " << t.wHour << ":"
                                    << t.wMinute << ":" << t.wSecond << "." << t.wMilliseconds << " weekday "
                                    << t.wDayOfWeek;
    };
    return ::testing::AssertionFailure() << "ours " << show(ours) << ", the platform's " << show(platform);
}

TEST(OleDateDifferential, FieldsToDayCountAndBackAgreeWithOleaut32)
{
    int disagreements = 0;
    for (const SYSTEMTIME& date : Dates()) {
        SCOPED_TRACE(::testing::Message() << date.wYear << "-" << date.wMonth << "-" << date.wDay << " "
                                          << date.wHour << ":" << date.wMinute << ":" << date.wSecond);
        double ours = 0;
        double platform = 0;
        const int oursConverted = quorvane::SystemTimeToVariantTime(&date, &ours);
        ::SYSTEMTIME platformDate = ToPlatform(date);
        const int platformConverted = ::SystemTimeToVariantTime(&platformDate, &platform);
        ASSERT_NE(platformConverted, 0);
        EXPECT_NE(oursConverted, 0);
        EXPECT_EQ(ours, platform);

        SYSTEMTIME oursBack = {};
        ::SYSTEMTIME platformBack = {};
        EXPECT_NE(quorvane::VariantTimeToSystemTime(platform, &oursBack), 0);
        ASSERT_NE(::VariantTimeToSystemTime(platform, &platformBack), 0);
        EXPECT_TRUE(SameFields(oursBack, platformBack));
        disagreements += ours != platform || !Same(oursBack, platformBack);
        if (disagreements > 20) {
            FAIL() << "more than 20 disagreements; stopping";
        }
    }
}

}  // namespace
}  // namespace quorvane
