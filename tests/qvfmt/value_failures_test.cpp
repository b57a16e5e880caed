// qvfmt's value mode says every failure: an engine call inside Format that fails, and a --date
// that SetFields refuses. The output stays what the routine gives.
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
        FailureCase{{"%Y\xE5\xB9\xB4"}, "\n", "qvfmt: pattern '%Y\xE5\xB9\xB4': EILSEQ\n", 1},
        FailureCase{{"100%"}, "\n", "qvfmt: pattern '100%': EINVAL\n", 1},
        FailureCase{{"%", "%Y"}, "\n1899\n", "qvfmt: pattern '%': EINVAL\n", 1},
        // Directly: the zero date's year 1899 is refused; the other patterns are still formatted.
        FailureCase{{"--direct", "%m%d", "%Y", "%H:%M", "%y"},
                    "1230\n\n00:00\n\n",
                    "qvfmt: pattern '%Y': EINVAL\nqvfmt: pattern '%y': EINVAL\n",
                    1},
        FailureCase{{"--days", "2", "\xE2\x82\xAC%Y", "%Y"},
                    "\n1900\n",
                    "qvfmt: pattern '\xE2\x82\xAC%Y': EILSEQ\n",
                    1},
        FailureCase{{"--days", "2", kLong}, "\n", "qvfmt: pattern '" + kLong + "': ERANGE\n", 1},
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
        FailureCase{
            {"--date", "2024-02-30 00:00:00", "%m/%d/%Y"},
            "12/30/1899\n",
            "qvfmt: SetFields refuses the date 2024-02-30 00:00:00: the value is invalid, its day count "
            "unchanged (0)\n",
            1},
        FailureCase{
            {"--date", "1900-02-29 00:00:00", "--direct", "%Y"},
            "Invalid DateTime\n",
            "qvfmt: SetFields refuses the date 1900-02-29 00:00:00: the value is invalid, its day count "
            "unchanged (0)\n",
            1},
        FailureCase{
            {"--date", "1900-1-1 24:0:0", "--status", "valid", "--direct", "%m%d"},
            "1230\n",
            "qvfmt: SetFields refuses the date 1900-01-01 24:00:00: the value is invalid, its day count "
            "unchanged (0)\n",
            1},
        // Both at once, each named.
        FailureCase{
            {"--date", "2024-02-30 00:00:00", "--direct", "%", "--status", "valid"},
            "\n",
            "qvfmt: SetFields refuses the date 2024-02-30 00:00:00: the value is invalid, its day count "
            "unchanged (0)\nqvfmt: pattern '%': EINVAL\n",
            1},
        FailureCase{{"--date", "2024-02-29 00:00:00", "--direct", "%Y-%m-%d"}, "2024-02-29\n", "", 0}));

TEST(ValueFailure, TraceShowsTheFailureAndSaysItOnStandardError)
{
    ProgramResult run = Qvfmt({"--trace", "100%"});
    EXPECT_NE(run.output.find("\nengine           result 0, errno EINVAL, reports 1\n"), std::string::npos)
        << run.output;
    EXPECT_EQ(run.errors, "qvfmt: pattern '100%': EINVAL\n");
    EXPECT_EQ(run.status, 1);
}

}  // namespace
}  // namespace quorvane::testing
