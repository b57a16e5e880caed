// qvfmt --batch, end to end: each kind of line, malformed lines among good ones, the flush when
// input pauses, and a bulk run checked against texts the test writes out from the records.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <chrono>
#include <cstdio>
#include <ctime>
#include <random>
#include <string>
#include <vector>

#include "qvfmt_run.h"

namespace quorvane::testing {
namespace {

// Runs qvfmt in batch mode, feeding it JSON lines and comparing the replies, which must come back
// one per line and in order. Most tests here build the whole input first, hand it to Qvfmt, split
// the output with Lines and pair replies with inputs by index; the flush test instead talks to a
// running CProgram, one line at a time. Lines drops the line feeds and fails the test if text is
// left after the last one, since such a tail would otherwise be missing from its result. The count
// is asserted before indexing, so a lost reply stops the test there.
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

// The fields are in the order second, minute, hour, day, month from 0, year from 1900, weekday
// from Sunday, day of the year from 0, and daylight flag. This is Saturday, 29 December 1900,
// 23:59:59; 362 counts from 0, so it is the 363rd day.
constexpr const char* kSubstitute = "[59,59,23,29,11,0,6,362,0]";

TEST(Batch, AnswersEachKindOfLineInOrder)
{
    // The object is left open: each use adds its remaining keys and the closing brace.
    const std::string engine = std::string("{\"tm\": ") + kSubstitute;
    const std::string input =
        engine + ", \"pattern\": \"%m/%d/%Y %H:%M:%S\"}\n" +
        // A malformed line in the middle changes nothing for the lines after it.
        "{\"tm\": [1,2,3], \"pattern\": \"%Y\"}\n" + engine + ", \"pattern\": null}\n" +
        "{\"tm\": null, \"pattern\": \"%Y\"}\n" + "{\"tm\": null, \"pattern\": \"no conversion\"}\n" +
        engine + ", \"pattern\": \"%Y\", \"capacity\": 1}\n" + engine +
        ", \"pattern\": \"%Y\", \"capacity\": 0}\n" + engine + ", \"pattern\": \"%Y\", \"capacity\": 5}\n" +
        engine + ", \"pattern\": \"\\u00e9t\\u00e9 %B\"}\n" + engine + ", \"pattern\": \"\\u20ac%Y\"}\n" +
        engine + ", \"pattern\": \"\\t\\\"\\\\%Y\\u007f\"}\n" +
        "{\"days\": 2, \"route\": \"direct\", \"pattern\": \"%Y-%m-%d\"}\n" +
        "{\"days\": 0, \"pattern\": \"%m/%d/%Y\"}\n" +
        "{\"days\": \"-0\", \"status\": \"invalid\", \"pattern\": \"%m/%d/%Y\"}\n" +
        "{\"days\": \"nan\", \"pattern\": \"%Y\"}\n" +
        "{\"days\": 2, \"status\": \"null\", \"route\": \"direct\", \"pattern\": \"%Y\"}\n" +
        "{\"date\": [1900, 2, 29, 0, 0, 0], \"route\": \"direct\", \"pattern\": \"%Y\"}\n" +
        "{\"date\": [1900, 12, 29, 23, 59, 59], \"route\": \"direct\", \"pattern\": \"%m/%d/%Y "
        "%H:%M:%S\"}\n" +
        "{\"date\": [1900, 2, 29, 0, 0, 0], \"status\": \"valid\", \"route\": \"direct\", \"pattern\": "
        "\"%m\"}\n" +
        "{\"days\": 2, \"route\": \"direct\", \"pattern\": null}\n" +
        "{\"days\": 2, \"status\": \"null\", \"route\": \"direct\", \"pattern\": null}\n" +
        "{\"report\": true}\n" +
        // The last line needs no line feed.
        engine + ", \"pattern\": \"%H\"}";

    ProgramResult run = Qvfmt({"--batch"}, input);
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.errors, "");
    std::vector<std::string> lines = Lines(run.output);
    // Entries match the input lines by position, so a line added above needs its reply at the same
    // place here. "result" counts the characters of the decoded text, not of its JSON escapes:
    // tab, quote, backslash, 1900 and U+007F make 8. Capacity 5 just holds 1900 and its
    // terminator, while capacity 1 ends in ERANGE. 1900 was not a leap year, so 29 February is an
    // invalid date.
    const std::vector<std::string> expected = {
        R"({"text":"12/29/1900 23:59:59","result":19,"errno":null,"reports":0})",
        "(error)",
        R"({"text":"","result":0,"errno":"EINVAL","reports":1})",
        R"({"text":"","result":0,"errno":"EINVAL","reports":0})",
        R"({"text":"no conversion","result":13,"errno":null,"reports":0})",
        R"({"text":"","result":0,"errno":"ERANGE","reports":0})",
        R"({"text":"","result":0,"errno":"EINVAL","reports":1})",
        R"({"text":"1900","result":4,"errno":null,"reports":0})",
        R"({"text":"\u00e9t\u00e9 December","result":12,"errno":null,"reports":0})",
        R"({"text":"","result":0,"errno":"EILSEQ","reports":0})",
        R"({"text":"\u0009\"\\1900\u007f","result":8,"errno":null,"reports":0})",
        R"({"text":"1900-01-01","status":"valid","days":2,"errno":null,"reason":null})",
        R"({"text":"12/30/1899","status":"valid","days":0,"errno":null,"reason":null})",
        R"({"text":"12/30/1899","status":"invalid","days":"-0","errno":null,"reason":null})",
        R"({"text":"Invalid DateTime","status":"valid","days":"nan","errno":null,"reason":null})",
        R"({"text":"","status":"null","days":2,"errno":null,"reason":null})",
        R"({"text":"Invalid DateTime","status":"invalid","days":0,"errno":null,"reason":null})",
        // 364 + 86399/86400 exactly, to the nearest double (Python's fractions.Fraction).
        R"({"text":"12/29/1900 23:59:59","status":"valid","days":364.99998842592595,"errno":null,"reason":null})",
        // A status given with "date" overrides the back-conversion's.
        R"({"text":"12","status":"valid","days":0,"errno":null,"reason":null})",
        R"({"exception":"COleException","scode":"0x80070057"})",
        R"({"exception":"COleException","scode":"0x80070057"})",
        R"({"text":"Format for '%m%d%y %H%M%S' = 123099 000000\u000aFormat for '%m/%d/%Y %H:%M:%S' = 12/30/1899 00:00:00\u000a"})",
        R"({"text":"23","result":2,"errno":null,"reports":0})",
    };
    ASSERT_EQ(lines.size(), expected.size()) << run.output;
    for (std::size_t i = 0; i < expected.size(); ++i) {
        // "(error)" is a marker, not a reply: such a line need only begin as an error object, so
        // the wording of the message can change without breaking this test.
        if (expected[i] == "(error)") {
            EXPECT_EQ(lines[i].rfind("{\"error\":\"", 0), 0u) << "line " << i + 1 << ": " << lines[i];
        } else {
            EXPECT_EQ(lines[i], expected[i]) << "line " << i + 1;
        }
    }
}

// A good line follows each bad one, so a reader that stopped, lost its place or carried state over
// from the fault would show in the very next reply.
TEST(Batch, EveryMalformedLineGetsAnErrorAndTheRestGoOn)
{
    // The faults range from text that is not JSON, through missing, unknown, repeated and
    // conflicting keys, to values of the wrong type or range. 2147483648 is one more than a 32-bit
    // int holds, and 4294967296 one more than an unsigned 32-bit capacity holds. The last line
    // carries a byte that cannot occur in UTF-8.
    const std::vector<std::string> malformed = {
        "",
        "not json",
        "[1, 2]",
        "\"a string\"",
        "{}",
        "{\"tm\": null}",
        "{\"pattern\": \"%Y\"}",
        "{\"tm\": null, \"pattern\": \"%Y\"} trailing",
        "{\"tm\": null, \"pattern\": \"%Y\", \"patern\": \"%Y\"}",
        "{\"tm\": null, \"pattern\": \"%Y\", \"pattern\": \"%m\"}",
        "{\"tm\": [1,2,3,4,5,6,7,8,9,10], \"pattern\": \"%Y\"}",
        "{\"tm\": [1,2,3,4,5,6,7,8,2147483648], \"pattern\": \"%Y\"}",
        "{\"tm\": [1,2,3,4,5,6,7,8,1.5], \"pattern\": \"%Y\"}",
        "{\"tm\": null, \"pattern\": 5}",
        "{\"tm\": null, \"pattern\": \"%Y\", \"capacity\": 4294967296}",
        "{\"tm\": null, \"pattern\": \"%Y\", \"capacity\": -1}",
        "{\"tm\": null, \"pattern\": \"%Y\", \"capacity\": 2.5}",
        "{\"tm\": null, \"pattern\": \"%Y\", \"route\": \"direct\"}",
        "{\"days\": \"1.5\", \"pattern\": \"%Y\"}",
        "{\"days\": 1, \"date\": [1900,1,1,0,0,0], \"pattern\": \"%Y\"}",
        "{\"days\": 1, \"status\": \"maybe\", \"pattern\": \"%Y\"}",
        "{\"days\": 1, \"route\": \"sideways\", \"pattern\": \"%Y\"}",
        "{\"days\": 1, \"capacity\": 8, \"pattern\": \"%Y\"}",
        "{\"date\": [1900,1,1], \"pattern\": \"%Y\"}",
        "{\"date\": [1900,1,1,0,0,{}], \"pattern\": \"%Y\"}",
        "{\"report\": false}",
        "{\"report\": true, \"pattern\": \"%Y\"}",
        "{\"tm\": null, \"pattern\": \"\xFF\"}",
    };
    std::string input;
    for (const std::string& line : malformed) {
        input += line + "\n";
        input += "{\"tm\": null, \"pattern\": \"ok\"}\n";
    }
    ProgramResult run = Qvfmt({"--batch"}, input);
    EXPECT_EQ(run.status, 0);
    std::vector<std::string> lines = Lines(run.output);
    // Even the empty line must be answered; were it skipped, the pairs below would shift.
    ASSERT_EQ(lines.size(), 2 * malformed.size());
    // Each message ends with the column where the line went wrong (each fault and its column are
    // tested with the explorer, tests/explorer).
    EXPECT_EQ(lines[0], R"({"error":"the line is empty at column 1"})");
    for (std::size_t i = 0; i < malformed.size(); ++i) {
        // Reply 2i belongs to malformed line i and reply 2i + 1 to the good line after it.
        EXPECT_EQ(lines[2 * i].rfind("{\"error\":\"", 0), 0u) << malformed[i] << " -> " << lines[2 * i];
        EXPECT_EQ(lines[2 * i + 1], R"({"text":"ok","result":2,"errno":null,"reports":0})") << malformed[i];
        // Replies are plain ASCII JSON, whatever the input held.
        for (char c : lines[2 * i]) {
            // This works whether char is signed or not: a byte above 0x7F is either negative and
            // fails the first test, or large and fails the second.
            EXPECT_TRUE(c >= 0x20 && c < 0x7F) << malformed[i];
        }
    }
}

// A byte-order mark is taken at the start of the input (elsewhere it is a fault: tests/explorer);
// a line ending in CR LF is read as its line.
TEST(Batch, TakesAByteOrderMarkAtTheStartAndCarriageReturns)
{
    // The second line has a carriage return but no mark, so the two are checked both together and
    // apart.
    ProgramResult run = Qvfmt(
        {"--batch"}, "\xEF\xBB\xBF{\"tm\":null,\"pattern\":\"ok\"}\r\n{\"tm\":null,\"pattern\":\"ok\"}\r\n");
    EXPECT_EQ(run.status, 0);
    const std::string ok = R"({"text":"ok","result":2,"errno":null,"reports":0})";
    EXPECT_EQ(run.output, ok + "\n" + ok + "\n");
}

// "days" reads back to the same double: the shortest decimal form (as Python's repr writes these),
// or the words the input takes for what a JSON number cannot carry.
TEST(Batch, ValueRepliesGiveTheDayCountInItsShortestForm)
{
    // Each pair is the JSON token sent and the token expected back, both with their quotes where
    // they are strings. 1e-400 is too small for a double and comes back as 0, whereas negative
    // zero keeps its sign by coming back as a string, even when it was sent as a number.
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"0.1", "0.1"},
        {"2.5", "2.5"},
        {"0.30000000000000004", "0.30000000000000004"},
        {"1e300", "1e+300"},
        {"5e-324", "5e-324"},
        {"1e-400", "0"},
        {"-657434.5", "-657434.5"},
        {"100000000000000000000", "1e+20"},
        {"-0", "\"-0\""},
        {"-0.0", "\"-0\""},
        {"\"-0\"", "\"-0\""},
        {"\"nan\"", "\"nan\""},
        {"\"inf\"", "\"inf\""},
        {"\"-inf\"", "\"-inf\""},
    };
    std::string input;
    for (const auto& [days, expected] : cases) {
        // The token is spliced in unquoted, so a case decides for itself whether it is a number or
        // a string.
        input += "{\"days\":" + days + ",\"route\":\"direct\",\"pattern\":\"\"}\n";
    }
    ProgramResult run = Qvfmt({"--batch"}, input);
    EXPECT_EQ(run.status, 0);
    std::vector<std::string> lines = Lines(run.output);
    ASSERT_EQ(lines.size(), cases.size()) << run.output;
    for (std::size_t i = 0; i < cases.size(); ++i) {
        // Only the end of the reply is compared, because text and status differ between finite
        // counts and nan or the infinities, and are not the subject here.
        std::string tail = ",\"days\":" + cases[i].second + ",\"errno\":null,\"reason\":null}";
        EXPECT_TRUE(lines[i].ends_with(tail)) << cases[i].first << " -> " << lines[i];
    }
}

// The line bound: a line of exactly 16 MiB (16,777,216 bytes, its line feed not counted) is read,
// one byte more is answered with an error naming the bound, and the lines after it go on.
TEST(Batch, AnswersALineOverTheBoundWithItsBound)
{
    constexpr std::size_t kBound = 16u * 1024 * 1024;
    const std::string report = "{\"report\":true}";
    const std::string ok = "{\"tm\":null,\"pattern\":\"ok\"}";
    std::string input = ok + "\n";
    // JSON allows white space after the object, so padding changes the line's length and not its
    // meaning. The report object is 15 bytes, which leaves 16,777,201 spaces to reach the bound.
    input += report + std::string(kBound - report.size(), ' ') + "\n";
    // One space more puts this line a single byte over, so together with the line before it pins
    // the bound from both sides.
    input += report + std::string(kBound + 1 - report.size(), ' ') + "\n";
    input += ok + "\n";
    input += report + std::string(kBound + 1 - report.size(), ' ');  // the last line, without its line feed
    ProgramResult run = Qvfmt({"--batch"}, input);
    EXPECT_EQ(run.status, 0);
    std::vector<std::string> lines = Lines(run.output);
    // The output is cut to 2000 bytes in the failure message so that a wrong run does not flood
    // the log.
    ASSERT_EQ(lines.size(), 5u) << run.output.substr(0, 2000);
    const std::string okReply = R"({"text":"ok","result":2,"errno":null,"reports":0})";
    const std::string tooLong =
        R"({"error":"the line is longer than the bound of 16777216 bytes; it was read to its end and skipped"})";
    EXPECT_EQ(lines[0], okReply);
    EXPECT_EQ(lines[1].rfind("{\"text\":\"Format for ", 0), 0u) << lines[1];
    EXPECT_EQ(lines[2], tooLong);
    // This reply shows that the overlong line was consumed up to its line feed: had its rest been
    // taken as a new line, another reply would stand here.
    EXPECT_EQ(lines[3], okReply);
    // End of input ends an overlong line as well, so it still gets its answer.
    EXPECT_EQ(lines[4], tooLong);
}

// Sends a line and waits for its reply before sending the next. A program that held replies back
// until its buffer filled or its input closed would leave ReadLine without a line here, which the
// tests that send all their input at once cannot show.
TEST(Batch, AnswersALineBeforeTheNextOneIsWritten)
{
    // The program must flush when its input pauses: each reply is read while input stays open.
    CProgram program(QVFMT_PROGRAM, {"--batch"});
    std::string reply;
    ASSERT_TRUE(program.Write(std::string("{\"tm\": ") + kSubstitute + ", \"pattern\": \"%Y\"}\n"));
    ASSERT_TRUE(program.ReadLine(reply));
    EXPECT_EQ(reply, R"({"text":"1900","result":4,"errno":null,"reports":0})");
    ASSERT_TRUE(program.Write("{\"report\": true}\n"));
    ASSERT_TRUE(program.ReadLine(reply));
    EXPECT_EQ(reply.rfind("{\"text\":\"Format for ", 0), 0u) << reply;
    EXPECT_EQ(program.Wait(), 0);
}

// 100,000 random valid records with the report's patterns and a long date, each reply checked
// against the text written out by the test from the record's fields. The time is printed for the record, not asserted.
TEST(Batch, HandlesOneHundredThousandEngineLines)
{
    constexpr int kLines = 100000;
    const char* const patterns[] = {"%m%d%y %H%M%S", "%m/%d/%Y %H:%M:%S", "%A, %B %d, %Y"};
    // The seed is fixed and the values are taken with %, not with a standard distribution, whose
    // results may differ between libraries; mt19937's own sequence is set by the standard, so a
    // failure can be repeated anywhere.
    std::mt19937 random(20261222);
    std::vector<std::tm> records(kLines);
    std::string input;
    for (int i = 0; i < kLines; ++i) {
        std::tm& t = records[i];
        // Clears the daylight flag and whatever further members the platform's tm has.
        t = std::tm{};
        t.tm_sec = static_cast<int>(random() % 60);
        t.tm_min = static_cast<int>(random() % 60);
        t.tm_hour = static_cast<int>(random() % 24);
        // Fields are drawn independently, so 31 February or a weekday that does not fit the date
        // can occur. That does no harm: the expected text is made from the same fields, and no
        // calendar is consulted.
        t.tm_mday = static_cast<int>(random() % 31 + 1);
        t.tm_mon = static_cast<int>(random() % 12);
        // Gives the years 1900 to 9999, which keeps %Y at four digits and within what the expected
        // texts below assume.
        t.tm_year = static_cast<int>(random() % 8100);
        t.tm_wday = static_cast<int>(random() % 7);
        t.tm_yday = static_cast<int>(random() % 366);
        char line[160];
        // The order must be that of the "tm" array, seconds first; the ninth field is written as a
        // plain 0. Patterns rotate with i % 3, and the checking loop relies on the same rotation.
        std::snprintf(line, sizeof line, "{\"tm\":[%d,%d,%d,%d,%d,%d,%d,%d,0],\"pattern\":\"%s\"}\n",
                      t.tm_sec, t.tm_min, t.tm_hour, t.tm_mday, t.tm_mon, t.tm_year, t.tm_wday, t.tm_yday,
                      patterns[i % 3]);
        input += line;
    }

    auto start = std::chrono::steady_clock::now();
    ProgramResult run = Qvfmt({"--batch"}, input);
    double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    ASSERT_EQ(run.status, 0);
    std::vector<std::string> lines = Lines(run.output);
    ASSERT_EQ(lines.size(), static_cast<std::size_t>(kLines));
    std::printf(
        "[ note     ] %d lines in %.3f s (%.0f lines/s, the process's start and the pipes included)\n",
        kLines, seconds, kLines / seconds);

    static const char* const weekdays[] = {"Sunday",   "Monday", "Tuesday", "Wednesday",
                                           "Thursday", "Friday", "Saturday"};
    static const char* const months[] = {"January",   "February", "March",    "April",
                                         "May",       "June",     "July",     "August",
                                         "September", "October",  "November", "December"};
    // Checking stops after five mismatches, so that one wrong conversion does not print tens of
    // thousands of failures.
    int mismatches = 0;
    for (int i = 0; i < kLines && mismatches < 5; ++i) {
        // Each pattern's text written out from the record's fields, without the engine.
        const std::tm& t = records[i];
        char expected[64];
        if (i % 3 == 0) {
            // 1900 is a multiple of 100, so tm_year % 100 already gives the last two digits of the
            // year: a tm_year of 105 is 2005 and prints 05. The month needs 1 added because tm_mon
            // starts at 0.
            std::snprintf(expected, sizeof expected, "%02d%02d%02d %02d%02d%02d", t.tm_mon + 1, t.tm_mday,
                          t.tm_year % 100, t.tm_hour, t.tm_min, t.tm_sec);
        } else if (i % 3 == 1) {
            std::snprintf(expected, sizeof expected, "%02d/%02d/%04d %02d:%02d:%02d", t.tm_mon + 1, t.tm_mday,
                          t.tm_year + 1900, t.tm_hour, t.tm_min, t.tm_sec);
        } else {
            std::snprintf(expected, sizeof expected, "%s, %s %02d, %04d", weekdays[t.tm_wday],
                          months[t.tm_mon], t.tm_mday, t.tm_year + 1900);
        }
        // A reply that is not JSON makes parse throw, which ends the test as a failure.
        nlohmann::json reply = nlohmann::json::parse(lines[i]);
        // The expected texts are plain ASCII, so their length in bytes is also the character count
        // that "result" must give.
        bool same = reply["text"] == expected && reply["result"] == std::string(expected).size() &&
                    reply["errno"].is_null() && reply["reports"] == 0;
        if (!same) {
            ++mismatches;
            ADD_FAILURE() << "line " << i + 1 << ": " << lines[i];
        }
    }
}

}  // namespace
}  // namespace quorvane::testing
