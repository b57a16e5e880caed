// qvfmt --trace, line by line, for a value that never reaches the engine and for the zero path's
// substitute date. The calendar of each day count is worked out by hand: day 2 is Monday
// 1900-01-01; day 2191 is 1905-12-30 (365 days to 1900-12-30, then five years with one 29 February),
// a Saturday (2191 = 313 x 7 days after the zero date, a Saturday) and day 364 of a common year;
// day 2958465 is 9999-12-31, the last date the conversion takes.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "qvfmt_run.h"

namespace quorvane::testing {
namespace {

// One run of qvfmt: the arguments that follow --trace and what the run must give. The cases fill
// the fields by position, so a failing case names its errors before its status, and a new field
// belongs at the end with a default.
struct TraceCase {
    std::vector<std::string> arguments;
    // The whole of standard output, compared exactly: labels are padded to 17 characters and each
    // line ends with a line feed.
    std::string trace;
    std::string errors = "";  // a failing engine call is named on standard error, with status 1
    int status = 0;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// TraceCase. It names a failing case by its command line instead of the bytes of the struct.
void PrintTo(const TraceCase& c, std::ostream* out)
{
    *out << "qvfmt";
    // The quotes keep an empty argument or one with spaces, such as '%H %j', visible as one
    // argument.
    for (const std::string& argument : c.arguments)
        *out << " '" << argument << "'";
}

// The three suites below feed this one fixture. Their cases are named by index, as in
// InvalidValue/TraceLines.ShowEveryStage/0, so a case put in the middle renumbers those after it.
class TraceLines : public ::testing::TestWithParam<TraceCase> {};

TEST_P(TraceLines, ShowEveryStage)
{
    // --trace goes first here, so the cases leave it out.
    std::vector<std::string> arguments = {"--trace"};
    arguments.insert(arguments.end(), GetParam().arguments.begin(), GetParam().arguments.end());
    ProgramResult run = Qvfmt(arguments);
    // EXPECT rather than ASSERT: when the trace differs, the errors and status are still compared
    // and help to explain it.
    EXPECT_EQ(run.output, GetParam().trace);
    EXPECT_EQ(run.errors, GetParam().errors);
    EXPECT_EQ(run.status, GetParam().status);
}

// Has the month, day, weekday and day of the year of 1899-12-30, and differs from it only in the
// year. That is why the working pattern for %Y already holds '1899': the engine would otherwise
// print 1905. %H and %j stay in the pattern, as the substitute gives the right 00 and 364 for
// them.
const std::string kSubstitute = "substitute date  days 2191, valid, 1905-12-30 00:00:00, Saturday, day 364\n";

// The first four cases stop before the engine, two for their status and two for a day count
// without a date, and still end with status 0 and no errors. --direct keeps a zero value off the
// zero path. 2958466 is one day past 9999-12-31, while 2958465.5 is noon of that day and reaches
// the engine. Its weekday follows from 2958465 = 422637 x 7 + 6: six days after a Saturday is a
// Friday.
INSTANTIATE_TEST_SUITE_P(
    InvalidValue, TraceLines,
    ::testing::Values(
        TraceCase{{"--days", "2", "--status", "invalid", "%Y"},
                  "pattern          '%Y'\n"
                  "value            days 2, invalid, 1900-01-01 00:00:00, Monday, day 1\n"
                  "path             direct (not the zero value)\n"
                  "engine           not called: the value is invalid\n"
                  "text             'Invalid DateTime'\n"},
        TraceCase{{"--direct", "--status", "invalid", "%Y"},
                  "pattern          '%Y'\n"
                  "value            days 0, invalid, 1899-12-30 00:00:00, Saturday, day 364\n"
                  "path             direct (--direct: CAutomationDate::Format)\n"
                  "engine           not called: the value is invalid\n"
                  "text             'Invalid DateTime'\n"},
        TraceCase{{"--days", "2958466", "%Y"},
                  "pattern          '%Y'\n"
                  "value            days 2958466, valid, no calendar date (VarUdateFromDate refuses the day "
                  "count)\n"
                  "path             direct (not the zero value)\n"
                  "engine           not called: the day count has no calendar date\n"
                  "text             'Invalid DateTime'\n"},
        TraceCase{
            {"--days", "nan", "%Y"},
            "pattern          '%Y'\n"
            "value            days nan, valid, no calendar date (VarUdateFromDate refuses the day count)\n"
            "path             direct (not the zero value)\n"
            "engine           not called: the day count has no calendar date\n"
            "text             'Invalid DateTime'\n"},
        TraceCase{{"--days", "2958465.5", "%Y"},
                  "pattern          '%Y'\n"
                  "value            days 2958465.5, valid, 9999-12-31 12:00:00, Friday, day 365\n"
                  "path             direct (not the zero value)\n"
                  "engine           result 4, errno untouched, reports 0\n"
                  "text             '9999'\n"}));

// The substitute is valid and the same whatever the zero value's sign and status.
INSTANTIATE_TEST_SUITE_P(
    SubstituteDate, TraceLines,
    ::testing::Values(TraceCase{{"--status", "invalid", "%Y"},
                                "pattern          '%Y'\n"
                                "value            days 0, invalid, 1899-12-30 00:00:00, Saturday, day 364\n"
                                "path             zero\n"
                                "working pattern  '1899'\n" +
                                    kSubstitute +
                                    "engine           result 4, errno untouched, reports 0\n"
                                    "text             '1899'\n"},
                      TraceCase{{"--days", "-0", "--status", "null", "%H %j"},
                                "pattern          '%H %j'\n"
                                "value            days -0, null, 1899-12-30 00:00:00, Saturday, day 364\n"
                                "path             zero\n"
                                "working pattern  '%H %j'\n" +
                                    kSubstitute +
                                    "engine           result 6, errno untouched, reports 0\n"
                                    "text             '00 364'\n"},
                      TraceCase{{"--date", "1899-12-30 00:00:00", "%Q"},
                                "pattern          '%Q'\n"
                                "value            days 0, valid, 1899-12-30 00:00:00, Saturday, day 364\n"
                                "path             zero\n"
                                "working pattern  '%Q'\n" +
                                    kSubstitute +
                                    "engine           result 0, errno EINVAL, reports 1\n"
                                    "reason           %Q is not a conversion\n"
                                    "text             ''\n",
                                "qvfmt: pattern '%Q': EINVAL: %Q is not a conversion\n",
                                1}));

// The engine alone: the record and the capacity as read, and why the engine refused.
const std::string kZeroRecord =
    "record           tm_sec 0, tm_min 0, tm_hour 0, tm_mday 30, tm_mon 11, tm_year -1, "
    "tm_wday 6, tm_yday 363, tm_isdst 0\n";

// The record's tm_yday 363 counts from 0, so %j prints 364. Its tm_year -1 means 1899, which does
// not trouble %j but makes the engine refuse %Y; that one failure gives the whole run status 1,
// though the first pattern succeeded. The capacity counts the terminator: the three characters of
// '364' need 4, so capacity 3 gives ERANGE and an empty text, not a cut one. Without --capacity
// the trace shows 256.
INSTANTIATE_TEST_SUITE_P(
    Engine, TraceLines,
    ::testing::Values(TraceCase{{"--tm", "0,0,0,30,11,-1,6,363,0", "%j", "%Y"},
                                "pattern          '%j'\n" + kZeroRecord +
                                    "capacity         256\n"
                                    "engine           result 3, errno untouched, reports 0\n"
                                    "text             '364'\n"
                                    "\n"
                                    "pattern          '%Y'\n" +
                                    kZeroRecord +
                                    "capacity         256\n"
                                    "engine           result 0, errno EINVAL, reports 2\n"
                                    "reason           %Y: year before 1900 (tm_year -1)\n"
                                    "text             ''\n",
                                "qvfmt: pattern '%Y': EINVAL: %Y: year before 1900 (tm_year -1)\n",
                                1},
                      TraceCase{
                          {"--tm", "0,0,0,30,11,-1,6,363,0", "--capacity", "3", "%j"},
                          "pattern          '%j'\n" + kZeroRecord +
                              "capacity         3\n"
                              "engine           result 0, errno ERANGE, reports 0\n"
                              "reason           the text is 3 characters, more than capacity 3 holds (2 "
                              "characters and the terminator)\n"
                              "text             ''\n",
                          "qvfmt: pattern '%j': ERANGE: the text is 3 characters, more than capacity 3 "
                          "holds (2 characters and the terminator)\n",
                          1}));

}  // namespace
}  // namespace quorvane::testing
