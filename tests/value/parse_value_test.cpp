// ParseValue: a text read into a date-time value by SetFields' rules. The day counts are worked out
// by hand: 1900-12-29 is day 364 (1899-12-30 is day 0), 23:59:59 is 86399/86400 of a day.
#include <gtest/gtest.h>

#include <ctime>

#include <quorvane/datetime/parse_value.h>

namespace quorvane::testing {
namespace {

TEST(ParseValue, GivesTheValueOfTheDateReadAndSetFieldsStatus)
{
    Result<ParsedValue, ParseFailure> read = ParseValue(u"12/29/1900 23:59:59", u"%m/%d/%Y %H:%M:%S");
    ASSERT_TRUE(read);
    EXPECT_TRUE(read->hasDate);
    EXPECT_EQ(read->value.status, DateStatus::valid);
    EXPECT_DOUBLE_EQ(read->value.days, 364.0 + 86399.0 / 86400.0);
    EXPECT_EQ(read->time.tm_wday, 6);

    // The time of day from the caller's record where the text gives none: noon.
    std::tm noon{};
    noon.tm_hour = 12;
    read = ParseValue(u"001 1900", u"%j %Y", noon);
    ASSERT_TRUE(read);
    EXPECT_EQ(read->value.status, DateStatus::valid);
    EXPECT_DOUBLE_EQ(read->value.days, 2.5);

    // Years that the engine prints and SetFields refuses: from 10000 on.
    read = ParseValue(u"12/29/10000", u"%m/%d/%Y");
    ASSERT_TRUE(read);
    EXPECT_TRUE(read->hasDate);
    EXPECT_EQ(read->value.status, DateStatus::invalid);
    EXPECT_EQ(read->time.tm_year, 8100);
    read = ParseValue(u"2147485547 001", u"%Y %j");
    ASSERT_TRUE(read);
    EXPECT_EQ(read->value.status, DateStatus::invalid);

    // The date by the week, the weekday and the year.
    read = ParseValue(u"1900 W52 Sat", u"%Y W%W %a");
    ASSERT_TRUE(read);
    EXPECT_EQ(read->value.status, DateStatus::valid);
    EXPECT_DOUBLE_EQ(read->value.days, 364.0);
}

TEST(ParseValue, GivesNoValueWhereThePatternDeterminesNoDate)
{
    struct Case {
        const char16_t* text;
        const char16_t* pattern;
    };
    for (const Case& c : {Case{u"23:59", u"%H:%M"}, Case{u"12/29", u"%m/%d"}, Case{u"1900", u"%Y"},
                          Case{u"Dec 1900", u"%b %Y"}, Case{u"Sat 363", u"%a %j"}}) {
        Result<ParsedValue, ParseFailure> read = ParseValue(c.text, c.pattern);
        ASSERT_TRUE(read) << ParseFailureText(read.failure());
        EXPECT_FALSE(read->hasDate);
        EXPECT_EQ(read->value.status, DateStatus::null);
    }
}

TEST(ParseValue, PassesOnTheParsersFailure)
{
    Result<ParsedValue, ParseFailure> read = ParseValue(u"02/29/1900", u"%m/%d/%Y");
    ASSERT_FALSE(read);
    EXPECT_EQ(read.failure().reason, ParseFailure::Reason::noSuchDay);
    EXPECT_EQ(read.failure().textAt, 3u);
    EXPECT_EQ(read.error(), std::errc::invalid_argument);
}

}  // namespace
}  // namespace quorvane::testing
