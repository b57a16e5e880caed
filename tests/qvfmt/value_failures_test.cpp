// qvfmt says every failure and why: an engine call that fails (inside Format, or alone with --tm),
// with the engine's reason after the errno name, and a --date that SetFields refuses, with its
// reason; and it notes a --tm record whose weekday or day of the year disagrees with its date. The
// output stays what the routine or the engine gives.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "qvfmt_run.h"

namespace quorvane::testing {
namespace {

struct FailureCase {
    std::vector<std::string> arguments;
    std::string output;
    std::string errors;  // the whole of standard error
    int status;
};

void PrintTo(const FailureCase& value, std::ostream* out)
{
    *out << "qvfmt";
    for (const std::string& argument : value.arguments) {
        *out << " '" << argument << "'";
    }
}

class ValueFailure : public ::testing::TestWithParam<FailureCase> {};

TEST_P(ValueFailure, IsNamedOnStandardError)
{
    ProgramResult run = Qvfmt(GetParam().arguments);
    EXPECT_EQ(run.output, GetParam().output);
    EXPECT_EQ(run.errors, GetParam().errors);
    EXPECT_EQ(run.status, GetParam().status);
}

const std::string kLong(256, 'a');  // one more than Format's 255 characters

INSTANTIATE_TEST_SUITE_P(
    Engine, ValueFailure,
    ::testing::Values(
        // The zero path: a character above U+00FF, a '%' that ends the pattern.
        FailureCase{
            {"%Y\xE5\xB9\xB4"},
            "\n",
            "qvfmt: pattern '%Y\xE5\xB9\xB4': EILSEQ: pattern character U+5E74 is outside the engine's "
            "range\n",
            1},
        FailureCase{
            {"100%"}, "\n", "qvfmt: pattern '100%': EINVAL: '%' ends the pattern without a conversion\n", 1},
        FailureCase{{"%", "%Y"},
                    "\n1899\n",
                    "qvfmt: pattern '%': EINVAL: '%' ends the pattern without a conversion\n",
                    1},
        // Directly: the zero date's year 1899 is refused; the other patterns are still formatted.
        FailureCase{{"--direct", "%m%d", "%Y", "%H:%M", "%y"},
                    "1230\n\n00:00\n\n",
                    "qvfmt: pattern '%Y': EINVAL: %Y: year before 1900 (tm_year -1)\n"
                    "qvfmt: pattern '%y': EINVAL: %y: year before 1900 (tm_year -1)\n",
                    1},
        FailureCase{
            {"--days", "2", "\xE2\x82\xAC%Y", "%Y"},
            "\n1900\n",
            "qvfmt: pattern '\xE2\x82\xAC%Y': EILSEQ: pattern character U+20AC is outside the engine's "
            "range\n",
            1},
        FailureCase{
            {"--days", "2", kLong},
            "\n",
            "qvfmt: pattern '" + kLong +
                "': ERANGE: the text is 256 characters, more than capacity 256 holds (255 characters and "
                "the terminator)\n",
            1},
        // The day before the zero date goes directly, so its year 1899 reaches the engine.
        FailureCase{{"--days", "1", "%Y"},
                    "\n",
                    "qvfmt: pattern '%Y': EINVAL: %Y: year before 1900 (tm_year -1)\n",
                    1},
        // No failure: an empty text from an empty pattern, and values that Format answers without
        // the engine.
        FailureCase{{"", "--days", "2"}, "\n", "", 0},
        FailureCase{{"--days", "2", "--status", "null", "%"}, "\n", "", 0},
        FailureCase{{"--days", "2", "--status", "invalid", "%"}, "Invalid DateTime\n", "", 0},
        FailureCase{{"--days", "1e9", "%"}, "Invalid DateTime\n", "", 0}));

INSTANTIATE_TEST_SUITE_P(
    Dates, ValueFailure,
    ::testing::Values(
        // The value is invalid and keeps the zero value's day count, so the routine takes the zero
        // path and formats its valid substitute; directly it gives the invalid text.
        FailureCase{{"--date", "2024-02-30 00:00:00", "%m/%d/%Y"},
                    "12/30/1899\n",
                    "qvfmt: SetFields refuses the date 2024-02-30 00:00:00: there is no such day (February "
                    "2024 has 29 "
                    "days); the value is invalid, its day count unchanged (0)\n",
                    1},
        // 1900 is no leap year (divisible by 100, not by 400).
        FailureCase{{"--date", "1900-02-29", "--direct", "%Y"},
                    "Invalid DateTime\n",
                    "qvfmt: SetFields refuses the date 1900-02-29 00:00:00: there is no such day (February "
                    "1900 has 28 "
                    "days); the value is invalid, its day count unchanged (0)\n",
                    1},
        FailureCase{{"--date", "2023-04-00", "--direct", "%Y"},
                    "Invalid DateTime\n",
                    "qvfmt: SetFields refuses the date 2023-04-00 00:00:00: there is no such day (April 2023 "
                    "has days "
                    "from 1 to 30); the value is invalid, its day count unchanged (0)\n",
                    1},
        FailureCase{
            {"--date", "1900-1-1 24:0:0", "--status", "valid", "--direct", "%m%d"},
            "1230\n",
            "qvfmt: SetFields refuses the date 1900-01-01 24:00:00: hour 24 is out of range; the value is "
            "invalid, its day count unchanged (0)\n",
            1},
        // Each field refused alone is named; the day is not judged in a month that is not there.
        FailureCase{{"--date", "99-13-40T00:60:00", "--direct", "%Y"},
                    "Invalid DateTime\n",
                    "qvfmt: SetFields refuses the date 0099-13-40 00:60:00: year 99 is out of range; month "
                    "13 is out of "
                    "range; minute 60 is out of range; the value is invalid, its day count unchanged (0)\n",
                    1},
        // Both at once, each named.
        FailureCase{{"--date", "2024-02-30 00:00:00", "--direct", "%", "--status", "valid"},
                    "\n",
                    "qvfmt: SetFields refuses the date 2024-02-30 00:00:00: there is no such day (February "
                    "2024 has 29 "
                    "days); the value is invalid, its day count unchanged (0)\n"
                    "qvfmt: pattern '%': EINVAL: '%' ends the pattern without a conversion\n",
                    1},
        FailureCase{{"--date", "2024-02-29 00:00:00", "--direct", "%Y-%m-%d"}, "2024-02-29\n", "", 0}));

// The engine prints a record's fields as they stand; where the weekday or the day of the year that
// a pattern reads disagrees with the date, a note says so and the text and the status stay the
// engine's. By hand: 2024-01-01 was a Monday; 2024-03-01 is day 31 + 29 + 1 = 61, 60 days after a
// Monday, so a Friday (tm_wday 5); %U of tm_wday 0, tm_yday 0 is (0 + 7 - 0) div 7 = 1.
INSTANTIATE_TEST_SUITE_P(
    RecordNotes, ValueFailure,
    ::testing::Values(
        FailureCase{
            {"--tm", "0,0,0,1,0,124,0,0,0", "%A %d %B %Y"},
            "Sunday 01 January 2024\n",
            "qvfmt: note: 2024-01-01 is a Monday (tm_wday 1), but the record's tm_wday is 0; the engine "
            "prints it as it stands\n",
            0},
        FailureCase{
            {"--tm", "0,0,0,1,2,124,5,0,0", "%d.%m. %j"},
            "01.03. 001\n",
            "qvfmt: note: 2024-03-01 is day 61 of its year (tm_yday 60), but the record's tm_yday is 0; "
            "the engine prints it as it stands\n",
            0},
        FailureCase{
            {"--tm", "0,0,0,1,2,124,0,0,0", "%H", "%U"},
            "00\n01\n",
            "qvfmt: note: 2024-03-01 is a Friday (tm_wday 5), but the record's tm_wday is 0; the engine "
            "prints it as it stands\n"
            "qvfmt: note: 2024-03-01 is day 61 of its year (tm_yday 60), but the record's tm_yday is 0; "
            "the engine prints it as it stands\n",
            0},
        // No pattern reads the two fields; 2024-02-31 is no date to compare with.
        FailureCase{{"--tm", "0,0,0,1,0,124,0,9,0", "%d/%m/%Y %H:%M"}, "01/01/2024 00:00\n", "", 0},
        FailureCase{{"--tm", "0,0,0,31,1,124,0,0,0", "%a %j"}, "Sun 001\n", "", 0}));

TEST(ValueFailure, TraceShowsTheFailureAndSaysItOnStandardError)
{
    ProgramResult run = Qvfmt({"--trace", "100%"});
    EXPECT_NE(run.output.find("\nengine           result 0, errno EINVAL, reports 1\n"), std::string::npos)
        << run.output;
    EXPECT_NE(run.output.find("\nreason           '%' ends the pattern without a conversion\n"),
              std::string::npos)
        << run.output;
    EXPECT_EQ(run.errors, "qvfmt: pattern '100%': EINVAL: '%' ends the pattern without a conversion\n");
    EXPECT_EQ(run.status, 1);
}

}  // namespace
}  // namespace quorvane::testing
