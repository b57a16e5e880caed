// qvfmt's command line, end to end: the value modes, the engine mode and bad usage.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "explorer/explain/refusal_reason.h"
#include "qvfmt_run.h"

namespace quorvane::testing {
namespace {

// Cases show as their command lines in test names and failures.
void PrintArguments(const std::vector<std::string>& arguments, std::ostream* out)
{
    *out << "qvfmt";
    // The quotes keep an empty argument, or one with spaces, visible as one argument.
    for (const std::string& argument : arguments) {
        *out << " '" << argument << "'";
    }
}

// Arguments for one run and the whole of standard output it must give; such a run must also write
// no errors and exit with 0.
struct TextCase {
    std::vector<std::string> arguments;
    std::string output;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// TextCase. Without it a failing case would be shown as raw bytes.
void PrintTo(const TextCase& value, std::ostream* out)
{
    PrintArguments(value.arguments, out);
}

// Holds no state; it only ties the cases to the test, and each case starts the program afresh.
class ValueMode : public ::testing::TestWithParam<TextCase> {};

TEST_P(ValueMode, PrintsEachTextOnALineOfItsOwn)
{
    ProgramResult run = Qvfmt(GetParam().arguments);
    EXPECT_EQ(run.output, GetParam().output);
    EXPECT_EQ(run.errors, "");
    EXPECT_EQ(run.status, 0);
}

// Day 0 is 30 December 1899, so 2 is 1 January 1900 and 364.5 is noon on 29 December 1900. A null
// status gives an empty line with --days 2, but without a day count the value is zero and its date
// is printed all the same. "-0" is taken as the value of --days although it begins with a dash.
INSTANTIATE_TEST_SUITE_P(
    Values, ValueMode,
    ::testing::Values(
        // Without a value: the zero value through the routine.
        TextCase{{"%m%d%y %H%M%S", "%m/%d/%Y %H:%M:%S"}, "123099 000000\n12/30/1899 00:00:00\n"},
        TextCase{{"--days", "-0", "%m/%d/%Y"}, "12/30/1899\n"},
        TextCase{{"--status", "null", "%m/%d/%Y"}, "12/30/1899\n"},
        TextCase{{"--days", "2", "%Y-%m-%d %A"}, "1900-01-01 Monday\n"},
        TextCase{{"--days", "364.5", "--direct", "%d %H:%M"}, "29 12:00\n"},
        TextCase{{"--days", "nan", "%Y"}, "Invalid DateTime\n"},
        TextCase{{"--days", "inf", "%Y"}, "Invalid DateTime\n"},
        // A count too small for a double reads as zero, as in batch lines.
        TextCase{{"--days", "1e-400", "%Y"}, "1899\n"},
        TextCase{{"--days", "2", "--status", "invalid", "%Y"}, "Invalid DateTime\n"},
        TextCase{{"--days", "2", "--status", "null", "%Y"}, "\n"},
        // The status of --date follows the back-conversion test.
        TextCase{{"--date", "1900-12-29 23:59:59", "--direct", "%m/%d/%Y %H:%M:%S"}, "12/29/1900 23:59:59\n"},
        // A date alone is midnight; ISO 8601's 'T' may stand for the space. 2024-01-01 was a Monday,
        // so 2024-01-05 a Friday.
        TextCase{{"--date", "2024-01-01", "%A %H:%M:%S"}, "Monday 00:00:00\n"},
        TextCase{{"--date", "2024-01-05T07:05:09", "%A %c"}, "Friday 01/05/24 07:05:09\n"},
        // UTF-8 in, UTF-8 out; "--" ends the options.
        TextCase{{"--days", "2", "\xC3\xA9t\xC3\xA9 %Y"}, "\xC3\xA9t\xC3\xA9 1900\n"},
        TextCase{{"--days", "2", "--", "--%Y"}, "--1900\n"},
        // An option's value may also follow it after '=', in one argument.
        TextCase{{"--days=2", "%Y-%m-%d %A"}, "1900-01-01 Monday\n"},
        TextCase{{"--days=-0", "--status=null", "%m/%d/%Y"}, "12/30/1899\n"},
        TextCase{{"--date=1900-12-29 23:59:59", "--direct", "%m/%d/%Y %H:%M:%S"}, "12/29/1900 23:59:59\n"},
        TextCase{{"--days=2", "--", "--days=3"}, "--days=3\n"}));

// The parametrised suite runs as Values/ValueMode, so this plain TEST forms a suite of its own and
// needs no parameter. A conflict counts as bad usage: status 2 and no text at all, not even for
// the valid half.
TEST(ValueMode, DaysAndDateExcludeEachOther)
{
    ProgramResult run = Qvfmt({"--date", "1900-01-01 00:00:00", "--days", "2", "%Y"});
    EXPECT_EQ(run.status, 2);
    EXPECT_EQ(run.output, "");
}

// Returns the lines without their line feeds and leaves out anything after the last one. Empty
// lines are kept, as between the traces of two patterns.
std::vector<std::string> Lines(const std::string& text)
{
    std::vector<std::string> lines;
    std::size_t start = 0;
    for (std::size_t newline; (newline = text.find('\n', start)) != std::string::npos; start = newline + 1) {
        lines.push_back(text.substr(start, newline - start));
    }
    return lines;
}

// The value of a trace line "label   value", or nothing when the label is missing.
std::string TraceField(const std::vector<std::string>& lines, const std::string& label)
{
    for (const std::string& line : lines) {
        // Values start at column 17, after the label and its padding: "pattern" is followed by ten
        // spaces. The space required after the label stops a label from matching a longer word,
        // and the length is tested before that character is read. A line with nothing in the value
        // column counts as missing, and the first matching line wins.
        if (line.compare(0, label.size(), label) == 0 && line.size() > 17 && line[label.size()] == ' ') {
            return line.substr(17);
        }
    }
    return "(missing)";
}

// Runs the same pattern with and without --trace, so that both the stages and the final text are
// checked: tracing must not change what is formatted.
TEST(Trace, ZeroPathShowsEveryStageAndTheSameTextAsWithoutTrace)
{
    ProgramResult plain = Qvfmt({"%m/%d/%Y %H:%M:%S"});
    ProgramResult traced = Qvfmt({"--trace", "%m/%d/%Y %H:%M:%S"});
    ASSERT_EQ(traced.status, 0);
    std::vector<std::string> lines = Lines(traced.output);
    EXPECT_EQ(TraceField(lines, "pattern"), "'%m/%d/%Y %H:%M:%S'");
    EXPECT_EQ(TraceField(lines, "value"), "days 0, valid, 1899-12-30 00:00:00, Saturday, day 364");
    EXPECT_EQ(TraceField(lines, "path"), "zero");
    // The year is already written into the pattern here, so the engine has no %Y left to expand
    // from the substitute date.
    EXPECT_EQ(TraceField(lines, "working pattern"), "'%m/%d/1899 %H:%M:%S'");
    // The substitute is 2191 days later, exactly 313 weeks and six years with one leap day.
    // Weekday, month, day and day of the year therefore all agree with 30 December 1899, while the
    // year is one the engine accepts.
    EXPECT_EQ(TraceField(lines, "substitute date"),
              "days 2191, valid, 1905-12-30 00:00:00, Saturday, day 364");
    // 19 is the length of the text checked below, without its terminator.
    EXPECT_EQ(TraceField(lines, "engine"), "result 19, errno untouched, reports 0");
    EXPECT_EQ(plain.output, "12/30/1899 00:00:00\n");
    EXPECT_EQ(TraceField(lines, "text"), "'12/30/1899 00:00:00'");
}

TEST(Trace, DirectPathShowsTheEnginesFailure)
{
    // The zero date formatted directly: %Y reads tm_year -1, an invalid argument reported twice.
    ProgramResult run = Qvfmt({"--trace", "--direct", "%Y", "%m"});
    // One failing pattern is enough for status 1, though the second pattern is still formatted.
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.errors, "qvfmt: pattern '%Y': EINVAL: %Y: year before 1900 (tm_year -1)\n");
    std::vector<std::string> lines = Lines(run.output);
    EXPECT_EQ(TraceField(lines, "path"), "direct (--direct: CAutomationDate::Format)");
    // The direct path hands the pattern on unchanged, so this stage must be absent from the trace.
    // TraceField reads the first match, which belongs to the first pattern.
    EXPECT_EQ(TraceField(lines, "working pattern"), "(missing)");
    EXPECT_EQ(TraceField(lines, "engine"), "result 0, errno EINVAL, reports 2");
    EXPECT_EQ(TraceField(lines, "reason"), "%Y: year before 1900 (tm_year -1)");
    EXPECT_EQ(TraceField(lines, "text"), "''");
    // The second pattern's stages follow after an empty line.
    EXPECT_NE(run.output.find("\n\npattern          '%m'\n"), std::string::npos) << run.output;
}

// The value takes the direct path without --direct because it is not zero. Its null status then
// settles the text as empty before any formatting, and the trace must say so in place of an engine
// result. The day of the year is shown from 1, so 1 January is day 1.
TEST(Trace, SaysWhenTheEngineIsNotCalled)
{
    ProgramResult run = Qvfmt({"--trace", "--days", "2", "--status", "null", "%Y"});
    std::vector<std::string> lines = Lines(run.output);
    EXPECT_EQ(TraceField(lines, "value"), "days 2, null, 1900-01-01 00:00:00, Monday, day 1");
    EXPECT_EQ(TraceField(lines, "path"), "direct (not the zero value)");
    EXPECT_EQ(TraceField(lines, "engine"), "not called: the value is null");
    EXPECT_EQ(TraceField(lines, "text"), "''");
}

// As TextCase, but a run may fail: standard output still holds one line for each pattern, empty
// where the call failed.
struct EngineCase {
    std::vector<std::string> arguments;
    std::string output;
    std::string errors;  // what standard error must hold; empty for nothing at all
    int status;
};

void PrintTo(const EngineCase& value, std::ostream* out)
{
    PrintArguments(value.arguments, out);
}

class EngineMode : public ::testing::TestWithParam<EngineCase> {};

// An empty errors field demands silence; anything else need only occur somewhere in standard
// error, so cases can name just the pattern and errno.
TEST_P(EngineMode, FormatsTheRawRecord)
{
    ProgramResult run = Qvfmt(GetParam().arguments);
    EXPECT_EQ(run.output, GetParam().output);
    if (GetParam().errors.empty()) {
        EXPECT_EQ(run.errors, "");
    } else {
        EXPECT_NE(run.errors.find(GetParam().errors), std::string::npos) << run.errors;
    }
    EXPECT_EQ(run.status, GetParam().status);
}

// Day 363 in the record prints as 364 because tm_yday starts at 0. The year -1 stands for 1899 and
// fails only where a conversion reads it: %Y gives EINVAL while %m still prints 12. 1900 needs
// capacity 5, four digits and the terminator, so 4 ends in ERANGE. U+00E9 passes but U+0100 gives
// EILSEQ. The expected text after \xC3\xA9 is split into two literals because the digits of 1900
// would otherwise be read as part of the hex escape.
INSTANTIATE_TEST_SUITE_P(
    Records, EngineMode,
    ::testing::Values(
        EngineCase{{"--tm", kSubstituteFields, "%m/%d/%Y %H:%M:%S", "%#c"},
                   "12/29/1900 23:59:59\nSaturday, December 29, 1900 23:59:59\n",
                   "",
                   0},
        EngineCase{{"--tm", "0,0,0,30,11,-1,6,363,0", "%H:%M %j"}, "00:00 364\n", "", 0},
        // A failing call: an empty line, the pattern and errno on standard error, and the rest
        // still formatted.
        EngineCase{{"--tm", "0,0,0,30,11,-1,6,363,0", "%Y", "%m"}, "\n12\n", "'%Y': EINVAL", 1},
        EngineCase{{"--tm", kSubstituteFields, "%Q"}, "\n", "'%Q': EINVAL", 1},
        EngineCase{{"--tm", kSubstituteFields, "\xC4\x80"}, "\n", "EILSEQ", 1},
        EngineCase{{"--tm", kSubstituteFields, "\xC3\xA9%Y"},
                   "\xC3\xA9"
                   "1900\n",
                   "",
                   0},
        // Capacities: the terminator counts, 0 is refused, 1 holds only the terminator.
        EngineCase{{"--tm", kSubstituteFields, "--capacity", "5", "%Y"}, "1900\n", "", 0},
        EngineCase{{"--tm", kSubstituteFields, "--capacity", "4", "%Y"}, "\n", "'%Y': ERANGE", 1},
        EngineCase{{"--tm", kSubstituteFields, "--capacity", "1", "%Y", ""}, "\n\n", "'%Y': ERANGE", 1},
        EngineCase{{"--tm", kSubstituteFields, "--capacity", "0", "%Y"},
                   "\n",
                   "qvfmt: EINVAL: capacity 0 leaves no room for the terminator\n",
                   1},
        EngineCase{{"--tm", kSubstituteFields, "--capacity", "1000000", "%Y"}, "1900\n", "", 0},
        // An empty text is no failure.
        EngineCase{{"--tm", kSubstituteFields, ""}, "\n", "", 0},
        EngineCase{
            {"--tm=" + std::string(kSubstituteFields), "--capacity=4", "%Y"}, "\n", "'%Y': ERANGE", 1}));

TEST(EngineMode, CapacitiesAboveTheEnginesLimitAreRefused)
{
    // Above 2,147,483,632 the engine refuses the call (EINVAL) and writes only the terminator. The
    // capacity is to blame, not a pattern: it is said once.
    for (const std::string capacity : {"2147483633", "4294967295"}) {
        ProgramResult run = Qvfmt({"--tm", kSubstituteFields, "--capacity", capacity, "%Y", "%d"});
        // Two patterns give two empty lines, although the message appears once.
        EXPECT_EQ(run.output, "\n\n") << capacity;
        EXPECT_EQ(run.errors,
                  "qvfmt: EINVAL: capacity " + capacity + " is above the engine's largest, 2147483632\n")
            << capacity;
        EXPECT_EQ(run.status, 1) << capacity;
    }
}

// A command line that must be refused, and a part of the message that shows the right argument was
// blamed.
struct UsageCase {
    std::vector<std::string> arguments;
    std::string named;  // what the message must quote
};

void PrintTo(const UsageCase& value, std::ostream* out)
{
    PrintArguments(value.arguments, out);
}

class BadUsage : public ::testing::TestWithParam<UsageCase> {};

// Nothing may reach standard output, even where a valid pattern is present, so a caller cannot
// mistake a partial run for a result. The line feed sought before "usage:" means that the message
// comes first, on a line of its own.
TEST_P(BadUsage, NamesTheBadArgumentAndExitsTwo)
{
    ProgramResult run = Qvfmt(GetParam().arguments);
    EXPECT_EQ(run.status, 2);
    EXPECT_EQ(run.output, "");
    EXPECT_NE(run.errors.find(GetParam().named), std::string::npos) << run.errors;
    EXPECT_NE(run.errors.find("\nusage: qvfmt "), std::string::npos) << run.errors;
}

using Usage = UsageCase;
// The limits differ by direction: 1e400 overflows a double and is refused, while 1e-400 is
// accepted as zero in the value cases above. Likewise "inf" is a value but "infinity" is not. For
// --tm the shape is judged before the range: eight fields, or one that is not a number, give
// "expected nine integers" even when another field is too large.
INSTANTIATE_TEST_SUITE_P(
    Arguments, BadUsage,
    ::testing::Values(
        Usage{{"--frobnicate", "%Y"}, "'--frobnicate'"}, Usage{{"--days"}, "'--days'"},
        Usage{{"--days", "12x", "%Y"}, "'12x'"}, Usage{{"--days", "infinity", "%Y"}, "'infinity'"},
        Usage{{"--days", "1e400", "%Y"}, "'1e400'"}, Usage{{"--date", "1900-12-29T", "%Y"}, "'1900-12-29T'"},
        Usage{{"--status", "valid?", "%Y"}, "'valid?'"},
        Usage{{"--tm", "1,2,3,4,5,6,7,8", "%Y"}, "'1,2,3,4,5,6,7,8'"},
        Usage{{"--tm", "1,2,3,4,5,6,7,8,2147483648", "%Y"}, "'1,2,3,4,5,6,7,8,2147483648'"},
        // Nine integers, one of them outside an int: the field and its value are named.
        Usage{{"--tm", "0,0,0,1,0,2147483648,6,0,0", "%Y"},
              "for --tm: YEAR 2147483648 is outside an int (-2147483648 to 2147483647)"},
        Usage{{"--tm", "-2147483649,0,0,1,0,0,6,0,0", "%Y"}, ": S -2147483649 is outside an int"},
        Usage{{"--tm", "0,0,0,1,0,0,6,0,99999999999999999999999", "%Y"},
              ": ISDST 99999999999999999999999 is outside an int"},
        Usage{{"--tm", "0,0,0,1,0,2147483648,6,0", "%Y"}, "expected nine integers"},
        Usage{{"--tm", "0,0,x,1,0,2147483648,6,0,0", "%Y"}, "expected nine integers"},
        // The form --option=value.
        Usage{{"--days=12x", "%Y"}, "'12x' for --days"}, Usage{{"--days=", "%Y"}, "'' for --days"},
        Usage{{"--days=2", "--days", "3", "%Y"}, "option '--days' given twice"},
        Usage{{"--direct=yes", "%Y"}, "option '--direct' takes no value"},
        Usage{{"--frobnicate=1", "%Y"}, "unknown option '--frobnicate=1'"},
        Usage{{"--tm", kSubstituteFields, "--capacity", "4294967296", "%Y"}, "'4294967296'"},
        Usage{{"--tm", kSubstituteFields, "--capacity", "-1", "%Y"}, "'-1'"},
        Usage{{"--tm", kSubstituteFields, "--direct", "%Y"}, "'--tm'"},
        Usage{{"--capacity", "8", "%Y"}, "'--capacity'"}, Usage{{"--trace", "--trace", "%Y"}, "'--trace'"},
        Usage{{"--batch", "%Y"}, "'--batch'"}, Usage{{"--version", "--version"}, "'--version'"},
        Usage{{"--days", "2"}, "PATTERN"}, Usage{{}, "PATTERN"}));

#ifndef _WIN32
TEST(BadUsage, AnArgumentThatIsNotUtf8)
{
    ProgramResult run = Qvfmt({"--days", "2", "%Y \xFF"});
    EXPECT_EQ(run.status, 2);
    EXPECT_EQ(run.output, "");
    // The message must show the bad byte as the four characters \xFF, which keeps the error output
    // itself valid text.
    EXPECT_NE(run.errors.find("'%Y \\xFF' is not valid UTF-8"), std::string::npos) << run.errors;
}
#endif

TEST(Help, DocumentsEveryFormOnStandardOutput)
{
    ProgramResult run = Qvfmt({"--help"});
    EXPECT_EQ(run.status, 0);
    // The last entry is a batch line, not an option.
    for (const char* form : {"--days", "--date", "--status", "--direct", "--trace", "--tm", "--capacity",
                             "--batch", "--version", "{\"report\": true}"}) {
        EXPECT_NE(run.output.find(form), std::string::npos) << form;
    }
}

// Every conversion that the engine takes is listed once, under its group, the groups in their
// order, a name beside its capital.
TEST(Help, ListsEveryConversionWithItsMeaning)
{
    const std::string help = Qvfmt({"--help"}).output;
    for (char16_t letter : KnownConversions()) {
        // The line feed, the indent and the two spaces after the letter tie the match to the start
        // of a list entry, so a mention such as "%Y" in running text does not count.
        const std::string line = std::string("\n    %") + static_cast<char>(letter) + "  ";
        const std::size_t at = help.find(line);
        EXPECT_NE(at, std::string::npos) << line;
        // Searching on from at + 1 finds a second listing. If the first search failed, at + 1
        // wraps to 0 and this merely searches again from the start.
        EXPECT_EQ(help.find(line, at + 1), std::string::npos) << line;
    }
    std::size_t last = 0;
    for (const char* group :
         {"\n  date\n", "\n  time\n", "\n  names\n", "\n  pictures\n", "\n  percent sign\n"}) {
        const std::size_t at = help.find(group);
        // Each heading must lie beyond the one before. A missing heading sets last to npos, so the
        // headings after it fail too.
        EXPECT_TRUE(at != std::string::npos && at > last) << group;
        last = at;
    }
    EXPECT_NE(help.find("\n    %a  abbreviated weekday name, Sun to Sat\n    %A  full weekday name, Sunday "
                        "to Saturday\n"),
              std::string::npos);
    EXPECT_NE(help.find("\n    %d  day of the month, 01 to 31; with #: no leading zero\n"),
              std::string::npos);
}

TEST(Help, DashHIsHelpUntilTheOptionsEnd)
{
    const std::string help = Qvfmt({"--help"}).output;
    // Without this, a program that printed nothing for both forms would pass the comparisons
    // below.
    ASSERT_NE(help, "");
    // -h after a pattern still wins: the output is the help alone, with no text for %Y.
    for (const std::vector<std::string>& arguments : {std::vector<std::string>{"-h"}, {"%Y", "-h"}}) {
        ProgramResult run = Qvfmt(arguments);
        EXPECT_EQ(run.output, help);
        EXPECT_EQ(run.status, 0);
    }
    // After "--" it is an ordinary pattern, which has no conversion and so prints as itself.
    EXPECT_EQ(Qvfmt({"--days", "2", "--", "-h"}).output, "-h\n");
}

TEST(Version, PrintsTheVersionSetInTheBuild)
{
    ProgramResult run = Qvfmt({"--version"});
    // The macro must expand to a string literal, since it is joined to its neighbours at compile
    // time.
    EXPECT_EQ(run.output, "qvfmt " QV_PROJECT_VERSION "\n");
    EXPECT_EQ(run.errors, "");
    EXPECT_EQ(run.status, 0);
}

}  // namespace
}  // namespace quorvane::testing
