// A day count split into its day and its second, rounded halves upwards: against hand-worked
// values (337.5 seconds is exactly 1/256 of a day) and, over many day counts next to half seconds,
// against the steps that split a count before day 1: the whole part, then the fraction rounded.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <random>

#include <quorvane/platform/internal/day_count_fields.h>

namespace quorvane::internal {
namespace {

TEST(SplitDayCount, HandWorkedCounts)
{
    struct Case {
        double days;
        std::int64_t day;
        std::uint32_t second;
    };
    const Case cases[] = {
        {2.5, 2, 43200},
        {2.0 + 1.0 / 256, 2, 338},                       // 337.5 s exactly: upwards
        {std::nextafter(2.0 + 1.0 / 256, 0.0), 2, 337},  // just below the half
        {45000.0 + 3.0 / 256, 45000, 1013},              // 1012.5 s
        {std::nextafter(3.0, 0.0), 3, 0},                // carried into the next day
        {1.0, 1, 0},
        {static_cast<double>(kLastOleDay) + 0.5, kLastOleDay, 43200},
        {-1.25, -1, 21600},  // before day 0 the fraction runs forwards
    };
    for (const Case& c : cases) {
        DayAndSecond split{};
        ASSERT_TRUE(SplitDayCount(c.days, &split)) << c.days;
        EXPECT_EQ(split.day, c.day) << c.days;
        EXPECT_EQ(split.second, c.second) << c.days;
    }
    DayAndSecond split{};
    EXPECT_FALSE(SplitDayCount(std::nextafter(static_cast<double>(kLastOleDay + 1), 0.0), &split));
    EXPECT_FALSE(SplitDayCount(static_cast<double>(kLastOleDay + 1), &split));
    EXPECT_FALSE(SplitDayCount(std::nan(""), &split));
}

TEST(SplitDayCount, FromDayOneOnAgreesWithTheWholePartAndTheRoundedFraction)
{
    std::mt19937_64 random(20261226);
    std::uniform_int_distribution<std::int64_t> days(1, kLastOleDay);
    std::uniform_int_distribution<int> seconds(0, 86399);
    std::uniform_int_distribution<int> steps(-3, 3);
    std::size_t mismatches = 0;
    for (int i = 0; i < 400000; ++i) {
        const auto day = static_cast<double>(days(random));
        double value = day + (seconds(random) + 0.5) / 86400.0;
        for (int step = steps(random); step != 0; step += step > 0 ? -1 : 1) {
            value = std::nextafter(value, step > 0 ? INFINITY : 0.0);
        }
        DayAndSecond split{};
        const bool inRange = SplitDayCount(value, &split);
        const double whole = std::trunc(value);
        std::int64_t expectedDay = static_cast<std::int64_t>(whole);
        std::uint32_t expectedSecond = RoundToSecond(value - whole);
        if (expectedSecond == kSecondsPerDay) {
            ++expectedDay;
            expectedSecond = 0;
        }
        if (inRange != (expectedDay <= kLastOleDay) ||
            (inRange && (split.day != expectedDay || split.second != expectedSecond))) {
            if (++mismatches <= 3) {
                ADD_FAILURE() << std::hexfloat << value;
            }
        }
    }
    EXPECT_EQ(mismatches, 0u);
}

}  // namespace
}  // namespace quorvane::internal
