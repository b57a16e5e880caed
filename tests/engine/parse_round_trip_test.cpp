// The round trip between the engine and its parser, on seeded random records and patterns:
// parsing the engine's text gives back every field the pattern determines (and the caller's
// value of every other field), and a text that the parser accepts, including texts made by
// changing the engine's text here and there, is formatted back to itself. The formatter is the
// reference; the records' weekdays and days of the year are worked out here by arithmetic of the
// test's own.
#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <ctime>
#include <random>
#include <string>

#include <quorvane/datetime/format_fields.h>
#include <quorvane/datetime/internal/zone_names.h>
#include <quorvane/datetime/parse_fields.h>

namespace quorvane::testing {
namespace {

bool Leap(long long year)
{
    return year % 4 == 0 && (year % 100 != 0 || year % 400 == 0);
}

int MonthLength(long long year, int month)  // month from 0
{
    static const int kLengths[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return month == 1 && Leap(year) ? 29 : kLengths[month];
}

// Sakamoto's weekday, 0 for Sunday, for the proleptic Gregorian calendar.
int Weekday(long long year, int month, int day)  // month from 0
{
    static const int kShift[] = {0, 3, 2, 5, 0, 3, 5, 1, 4, 6, 2, 4};
    if (month < 2) {
        --year;
    }
    long long w = (year + year / 4 - year / 100 + year / 400 + kShift[month] + day) % 7;
    return static_cast<int>(w);
}

// A real date and time, the year from `lowest` to `highest`, weekday and day of the year filled in.
std::tm RandomRecord(std::mt19937_64& random, long long lowest, long long highest)
{
    auto pick = [&random](long long a, long long b) {
        return std::uniform_int_distribution<long long>(a, b)(random);
    };
    std::tm time{};
    const long long year = pick(lowest, highest);
    time.tm_year = static_cast<int>(year - 1900);
    time.tm_mon = static_cast<int>(pick(0, 11));
    time.tm_mday = static_cast<int>(pick(1, MonthLength(year, time.tm_mon)));
    time.tm_hour = static_cast<int>(pick(0, 23));
    time.tm_min = static_cast<int>(pick(0, 59));
    time.tm_sec = static_cast<int>(pick(0, 59));
    time.tm_isdst = static_cast<int>(pick(-1, 1));
    time.tm_wday = Weekday(year, time.tm_mon, time.tm_mday);
    int yday = time.tm_mday - 1;
    for (int m = 0; m < time.tm_mon; ++m) {
        yday += MonthLength(year, m);
    }
    time.tm_yday = yday;
    return time;
}

// The conversions a pattern holds, its pictures written out.
struct Conversions {
    bool has[128] = {};
    void Add(const char* characters)
    {
        for (; *characters != '\0'; ++characters) {
            has[static_cast<unsigned char>(*characters)] = true;
        }
    }
    [[nodiscard]] bool Has(char conversion) const { return has[static_cast<unsigned char>(conversion)]; }
};

std::u16string RandomPattern(std::mt19937_64& random, Conversions& conversions)
{
    static const char* const kPieces[] = {
        "%a",  "%A", "%b",  "%B", "%c", "%#c", "%d", "%#d", "%H", "%#H", "%I",  "%#I",  "%j",  "%#j", "%m",
        "%#m", "%M", "%#M", "%p", "%S", "%#S", "%U", "%#U", "%w", "%W",  "%#W", "%x",   "%#x", "%X",  "%y",
        "%#y", "%Y", "%#Y", "%%", "%Z", " ",   "/",  ":",   ", ", "-",   "x",   "\xE9", "1",   "%\r"};
    static const char* const kMeans[] = {"a", "A", "b", "B", "mdyHMS", "ABdYHMS", "d",   "d", "H", "H", "I",
                                         "I", "j", "j", "m", "m",      "M",       "M",   "p", "S", "S", "U",
                                         "U", "w", "W", "W", "mdy",    "ABdY",    "HMS", "y", "y", "Y", "Y",
                                         "",  "Z", "",  "",  "",       "",        "",    "",  "",  "",  ""};
    std::u16string pattern;
    const int count = std::uniform_int_distribution<int>(1, 8)(random);
    for (int i = 0; i < count; ++i) {
        const std::size_t piece =
            std::uniform_int_distribution<std::size_t>(0, std::size(kPieces) - 1)(random);
        for (const char* c = kPieces[piece]; *c != '\0'; ++c) {
            pattern += static_cast<char16_t>(static_cast<unsigned char>(*c));
        }
        conversions.Add(kMeans[piece]);
    }
    return pattern;
}

// The engine's text, or false where it refuses the record.
bool Format(const std::u16string& pattern, const std::tm& time, std::u16string& text)
{
    char16_t buffer[1024];
    errno = 0;
    const std::size_t length = FormatTimeFields(buffer, std::size(buffer), pattern.c_str(), &time);
    text.assign(buffer, length);
    return length != 0 || errno == 0;
}

std::string Narrow(const std::u16string& text)
{
    std::string narrow;
    for (char16_t c : text) {
        narrow += c < 0x80 && c >= 0x20 ? static_cast<char>(c) : '?';
    }
    return narrow;
}

// Each field of `parsed` against `record` where the pattern determines it, and against `start`
// where it does not.
void ExpectDeterminedFields(const Conversions& c, const std::tm& record, const std::tm& start,
                            const std::tm& parsed)
{
    auto has = [&c](char conversion) { return c.Has(conversion); };
    const bool year = has('Y') || has('y');
    const bool date = year && (((has('m') || has('b') || has('B')) && has('d')) || has('j') ||
                               ((has('a') || has('A') || has('w')) && (has('U') || has('W'))));
    auto expect = [&](bool determined, int std::tm::*field, const char* name) {
        EXPECT_EQ(parsed.*field, determined ? record.*field : start.*field) << name;
    };
    expect(has('S'), &std::tm::tm_sec, "tm_sec");
    expect(has('M'), &std::tm::tm_min, "tm_min");
    if (has('H') || (has('I') && has('p'))) {
        EXPECT_EQ(parsed.tm_hour, record.tm_hour) << "tm_hour";
    } else if (has('I')) {
        EXPECT_EQ(parsed.tm_hour, record.tm_hour % 12) << "tm_hour, the morning's";
    } else if (has('p')) {
        EXPECT_EQ(parsed.tm_hour, start.tm_hour % 12 + (record.tm_hour >= 12 ? 12 : 0))
            << "tm_hour, the half";
    } else {
        EXPECT_EQ(parsed.tm_hour, start.tm_hour) << "tm_hour";
    }
    expect(date || has('d'), &std::tm::tm_mday, "tm_mday");
    expect(date || has('m') || has('b') || has('B'), &std::tm::tm_mon, "tm_mon");
    expect(year, &std::tm::tm_year, "tm_year");  // %y alone: records of 1969 to 2068 only
    expect(date || has('a') || has('A') || has('w'), &std::tm::tm_wday, "tm_wday");
    expect(date || has('j'), &std::tm::tm_yday, "tm_yday");
    const bool namesDiffer = std::strcmp(internal::ZoneName(false), internal::ZoneName(true)) != 0;
    if (has('Z') && namesDiffer) {
        EXPECT_EQ(parsed.tm_isdst, record.tm_isdst != 0 ? 1 : 0) << "tm_isdst";
    } else {
        EXPECT_EQ(parsed.tm_isdst, start.tm_isdst) << "tm_isdst";
    }
}

TEST(ParseRoundTrip, ParsingTheEnginesTextGivesBackTheFieldsThePatternDetermines)
{
    std::mt19937_64 random(20261226);
    int read = 0;
    int refusedPatterns = 0;
    for (int i = 0; i < 40000; ++i) {
        Conversions conversions;
        const std::u16string pattern = RandomPattern(random, conversions);
        // A year of the century alone names 1969 to 2068; otherwise now and then a long year.
        const bool centuryOnly = conversions.Has('y') && !conversions.Has('Y');
        const std::tm record = centuryOnly         ? RandomRecord(random, 1969, 2068)
                               : random() % 8 == 0 ? RandomRecord(random, 10000, 2147485547)
                                                   : RandomRecord(random, 1900, 9999);
        const std::tm start = RandomRecord(random, 1900, 9999);
        std::u16string text;
        ASSERT_TRUE(Format(pattern, record, text)) << Narrow(pattern);
        Result<std::tm, ParseFailure> parsed = ParseTimeFields(text, pattern, start);
        if (!parsed) {
            const ParseFailure::Reason reason = parsed.failure().reason;
            ASSERT_TRUE(reason == ParseFailure::Reason::numbersRunTogether ||
                        reason == ParseFailure::Reason::weekWithoutDate)
                << Narrow(text) << " by " << Narrow(pattern) << ": " << ParseFailureText(parsed.failure())
                << " at " << parsed.failure().textAt;
            ++refusedPatterns;
            continue;
        }
        SCOPED_TRACE(Narrow(text) + " by " + Narrow(pattern));
        ExpectDeterminedFields(conversions, record, start, *parsed);
        std::u16string again;
        ASSERT_TRUE(Format(pattern, *parsed, again));
        ASSERT_EQ(Narrow(again), Narrow(text));
        ++read;
        if (::testing::Test::HasFailure()) {
            return;
        }
    }
    // Most patterns are readable; the refused ones are the two refusals of the pattern's check.
    EXPECT_GT(read, 20000);
    EXPECT_GT(refusedPatterns, 100);
}

TEST(ParseRoundTrip, EveryTextTheParserAcceptsFormatsBackToItself)
{
    std::mt19937_64 random(1226);
    static const char16_t kUnits[] = u"0123456789 /:,-xAPMSaturdyJnDec%\xE9";
    int accepted = 0;
    for (int i = 0; i < 60000; ++i) {
        Conversions conversions;
        const std::u16string pattern = RandomPattern(random, conversions);
        const std::tm record = RandomRecord(random, 1900, 12000);
        std::u16string text;
        ASSERT_TRUE(Format(pattern, record, text));
        // One to three changes: a unit replaced, removed or put in.
        for (int n = std::uniform_int_distribution<int>(1, 3)(random); n > 0; --n) {
            const std::size_t at = text.empty() ? 0 : random() % (text.size() + 1);
            const char16_t unit = kUnits[random() % (std::size(kUnits) - 1)];
            switch (random() % 3) {
            case 0:
                if (at < text.size()) {
                    text[at] = unit;
                }
                break;
            case 1:
                if (at < text.size()) {
                    text.erase(at, 1);
                }
                break;
            default: text.insert(at, 1, unit); break;
            }
        }
        Result<std::tm, ParseFailure> parsed = ParseTimeFields(text, pattern, record);
        if (!parsed) {
            EXPECT_LE(parsed.failure().textAt, text.size());
            EXPECT_LE(parsed.failure().patternAt, pattern.size());
            continue;
        }
        std::u16string again;
        ASSERT_TRUE(Format(pattern, *parsed, again)) << Narrow(text) << " by " << Narrow(pattern);
        ASSERT_EQ(Narrow(again), Narrow(text)) << "by " << Narrow(pattern);
        ++accepted;
    }
    EXPECT_GT(accepted, 2000);  // changes that still read: a digit for a digit, mostly
}

}  // namespace
}  // namespace quorvane::testing
