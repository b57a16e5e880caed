// fmt::formatter<CAutomationDate> (quorvane/fmt.h) gives CAutomationDate::Format's texts in UTF-8,
// and throws fmt::format_error naming the errno value where the engine refuses.
#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include <fmt/format.h>

#include <quorvane/fmt.h>
#include <quorvane/platform/internal/utf8.h>
#include "tests/records.h"

namespace quorvane::testing {
namespace {

// Builds the replacement field at run time, so the pattern goes through the formatter's own
// parsing: "%Y" becomes "{:%Y}" and the empty pattern "{:}". fmt::runtime is needed because the
// text is no compile-time constant. A pattern with a closing brace would end the field early, so
// the patterns here hold none.
std::string Formatted(const std::string& pattern, const CAutomationDate& value)
{
    return fmt::format(fmt::runtime("{:" + pattern + "}"), value);
}

TEST(FmtFormatter, GivesFormatsTexts)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    // Days count from 1899-12-30, so -1.25 is 1899-12-29 06:00 and 0.0 is 1899-12-30 00:00. Both
    // lie before 1900, where "%Y" is refused but "%m/%d %H:%M" is not, so the loop below meets
    // texts and refusals alike.
    const std::vector<CAutomationDate> values{
        CAutomationDate(2.5),
        CAutomationDate(36526.75),
        CAutomationDate(-1.25),
        CAutomationDate(nan),
        WithStatus(2.5, DateStatus::invalid),
        WithStatus(2.5, DateStatus::null),
        CAutomationDate(0.0),
    };
    const std::vector<std::string> patterns{
        "%m/%d/%Y %H:%M:%S",    "%#c|%x|%X|%a %A %b %B %p", "%m/%d %H:%M", "%j %U %W %w", "%%", "",
        "\xC3\xA9t\xC3\xA9 %B",
    };
    for (const CAutomationDate& value : values) {
        for (const std::string& pattern : patterns) {
            SCOPED_TRACE(::testing::Message()
                         << value.days << " status " << static_cast<int>(value.status) << " " << pattern);
            const CWideText expected = value.Format(internal::FromUtf8(pattern).value());
            // Format's empty text cannot tell a refusal from a text that is really empty, such as
            // that of a null value. This result can, and so picks the branch.
            const Result<std::string> text = FormatValueUtf8(pattern, value);
            if (text.has_value()) {
                EXPECT_EQ(Formatted(pattern, value), internal::ToUtf8(expected.View()));
            } else {
                // Only where Format gives the empty text for the engine's refusal.
                EXPECT_EQ(expected.View(), u"");
                EXPECT_THROW(static_cast<void>(Formatted(pattern, value)), fmt::format_error);
            }
        }
    }
}

TEST(FmtFormatter, FormatsByTheEngineRules)
{
    EXPECT_EQ(fmt::format("{:%m/%d/%Y %H:%M}", CAutomationDate(2.5)), "01/01/1900 12:00");
    // 36526.75 is 2000-01-01 with three quarters of the day gone, 18:00, hence 06 PM. Each field
    // of the call parses its own pattern.
    EXPECT_EQ(fmt::format("on {:%A, %d. %B %Y} at {:%I:%M %p}", CAutomationDate(36526.75),
                          CAutomationDate(36526.75)),
              "on Saturday, 01. January 2000 at 06:00 PM");
    EXPECT_EQ(fmt::format("{:%Y \xC3\xA9}", CAutomationDate(2.5)), "1900 \xC3\xA9");
    EXPECT_EQ(fmt::format("{}", CAutomationDate(2.5)), "");
    EXPECT_EQ(fmt::format("[{:%Y}]", WithStatus(2.5, DateStatus::null)), "[]");
    EXPECT_EQ(fmt::format("{:%Y}", WithStatus(2.5, DateStatus::invalid)), "Invalid DateTime");
    // No limit of 255 characters: Format gives the empty text for this one.
    const std::string longPattern(300, 'x');
    EXPECT_EQ(Formatted(longPattern + "%Y", CAutomationDate(2.5)), longPattern + "1900");
}

// Returns the message of the exception. When nothing is thrown, ADD_FAILURE records that and lets
// the function go on to return the empty text, so the caller's comparison fails as well.
std::string RefusalOf(const std::string& pattern, const CAutomationDate& value)
{
    try {
        const std::string text = Formatted(pattern, value);
        ADD_FAILURE() << "no refusal, the text \"" << text << "\"";
    } catch (const fmt::format_error& error) {
        return error.what();
    }
    return {};
}

TEST(FmtFormatter, ThrowsTheEnginesRefusalByItsErrnoName)
{
    EXPECT_EQ(RefusalOf("%Q", CAutomationDate(2.5)), "EINVAL: '%Q' is refused for this date");
    // Day 0 falls in 1899, which "%Y" refuses.
    EXPECT_EQ(RefusalOf("%m/%d/%Y", CAutomationDate(0.0)), "EINVAL: '%m/%d/%Y' is refused for this date");
    EXPECT_EQ(RefusalOf("\xE2\x82\xAC", CAutomationDate(2.5)),
              "EILSEQ: '\xE2\x82\xAC' is refused for this date");
    EXPECT_EQ(RefusalOf("%Y \xFF", CAutomationDate(2.5)), "EILSEQ: '%Y \xFF' is refused for this date");
}

}  // namespace
}  // namespace quorvane::testing
