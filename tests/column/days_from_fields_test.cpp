// Day counts from columns of fields against SetFields on one value at a time.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include <quorvane/column/days_from_fields.h>
#include "tests/column/random_cases.h"

namespace quorvane::testing {
namespace {

TEST(DaysFromFields, GivesEachRowWhatSetFieldsGives)
{
    RandomCases random(104729);
    for (unsigned threads : {1u, 3u, 8u}) {
        const std::size_t n = threads == 1 ? 5000 : 70000;
        std::vector<int> fields[6];
        std::vector<double> counts(n), expectedCounts(n);
        std::vector<DateStatus> statuses(n), expectedStatuses(n);
        for (std::size_t i = 0; i < n; ++i) {
            // A wild row draws every field from a range that passes its limits on both sides, as
            // months -1 to 14 or hours -1 to 24. The other rows can still fail on a day their
            // month lacks, such as 31 April.
            const bool wild = random.OneIn(5);
            fields[0].push_back(wild ? random.Below(70000) - 100 : 100 + random.Below(9900));
            fields[1].push_back(wild ? random.Below(16) - 1 : 1 + random.Below(12));
            fields[2].push_back(wild ? random.Below(34) - 1 : 1 + random.Below(31));
            fields[3].push_back(wild ? random.Below(26) - 1 : random.Below(24));
            fields[4].push_back(wild ? random.Below(62) - 1 : random.Below(60));
            fields[5].push_back(wild ? random.Below(62) - 1 : random.Below(60));
            counts[i] = random.Days();  // the caller's count, which a failing row may leave
            // The one-value object starts from the same count as the column's row, so what a
            // failing SetFields leaves in it is what the column call must leave in counts[i]. That
            // is why the expected values are taken before the call, which writes over counts.
            CAutomationDate value(counts[i]);
            expectedStatuses[i] = value.SetFields(fields[0][i], fields[1][i], fields[2][i], fields[3][i],
                                                  fields[4][i], fields[5][i]);
            expectedCounts[i] = value.days;
        }
        DaysFromFields({fields[0].data(), fields[1].data(), fields[2].data(), fields[3].data(),
                        fields[4].data(), fields[5].data(), n},
                       counts.data(), statuses.data(), {ValueRoute::format, threads});
        std::size_t invalid = 0;
        for (std::size_t i = 0; i < n; ++i) {
            ASSERT_EQ(statuses[i], expectedStatuses[i]) << i;
            // Bit for bit, NaN included.
            ASSERT_EQ(std::memcmp(&counts[i], &expectedCounts[i], sizeof(double)), 0) << i;
            invalid += statuses[i] == DateStatus::invalid ? 1 : 0;
        }
        // Keeps the random rows useful: of 5000, more than 250 and fewer than 2500 must be
        // invalid, so both outcomes are compared often.
        EXPECT_GT(invalid, n / 20);
        EXPECT_LT(invalid, n / 2);
    }
}

}  // namespace
}  // namespace quorvane::testing
