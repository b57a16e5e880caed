// The civil calendar's two directions against each other (days_from_civil is an independent
// algorithm), on every day of the years a day count can name and at the edges of the years a tm
// record can hold, and against dates whose day numbers were worked out by hand.
#include <gtest/gtest.h>

#include <climits>
#include <cstdint>

#include <quorvane/platform/internal/civil_days.h>

namespace quorvane::internal {
namespace {

TEST(CivilDays, KnownDaysHaveTheirDates)
{
    struct Case {
        std::int64_t days;
        std::int64_t year;
        unsigned month;
        unsigned day;
    };
    const Case cases[] = {
        {0, 1970, 1, 1},      {-25569, 1899, 12, 30},  {-25509, 1900, 2, 28}, {-25508, 1900, 3, 1},
        {11016, 2000, 2, 29}, {-135081, 1600, 2, 29},  {-719162, 1, 1, 1},    {-719468, 0, 3, 1},
        {-719469, 0, 2, 29},  {2932896, 9999, 12, 31},
    };
    for (const Case& c : cases) {
        const CivilDate date = CivilFromDays(c.days);
        EXPECT_EQ(date.year, c.year) << c.days;
        EXPECT_EQ(date.month, c.month) << c.days;
        EXPECT_EQ(date.day, c.day) << c.days;
        EXPECT_EQ(DaysFromCivil(c.year, c.month, c.day), c.days);
    }
}

// Every day of the years to check: CivilFromDays gives back the date DaysFromCivil counted, and
// consecutive dates have consecutive day numbers.
std::size_t MismatchesOver(std::int64_t firstYear, std::int64_t lastYear)
{
    std::size_t mismatches = 0;
    std::int64_t expected = DaysFromCivil(firstYear, 1, 1);
    for (std::int64_t year = firstYear; year <= lastYear; ++year) {
        for (unsigned month = 1; month <= 12; ++month) {
            const bool leap = year % 4 == 0 && (year % 100 != 0 || year % 400 == 0);
            const unsigned length = month == 2 ? (leap ? 29U : 28U)
                                    : (month == 4 || month == 6 || month == 9 || month == 11) ? 30U
                                                                                              : 31U;
            for (unsigned day = 1; day <= length; ++day, ++expected) {
                const CivilDate date = CivilFromDays(expected);
                if (DaysFromCivil(year, month, day) != expected || date.year != year || date.month != month ||
                    date.day != day) {
                    if (++mismatches <= 3) {
                        ADD_FAILURE() << year << '-' << month << '-' << day << " day " << expected;
                    }
                }
            }
        }
    }
    return mismatches;
}

TEST(CivilDays, EveryDayOfTheDayCountsYearsComesBack)
{
    EXPECT_EQ(MismatchesOver(100, 9999), 0u);
}

TEST(CivilDays, TheYearsOfATmRecordsEdgesComeBack)
{
    constexpr std::int64_t kLowest = std::int64_t{INT_MIN} + 1900;
    constexpr std::int64_t kHighest = std::int64_t{INT_MAX} + 1900;
    EXPECT_EQ(MismatchesOver(kLowest, kLowest + 800), 0u);
    EXPECT_EQ(MismatchesOver(-1200, 1200), 0u);
    EXPECT_EQ(MismatchesOver(kHighest - 800, kHighest), 0u);
}

}  // namespace
}  // namespace quorvane::internal
