// qvfmt --batch, end to end: each kind of line, malformed lines among good ones, the flush when
// input pauses, and a bulk run checked against the engine in this process.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <chrono>
#include <cstdio>
#include <ctime>
#include <random>
#include <string>
#include <vector>

#include "datetime/format_fields.h"
#include "platform/utf8.h"
#include "qvfmt_run.h"

namespace quorvane::testing {
namespace {

// Splits at each line feed and leaves it out: "a\nb\n" gives "a" and "b", with start ending at 4,
// the text's size. Characters after the last line feed are not returned, but they leave start
// short of the size and fail the check. An empty text gives no lines and passes.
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

// The nine fields in the order of std::tm, from tm_sec to tm_isdst. Months count from 0 and years
// from 1900, so this is Saturday, 29 December 1900, 23:59:59, day 362 of the year counted from 0.
constexpr const char* kSubstitute = "[59,59,23,29,11,0,6,362,0]";

// Sends all the lines in one run and compares the replies by position, so a line added to the
// input needs its reply at the same place in the expected list.
TEST(Batch, AnswersEachKindOfLineInOrder)
{
    // Left open after the record: each use adds its pattern, a capacity if it has one, and the
    // closing brace.
    const std::string engine = std::string("{\"tm\": ") + kSubstitute;
    const std::string input =
        engine + ", \"pattern\": \"%m/%d/%Y %H:%M:%S\"}\n" +
        // A malformed line in the middle changes nothing for the lines after it.
        "{\"tm\": [1,2,3], \"pattern\": \"%Y\"}\n" +
        engine + ", \"pattern\": null}\n" +
        "{\"tm\": null, \"pattern\": \"%Y\"}\n" +
        "{\"tm\": null, \"pattern\": \"no conversion\"}\n" +
        engine + ", \"pattern\": \"%Y\", \"capacity\": 1}\n" +
        engine + ", \"pattern\": \"%Y\", \"capacity\": 0}\n" +
        engine + ", \"pattern\": \"%Y\", \"capacity\": 5}\n" +
        engine + ", \"pattern\": \"\\u00e9t\\u00e9 %B\"}\n" +
        engine + ", \"pattern\": \"\\u20ac%Y\"}\n" +
        engine + ", \"pattern\": \"\\t\\\"\\\\%Y\\u007f\"}\n" +
        "{\"days\": 2, \"route\": \"direct\", \"pattern\": \"%Y-%m-%d\"}\n" +
        "{\"days\": 0, \"pattern\": \"%m/%d/%Y\"}\n" +
        "{\"days\": \"-0\", \"status\": \"invalid\", \"pattern\": \"%m/%d/%Y\"}\n" +
        "{\"days\": \"nan\", \"pattern\": \"%Y\"}\n" +
        "{\"days\": 2, \"status\": \"null\", \"route\": \"direct\", \"pattern\": \"%Y\"}\n" +
        "{\"date\": [1900, 2, 29, 0, 0, 0], \"route\": \"direct\", \"pattern\": \"%Y\"}\n" +
        "{\"date\": [1900, 12, 29, 23, 59, 59], \"route\": \"direct\", \"pattern\": \"%m/%d/%Y %H:%M:%S\"}\n" +
        "{\"date\": [1900, 2, 29, 0, 0, 0], \"status\": \"valid\", \"route\": \"direct\", \"pattern\": \"%m\"}\n" +
        "{\"days\": 2, \"route\": \"direct\", \"pattern\": null}\n" +
        "{\"days\": 2, \"status\": \"null\", \"route\": \"direct\", \"pattern\": null}\n" +
        "{\"report\": true}\n" +
        // The last line needs no line feed.
        engine + ", \"pattern\": \"%H\"}";

    ProgramResult run = Qvfmt({"--batch"}, input);
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.errors, "");
    std::vector<std::string> lines = Lines(run.output);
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
        R"({"text":"1900-01-01","status":"valid"})",
        R"({"text":"12/30/1899","status":"valid"})",
        R"({"text":"12/30/1899","status":"invalid"})",
        R"({"text":"Invalid DateTime","status":"valid"})",
        R"({"text":"","status":"null"})",
        R"({"text":"Invalid DateTime","status":"invalid"})",
        R"({"text":"12/29/1900 23:59:59","status":"valid"})",
        // A status given with "date" overrides the back-conversion's.
        R"({"text":"12","status":"valid"})",
        R"({"exception":"COleException","scode":"0x80070057"})",
        R"({"exception":"COleException","scode":"0x80070057"})",
        R"({"text":"Format for '%m%d%y %H%M%S' = 123099 000000\u000aFormat for '%m/%d/%Y %H:%M:%S' = 12/30/1899 00:00:00\u000a"})",
        R"({"text":"23","result":2,"errno":null,"reports":0})",
    };
    // Must stop the test on a difference, since the loop below indexes lines by the size of
    // expected.
    ASSERT_EQ(lines.size(), expected.size()) << run.output;
    for (std::size_t i = 0; i < expected.size(); ++i) {
        // "(error)" is a marker, not a reply. Only the start of an error reply is compared, so the
        // wording of its message can change without breaking the test.
        if (expected[i] == "(error)") {
            EXPECT_EQ(lines[i].rfind("{\"error\":\"", 0), 0u) << "line " << i + 1 << ": " << lines[i];
        } else {
            EXPECT_EQ(lines[i], expected[i]) << "line " << i + 1;
        }
    }
}

// Follows each malformed line with a good one, so that a line which gets no reply, or two, or
// upsets the parsing of the next, shows up at once. The exit status stays 0 however many lines are
// refused.
TEST(Batch, EveryMalformedLineGetsAnErrorAndTheRestGoOn)
{
    // Each entry breaks one rule of the input, among them an unknown or repeated key, a wrong
    // number of fields, or a key that belongs to another kind of line. The numbers sit just past a
    // limit: 2147483648 is one more than a 32-bit int holds, and 4294967296 one more than 32
    // unsigned bits hold. An empty line is malformed too and gets its own reply.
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
    // With two replies for each entry, the error for entry i is at 2 * i and the good reply at 2 *
    // i + 1.
    ASSERT_EQ(lines.size(), 2 * malformed.size());
    for (std::size_t i = 0; i < malformed.size(); ++i) {
        EXPECT_EQ(lines[2 * i].rfind("{\"error\":\"", 0), 0u) << malformed[i] << " -> " << lines[2 * i];
        EXPECT_EQ(lines[2 * i + 1], R"({"text":"ok","result":2,"errno":null,"reports":0})") << malformed[i];
        // Replies are plain ASCII JSON, whatever the input held.
        for (char c : lines[2 * i]) {
            // A byte from 0x80 up fails whether char is signed or not: it is either negative, and
            // so below 0x20, or above 0x7F. The entry with the byte 0xFF therefore cannot have it
            // echoed as it came.
            EXPECT_TRUE(c >= 0x20 && c < 0x7F) << malformed[i];
        }
    }
}

TEST(Batch, AnswersALineBeforeTheNextOneIsWritten)
{
    // The program must flush when its input pauses: each reply is read while input stays open.
    CProgram program(QVFMT_PROGRAM, {"--batch"});
    std::string reply;
    // Asserted, as are the reads, because the later steps make sense only when the earlier line
    // went out and was answered.
    ASSERT_TRUE(program.Write(std::string("{\"tm\": ") + kSubstitute + ", \"pattern\": \"%Y\"}\n"));
    ASSERT_TRUE(program.ReadLine(reply));
    EXPECT_EQ(reply, R"({"text":"1900","result":4,"errno":null,"reports":0})");
    ASSERT_TRUE(program.Write("{\"report\": true}\n"));
    ASSERT_TRUE(program.ReadLine(reply));
    // Only the start is compared here; the whole report text is checked in the test of each kind
    // of line.
    EXPECT_EQ(reply.rfind("{\"text\":\"Format for ", 0), 0u) << reply;
    EXPECT_EQ(program.Wait(), 0);
}

// 100,000 random valid records with the report's patterns and a long date, each reply checked
// against the engine called in this process. The time is printed for the record, not asserted.
TEST(Batch, HandlesOneHundredThousandEngineLines)
{
    constexpr int kLines = 100000;
    const char16_t* patterns[] = {u"%m%d%y %H%M%S", u"%m/%d/%Y %H:%M:%S", u"%A, %B %d, %Y"};
    // A fixed seed, with the generator's numbers reduced by remainder. The standard fixes the
    // sequence of std::mt19937 but not the results of its distributions, so the records are the
    // same on each platform and a failing line number can be found again.
    std::mt19937 random(20261222);
    std::vector<std::tm> records(kLines);
    std::string input;
    for (int i = 0; i < kLines; ++i) {
        std::tm& t = records[i];
        // Clears the record first, so tm_isdst is 0 and agrees with the 0 written at the end of
        // the JSON array.
        t = std::tm{};
        t.tm_sec = static_cast<int>(random() % 60);
        t.tm_min = static_cast<int>(random() % 60);
        t.tm_hour = static_cast<int>(random() % 24);
        // The fields are drawn independently, so the weekday need not suit the date and a 31
        // February can occur. That does no harm, as both sides format the same record field by
        // field.
        t.tm_mday = static_cast<int>(random() % 31 + 1);
        t.tm_mon = static_cast<int>(random() % 12);
        // Gives 0 to 8099, the years 1900 to 9999. All the ranges here stay within what the engine
        // accepts, because the check below expects a text for each line.
        t.tm_year = static_cast<int>(random() % 8100);
        t.tm_wday = static_cast<int>(random() % 7);
        t.tm_yday = static_cast<int>(random() % 366);
        char line[160];
        // The longest line takes under 80 characters, well within the buffer; a cut one would lose
        // its line feed and run into the next. The patterns hold no quote or backslash, so they
        // can stand in the JSON unescaped.
        std::snprintf(line, sizeof line, "{\"tm\":[%d,%d,%d,%d,%d,%d,%d,%d,0],\"pattern\":\"%s\"}\n", t.tm_sec,
                      t.tm_min, t.tm_hour, t.tm_mday, t.tm_mon, t.tm_year, t.tm_wday, t.tm_yday,
                      ToUtf8(patterns[i % 3]).c_str());
        input += line;
    }

    auto start = std::chrono::steady_clock::now();
    ProgramResult run = Qvfmt({"--batch"}, input);
    double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    ASSERT_EQ(run.status, 0);
    std::vector<std::string> lines = Lines(run.output);
    ASSERT_EQ(lines.size(), static_cast<std::size_t>(kLines));
    std::printf("[ note     ] %d lines in %.3f s (%.0f lines/s, the process's start and the pipes included)\n",
                kLines, seconds, kLines / seconds);

    int mismatches = 0;
    // Gives up after five differences, so that one general fault does not print a hundred thousand
    // failures.
    for (int i = 0; i < kLines && mismatches < 5; ++i) {
        char16_t expected[256];
        // 256 places are ample: the longest text is one like "Wednesday, September 30, 1900", 29
        // characters.
        std::size_t result = FormatTimeFields(expected, 256, patterns[i % 3], &records[i]);
        nlohmann::json reply = nlohmann::json::parse(lines[i]);
        // The reply is parsed rather than compared as text, so the order of its keys and its
        // escapes do not matter here.
        bool same = reply["text"] == ToUtf8(expected) && reply["result"] == result &&
                    reply["errno"].is_null() && reply["reports"] == 0;
        if (!same) {
            ++mismatches;
            ADD_FAILURE() << "line " << i + 1 << ": " << lines[i];
        }
    }
}

}  // namespace
}  // namespace quorvane::testing
