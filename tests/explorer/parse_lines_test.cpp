// Parse lines in, their replies out, in this process: a text read back into the record, the value
// its date makes, the failure with its places, and the faults of a malformed parse line. Worked
// by hand: 1900-12-29 is a Saturday, day 362 of its year from 0, day count 364 (1900-01-01 is
// day 2; 1900 is a common year); 2000-01-01 is a Saturday, day count 36526 (100 years with 24
// leap days after day 2).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "explorer/explain/page_session.h"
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

std::string Reply(const std::string& line)
{
    CBatchSession session;
    std::string out;
    session.Handle(line, out);
    return out;
}

TEST(ParseLines, ReadTheFieldsAndTheValue)
{
    ExpectReplies({
        {R"({"parse":"12/29/1900 18:00:00","pattern":"%m/%d/%Y %H:%M:%S"})",
         R"({"tm":[0,0,18,29,11,0,6,362,0],"days":364.75,"status":"valid"})"},
        // The fields the text does not name come from "tm": here the time of day and tm_isdst;
        // the weekday and the day of the year follow from the date read.
        {R"({"parse":"2000-01-01","pattern":"%Y-%m-%d","tm":[0,0,6,15,5,50,0,0,1]})",
         R"({"tm":[0,0,6,1,0,100,6,0,1],"days":36526.25,"status":"valid"})"},
        // Keys in any order: "tm" before "parse" is still a parse line.
        {R"({"tm":[0,0,6,15,5,50,0,0,1],"pattern":"%Y-%m-%d","parse":"2000-01-01"})",
         R"({"tm":[0,0,6,1,0,100,6,0,1],"days":36526.25,"status":"valid"})"},
        // No date in the pattern: no value. "tm": null is no record, as leaving it out.
        {R"({"parse":"14:30","pattern":"%H:%M","tm":[5,0,0,1,0,100,3,7,1]})",
         R"({"tm":[5,30,14,1,0,100,3,7,1],"days":null,"status":null})"},
        {R"({"parse":"14:30","pattern":"%H:%M","tm":null})",
         R"({"tm":[0,30,14,0,0,0,0,0,0],"days":null,"status":null})"},
        {R"({"parse":"","pattern":""})", R"({"tm":[0,0,0,0,0,0,0,0,0],"days":null,"status":null})"},
    });
}

// A year SetFields refuses: the record is read, the value is invalid, and its day count is the one
// a value line with the same date gives (12000 is a leap year, 400-year cycles repeat the
// weekdays: 12000-12-29 is a Friday like 2000-12-29, day 363 from 0).
TEST(ParseLines, GiveTheValueSetFieldsMakes)
{
    const std::string valueReply = Reply(R"({"date":[12000,12,29,0,0,0],"route":"direct","pattern":""})");
    ASSERT_NE(valueReply.find(R"("status":"invalid")"), std::string::npos) << valueReply;
    const std::size_t daysAt = valueReply.find("\"days\":");
    const std::string days = valueReply.substr(daysAt, valueReply.find_first_of(",}", daysAt) - daysAt);
    EXPECT_EQ(Reply(R"({"parse":"12/29/12000","pattern":"%m/%d/%Y"})"),
              R"({"tm":[0,0,0,29,11,10100,5,363,0],)" + days + R"(,"status":"invalid"})" + "\n");
}

// The places are UTF-16 units from 0: é is one unit (two bytes of the line), U+1F600 two.
TEST(ParseLines, SayWhereATextStopsMatching)
{
    ExpectReplies({
        {R"({"parse":"12/29/1900 7:59:59","pattern":"%m/%d/%Y %H:%M:%S"})",
         R"({"tm":null,"errno":"EINVAL","text_at":11,"pattern_at":9,"reason":"%H needs 2 digits"})"},
        {R"({"parse":"\u00e9 1900\ud83d\ude00x","pattern":"\u00e9 %Y"})",
         R"({"tm":null,"errno":"EINVAL","text_at":6,"pattern_at":4,"reason":"the text goes on after the pattern's end"})"},
        {R"({"parse":"Sun 12/29/1900","pattern":"%a %m/%d/%Y"})",
         R"x({"tm":null,"errno":"EINVAL","text_at":0,"pattern_at":0,"reason":"%a gives the weekday 0 (Sun), the rest of the text 6 (Sat)"})x"},
        {R"({"parse":"2147485548","pattern":"%Y"})",
         R"({"tm":null,"errno":"ERANGE","text_at":0,"pattern_at":0,"reason":"%Y: the year is too large for tm_year"})"},
        {R"({"parse":"1900","pattern":"%Y\u0100"})",
         R"({"tm":null,"errno":"EILSEQ","text_at":0,"pattern_at":2,"reason":"the pattern's character U+0100 is above U+00FF"})"},
        // A U+0000 in the text is a character like any other, which no pattern matches.
        {R"({"parse":"19\u000000","pattern":"%Y"})",
         R"({"tm":null,"errno":"EINVAL","text_at":0,"pattern_at":0,"reason":"%Y needs at least 4 digits"})"},
    });
}

TEST(ParseLines, RefuseMalformedParseLines)
{
    ExpectReplies({
        {R"({"parse":"1900"})",
         R"x({"error":"key \"pattern\" is missing (null stands for an absent pattern) at column 16"})x"},
        {R"({"parse":"1900","pattern":null})",
         R"({"error":"a text is read by a pattern, which cannot be absent on a parse line"})"},
        {R"({"parse":1900,"pattern":"%Y"})", R"({"error":"\"parse\" must be a string at column 10"})"},
        {R"({"parse":null,"pattern":"%Y"})", R"({"error":"\"parse\" must be a string at column 10"})"},
        {R"({"parse":"1","pattern":"%Y","parse":"2"})",
         R"({"error":"key \"parse\" given twice at column 29"})"},
        {R"({"parse":"1900","pattern":"%Y","days":1})",
         R"({"error":"key \"days\" does not belong in this kind of line at column 32"})"},
        {R"({"parse":"1900","date":[1900,1,1,0,0,0],"pattern":"%Y"})",
         R"({"error":"key \"date\" does not belong in this kind of line at column 17"})"},
        {R"({"parse":"x","pattern":"%Y","capacity":1})",
         R"({"error":"key \"capacity\" does not belong in this kind of line at column 29"})"},
        {R"({"report":true,"parse":"x"})",
         R"({"error":"key \"parse\" does not belong in this kind of line at column 16"})"},
        {R"({"parse":"x","pattern":"%Y","tm":[1,2]})",
         R"x({"error":"\"tm\" must be an array of nine integers (sec, min, hour, mday, mon, year, wday, yday, isdst) or null at column 38"})x"},
    });
}

// The page's trace and table are for calls of the engine; a parse line is answered by the batch
// call alone.
TEST(ParseLines, HaveNoTraceOnThePage)
{
    CExplorerSession session;
    const std::string line = R"({"parse":"1900","pattern":"%Y"})";
    const std::string refused = R"({"error":"a parse line has no trace; the batch call answers it"})";
    std::string out;
    session.Trace(line, out);
    EXPECT_EQ(out, refused);
    out.clear();
    session.Conversions(line, out);
    EXPECT_EQ(out, refused);
}

}  // namespace
}  // namespace quorvane::testing
