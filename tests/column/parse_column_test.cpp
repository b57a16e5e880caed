// The column parse against the one-value call it stands for (ParseValue), on a column of the
// engine's texts with damaged ones among them, in both encodings and on several threads.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <random>
#include <string>
#include <vector>

#include <quorvane/column/parse_column.h>
#include <quorvane/datetime/format_fields.h>
#include <quorvane/datetime/parse_value.h>
#include <quorvane/platform/ole_date.h>

namespace quorvane::testing {
namespace {

// The same texts packed in both encodings, with the originals kept for the one-value call. Both
// offset lists start with 0, so text i lies between offsets i and i + 1 and n texts have n + 1
// offsets. Add is the one way to keep the five members in step.
struct Column {
    std::u16string text16;
    std::string text8;
    std::vector<std::int64_t> offsets16{0};
    std::vector<std::int64_t> offsets8{0};
    std::vector<std::u16string> texts;
    void Add(const std::u16string& text)
    {
        texts.push_back(text);
        text16 += text;
        offsets16.push_back(static_cast<std::int64_t>(text16.size()));
        for (char16_t unit : text) {
            if (unit < 0x80) {
                text8 += static_cast<char>(unit);
            } else {  // the engine's characters are below U+0100
                text8 += static_cast<char>(0xC0 | unit >> 6);
                text8 += static_cast<char>(0x80 | (unit & 0x3F));
            }
        }
        offsets8.push_back(static_cast<std::int64_t>(text8.size()));
    }
};

// Texts of random day counts by the pattern, one in four damaged.
Column MakeColumn(const std::u16string& pattern, std::size_t size)
{
    // Seeded by the size, so a run always builds the same column and a failing row can be found
    // again.
    std::mt19937_64 random(size);
    Column column;
    for (std::size_t i = 0; i < size; ++i) {
        UDATE fields{};
        const double days = std::uniform_real_distribution<double>(0, 2958465.0)(random);
        EXPECT_EQ(VarUdateFromDate(days, 0, &fields), kStatusOk);
        std::tm time{};
        time.tm_sec = fields.st.wSecond;
        time.tm_min = fields.st.wMinute;
        time.tm_hour = fields.st.wHour;
        time.tm_mday = fields.st.wDay;
        // A tm counts months and days of the year from 0 and years from 1900. For 1 March 2024 the
        // month 3 becomes 2, the year 2024 becomes 124 and the day of the year 61 becomes 60.
        time.tm_mon = fields.st.wMonth - 1;
        time.tm_year = fields.st.wYear - 1900;
        time.tm_wday = fields.st.wDayOfWeek;
        time.tm_yday = fields.wDayOfYear - 1;
        // Only counts below 2 get here, the last two days of 1899. Their -1 becomes 1899, which
        // prints as the year 3799.
        if (time.tm_year < 0) {
            time.tm_year += 1900;  // the engine prints no year before 1900
        }
        char16_t buffer[256];
        std::u16string text(buffer, FormatTimeFields(buffer, 256, pattern.c_str(), &time));
        if (random() % 4 == 0 && !text.empty()) {
            // One of eight characters replaces one in the text. It may be the same character, or
            // another that still reads, so a damaged text is not always refused. The expected
            // result is therefore asked of ParseValue and not noted here.
            text[random() % text.size()] = u"0192X/ \xE9"[random() % 8];
        }
        column.Add(text);
    }
    // Ends the column with an empty text, whose two offsets are equal, so a size of 20000 gives
    // 20001 rows.
    column.Add(u"");
    return column;
}

void ExpectAsOneValueCalls(const Column& column, const std::u16string& pattern,
                           const std::vector<double>& counts, const std::vector<DateStatus>& statuses,
                           const std::vector<ParseFailure>& failures, std::size_t read)
{
    // Must be the same time that the test passes to the column call, since both parses take it as
    // an argument and are compared for equal results.
    std::tm noon{};
    noon.tm_hour = 12;
    std::size_t reads = 0;
    for (std::size_t i = 0; i < column.texts.size(); ++i) {
        Result<ParsedValue, ParseFailure> one = ParseValue(column.texts[i], pattern, noon);
        if (one) {
            ++reads;
            EXPECT_EQ(statuses[i], one->value.status) << i;
            EXPECT_EQ(failures[i].reason, ParseFailure::Reason::none) << i;
            if (one->value.status == DateStatus::valid) {
                // The count is compared exactly, without a tolerance. A text that reads but gives
                // no valid date has 0.0, the same as a refused one, so only the status and the
                // failure tell the two apart.
                EXPECT_EQ(counts[i], one->value.days) << i;
            } else {
                EXPECT_EQ(counts[i], 0.0) << i;
            }
        } else {
            EXPECT_EQ(statuses[i], DateStatus::invalid) << i;
            EXPECT_EQ(counts[i], 0.0) << i;
            EXPECT_EQ(failures[i], one.failure()) << i;
        }
    }
    // A text that reads to a null value counts as read, so this number can be larger than that of
    // valid rows.
    EXPECT_EQ(read, reads);
}

TEST(ParseColumn, GivesEachTextTheOneValueCallsValueAndOutcome)
{
    for (const std::u16string pattern :
         {u"%m/%d/%Y %H:%M:%S", u"%A, %B %d, %Y", u"%j %Y", u"%d.%m.%y \xE9"}) {
        const CompiledPattern compiled = CompiledPattern::Compile(pattern).value();
        const Column column = MakeColumn(pattern, 20000);
        const std::size_t size = column.texts.size();
        std::tm noon{};
        noon.tm_hour = 12;
        for (unsigned threads : {1u, 4u}) {
            for (bool utf8 : {false, true}) {
                SCOPED_TRACE(std::string(utf8 ? "UTF-8, " : "UTF-16, ") + std::to_string(threads) +
                             " threads");
                // Filled with values that a refused row must not keep: its count has to turn from
                // -1 into 0.0 and its status from null into invalid.
                std::vector<double> counts(size, -1);
                std::vector<DateStatus> statuses(size, DateStatus::null);
                std::vector<ParseFailure> failures(size);
                const ParsedColumn out{counts.data(), statuses.data(), failures.data()};
                const Result<ColumnParseCounts, ParseFailure> done =
                    utf8 ? ParseColumnUtf8({column.text8.data(), column.offsets8.data(), size}, compiled,
                                           noon, out, {ValueRoute::format, threads})
                         : ParseColumnUtf16({column.text16.data(), column.offsets16.data(), size}, compiled,
                                            noon, out, {ValueRoute::format, threads});
                ASSERT_TRUE(done);
                EXPECT_EQ(done->read + done->refused, size);
                // About 5000 of the 20001 texts are damaged and more than 2500 must be refused,
                // which leaves room for damage that still reads.
                EXPECT_GT(done->refused, size / 8);  // the damaged texts, most of them
                ExpectAsOneValueCalls(column, pattern, counts, statuses, failures, done->read);
            }
        }
    }
}

TEST(ParseColumn, RefusesThePatternOnceAndGivesNullWithoutADate)
{
    const CompiledPattern week = CompiledPattern::Compile(u"%U").value();
    Column column;
    column.Add(u"51");
    double count = -1;
    DateStatus status = DateStatus::valid;
    // The text "51" is not at fault here: the pattern itself is refused, so the whole call fails
    // instead of marking one row. The failures pointer is null, as this caller does not ask for
    // them.
    const Result<ColumnParseCounts, ParseFailure> refused = ParseColumnUtf16(
        {column.text16.data(), column.offsets16.data(), 1}, week, {}, {&count, &status, nullptr}, {});
    ASSERT_FALSE(refused);
    EXPECT_EQ(refused.failure().reason, ParseFailure::Reason::weekWithoutDate);
    EXPECT_EQ(count, -1);  // nothing written

    const CompiledPattern time = CompiledPattern::Compile(u"%H:%M").value();
    Column times;
    times.Add(u"23:59");
    const Result<ColumnParseCounts, ParseFailure> read = ParseColumnUtf16(
        {times.text16.data(), times.offsets16.data(), 1}, time, {}, {&count, &status, nullptr}, {});
    ASSERT_TRUE(read);
    EXPECT_EQ(read->read, 1u);
    // Hours and minutes were read without trouble, but they name no day, so the row counts as read
    // and its value is null.
    EXPECT_EQ(status, DateStatus::null);
}

TEST(ParseColumn, SaysWhereAUtf8TextStopsBeingUtf8)
{
    const CompiledPattern pattern = CompiledPattern::Compile(u"%d \xE9%m").value();
    // The literal is split after \xA9 because a hex escape takes every hex digit that follows, and
    // the "12" would become part of it.
    const char text[] =
        "29 \xC3\xA9"
        "12"
        "29 \xE9x";
    // The first text is 7 bytes, with two for U+00E9, and the second is 5, so they end at 7 and
    // 12.
    const std::int64_t offsets[] = {0, 7, 12};
    double counts[2];
    DateStatus statuses[2];
    ParseFailure failures[2];
    const Result<ColumnParseCounts, ParseFailure> done =
        ParseColumnUtf8({text, offsets, 2}, pattern, {}, {counts, statuses, failures}, {});
    ASSERT_TRUE(done);
    EXPECT_EQ(done->read, 1u);
    EXPECT_EQ(statuses[0], DateStatus::null);  // no year: no date
    EXPECT_EQ(failures[1].reason, ParseFailure::Reason::textNotUtf8);
    // Counted in bytes from the start of its own text, not of the column, where the place would be
    // 10. The byte E9 opens a three-byte character, and the x after it cannot continue one, so the
    // place told is that of E9.
    EXPECT_EQ(failures[1].textAt, 3u);
    EXPECT_EQ(failures[1].error, std::errc::illegal_byte_sequence);
}

}  // namespace
}  // namespace quorvane::testing
