// The compiled pattern against the engine on the pattern's text: what compiling refuses, and a
// differential loop over random patterns, records and capacities.
#include <gtest/gtest.h>

#include <cerrno>
#include <ctime>
#include <string>
#include <vector>

#include <quorvane/column/compiled_pattern.h>
#include <quorvane/datetime/format_fields.h>
#include "tests/column/random_cases.h"
#include "tests/records.h"

namespace quorvane::testing {
namespace {

int g_reports = 0;
void CountReport()
{
    ++g_reports;
}

class CountedReports {
public:
    CountedReports() : m_previous(SetInvalidArgumentHandler(&CountReport)) { g_reports = 0; }
    ~CountedReports() { SetInvalidArgumentHandler(m_previous); }
    CountedReports(const CountedReports&) = delete;
    CountedReports& operator=(const CountedReports&) = delete;

private:
    InvalidArgumentHandler m_previous;
};

constexpr char16_t kUntouched = 0xA5A5;
constexpr std::size_t kGuard = 8;  // places past the capacity that must stay untouched

// One call as seen from outside: the whole buffer with its guard, the result, errno, reports.
struct Seen {
    std::vector<char16_t> buffer;
    std::size_t result;
    int error;
    int reports;
};

template <class Pattern>
Seen Call(const Pattern& pattern, std::size_t capacity, const std::tm* time)
{
    Seen seen{std::vector<char16_t>(capacity + kGuard, kUntouched), 0, 0, 0};
    CountedReports counted;
    errno = EDOM;  // never set by the engine: tells an untouched errno
    seen.result = FormatTimeFields(seen.buffer.data(), capacity, pattern, time);
    seen.error = errno;
    seen.reports = g_reports;
    return seen;
}

std::u16string TextOf(const Seen& seen)
{
    return std::u16string(
        seen.buffer.data(),
        std::char_traits<char16_t>::find(seen.buffer.data(), seen.buffer.size(), u'\0') - seen.buffer.data());
}

// The compiled pattern's call against the engine's on the pattern's text: the same result, text,
// errno and reports, and the places past the capacity untouched; `error` is the errno seen.
void ExpectTheEnginesCall(const std::u16string& pattern, const CompiledPattern& compiled,
                          std::size_t capacity, const std::tm* record, int* error)
{
    const Seen engine = Call(pattern.c_str(), capacity, record);
    const Seen ours = Call(compiled, capacity, record);
    ASSERT_EQ(ours.result, engine.result);
    ASSERT_EQ(TextOf(ours), TextOf(engine));
    ASSERT_EQ(ours.error, engine.error);
    ASSERT_EQ(ours.reports, engine.reports);
    for (std::size_t i = capacity; i < ours.buffer.size(); ++i) {
        ASSERT_EQ(ours.buffer[i], kUntouched) << "place " << i;
    }
    *error = ours.error;
}

// Compiling refuses what no record can make valid, with the engine's errno for the text and one
// report where the engine raises one for it.
TEST(CompiledPattern, RefusesWhatNoRecordMakesValidWithTheEnginesErrno)
{
    const struct {
        const char16_t* pattern;
        std::errc error;
        int reports;
    } cases[] = {
        {u"%Q", std::errc::invalid_argument, 1},
        {u"%Y-%m-%E", std::errc::invalid_argument, 1},
        {u"%#", std::errc::invalid_argument, 1},
        {u"100%", std::errc::invalid_argument, 1},
        {u"%##d", std::errc::invalid_argument, 1},
        {u"%5d", std::errc::invalid_argument, 1},
        {u"\u20AC %d", std::errc::illegal_byte_sequence, 0},
        {u"%Q \u20AC", std::errc::illegal_byte_sequence, 0},
    };
    const std::tm time = SubstituteRecord();
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.pattern, c.pattern + std::char_traits<char16_t>::length(c.pattern)));
        g_reports = 0;
        int reports = 0;
        {
            CountedReports counted;
            errno = EDOM;
            const Result<CompiledPattern> compiled = CompiledPattern::Compile(c.pattern);
            EXPECT_EQ(errno, EDOM);
            ASSERT_FALSE(compiled);
            EXPECT_EQ(compiled.error(), c.error);
            reports = g_reports;
        }
        EXPECT_EQ(reports, c.reports);
        const Seen engine = Call(c.pattern, 256, &time);
        EXPECT_EQ(engine.error, static_cast<int>(c.error));
        EXPECT_EQ(engine.reports, c.reports);
    }
    EXPECT_EQ(CompiledPattern::CompileUtf8("\xC3\x28").error(), std::errc::illegal_byte_sequence);
    EXPECT_EQ(CompiledPattern::CompileUtf8("\xE2\x82\xAC").error(), std::errc::illegal_byte_sequence);
    EXPECT_EQ(CompiledPattern::CompileUtf8("%d.%m \xC3\xA9").value().Text(), u"%d.%m \u00E9");
}

// Every character after '%' and after "%#": compiled exactly when the engine knows it, on a record
// that every conversion takes.
TEST(CompiledPattern, KnowsTheEnginesConversionsAndNoOthers)
{
    const std::tm time = SubstituteRecord();
    for (char16_t character = 1; character <= 0xFF; ++character) {
        for (const std::u16string& prefix : {std::u16string(u"%"), std::u16string(u"%#")}) {
            const std::u16string pattern = prefix + character;
            const Seen engine = Call(pattern.c_str(), 256, &time);
            const bool known = engine.error == EDOM;
            EXPECT_EQ(CompiledPattern::Compile(pattern).has_value(), known) << static_cast<int>(character);
        }
    }
}

TEST(CompiledPattern, ReadsThePatternUpToItsFirstNul)
{
    const std::u16string pattern(u"%d\0%Q", 5);
    const CompiledPattern compiled = CompiledPattern::Compile(pattern).value();
    EXPECT_EQ(compiled.Text(), u"%d");
    const std::tm time = SubstituteRecord();
    char16_t buffer[8];
    EXPECT_EQ(FormatTimeFields(buffer, 8, compiled, &time), 2u);
    EXPECT_EQ(std::u16string(buffer), u"29");
}

// The differential loop: the same result, text, errno and reports as the engine on the text, and
// nothing written past the capacity.
TEST(CompiledPattern, FormatsEveryRecordAsTheEngineDoes)
{
    RandomCases random(20261226);
    int compiledPatterns = 0;
    int successes = 0;
    int failures = 0;
    for (int round = 0; round < 40000; ++round) {
        const std::u16string pattern = random.Pattern();
        const Result<CompiledPattern> compiled = CompiledPattern::Compile(pattern);
        const std::tm time = random.Record();
        if (!compiled) {
            // The engine refuses the text whatever the record, with this errno where the room holds
            // the text before the refusal.
            const Seen engine = Call(pattern.c_str(), 4096, &time);
            if (engine.error != ERANGE) {
                EXPECT_EQ(engine.error, static_cast<int>(compiled.error()));
            }
            continue;
        }
        ++compiledPatterns;
        for (int call = 0; call < 6; ++call) {
            std::size_t capacity = 1 + static_cast<std::size_t>(random.Below(call < 3 ? 40 : 300));
            if (random.OneIn(20)) {
                capacity = 507 + static_cast<std::size_t>(random.Below(4));
            } else if (random.OneIn(40)) {
                capacity = 600 + static_cast<std::size_t>(random.Below(2000));
            }
            const std::tm* record = random.OneIn(50) ? nullptr : &time;
            SCOPED_TRACE(::testing::Message() << "round " << round << " capacity " << capacity);
            int error = 0;
            ASSERT_NO_FATAL_FAILURE(ExpectTheEnginesCall(pattern, *compiled, capacity, record, &error));
            if (error == EDOM) {
                ++successes;
            } else {
                ++failures;
            }
        }
    }
    // The loop reaches both outcomes often, so it holds each to the engine.
    EXPECT_GT(compiledPatterns, 20000);
    EXPECT_GT(successes, 40000);
    EXPECT_GT(failures, 20000);
}

// Layouts of numbers alone, each of two or four digits, which are written straight from their
// fields: every field in and out of the values that give its width (years past 9999 among them),
// and capacities about the text's length, where the terminator and the room for whole blocks of
// the template are decided.
TEST(CompiledPattern, FormatsLayoutsOfNumbersAsTheEngineDoes)
{
    RandomCases random(20261227);
    static constexpr char16_t kNumbers[] = u"dHImMSyY";
    for (int round = 0; round < 4000; ++round) {
        std::u16string pattern;
        const int numbers = 1 + random.Below(8);
        for (int i = 0; i < numbers; ++i) {
            pattern += random.OneIn(3) ? u"T" : random.OneIn(2) ? u":" : u"";
            pattern += u'%';
            pattern += kNumbers[random.Below(static_cast<int>(std::size(kNumbers)) - 1)];
        }
        const Result<CompiledPattern> compiled = CompiledPattern::Compile(pattern);
        ASSERT_TRUE(compiled.has_value());
        std::tm time = random.Record();
        if (random.OneIn(8)) {
            time.tm_year = 8099 + random.Below(3);  // the years 9999 to 10001
        }
        // The text's length, or for a record the engine refuses the pattern's.
        const Seen ample = Call(pattern.c_str(), 4096, &time);
        const std::size_t length = ample.error == EDOM ? ample.result : pattern.size();
        const std::size_t capacities[] = {length, length + 1, length + 2, length + 8, length + 9, 300};
        for (std::size_t capacity : capacities) {
            SCOPED_TRACE(::testing::Message() << "round " << round << " capacity " << capacity);
            int error = 0;
            ASSERT_NO_FATAL_FAILURE(ExpectTheEnginesCall(pattern, *compiled, capacity, &time, &error));
        }
    }
}

}  // namespace
}  // namespace quorvane::testing
