// The zero-date routine's plan: what it states is what FormatDateTime does.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <quorvane/datetime/zero_date.h>
#include "value_test_support.h"

namespace quorvane {
namespace {

using quorvane::testing::Utf8;

TEST(ZeroDatePlan, OffTheZeroPathThePatternAndTheValueAreTheirOwn)
{
    const CWideText pattern(u"%Y-%m-%d %#x");
    CAutomationDate value(1.5);  // 1899-12-31 12:00:00
    const ZeroDatePlan plan(pattern, value);
    EXPECT_FALSE(plan.zero);
    EXPECT_EQ(plan.formatted.days, 1.5);
    EXPECT_EQ(plan.WorkingPattern().View(), pattern.View());
    EXPECT_EQ(plan.WorkingPatternLength(), pattern.View().size());
    EXPECT_TRUE(plan.Rewrites().empty());
    EXPECT_EQ(Utf8(plan.Run().View()), Utf8(value.Format(pattern.c_str()).View()));

    value.status = DateStatus::invalid;  // the status is kept, and Format gives the invalid text
    EXPECT_EQ(ZeroDatePlan(pattern, value).formatted.status, DateStatus::invalid);
}

TEST(ZeroDatePlan, OnTheZeroPathItNamesEachRewriteAndTheSubstitute)
{
    // "%%" is no conversion of a year, "Y" after it is literal text, the trailing '%' stays.
    const CWideText pattern(u"%%Y %#x at %H %Y%");
    for (double zero : {0.0, -0.0}) {
        CAutomationDate value(zero);
        value.status = DateStatus::null;  // whatever the status: the substitute is set by SetFields
        const ZeroDatePlan plan(pattern, value);
        ASSERT_TRUE(plan.zero);
        // 1905-12-30: six years of 365 days and one leap day (1904) after 1899-12-30.
        EXPECT_EQ(plan.formatted.days, 2191.0);
        EXPECT_EQ(plan.formatted.status, DateStatus::valid);

        const std::vector<YearRewrite> rewrites = plan.Rewrites();
        ASSERT_EQ(rewrites.size(), 2u);
        EXPECT_EQ(rewrites[0].position, 4u);
        EXPECT_EQ(Utf8(rewrites[0].conversion), "%#x");
        EXPECT_EQ(Utf8(rewrites[0].text), "%A, %B %d, 1899");
        EXPECT_EQ(rewrites[1].position, 14u);
        EXPECT_EQ(Utf8(rewrites[1].conversion), "%Y");
        EXPECT_EQ(Utf8(rewrites[1].text), "1899");

        const std::string working = "%%Y %A, %B %d, 1899 at %H 1899%";
        EXPECT_EQ(Utf8(plan.WorkingPattern().View()), working);
        EXPECT_EQ(plan.WorkingPatternLength(), working.size());
        EXPECT_TRUE(plan.WorkingPatternIsLocal());
    }
}

TEST(ZeroDatePlan, RunIsTheRoutine)
{
    const CWideText pattern(u"%#c, %y, %I %p");
    const ZeroDatePlan plan(pattern, CAutomationDate(0.0));
    EXPECT_EQ(Utf8(plan.Run().View()), "Saturday, December 30, 1899 00:00:00, 99, 12 AM");
    EXPECT_EQ(Utf8(plan.Run().View()), Utf8(FormatDateTime(pattern, CAutomationDate(0.0)).View()));
    // The substitute date by the working pattern, which is what the routine formats.
    EXPECT_EQ(Utf8(plan.formatted.Format(plan.WorkingPattern().c_str()).View()), Utf8(plan.Run().View()));
}

}  // namespace
}  // namespace quorvane
