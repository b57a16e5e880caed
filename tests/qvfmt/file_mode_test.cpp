// qvfmt --file, end to end: each kind of line against texts worked out by hand, the lines that hold
// no value and their messages, the line bound, CR LF and the byte-order mark, a named file, input
// that arrives a little at a time through a pipe, a closed reader, and a run of random values held
// to the one-value call that --batch makes for each.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <charconv>
#include <cmath>
#include <fstream>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "qvfmt_run.h"

namespace quorvane::testing {
namespace {

constexpr const char* kDateTime = "%m/%d/%Y %H:%M:%S";

std::vector<std::string> Lines(const std::string& text)
{
    std::vector<std::string> lines;
    std::size_t start = 0;
    for (std::size_t newline; (newline = text.find('\n', start)) != std::string::npos; start = newline + 1) {
        lines.push_back(text.substr(start, newline - start));
    }
    EXPECT_EQ(start, text.size()) << "output ends without a line feed";
    return lines;
}

struct Case {
    const char* line;
    const char* routine;  // the text of kDateTime by FormatDateTime
    const char* direct;   // and by CAutomationDate::Format
};

// Worked out by hand from the OLE Automation date mapping (0 is 1899-12-30 00:00:00, the fraction
// the time after that day's midnight, also before day 0) and the zero path's rewrites.
constexpr Case kCases[] = {
    {"2", "01/01/1900 00:00:00", "01/01/1900 00:00:00"},
    {"2.5", "01/01/1900 12:00:00", "01/01/1900 12:00:00"},
    {"45292.75", "01/01/2024 18:00:00", "01/01/2024 18:00:00"},
    {"1e3", "09/26/1902 00:00:00", "09/26/1902 00:00:00"},
    {"2958465.5", "12/31/9999 12:00:00", "12/31/9999 12:00:00"},
    // The zero value, +0 and -0, takes the zero path; directly its year 1899 is refused (EINVAL).
    {"0", "12/30/1899 00:00:00", ""},
    {"-0", "12/30/1899 00:00:00", ""},
    // Before 1900, away from zero, both routes give the engine's refusal of the year.
    {"-1.25", "", ""},
    // No calendar date: the invalid text.
    {"nan", "Invalid DateTime", "Invalid DateTime"},
    {"inf", "Invalid DateTime", "Invalid DateTime"},
    {"-inf", "Invalid DateTime", "Invalid DateTime"},
    {"2958466", "Invalid DateTime", "Invalid DateTime"},
    // A date as SetFields takes it.
    {"2024-01-01 18:00:00", "01/01/2024 18:00:00", "01/01/2024 18:00:00"},
    {"1900-12-29 23:59:59", "12/29/1900 23:59:59", "12/29/1900 23:59:59"},
};

std::string CaseInput()
{
    std::string input;
    for (const Case& c : kCases) {
        input += c.line;
        input += '\n';
    }
    return input;
}

TEST(FileMode, AnswersEachValueByEitherRoute)
{
    for (bool direct : {false, true}) {
        std::vector<std::string> arguments = {"--file", "-"};
        if (direct) {
            arguments.push_back("--direct");
        }
        arguments.push_back(kDateTime);
        ProgramResult run = Qvfmt(arguments, CaseInput());
        std::vector<std::string> lines = Lines(run.output);
        ASSERT_EQ(lines.size(), std::size(kCases)) << run.output;
        for (std::size_t i = 0; i < lines.size(); ++i) {
            EXPECT_EQ(lines[i], direct ? kCases[i].direct : kCases[i].routine)
                << kCases[i].line << (direct ? " directly" : " by the routine");
        }
        // Each refused year is named with its line; nothing else is said.
        std::string expected;
        for (std::size_t i = 0; i < std::size(kCases); ++i) {
            const char* text = direct ? kCases[i].direct : kCases[i].routine;
            if (*text == '\0') {
                expected += "qvfmt: line ";
                expected += std::to_string(i + 1);
                expected += ": pattern '";
                expected += kDateTime;
                expected += "': EINVAL: %Y: year before 1900 (tm_year -1)\n";
            }
        }
        EXPECT_EQ(run.errors, expected);
        EXPECT_EQ(run.status, 1);
    }
}

TEST(FileMode, WritesEachPatternTabSeparated)
{
    ProgramResult run = Qvfmt({"--file", "-", "%Y", "%A", "%m%d%y %H%M%S"}, "2\n0\n");
    EXPECT_EQ(run.output, "1900\tMonday\t010100 000000\n1899\tSaturday\t123099 000000\n");
    EXPECT_EQ(run.errors, "");
    EXPECT_EQ(run.status, 0);
}

TEST(FileMode, LinesWithoutAValueGetEmptyFieldsAndAreNamed)
{
    const std::string input = std::string("2\n") +
                              "\n"              // line 2: empty
                              "two\n"           // 3
                              "1,5\n"           // 4: a decimal comma
                              " 2\n"            // 5: a blank before it
                              "2024-01-01\n"    // 6: a date alone: midnight
                              "a\tb\x1b\xff\n"  // 7: controls and a byte that is not UTF-8
                              "\xEF\xBB\xBF"    // 8: a byte-order mark after the first line
                              "2\n"
                              "1900-02-29 00:00:00\n"  // 9: a date that SetFields refuses
                              "2\r\n";                 // 10
    ProgramResult run = Qvfmt({"--file", "-", "%Y", "%d"}, input);
    EXPECT_EQ(run.output, "1900\t01\n\t\n\t\n\t\n\t\n2024\t01\n\t\n\t\n1899\t30\n1900\t01\n");
    const std::string neither = "' is neither a day count nor a date \"YYYY-MM-DD HH:MM:SS\"\n";
    EXPECT_EQ(run.errors,
              "qvfmt: line 2: '" + neither + "qvfmt: line 3: 'two" + neither + "qvfmt: line 4: '1,5" +
                  neither + "qvfmt: line 5: ' 2" + neither + "qvfmt: line 7: 'a\\tb\\x1B\\xFF" + neither +
                  "qvfmt: line 8: '\\uFEFF2" + neither +
                  "qvfmt: line 9: SetFields refuses the date 1900-02-29 00:00:00: there is no such day "
                  "(February 1900 has 28 days); the value is invalid\n");
    EXPECT_EQ(run.status, 1);
}

TEST(FileMode, TakesCrLfAByteOrderMarkAndALastLineWithoutItsEnd)
{
    ProgramResult run = Qvfmt({"--file", "-", "%Y"},
                              "\xEF\xBB\xBF"
                              "2\r\n45292\r\n2");
    EXPECT_EQ(run.output, "1900\n2024\n1900\n");
    EXPECT_EQ(run.errors, "");
    EXPECT_EQ(run.status, 0);
}

TEST(FileMode, BoundsTheLine)
{
    // 4096 bytes is a value ("2.000..."); 4097 bytes is not read. The line after each goes on.
    const std::string longest = "2." + std::string(4094, '0');
    const std::string input =
        longest + "\n" + longest + "0\n45292\n" + longest + std::string(100000, '0') + "\n2\n";
    ProgramResult run = Qvfmt({"--file", "-", "%Y", "%d"}, input);
    EXPECT_EQ(run.output, "1900\t01\n\t\n2024\t01\n\t\n1900\t01\n");
    const std::string bound = ": the line is longer than the bound of 4096 bytes\n";
    EXPECT_EQ(run.errors, "qvfmt: line 2" + bound + "qvfmt: line 4" + bound);
    EXPECT_EQ(run.status, 1);
    // A last line over the bound without its line feed.
    run = Qvfmt({"--file", "-", "%Y"}, "2\n" + longest + "0");
    EXPECT_EQ(run.output, "1900\n\n");
    EXPECT_EQ(run.errors, "qvfmt: line 2" + bound);
}

TEST(FileMode, APatternNoValueCanMakeValidIsSaidOnce)
{
    ProgramResult run = Qvfmt({"--file", "-", "%Y", "%Q"}, "2\nnan\n45292\n");
    EXPECT_EQ(Lines(run.output),
              (std::vector<std::string>{"1900\t", "Invalid DateTime\tInvalid DateTime", "2024\t"}));
    EXPECT_EQ(run.errors, "qvfmt: pattern '%Q': EINVAL: %Q is not a conversion, for every value\n");
    EXPECT_EQ(run.status, 1);
}

TEST(FileMode, ReadsANamedFile)
{
    const std::string path = ::testing::TempDir() + "qvfmt-file-mode-values.txt";
    {
        std::ofstream file(path, std::ios::binary);
        file << CaseInput();
    }
    ProgramResult fromFile = Qvfmt({"--file", path, kDateTime});
    ProgramResult fromInput = Qvfmt({"--file", "-", kDateTime}, CaseInput());
    EXPECT_EQ(fromFile.output, fromInput.output);
    EXPECT_EQ(fromFile.errors, fromInput.errors);
    EXPECT_EQ(fromFile.status, 1);
    std::remove(path.c_str());

    ProgramResult missing = Qvfmt({"--file", path, "%Y"});
    EXPECT_EQ(missing.output, "");
    // Messages show a backslash doubled (a Windows path's).
    std::string shown;
    for (char c : path) {
        shown += c == '\\' ? std::string("\\\\") : std::string(1, c);
    }
    EXPECT_EQ(missing.errors, "qvfmt: '" + shown + "' cannot be opened: no such file or directory\n");
    EXPECT_EQ(missing.status, 1);
}

TEST(FileMode, CommandLineFaultsAreUsage)
{
    struct Fault {
        std::vector<std::string> arguments;
        const char* message;
    } faults[] = {
        {{"--file", "-"}, "qvfmt: no PATTERN given\n"},
        {{"--file"}, "qvfmt: option '--file' needs a value\n"},
        {{"--file", "", "%Y"},
         "qvfmt: bad value '' for --file: expected a file's name, or - for standard input\n"},
        {{"--file", "-", "--days", "2", "%Y"}, "qvfmt: '--file' cannot be combined with"},
    };
    for (const Fault& fault : faults) {
        ProgramResult run = Qvfmt(fault.arguments, "2\n");
        EXPECT_EQ(run.status, 2) << fault.message;
        EXPECT_EQ(run.output, "");
        EXPECT_EQ(run.errors.rfind(fault.message, 0), 0u) << run.errors;
    }
}

// The program must answer each line as it arrives, and read a line dribbled in pieces whole.
TEST(FileMode, AnswersEachLineAsItArrivesThroughAPipe)
{
    CProgram run(QVFMT_PROGRAM, {"--file", "-", "%Y-%m-%d", "%H:%M"});
    const std::string values[] = {"45292.75", "2024-02-29 23:59:59", "nan"};
    const std::string answers[] = {"2024-01-01\t18:00", "2024-02-29\t23:59",
                                   "Invalid DateTime\tInvalid DateTime"};
    for (int round = 0; round < 3; ++round) {
        for (std::size_t i = 0; i < std::size(values); ++i) {
            // A byte at a time, the line feed last.
            for (char byte : values[i] + "\n") {
                ASSERT_TRUE(run.Write(std::string(1, byte)));
            }
            std::string line;
            ASSERT_TRUE(run.ReadLine(line));
            EXPECT_EQ(line, answers[i]);
        }
    }
    EXPECT_EQ(run.Wait(), 0);
    EXPECT_EQ(run.Errors(), "");
}

TEST(FileMode, EndsQuietlyWhenTheReaderGoesAway)
{
    CProgram run(QVFMT_PROGRAM, {"--file", "-", "%A, %B %d, %Y %H:%M:%S"});
    ASSERT_TRUE(run.Write("2\n"));
    std::string line;
    ASSERT_TRUE(run.ReadLine(line));
    EXPECT_EQ(line, "Monday, January 01, 1900 00:00:00");
    run.CloseOutput();
    // The next answers find no reader; standard input stays open.
    std::string many;
    for (int i = 0; i < 20000; ++i) {
        many += "45292.5\n";
    }
    run.Write(many);
    EXPECT_TRUE(run.EndsWithin(20000));
    EXPECT_EQ(run.Wait(), 128 + 13);
    EXPECT_EQ(run.Errors(), "");
}

// The shortest decimal that reads back as the same double, or the words --days takes.
std::string DayText(double days)
{
    if (std::isnan(days)) {
        return "nan";
    }
    if (std::isinf(days)) {
        return days > 0 ? "inf" : "-inf";
    }
    if (days == 0 && std::signbit(days)) {
        return "-0";
    }
    char digits[32];
    auto [end, error] = std::to_chars(digits, digits + sizeof digits, days);
    EXPECT_EQ(error, std::errc());
    return std::string(digits, end);
}

// Day counts where formatting goes wrong if anywhere: half seconds either side, the edges of the
// range, the days around 0, tiny and huge counts, and plain random ones.
std::vector<double> HardDayCounts()
{
    std::vector<double> days = {0.0,
                                -0.0,
                                5e-324,
                                -5e-324,
                                1e-300,
                                -1e-300,
                                1e300,
                                -1e300,
                                std::numeric_limits<double>::quiet_NaN(),
                                std::numeric_limits<double>::infinity(),
                                -std::numeric_limits<double>::infinity(),
                                2958465.0,
                                2958465.99999,
                                2958465.999999999,
                                2958466.0,
                                -657434.0,
                                -657434.5,
                                -657434.999999,
                                -657435.0,
                                -1.0,
                                -0.5,
                                0.5,
                                1.0,
                                -1e-9,
                                1e-9,
                                60.0,
                                61.0,
                                366.0};
    std::mt19937_64 random(20261226);
    std::uniform_int_distribution<std::int64_t> day(-657434, 2958465);
    std::uniform_int_distribution<int> second(0, 86399);
    std::uniform_real_distribution<double> fraction(0.0, 1.0);
    for (int i = 0; i < 1500; ++i) {
        const double whole = static_cast<double>(day(random));
        // The double nearest to half a second after a whole second, and its neighbours.
        const double half = (second(random) + 0.5) / 86400.0;
        const double signedHalf = whole < 0 ? whole - half : whole + half;
        days.push_back(signedHalf);
        days.push_back(std::nextafter(signedHalf, 0.0));
        days.push_back(std::nextafter(signedHalf, signedHalf * 2));
        days.push_back(whole < 0 ? whole - fraction(random) : whole + fraction(random));
    }
    return days;
}

// The lines of a column against the text the one-value call gives each value: --batch's reply to
// one request, for each value and pattern, by each route.
TEST(FileMode, EveryTextIsTheOneValueCallsText)
{
    const std::vector<std::string> patterns = {kDateTime, "%m%d%y %H%M%S", "%A, %B %d, %Y", "%#c",
                                               "%I:%M:%S %p %j %U"};
    std::vector<std::string> values;
    for (double days : HardDayCounts()) {
        values.push_back(DayText(days));
    }
    std::mt19937 random(26122026);
    for (int i = 0; i < 300; ++i) {
        // Dates, some of them refused (a 30 February, a 24th hour).
        const int fields[] = {std::uniform_int_distribution<int>(98, 10001)(random),
                              std::uniform_int_distribution<int>(0, 13)(random),
                              std::uniform_int_distribution<int>(0, 32)(random),
                              std::uniform_int_distribution<int>(0, 24)(random),
                              std::uniform_int_distribution<int>(0, 60)(random),
                              std::uniform_int_distribution<int>(0, 60)(random)};
        char text[64];
        std::snprintf(text, sizeof text, "%04d-%02d-%02d %02d:%02d:%02d", fields[0], fields[1], fields[2],
                      fields[3], fields[4], fields[5]);
        values.emplace_back(text);
    }
    std::string input;
    for (const std::string& value : values) {
        input += value + "\n";
    }

    for (bool direct : {false, true}) {
        std::vector<std::string> arguments = {"--file", "-"};
        if (direct) {
            arguments.push_back("--direct");
        }
        arguments.insert(arguments.end(), patterns.begin(), patterns.end());
        ProgramResult column = Qvfmt(arguments, input);
        std::vector<std::string> lines = Lines(column.output);
        ASSERT_EQ(lines.size(), values.size());

        std::string requests;
        for (const std::string& value : values) {
            for (const std::string& pattern : patterns) {
                nlohmann::json request = {{"pattern", pattern}, {"route", direct ? "direct" : "routine"}};
                int y, mo, d, h, mi, s;
                if (std::sscanf(value.c_str(), "%d-%d-%d %d:%d:%d", &y, &mo, &d, &h, &mi, &s) == 6) {
                    request["date"] = {y, mo, d, h, mi, s};
                } else if (value == "nan" || value == "inf" || value == "-inf" || value == "-0") {
                    request["days"] = value;
                } else {
                    request["days"] = std::strtod(value.c_str(), nullptr);
                }
                requests += request.dump() + "\n";
            }
        }
        ProgramResult batch = Qvfmt({"--batch"}, requests);
        std::vector<std::string> replies = Lines(batch.output);
        ASSERT_EQ(replies.size(), values.size() * patterns.size());
        for (std::size_t i = 0; i < values.size(); ++i) {
            std::string expected;
            for (std::size_t p = 0; p < patterns.size(); ++p) {
                nlohmann::json reply = nlohmann::json::parse(replies[i * patterns.size() + p]);
                expected += reply.contains("text") ? reply["text"].get<std::string>() : std::string();
                expected += p + 1 == patterns.size() ? "" : "\t";
            }
            EXPECT_EQ(lines[i], expected) << values[i] << (direct ? " directly" : " by the routine");
        }
    }
}

}  // namespace
}  // namespace quorvane::testing
