// The column calls against the one-value calls they stand for: each value's text and outcome as
// FormatDateTime or CAutomationDate::Format gives them, in UTF-8 and UTF-16, on one thread and on
// several, and an area too small.
#include <gtest/gtest.h>

#include <cerrno>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include <quorvane/column/format_column.h>
#include <quorvane/datetime/zero_date.h>
#include <quorvane/platform/failure.h>
#include "tests/column/random_cases.h"
#include "tests/records.h"

namespace quorvane::testing {
namespace {

// What one value must give. The text is kept in UTF-16 only, and the UTF-8 column is held to its
// conversion by Utf8.
struct Expected {
    std::u16string text;
    ValueOutcome outcome;
};

// The one-value call, and what it did, told from outside: errno after it (cleared before), what it
// raised, and Format's path for the value (FormatPathOf), which says which text it gave.
Expected OneValue(const std::u16string& pattern, const CAutomationDate& value, ValueRoute route)
{
    // Starts as a success with code 0; the branches below change the outcome only where the call
    // showed something else.
    Expected expected{u"", {OutcomeKind::formatted, 0}};
    // FormatDateTime's zero day is taken as text from the engine whatever the value's status, so
    // FormatPathOf is not asked about it. By Format the same day goes through FormatPathOf like
    // the others.
    const bool zeroPath = route == ValueRoute::formatDateTime && IsZeroDay(value.days);
    errno = 0;
    try {
        const CWideText text =
            route == ValueRoute::formatDateTime ? FormatDateTime(pattern, value) : value.Format(pattern);
        expected.text = std::u16string(text.View());
    } catch (const CMemoryException&) {
        // The text stays empty here, since the call raised before the assignment, and the column
        // must show an empty text for this value too.
        expected.outcome = {OutcomeKind::raised, kStatusOutOfMemory};
        return expected;
    } catch (const COleException& failure) {
        expected.outcome = {OutcomeKind::raised, failure.m_sc};
        return expected;
    }
    // Saved at once, because the calls that follow may change errno before it is looked at.
    const int error = errno;
    std::tm time{};
    const FormatPath path = zeroPath ? FormatPath::engine : FormatPathOf(value, time);
    // The path is checked before errno, so a null or invalid value is never taken for a refusal by
    // the engine.
    if (path == FormatPath::emptyText) {
        expected.outcome.kind = OutcomeKind::nullValue;
    } else if (path != FormatPath::engine) {
        expected.outcome.kind = OutcomeKind::invalidText;
    } else if (expected.text.empty() && error != 0) {
        // Both signs are needed. An empty pattern gives an empty text with errno still 0, which is
        // a success and must stay formatted.
        expected.outcome = {OutcomeKind::refused, error};
    }
    return expected;
}

// Writes one or two bytes for a unit, which is enough only below U+0800. U+00E9 gives 0xC0 | 3 and
// 0x80 | 0x29, the bytes C3 A9. A pattern with a higher character would need a third byte here.
std::string Utf8(const std::u16string& text)
{
    std::string out;
    for (char16_t unit : text) {
        if (unit < 0x80) {
            out += static_cast<char>(unit);
        } else {
            out += static_cast<char>(0xC0 | (unit >> 6));
            out += static_cast<char>(0x80 | (unit & 0x3F));
        }
    }
    return out;
}

// A column of day counts with a status for each, or with no statuses at all, which stands for
// every value being valid. When there are statuses, there must be as many as days.
struct Column {
    std::vector<double> days;
    std::vector<DateStatus> statuses;
};

// Formats the column by the call under test, then holds every value to the one-value call.
void ExpectColumnAsOneValueCalls(const Column& column, const std::u16string& pattern, ValueRoute route,
                                 unsigned threads)
{
    // The pattern must compile, as value() is taken unchecked; callers with random patterns try
    // them first.
    const CompiledPattern compiled = CompiledPattern::Compile(pattern).value();
    const DayColumn values{column.days.data(), column.statuses.empty() ? nullptr : column.statuses.data(),
                           column.days.size()};
    const std::size_t n = column.days.size();
    std::vector<Expected> expected;
    for (std::size_t i = 0; i < n; ++i) {
        CAutomationDate value(column.days[i]);
        // Set after construction, so that the column's status replaces the one the constructor
        // gave the value.
        value.status = column.statuses.empty() ? DateStatus::valid : column.statuses[i];
        expected.push_back(OneValue(pattern, value, route));
    }

    // The bound is asked for each encoding on its own, and the checks on fits below hold it to
    // being large enough for this column.
    std::vector<char> text8(ColumnTextBound(compiled, n, TextEncoding::utf8));
    std::vector<char16_t> text16(ColumnTextBound(compiled, n, TextEncoding::utf16));
    // One more offset than values, as the last one closes the last text. Offsets are never
    // negative, so an entry the call leaves out shows as -1.
    std::vector<std::int64_t> offsets8(n + 1, -1), offsets16(n + 1, -1);
    std::vector<ValueOutcome> outcomes8(n), outcomes16(n);
    // A value outside what the calls are expected to set. The UTF-8 column call must leave errno
    // alone even when values are refused, since their errors are told in the outcomes.
    errno = EDOM;
    const ColumnFormatted done8 = FormatColumnUtf8(
        values, compiled, {route, threads}, {text8.data(), text8.size(), offsets8.data(), outcomes8.data()});
    EXPECT_EQ(errno, EDOM);
    const ColumnFormatted done16 =
        FormatColumnUtf16(values, compiled, {route, threads},
                          {text16.data(), text16.size(), offsets16.data(), outcomes16.data()});
    ASSERT_TRUE(done8.fits);
    ASSERT_TRUE(done16.fits);
    EXPECT_EQ(offsets8[0], 0);
    EXPECT_EQ(offsets16[0], 0);
    EXPECT_EQ(done8.units, static_cast<std::size_t>(offsets8[n]));
    EXPECT_EQ(done16.units, static_cast<std::size_t>(offsets16[n]));
    for (std::size_t i = 0; i < n; ++i) {
        SCOPED_TRACE(::testing::Message() << "value " << i << " days " << column.days[i]);
        // Text i lies between offsets i and i + 1, with no terminator or separator, so an empty
        // text has two equal offsets. A wrong offset spoils the texts on both sides of it.
        const std::string text8Of(text8.data() + offsets8[i], text8.data() + offsets8[i + 1]);
        const std::u16string text16Of(text16.data() + offsets16[i], text16.data() + offsets16[i + 1]);
        ASSERT_EQ(text16Of, expected[i].text);
        ASSERT_EQ(text8Of, Utf8(expected[i].text));
        ASSERT_EQ(outcomes16[i], expected[i].outcome);
        ASSERT_EQ(outcomes8[i], expected[i].outcome);
    }
}

// A hand-picked column: the zero value of both signs and every status, negative and fractional
// counts, NaN, the infinities, counts just out of range and times next to half a second.
Column EdgeColumn()
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    const double halfSecond = 0.5 / 86400;
    Column column;
    // Each count is paired with the status at the same place below. In a negative count the
    // fraction still adds time to the day: -1.25 is 06:00 on 29 December 1899, and -0.75 is 18:00
    // on 30 December. 2958465.999988426 is 23:59:59 on 31 December 9999, so 2958466.0 is the first
    // day past the range.
    const double days[] = {0.0,
                           -0.0,
                           0.0,
                           2.5,
                           -1.25,
                           -0.75,
                           nan,
                           inf,
                           -inf,
                           2958465.999988426,
                           2958466.0,
                           -657434.999,
                           -657435.0,
                           halfSecond,
                           std::nextafter(halfSecond, 0.0),
                           36526.0 + halfSecond,
                           -36526.0 - halfSecond,
                           1e300,
                           364.99998842592592};
    // Rows 0 and 2 share the count 0.0 and differ only in status, which shows that the status
    // alone can change the outcome. Row 5 is marked invalid though its count is in range.
    const DateStatus statuses[] = {
        DateStatus::valid,   DateStatus::valid, DateStatus::null,  DateStatus::valid, DateStatus::valid,
        DateStatus::invalid, DateStatus::valid, DateStatus::valid, DateStatus::valid, DateStatus::valid,
        DateStatus::valid,   DateStatus::valid, DateStatus::valid, DateStatus::valid, DateStatus::valid,
        DateStatus::valid,   DateStatus::valid, DateStatus::valid, DateStatus::null};
    // A count added without its status would shift every later pair, so the lengths are held equal
    // at compile time.
    static_assert(std::size(days) == std::size(statuses));
    column.days.assign(std::begin(days), std::end(days));
    column.statuses.assign(std::begin(statuses), std::end(statuses));
    // Row 19 completes the zero day, which now appears as valid, null and invalid.
    column.days.push_back(0.0);
    column.statuses.push_back(DateStatus::invalid);
    return column;
}

TEST(FormatColumn, GivesEachEdgeValueTheOneValueCallsTextAndOutcome)
{
    // The patterns mix layouts of numbers, names, whole-date conversions, plain text and an empty
    // text. Those with U+00E9 or U+00B0 take more bytes in UTF-8 than units in UTF-16, so the two
    // sets of offsets differ and neither can stand in for the other.
    const char16_t* patterns[] = {u"%m/%d/%Y %H:%M:%S",
                                  u"%m%d%y %H%M%S",
                                  u"%d.%m.%d",                       // a field shown twice
                                  u"%m/%d/%Y %H:%M:%S, %I o'clock",  // a layout past a block
                                  u"%A, %B %d, %Y",
                                  u"%#c|%x|%I %p",
                                  u"%H:%M:%S",
                                  u"",
                                  u"\u00E9t\u00E9 %j \u00B0",
                                  u"%Y%Y%Y%Y%Y%Y%Y%Y%Y%Y%Y%Y%Y%Y%Y%Y",
                                  u"%#c %#c %#c %#c %#c %#c %#c %#c",
                                  u"%H\u00B0 %M "
                                  u"........................................................................."
                                  u"............................"
                                  u"........................................................................."
                                  u"............................"
                                  u"..................................................."};
    for (const char16_t* pattern : patterns) {
        // Both routes are needed because they part on the zero day: OneValue sends it to the
        // engine for FormatDateTime and asks FormatPathOf for Format.
        for (ValueRoute route : {ValueRoute::formatDateTime, ValueRoute::format}) {
            SCOPED_TRACE(::testing::Message()
                         << "pattern " << Utf8(pattern) << " route " << static_cast<int>(route));
            ExpectColumnAsOneValueCalls(EdgeColumn(), pattern, route, 1);
        }
    }
}

// The outcomes this column's values must have, so that the table above reaches each kind.
TEST(FormatColumn, EdgeValuesReachEveryOutcome)
{
    // The row numbers used below are places in EdgeColumn, so a row inserted there moves them. New
    // rows belong at its end.
    const Column column = EdgeColumn();
    const CompiledPattern pattern = CompiledPattern::Compile(u"%d.%m.%Y").value();
    const std::size_t n = column.days.size();
    std::vector<char> text(ColumnTextBound(pattern, n, TextEncoding::utf8));
    std::vector<std::int64_t> offsets(n + 1);
    std::vector<ValueOutcome> outcomes(n);
    FormatColumnUtf8({column.days.data(), column.statuses.data(), n}, pattern, {ValueRoute::format, 1},
                     {text.data(), text.size(), offsets.data(), outcomes.data()});
    auto textOf = [&](std::size_t i) {
        return std::string(text.data() + offsets[i], text.data() + offsets[i + 1]);
    };
    // Day 0 is 30 December 1899, so 2.5 is noon on 1 January 1900.
    EXPECT_EQ(textOf(3), "01.01.1900");
    EXPECT_EQ(outcomes[0], (ValueOutcome{OutcomeKind::refused, EINVAL}));  // 1899 by Format
    EXPECT_EQ(outcomes[2].kind, OutcomeKind::nullValue);
    // Row 6 is NaN with the status valid: the count alone makes it invalid, and its text is the
    // fixed one instead of the pattern's.
    EXPECT_EQ(textOf(6), "Invalid DateTime");
    EXPECT_EQ(outcomes[6].kind, OutcomeKind::invalidText);
    EXPECT_EQ(outcomes[3].kind, OutcomeKind::formatted);
}

// Random columns and patterns, on both routes and on one thread and several.
TEST(FormatColumn, GivesRandomValuesTheOneValueCallsTextAndOutcome)
{
    RandomCases random(7919);
    int columns = 0;
    // Counts only patterns that compile, so refused ones are drawn again and 60 columns are always
    // compared.
    while (columns < 60) {
        const std::u16string pattern = random.Pattern();
        if (!CompiledPattern::Compile(pattern)) {
            continue;
        }
        ++columns;
        Column column;
        // Every tenth column may have up to 3000 values, the others up to 200.
        const int n = 1 + random.Below(columns % 10 == 0 ? 3000 : 200);
        for (int i = 0; i < n; ++i) {
            column.days.push_back(random.Days());
            // The cast needs DateStatus to number its values 0, 1 and 2; a change to that enum has
            // to be followed here and in the test below.
            column.statuses.push_back(random.OneIn(10) ? static_cast<DateStatus>(random.Below(3))
                                                       : DateStatus::valid);
        }
        SCOPED_TRACE(::testing::Message() << "column " << columns << " pattern " << Utf8(pattern));
        ExpectColumnAsOneValueCalls(column, pattern, ValueRoute::formatDateTime, 1);
        ExpectColumnAsOneValueCalls(column, pattern, ValueRoute::format, 1);
        // Runs on 1 to 5 threads by the column's number: column 4 on five, column 5 on one again.
        ExpectColumnAsOneValueCalls(column, pattern, ValueRoute::formatDateTime, 1 + columns % 5);
    }
}

// Columns of many blocks on several threads, each value held to the one-value call: the blocks'
// texts land in order, their offsets shifted by where each block starts.
TEST(FormatColumn, GivesTheSameTextsOnSeveralThreads)
{
    RandomCases random(65537);
    Column column;
    for (int i = 0; i < 30000; ++i) {
        // About two in three counts are ordinary dates, from 36526.0, which is 1 January 2000, up
        // to 3000 days later in steps of a thousandth of a day. The rest come from the wider
        // random draw.
        column.days.push_back(random.OneIn(3) ? random.Days() : 36526.0 + random.Below(3000000) / 1000.0);
        column.statuses.push_back(random.OneIn(20) ? static_cast<DateStatus>(random.Below(3))
                                                   : DateStatus::valid);
    }
    // Day and month names vary in length, so in the second pattern a block's start depends on the
    // texts before it and cannot be had from the row number.
    for (const char16_t* pattern : {u"%m/%d/%Y %H:%M:%S", u"%A %#d \u00B0 %B"}) {
        for (unsigned threads : {2u, 7u, 0u}) {
            SCOPED_TRACE(::testing::Message() << "threads " << threads);
            ExpectColumnAsOneValueCalls(column, pattern, ValueRoute::formatDateTime, threads);
        }
    }
}

}  // namespace
}  // namespace quorvane::testing

namespace quorvane::testing {
namespace {

// An area too small: every offset and outcome is still there, the values that fit are written,
// and an area of offsets[n] units then takes them all; the same on several threads.
TEST(FormatColumn, TellsTheSizeItNeedsWhenTheAreaIsTooSmall)
{
    RandomCases random(31337);
    std::vector<double> days;
    for (int i = 0; i < 20000; ++i) {
        days.push_back(random.Days());
    }
    const CompiledPattern pattern = CompiledPattern::Compile(u"%d.%m.%Y %H:%M").value();
    const DayColumn values{days.data(), nullptr, days.size()};
    const std::size_t n = days.size();
    std::vector<std::int64_t> offsets(n + 1);
    std::vector<ValueOutcome> outcomes(n);
    // With no area and a capacity of 0 the call only measures. The offsets and outcomes it leaves
    // are what the later calls are compared with.
    const ColumnFormatted measured =
        FormatColumnUtf8(values, pattern, {}, {nullptr, 0, offsets.data(), outcomes.data()});
    EXPECT_FALSE(measured.fits);
    ASSERT_EQ(measured.units, static_cast<std::size_t>(offsets[n]));

    // Exactly the measured size with nothing to spare, so a measure one unit short would fail on
    // fits. The texts left here by the last run are the reference for the half-sized area.
    std::vector<char> whole(measured.units);
    for (unsigned threads : {1u, 4u}) {
        std::vector<std::int64_t> wholeOffsets(n + 1);
        std::vector<ValueOutcome> wholeOutcomes(n);
        const ColumnFormatted all =
            FormatColumnUtf8(values, pattern, {ValueRoute::formatDateTime, threads},
                             {whole.data(), whole.size(), wholeOffsets.data(), wholeOutcomes.data()});
        EXPECT_TRUE(all.fits);
        EXPECT_EQ(all.units, measured.units);
        EXPECT_EQ(wholeOffsets, offsets);
        EXPECT_EQ(wholeOutcomes, outcomes);
    }

    for (unsigned threads : {1u, 4u}) {
        SCOPED_TRACE(::testing::Message() << "threads " << threads);
        // For 1000 units needed this gives a capacity of 503 in a buffer of 519. The call is told
        // only the 503, so the last 16 places must keep their '~'.
        const std::size_t capacity = measured.units / 2 + 3;
        std::vector<char> half(capacity + 16, '~');
        std::vector<std::int64_t> halfOffsets(n + 1);
        // The outcomes are left out with a null pointer, which must change neither the offsets nor
        // the texts.
        const ColumnFormatted part = FormatColumnUtf8(values, pattern, {ValueRoute::formatDateTime, threads},
                                                      {half.data(), capacity, halfOffsets.data(), nullptr});
        EXPECT_FALSE(part.fits);
        EXPECT_EQ(part.units, measured.units);
        EXPECT_EQ(halfOffsets, offsets);
        // Every value that ends within the area is written, and nothing past the area.
        std::size_t written = 0;
        // offsets[written + 1] is where value `written` ends, and testing written < n first keeps
        // that index within the n + 1 offsets. With offsets 0, 16, 32, 48 and a capacity of 35,
        // two values fit and end is 32.
        while (written < n && static_cast<std::size_t>(offsets[written + 1]) <= capacity) {
            ++written;
        }
        const auto end = static_cast<std::size_t>(offsets[written]);
        // Compares only up to the last whole value. The places from end to the capacity may hold
        // part of the next one, so nothing is asked of them.
        EXPECT_EQ(std::string(half.data(), end), std::string(whole.data(), end));
        EXPECT_EQ(std::string(half.data() + capacity, 16), std::string(16, '~'));
    }
}

}  // namespace
}  // namespace quorvane::testing
