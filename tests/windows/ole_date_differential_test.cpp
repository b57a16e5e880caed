// The project's own date conversions against the platform's (oleaut32 under Wine), on whole-second
// dates across the years 100 to 9999: the same day count from the fields, and the same fields
// (weekday included) back from that day count.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <vector>

#include <windows.h>
#include <oleauto.h>

#include "platform/ole_date.h"

namespace quorvane {
namespace {

SYSTEMTIME Fields(int year, int month, int day, int hour, int minute, int second)
{
    SYSTEMTIME time = {};
    time.wYear = static_cast<WORD>(year);
    time.wMonth = static_cast<WORD>(month);
    time.wDay = static_cast<WORD>(day);
    time.wHour = static_cast<WORD>(hour);
    time.wMinute = static_cast<WORD>(minute);
    time.wSecond = static_cast<WORD>(second);
    return time;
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

::testing::AssertionResult SameFields(const SYSTEMTIME& ours, const SYSTEMTIME& platform)
{
    if (std::memcmp(&ours, &platform, sizeof ours) == 0) {
        return ::testing::AssertionSuccess();
    }
    const auto show = [](const SYSTEMTIME& t) {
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
        const int platformConverted = ::SystemTimeToVariantTime(const_cast<SYSTEMTIME*>(&date), &platform);
        ASSERT_NE(platformConverted, 0);
        EXPECT_NE(oursConverted, 0);
        EXPECT_EQ(ours, platform);

        SYSTEMTIME oursBack = {};
        SYSTEMTIME platformBack = {};
        EXPECT_NE(quorvane::VariantTimeToSystemTime(platform, &oursBack), 0);
        ASSERT_NE(::VariantTimeToSystemTime(platform, &platformBack), 0);
        EXPECT_TRUE(SameFields(oursBack, platformBack));
        disagreements += ours != platform || std::memcmp(&oursBack, &platformBack, sizeof oursBack) != 0;
        if (disagreements > 20) {
            FAIL() << "more than 20 disagreements; stopping";
        }
    }
}

}  // namespace
}  // namespace quorvane
