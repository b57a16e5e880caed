// A batch line in, its reply out, in this process: each kind of line, the escapes a pattern may
// use, the integers at the edges of each key's range and the faults as their replies say them.
// The texts are worked out by hand from the records: 1900-12-29 23:59:59 is a Saturday, day 363 of
// its year; day 2 is Monday 1900-01-01; day 2191 is 1905-12-30, a Saturday, day 364.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "explorer/protocol/batch_session.h"

namespace quorvane::testing {
namespace {

struct LineCase {
    std::string line;
    std::string reply;  // without its line feed
};

void ExpectReplies(const std::vector<LineCase>& cases)
{
    CBatchSession session;
    for (const LineCase& c : cases) {
        std::string out;
        session.Handle(c.line, out);
        EXPECT_EQ(out, c.reply + "\n") << c.line;
    }
}

TEST(BatchLines, AnswerEachKindOfLine)
{
    ExpectReplies({
        {R"({"tm":[59,59,23,29,11,0,6,362,0],"pattern":"%Y|%#d|%j|%I %p|%a %A %b"})",
         R"({"text":"1900|29|363|11 PM|Sat Saturday Dec","result":34,"errno":null,"reports":0})"},
        // Keys in any order, blanks between the pieces.
        {" { \"capacity\" : 5 , \"pattern\" : \"%H:%M\" , \"tm\" : [59,59,23,29,11,0,6,362,0] } ",
         R"({"text":"","result":0,"errno":"ERANGE","reports":0})"},
        {R"({"tm":[59,59,23,29,11,0,6,362,0],"pattern":null})",
         R"({"text":"","result":0,"errno":"EINVAL","reports":1})"},
        {R"({"tm":[59,59,23,29,11,0,6,362,0],"pattern":"%Y","capacity":0})",
         R"({"text":"","result":0,"errno":"EINVAL","reports":1})"},
        {R"({"days":2,"route":"direct","pattern":"%Y-%m-%d"})",
         R"({"text":"1900-01-01","status":"valid","days":2,"errno":null,"reason":null})"},
        {R"({"days":2191,"route":"direct","pattern":"%A %j"})",
         R"({"text":"Saturday 364","status":"valid","days":2191,"errno":null,"reason":null})"},
        {R"({"date":[1900,1,1,0,0,0],"route":"direct","pattern":"%d.%m.%Y"})",
         R"({"text":"01.01.1900","status":"valid","days":2,"errno":null,"reason":null})"},
        {R"({"days":2,"status":"null","route":"direct","pattern":"%Y"})",
         R"({"text":"","status":"null","days":2,"errno":null,"reason":null})"},
        {R"({"days":2,"status":"invalid","route":"direct","pattern":"%Y"})",
         R"({"text":"Invalid DateTime","status":"invalid","days":2,"errno":null,"reason":null})"},
        {R"({"days":"-0","status":"invalid","route":"direct","pattern":"%Y"})",
         R"({"text":"Invalid DateTime","status":"invalid","days":"-0","errno":null,"reason":null})"},
        {R"({"days":"nan","pattern":"%Y"})",
         R"({"text":"Invalid DateTime","status":"valid","days":"nan","errno":null,"reason":null})"},
        {R"({"days":0.5,"pattern":null})",
         R"x({"error":"an absent pattern can only go the direct route (\"route\": \"direct\")"})x"},
        {R"({"days":1,"pattern":""})", R"({"text":"","status":"valid","days":1,"errno":null,"reason":null})"},
        {R"({"tm":null,"patern":"%Y"})", R"({"error":"unknown key \"patern\" at column 12"})"},
        // Messages are UTF-8 written as UTF-16 code units: é, U+1F600 as its two surrogates, a
        // quote and a backslash escaped.
        {"{\"tm\":null,\"\xC3\xA9\xF0\x9F\x98\x80\":1}",
         R"({"error":"unknown key \"\u00e9\ud83d\ude00\" at column 12"})"},
        {R"({"tm":null,"a\"b\\":1})", R"({"error":"unknown key \"a\"b\\\" at column 12"})"},
        {"{\"tm\":[59,59,23,29,11,0,6,362,0],\"pattern\":\"\\u00e9\xC3\xA9\"}",
         R"({"text":"\u00e9\u00e9","result":2,"errno":null,"reports":0})"},
    });
}

// A value reply carries the errno of the engine's call inside the route and why the engine refused
// it, so that a refused pattern is told from an empty one. Day 1 is 1899-12-31 (tm_year -1); a
// null or invalid value, or a day count without a calendar date, never reaches the engine. 65
// times "%Y" of 1900 needs 260 characters.
TEST(BatchLines, TellARefusedValueFromAnEmptyText)
{
    std::string longPattern;
    for (int i = 0; i < 65; ++i) {
        longPattern += "%Y";
    }
    ExpectReplies({
        {R"({"days":1,"pattern":"%Y"})",
         R"x({"text":"","status":"valid","days":1,"errno":"EINVAL","reason":"%Y: year before 1900 (tm_year -1)"})x"},
        {R"({"days":1,"pattern":"%d"})",
         R"({"text":"31","status":"valid","days":1,"errno":null,"reason":null})"},
        // The routine's zero path takes 1899; the direct route hands the engine tm_year -1.
        {R"({"days":0,"pattern":"%Y"})",
         R"({"text":"1899","status":"valid","days":0,"errno":null,"reason":null})"},
        {R"({"days":0,"route":"direct","pattern":"%d %Y"})",
         R"x({"text":"","status":"valid","days":0,"errno":"EINVAL","reason":"%Y: year before 1900 (tm_year -1)"})x"},
        // On the zero path the reason is the working pattern's, which keeps an unknown conversion.
        {R"({"days":0,"pattern":"%Y %Q"})",
         R"({"text":"","status":"valid","days":0,"errno":"EINVAL","reason":"%Q is not a conversion"})"},
        {R"({"days":2,"pattern":"%Y%"})",
         R"({"text":"","status":"valid","days":2,"errno":"EINVAL","reason":"'%' ends the pattern without a conversion"})"},
        {R"({"days":2,"pattern":"Ā"})",
         R"({"text":"","status":"valid","days":2,"errno":"EILSEQ","reason":"pattern character U+0100 is outside the engine's range"})"},
        {R"({"days":2,"pattern":")" + longPattern + R"("})",
         R"x({"text":"","status":"valid","days":2,"errno":"ERANGE","reason":"the text is 260 characters, more than capacity 256 holds (255 characters and the terminator)"})x"},
        {R"({"days":1,"status":"null","pattern":"%Y"})",
         R"({"text":"","status":"null","days":1,"errno":null,"reason":null})"},
        {R"({"date":[1900,2,29,0,0,0],"route":"direct","pattern":"%Q"})",
         R"({"text":"Invalid DateTime","status":"invalid","days":0,"errno":null,"reason":null})"},
        {R"({"days":"inf","pattern":"%Q"})",
         R"({"text":"Invalid DateTime","status":"valid","days":"inf","errno":null,"reason":null})"},
    });
}

// Every escape JSON has is decoded into the pattern: the engine copies each character it does not
// convert, and the reply writes the control characters back as \u escapes (lower-case digits),
// '"' and '\' with a backslash, '/' as itself.
TEST(BatchLines, DecodeEveryEscape)
{
    const std::string record = R"("tm":[59,59,23,29,11,0,6,362,0],)";
    ExpectReplies({
        {"{" + record + R"("pattern":"\b\f\n\r\t\/\"\\"})",
         R"({"text":"\u0008\u000c\u000a\u000d\u0009/\"\\","result":8,"errno":null,"reports":0})"},
        {"{" + record + R"("pattern":"a\/b"})", R"({"text":"a/b","result":3,"errno":null,"reports":0})"},
        {"{" + record + R"("pattern":"\u0041\u00e9\u00FF"})",
         R"({"text":"A\u00e9\u00ff","result":3,"errno":null,"reports":0})"},
        {"{" + record + R"("pattern":"%\u0059"})", R"({"text":"1900","result":4,"errno":null,"reports":0})"},
        // A key may be escaped too.
        {R"({"\u0074m":[59,59,23,29,11,0,6,362,0],"p\u0061ttern":"\n"})",
         R"({"text":"\u000a","result":1,"errno":null,"reports":0})"},
    });
}

// Integers at the edges of what each key takes: an int for "tm" (-2147483648 to 2147483647), 0 to
// 4294967295 for "capacity", and past 64 bits, where a reader that wraps would see a small value
// (2^64, 2^65 and 6 * 2^64 are 0 modulo 2^64). "days" takes any integer as the nearest double.
TEST(BatchLines, TakeIntegersToTheEdgeOfEachRange)
{
    const std::string refusedTm =
        R"({"error":"\"tm\" must be an array of nine integers (sec, min, hour, mday, mon, year, wday, yday, isdst) or null at column 18"})";
    const std::string refusedCapacity =
        R"({"error":"\"capacity\" must be an integer from 0 to 4294967295 at column 38"})";
    ExpectReplies({
        // tm_year + 1900, worked by hand.
        {R"({"tm":[0,0,0,1,0,2147483647,0,0,0],"pattern":"%Y"})",
         R"({"text":"2147485547","result":10,"errno":null,"reports":0})"},
        {R"({"tm":[0,0,0,1,0,2147483648,0,0,0],"pattern":"%Y"})", refusedTm},
        {R"({"tm":[0,0,0,1,0,-2147483649,0,0,0],"pattern":"%Y"})", refusedTm},
        {R"({"tm":[0,0,0,1,0,18446744073709551616,0,0,0],"pattern":"%Y"})", refusedTm},
        {R"({"tm":[0,0,0,1,0,1.0,0,0,0],"pattern":"%Y"})", refusedTm},
        {R"({"tm":null,"pattern":"ab","capacity":4294967295})",
         R"({"text":"","result":0,"errno":"EINVAL","reports":0})"},
        {R"({"tm":null,"pattern":"ab","capacity":4294967296})", refusedCapacity},
        {R"({"tm":null,"pattern":"ab","capacity":18446744073709551615})", refusedCapacity},
        {R"({"tm":null,"pattern":"ab","capacity":18446744073709551616})", refusedCapacity},
        {R"({"tm":null,"pattern":"ab","capacity":36893488147419103232})", refusedCapacity},
        {R"({"tm":null,"pattern":"ab","capacity":110680464442257309696})", refusedCapacity},  // 6 * 2^64
        {R"({"tm":null,"pattern":"ab","capacity":-1})", refusedCapacity},
        {R"({"tm":null,"pattern":"ab","capacity":2.5})", refusedCapacity},
        // 2^64 - 1 and 2^64 are both nearest to the double 2^64; Python's float() agrees.
        {R"({"days":18446744073709551615,"route":"direct","pattern":""})",
         R"({"text":"Invalid DateTime","status":"valid","days":18446744073709551616,"errno":null,"reason":null})"},
        {R"({"days":18446744073709551616,"route":"direct","pattern":""})",
         R"({"text":"Invalid DateTime","status":"valid","days":18446744073709551616,"errno":null,"reason":null})"},
        // -0 is 0 for the integer keys (-0 as tm_year is 1900; capacity -0 leaves no room).
        {R"({"tm":[59,59,23,29,11,-0,6,362,-0],"pattern":"%Y"})",
         R"({"text":"1900","result":4,"errno":null,"reports":0})"},
        {R"({"tm":[59,59,23,29,11,0,6,362,0],"pattern":"%Y","capacity":-0})",
         R"({"text":"","result":0,"errno":"EINVAL","reports":1})"},
        {R"({"date":[1900,1,1,-0,-0,-0],"route":"direct","pattern":"%d.%m.%Y %H"})",
         R"({"text":"01.01.1900 00","status":"valid","days":2,"errno":null,"reason":null})"},
    });
    // INT_MIN is taken too: the reply is the engine's, not an error.
    CBatchSession session;
    std::string out;
    session.Handle(R"({"tm":[0,0,0,1,0,-2147483648,0,0,0],"pattern":"%Y"})", out);
    EXPECT_EQ(out.rfind("{\"text\":", 0), 0u) << out;
}

// A whole input at once, as the web module's batch call hands it over: a reply for each line, the
// input's end counted as a line feed, a byte-order mark skipped at the start only.
TEST(BatchLines, AnswerAWholeInputLineByLine)
{
    const std::string ok = R"({"tm":null,"pattern":"ok"})";
    const std::string okReply = R"({"text":"ok","result":2,"errno":null,"reports":0})";
    const std::string empty = R"({"error":"the line is empty at column 1"})";
    const std::string mark =
        R"({"error":"expected a JSON value but found a byte-order mark (U+FEFF) at column 1"})";
    const std::vector<std::pair<std::string, std::string>> cases = {
        {ok, okReply},
        {"\xEF\xBB\xBF" + ok, okReply},
        {ok + "\n" + ok, okReply + "\n" + okReply},
        {ok + "\n", okReply + "\n" + empty},
        {"", empty},
        {ok + "\n\xEF\xBB\xBF" + ok, okReply + "\n" + mark},
        {ok + "\r\n" + ok, okReply + "\n" + okReply},
    };
    CBatchSession session;
    for (const auto& [input, replies] : cases) {
        std::string out;
        session.HandleInput(input, out);
        EXPECT_EQ(out, replies) << input;
    }
}

TEST(BatchLines, AnswerLinesTheyDoNotKeep)
{
    CBatchSession session;
    std::string out;
    session.Skipped(true, out);
    session.Skipped(false, out);
    session.HandleBounded(std::string(kBatchLineBound + 1, ' '), out);
    const std::string tooLong =
        R"({"error":"the line is longer than the bound of 16777216 bytes; it was read to its end and skipped"})";
    EXPECT_EQ(out,
              tooLong + "\n" +
                  R"({"error":"not enough memory to hold the line; it was read to its end and skipped"})" +
                  "\n" + tooLong + "\n");
    EXPECT_EQ(WithoutByteOrderMark("\xEF\xBB\xBF{}"), "{}");
    EXPECT_EQ(WithoutByteOrderMark("{}\xEF\xBB\xBF"), "{}\xEF\xBB\xBF");
}

}  // namespace
}  // namespace quorvane::testing
