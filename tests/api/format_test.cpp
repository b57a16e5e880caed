// The calls that return strings (quorvane/format.h) against FormatTimeFields and
// CAutomationDate::Format: the same texts and refusals, no length limit of their own, the length
// call equal to the text's length, and errno as the caller left it.
#include <gtest/gtest.h>

#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <string>
#include <system_error>
#include <vector>

#include <quorvane/datetime/automation_date.h>
#include <quorvane/datetime/format_fields.h>
#include <quorvane/datetime/internal/scratch_area.h>
#include <quorvane/format.h>
#include <quorvane/internal/engine_text.h>
#include <quorvane/platform/internal/utf8.h>
#include "tests/records.h"

namespace quorvane::testing {
namespace {

// An errno value the library never leaves, preset before each call to see that it stays.
constexpr int kCallerErrno = EDOM;

// FormatTimeFields' outcome with a buffer that holds every text of these tests.
struct EngineOutcome {
    std::u16string text;
    int error;
};

EngineOutcome Engine(const std::u16string& pattern, const std::tm& time)
{
    std::vector<char16_t> buffer(1 << 16);
    errno = 0;
    const std::size_t length = FormatTimeFields(buffer.data(), buffer.size(), pattern.c_str(), &time);
    return {std::u16string(buffer.data(), length), length != 0 ? 0 : errno};
}

std::tm WithField(int std::tm::*field, int value)
{
    std::tm time = SubstituteRecord();
    time.*field = value;
    return time;
}

struct TimeCase {
    const char16_t* pattern;
    std::tm time;
    int error;  // what FormatTimeFields leaves: 0 for a text
};

const std::vector<TimeCase>& TimeCases()
{
    static const std::vector<TimeCase> cases{
        {u"%m/%d/%Y %H:%M:%S", SubstituteRecord(), 0},
        {u"%#c|%c|%#x|%x|%X|%a %A %b %B|%w %U %W %j %I %p|%y %#y %#Y", SubstituteRecord(), 0},
        {u"", SubstituteRecord(), 0},
        {u"%\r", SubstituteRecord(), 0},  // an empty text, not a failure
        {u"%%|%#%", SubstituteRecord(), 0},
        {u"\u00E9t\u00E9 %B", SubstituteRecord(), 0},  // Latin-1 beyond ASCII
        {u"%Z %z", SubstituteRecord(), 0},
        {u"%m/%d %H:%M:%S %j %U %W", ZeroDateRecord(), 0},
        {u"%Y %#Y", WithField(&std::tm::tm_year, 8100), 0},
        {u"%m/%d/%Y", ZeroDateRecord(), EINVAL},  // a year before 1900
        {u"%c", ZeroDateRecord(), EINVAL},
        {u"%S", WithField(&std::tm::tm_sec, 60), EINVAL},
        {u"%d", WithField(&std::tm::tm_mday, 0), EINVAL},
        {u"%Q", SubstituteRecord(), EINVAL},
        {u"abc %", SubstituteRecord(), EINVAL},
        {u"abc %#", SubstituteRecord(), EINVAL},
        {u"%H \u20AC", SubstituteRecord(), EILSEQ},
    };
    return cases;
}

TEST(FormatTime, AgreesWithTheEngineOnEachCase)
{
    for (const TimeCase& c : TimeCases()) {
        SCOPED_TRACE(internal::ToUtf8(c.pattern));
        const EngineOutcome engine = Engine(c.pattern, c.time);
        ASSERT_EQ(engine.error, c.error);

        errno = kCallerErrno;
        const Result<std::u16string> wide = FormatTime(c.pattern, c.time);
        EXPECT_EQ(errno, kCallerErrno);
        const Result<std::string> narrow = FormatTimeUtf8(internal::ToUtf8(c.pattern), c.time);
        EXPECT_EQ(errno, kCallerErrno);
        const Result<std::size_t> length = FormattedLength(c.pattern, c.time);
        EXPECT_EQ(errno, kCallerErrno);

        if (c.error == 0) {
            ASSERT_TRUE(wide.has_value()) << static_cast<int>(wide.error());
            EXPECT_EQ(*wide, engine.text);
            ASSERT_TRUE(narrow.has_value());
            EXPECT_EQ(*narrow, internal::ToUtf8(engine.text));
            ASSERT_TRUE(length.has_value());
            EXPECT_EQ(*length, engine.text.size());
        } else {
            EXPECT_EQ(wide.error(), static_cast<std::errc>(c.error));
            EXPECT_EQ(narrow.error(), static_cast<std::errc>(c.error));
            EXPECT_EQ(length.error(), static_cast<std::errc>(c.error));
        }
    }
}

TEST(FormatTime, GivesTheTextsOfTheEngineRules)
{
    const std::tm time = SubstituteRecord();
    EXPECT_EQ(FormatTime(u"%A, %B %d, %Y", time).value(), u"Saturday, December 29, 1900");
    EXPECT_EQ(FormatTimeUtf8("%d.%m.%Y %H:%M \xC3\xA9", time).value(), "29.12.1900 23:59 \xC3\xA9");
    EXPECT_EQ(FormattedLength(u"%#c", time).value(), 36u);  // "Saturday, December 29, 1900 23:59:59"
    EXPECT_EQ(FormatTime(u"%Q", time).error(), std::errc::invalid_argument);
}

TEST(FormatTime, ReadsAViewUpToItsFirstNul)
{
    const std::tm time = SubstituteRecord();
    EXPECT_EQ(FormatTime(std::u16string_view(u"%Y\0%Q", 5), time).value(), u"1900");
    EXPECT_EQ(FormatTime(std::u16string_view(), time).value(), u"");
    // A view into a longer text ends where the view ends, not at the text's terminator.
    EXPECT_EQ(FormatTime(std::u16string_view(u"%H:%M%Q").substr(0, 5), time).value(), u"23:59");
}

TEST(FormatTimeUtf8, RefusesAPatternThatIsNotUtf8)
{
    const std::tm time = SubstituteRecord();
    errno = kCallerErrno;
    for (const char* pattern : {"%Y \xC3", "\xC0\xAF", "\xED\xA0\x80", "%Y \xFF"}) {
        EXPECT_EQ(FormatTimeUtf8(pattern, time).error(), std::errc::illegal_byte_sequence) << pattern;
    }
    EXPECT_EQ(errno, kCallerErrno);
    // A character that is UTF-8 but beyond the engine's range is the engine's EILSEQ.
    EXPECT_EQ(FormatTimeUtf8("\xE2\x82\xAC", time).error(), std::errc::illegal_byte_sequence);
}

// Texts around each capacity the buffer takes (256, 512, 1024, ...) and far beyond 4,096, of
// literal characters and of conversions, built here by repetition.
TEST(FormatTime, GrowsUntilTheTextFits)
{
    const std::tm time = SubstituteRecord();
    const std::u16string longDate = u"Saturday, December 29, 1900 23:59:59";
    std::vector<std::size_t> lengths{0,   1,    254,  255,  256,  257,  511, 512,
                                     513, 1023, 1024, 1025, 4095, 4096, 4097};
    for (std::size_t length : lengths) {
        for (bool conversions : {false, true}) {
            std::u16string pattern;
            std::u16string expected;
            while (conversions && expected.size() + longDate.size() <= length) {
                pattern += u"%#c";
                expected += longDate;
            }
            pattern.append(length - expected.size(), u'x');
            expected.append(length - expected.size(), u'x');
            SCOPED_TRACE(::testing::Message()
                         << length << (conversions ? " with conversions" : " of literals"));
            errno = kCallerErrno;
            EXPECT_EQ(FormatTime(pattern, time).value(), expected);
            EXPECT_EQ(FormattedLength(pattern, time).value(), length);
            EXPECT_EQ(FormatTimeUtf8(internal::ToUtf8(pattern), time).value(), internal::ToUtf8(expected));
            EXPECT_EQ(errno, kCallerErrno);
        }
    }
    // 36 x 10,000 characters from a pattern of 30,000.
    std::u16string pattern;
    for (int i = 0; i < 10000; ++i) {
        pattern += u"%#c";
    }
    EXPECT_EQ(FormattedLength(pattern, time).value(), 360000u);
    const Result<std::u16string> text = FormatTime(pattern, time);
    ASSERT_TRUE(text.has_value());
    EXPECT_EQ(text->size(), 360000u);
    EXPECT_EQ(text->substr(359964), longDate);
}

// The last capacity is the engine's largest: a text one place short of it is given, one that
// needs it all is ERANGE. A text of kMaxFormatCapacity characters takes gigabytes, so the bound is
// seen at smaller values given to EngineText, the piece the calls are built on.
TEST(EngineText, StopsAtTheLargestCapacity)
{
    const std::tm time = SubstituteRecord();
    for (std::size_t largest : {std::size_t{100}, std::size_t{256}, std::size_t{300}, std::size_t{1000}}) {
        SCOPED_TRACE(largest);
        internal::EngineText text;
        const std::u16string fits(largest - 1, u'x');
        errno = kCallerErrno;
        ASSERT_EQ(text.Format(fits.c_str(), time, largest), std::errc{});
        EXPECT_EQ(text.View(), fits);
        EXPECT_EQ(text.LastCapacity(), largest);
        const std::u16string tooLong(largest, u'x');
        EXPECT_EQ(text.Format(tooLong.c_str(), time, largest), std::errc::result_out_of_range);
        EXPECT_EQ(text.View(), u"");
        EXPECT_EQ(errno, kCallerErrno);
    }
}

TEST(EngineText, GrowsWithoutOverflowingTheCapacity)
{
    constexpr std::size_t kLargestSize = std::numeric_limits<std::size_t>::max();
    EXPECT_EQ(internal::GrownCapacity(256, kMaxFormatCapacity), 512u);
    EXPECT_EQ(internal::GrownCapacity(kMaxFormatCapacity / 2, kMaxFormatCapacity),
              kMaxFormatCapacity / 2 * 2);
    EXPECT_EQ(internal::GrownCapacity(kMaxFormatCapacity / 2 + 1, kMaxFormatCapacity), kMaxFormatCapacity);
    EXPECT_EQ(internal::GrownCapacity(kLargestSize / 2 + 1, kLargestSize), kLargestSize);
}

// The engine's scratch areas beyond the stack cannot be had: a long text fails with ENOMEM, a
// short one is still given.
void* RefuseEveryRequest(std::size_t)
{
    return nullptr;
}

TEST(FormatTime, TellsWhenMemoryRunsOut)
{
    const internal::ScratchHeap previous = internal::SetScratchHeap({&RefuseEveryRequest, &std::free});
    const std::tm time = SubstituteRecord();
    errno = kCallerErrno;
    const Result<std::u16string> text = FormatTime(std::u16string(600, u'x'), time);
    const Result<std::u16string> shortText = FormatTime(u"%Y", time);
    internal::SetScratchHeap(previous);
    EXPECT_EQ(text.error(), std::errc::not_enough_memory);
    EXPECT_EQ(shortText.value(), u"1900");
    EXPECT_EQ(errno, kCallerErrno);
}

// The invalid-argument handler still hears of each refusal.
int g_reports = 0;
void CountReport()
{
    ++g_reports;
}

TEST(FormatTime, RaisesTheInvalidArgumentReport)
{
    const InvalidArgumentHandler previous = SetInvalidArgumentHandler(&CountReport);
    g_reports = 0;
    const Result<std::u16string> text = FormatTime(u"%Q", SubstituteRecord());
    SetInvalidArgumentHandler(previous);
    EXPECT_EQ(text.error(), std::errc::invalid_argument);
    EXPECT_GE(g_reports, 1);
}

TEST(Result, ValueOfAFailureThrowsItsError)
{
    const Result<std::u16string> failed = FormatTime(u"%Q", SubstituteRecord());
    try {
        const std::u16string& text = failed.value();
        ADD_FAILURE() << "no exception, a text of " << text.size() << " characters";
    } catch (const std::system_error& error) {
        EXPECT_EQ(error.code(), std::make_error_code(std::errc::invalid_argument));
    }
    EXPECT_EQ(failed.value_or(u"none"), u"none");
    EXPECT_FALSE(failed);
    const Result<std::size_t> length = FormattedLength(u"%Y", SubstituteRecord());
    EXPECT_TRUE(length);
    EXPECT_EQ(length.error(), std::errc{});
}

// The value's texts: FormatValue against CAutomationDate::Format, with the outcomes worked out by
// hand.
struct ValueCase {
    CAutomationDate value;
    const char16_t* pattern;
    const char16_t* text;  // what FormatValue gives, when it gives a text
    int error;
    bool longerThanFormatTakes;
};

TEST(FormatValue, GivesFormatsTextsAndTheEnginesRefusals)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const std::u16string longPattern(300, u'x');
    const std::vector<ValueCase> cases{
        {CAutomationDate(2.5), u"%Y-%m-%d %H:%M:%S %A", u"1900-01-01 12:00:00 Monday", 0, false},
        {CAutomationDate(36526.75), u"%#c", u"Saturday, January 01, 2000 18:00:00", 0, false},
        {CAutomationDate(-1.25), u"%m/%d/%Y %H:%M", nullptr, EINVAL, false},  // 1899-12-29 06:00
        {CAutomationDate(-1.25), u"%m/%d %H:%M", u"12/29 06:00", 0, false},
        {CAutomationDate(0.0), u"%m/%d/%Y", nullptr, EINVAL, false},  // the zero value has no path of its own
        {CAutomationDate(0.0), u"%m/%d %H:%M:%S", u"12/30 00:00:00", 0, false},
        {CAutomationDate(2.5), u"", u"", 0, false},
        {CAutomationDate(2.5), u"%Q", nullptr, EINVAL, false},
        {CAutomationDate(2.5), u"\u20AC", nullptr, EILSEQ, false},
        {CAutomationDate(2.5), longPattern.c_str(), longPattern.c_str(), 0, true},
        {CAutomationDate(nan), u"%Y", u"Invalid DateTime", 0, false},
        {CAutomationDate(1e10), u"%Y", u"Invalid DateTime", 0, false},
        {WithStatus(2.5, DateStatus::invalid), u"%Y", u"Invalid DateTime", 0, false},
        {WithStatus(2.5, DateStatus::invalid), u"%Q", u"Invalid DateTime", 0, false},
        {WithStatus(2.5, DateStatus::null), u"%Y", u"", 0, false},
        {WithStatus(nan, DateStatus::null), u"%Q", u"", 0, false},
    };
    for (const ValueCase& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.value.days << " status " << static_cast<int>(c.value.status)
                                          << " " << internal::ToUtf8(c.pattern));
        errno = kCallerErrno;
        const Result<std::u16string> wide = FormatValue(c.pattern, c.value);
        const Result<std::string> narrow = FormatValueUtf8(internal::ToUtf8(c.pattern), c.value);
        EXPECT_EQ(errno, kCallerErrno);
        const CWideText formatted = c.value.Format(c.pattern);
        if (c.error == 0) {
            ASSERT_TRUE(wide.has_value()) << static_cast<int>(wide.error());
            EXPECT_EQ(*wide, c.text);
            EXPECT_EQ(narrow.value(), internal::ToUtf8(c.text));
            // Format gives the same text, unless it is longer than Format's 255 characters.
            EXPECT_EQ(formatted.View(), c.longerThanFormatTakes ? u"" : std::u16string_view(c.text));
        } else {
            EXPECT_EQ(wide.error(), static_cast<std::errc>(c.error));
            EXPECT_EQ(narrow.error(), static_cast<std::errc>(c.error));
            EXPECT_EQ(formatted.View(), u"");  // where Format gives the empty text
        }
    }
}

TEST(FormatValueUtf8, GivesTheNullAndInvalidTextsWhateverThePattern)
{
    EXPECT_EQ(FormatValueUtf8("\xFF", WithStatus(2.5, DateStatus::null)).value(), "");
    EXPECT_EQ(FormatValueUtf8("\xFF", WithStatus(2.5, DateStatus::invalid)).value(), "Invalid DateTime");
    EXPECT_EQ(FormatValueUtf8("\xFF", CAutomationDate(2.5)).error(), std::errc::illegal_byte_sequence);
}

}  // namespace
}  // namespace quorvane::testing
