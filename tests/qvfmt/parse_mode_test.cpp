// qvfmt --parse, end to end: the fields and the value for each pattern, the failure with its
// places marked, and the command line's faults. Worked by hand: 1900-12-29 is a Saturday, day 362
// of its year from 0, day count 364; 18:00 and 06:00 are 0.75 and 0.25 of a day.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "qvfmt_run.h"

namespace quorvane::testing {
namespace {

const std::string kSaturday29 = "tm_mday 29, tm_mon 11, tm_year 0, tm_wday 6, tm_yday 362, tm_isdst 0\n";

TEST(ParseMode, PrintsTheFieldsAndTheValueForEachPattern)
{
    ProgramResult run = Qvfmt({"--parse", "12/29/1900 18:00:00", "%m/%d/%Y %H:%M:%S"});
    EXPECT_EQ(run.output, "tm_sec 0, tm_min 0, tm_hour 18, " + kSaturday29 + "days 364.75, status valid\n");
    EXPECT_EQ(run.errors, "");
    EXPECT_EQ(run.status, 0);

    // A pattern without a date gives no value; blocks are parted by an empty line.
    run = Qvfmt({"--parse=14:30", "%H:%M", "%M:%S"});
    EXPECT_EQ(
        run.output,
        "tm_sec 0, tm_min 30, tm_hour 14, tm_mday 0, tm_mon 0, tm_year 0, tm_wday 0, tm_yday 0, tm_isdst 0\n"
        "no value: the pattern names no date\n"
        "\n"
        "tm_sec 30, tm_min 14, tm_hour 0, tm_mday 0, tm_mon 0, tm_year 0, tm_wday 0, tm_yday 0, tm_isdst 0\n"
        "no value: the pattern names no date\n");
    EXPECT_EQ(run.status, 0);
}

// A text that does not read: nothing on standard output for that pattern, the reason and both
// places marked on standard error, exit status 1, and the other patterns still read.
TEST(ParseMode, MarksWhereTheTextStopsMatching)
{
    ProgramResult run = Qvfmt({"--parse", "12/29/1900 6:00:00", "%m/%d/%Y %H:%M:%S", "%m/%d/%Y %#H:%M:%S"});
    EXPECT_EQ(run.errors,
              "qvfmt: text '12/29/1900 6:00:00' does not read by pattern '%m/%d/%Y %H:%M:%S': "
              "%H needs 2 digits (EINVAL)\n"
              "  12/29/1900 6:00:00\n"
              "             ^ text at 11\n"
              "  %m/%d/%Y %H:%M:%S\n"
              "           ^ pattern at 9\n");
    EXPECT_EQ(run.output, "tm_sec 0, tm_min 0, tm_hour 6, " + kSaturday29 + "days 364.25, status valid\n");
    EXPECT_EQ(run.status, 1);
}

// The caret stands under the character as the message shows the text: "été " is four characters
// of six bytes; a tab is shown as the two characters \t.
TEST(ParseMode, CountsTheMarksPlaceInShownCharacters)
{
    ProgramResult run = Qvfmt({"--parse", "\xC3\xA9t\xC3\xA9 19", "\xC3\xA9t\xC3\xA9 %Y"});
    EXPECT_EQ(run.status, 1);
    EXPECT_NE(run.errors.find("  \xC3\xA9t\xC3\xA9 19\n      ^ text at 4\n"), std::string::npos)
        << run.errors;
    EXPECT_NE(run.errors.find("  \xC3\xA9t\xC3\xA9 %Y\n      ^ pattern at 4\n"), std::string::npos)
        << run.errors;

    run = Qvfmt({"--parse", "\t19", "\t%Y"});
    EXPECT_EQ(run.status, 1);
    EXPECT_NE(run.errors.find("  \\t19\n    ^ text at 1\n"), std::string::npos) << run.errors;
}

TEST(ParseMode, RefusesABadCommandLine)
{
    for (const auto& arguments : std::vector<std::vector<std::string>>{{"--parse", "1900"}, {"--parse"}}) {
        ProgramResult run = Qvfmt(arguments);
        EXPECT_EQ(run.status, 2) << arguments.size();
        EXPECT_EQ(run.output, "");
    }
    EXPECT_EQ(Qvfmt({"--parse", "1900"}).errors.rfind("qvfmt: no PATTERN given\n", 0), 0u);
    EXPECT_EQ(Qvfmt({"--parse"}).errors.rfind("qvfmt: option '--parse' needs a value\n", 0), 0u);
}

// The command line and a batch line read a text alike: one parser, one value.
TEST(ParseMode, ReadsAsTheBatchLineDoes)
{
    ProgramResult batch =
        Qvfmt({"--batch"}, R"({"parse":"12/29/1900 18:00:00","pattern":"%m/%d/%Y %H:%M:%S"})"
                           "\n");
    EXPECT_EQ(batch.output, R"({"tm":[0,0,18,29,11,0,6,362,0],"days":364.75,"status":"valid"})"
                            "\n");
    EXPECT_EQ(batch.status, 0);
}

}  // namespace
}  // namespace quorvane::testing
