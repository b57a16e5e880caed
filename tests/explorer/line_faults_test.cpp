// What the request reader says of a line it refuses: the message, and the column apart from it,
// counted in bytes from 1 (counted by hand here). The prefix {"tm":null,"pattern": takes columns 1
// to 21.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "explorer/json/line_reader.h"
#include "explorer/protocol/request.h"

namespace quorvane::testing {
namespace {

struct FaultCase {
    std::string line;
    std::string message;
    std::size_t column;
};

void ExpectFaults(const std::vector<FaultCase>& cases)
{
    CBatchRequestReader reader;
    BatchRequest request;
    for (const FaultCase& c : cases) {
        JsonFault fault;
        EXPECT_FALSE(reader.Read(c.line, request, fault)) << c.line;
        EXPECT_EQ(fault.message, c.message) << c.line;
        EXPECT_EQ(fault.column, c.column) << c.line;
    }
}

const std::string kTmForm =
    "an array of nine integers (sec, min, hour, mday, mon, year, wday, yday, isdst) or null";

TEST(LineFaults, NameEachFaultAndItsColumn)
{
    ExpectFaults({
        {"", "the line is empty", 1},
        {"   ", "the line holds only blanks", 4},
        {"\xEF\xBB\xBF{\"report\":true}", "expected a JSON value but found a byte-order mark (U+FEFF)", 1},
        {"[1]", "the line is not a JSON object", 1},
        {"{tm:null}", "expected a key in quotes but found 't'", 2},
        {"{\"tm\" null}", "expected ':' after the key but found 'n'", 7},
        {"{\"tm\":nul,\"pattern\":\"%Y\"}", "an unknown word (JSON's words are true, false and null)", 7},
        {"{\"tm\":01,\"pattern\":\"%Y\"}", "a number may not begin with 0 followed by digits", 8},
        {"{\"tm\":-,\"pattern\":\"%Y\"}", "a number needs a digit here, found ','", 8},
        {"{\"days\":1.}", "a digit must follow the decimal point, found '}'", 11},
        {"{\"days\":1e,\"pattern\":\"%Y\"}", "a digit must follow the exponent's e, found ','", 11},
        {"{\"tm\":[1,2,],\"pattern\":\"%Y\"}", "expected a JSON value but found ']'", 12},
        {"{\"tm\":null,\"pattern\":\"%Y\",}", "expected a key in quotes but found '}'", 27},
        {"{\"tm\":null,\"pattern\":\"%Y\"", "expected ',' or '}' but found the end of the line", 26},
        {"{\"tm\":null,\"pattern\":\"%Y}", "a string without its closing quote", 22},
        {"{\"tm\":null,\"pattern\":\"%Y\"}x", "text after the JSON value: 'x'", 27},
        {std::string("{\"tm\":null,\"pattern\":\"%Y\"}\0", 27), "text after the JSON value: a NUL byte", 27},
        {"{\"tm\":null,\"pattern\":\"%Y\"} \x80", "text after the JSON value: byte 0x80", 28},
        {"{\"tm\":null,\"pattern\":\"\\x\"}", "an unknown escape (\\ followed by 'x')", 23},
        {"{\"tm\":null,\"pattern\":\"\\u12\"}", "\\u needs four hexadecimal digits, found '\"'", 27},
        {"{\"tm\":null,\"pattern\":\"\\udc00\"}", "a low surrogate escape without the high one before it",
         23},
        {std::string("{\"tm\":null,\"pattern\":\"a\0b\"}", 27),
         "a NUL byte inside a string (write U+0000 as \\u0000)", 24},
        {"{\"tm\":null,\"pattern\":\"a\xFF\"}", "a byte that is not valid UTF-8 (byte 0xFF)", 24},
        {"{\"tm\":null,\"pattern\":\"a\xE2\x82\"}", "a byte that is not valid UTF-8 (byte 0xE2)", 24},
        {"{\"tm\":null,\"pattern\":\"a\\u0000b %Y\"}",
         "\"pattern\" holds U+0000, which would end it early (the routines take text that ends at its first "
         "NUL)",
         24},
        {"{\"tm\":null,\"pattern\":5}", "\"pattern\" must be a string or null", 22},
        {"{\"tm\":null,\"pattern\":\"%Y\",\"pattern\":\"%m\"}", "key \"pattern\" given twice", 27},
        {"{\"tm\":null,\"patern\":\"%Y\"}", "unknown key \"patern\"", 12},
        {"{\"tm\":null,\"" + std::string(50, 'k') + "\":1}",
         "unknown key \"" + std::string(40, 'k') + "...\"", 12},
        {"{\"tm\":null}", "key \"pattern\" is missing (null stands for an absent pattern)", 11},
        {"{\"tm\":[1,2],\"pattern\":\"%Y\"}", "\"tm\" must be " + kTmForm, 11},
        {"{\"tm\":[[1]],\"pattern\":\"%Y\"}", "\"tm\" must be " + kTmForm, 8},
        {"{\"tm\":true,\"pattern\":\"%Y\"}", "\"tm\" must be " + kTmForm, 7},
        {"{\"date\":[1,2,3,4,5],\"pattern\":\"%Y\"}",
         "\"date\" must be an array of six integers (year, month, day, hour, minute, second)", 19},
        {"{\"days\":1e400,\"pattern\":\"%Y\"}", "\"days\" is too large for a double", 9},
        {"{\"days\":\"1.5\",\"pattern\":\"%Y\"}",
         "\"days\" must be a number or \"nan\", \"inf\", \"-inf\", \"-0\"", 9},
        {"{\"days\":0,\"status\":\"Valid\",\"pattern\":\"%Y\"}",
         "\"status\" must be \"valid\", \"invalid\" or \"null\"", 20},
        {"{\"days\":0,\"route\":\"fast\",\"pattern\":\"%Y\"}", "\"route\" must be \"routine\" or \"direct\"",
         19},
        {"{\"report\":false}", "\"report\" must be true", 11},
        {"{\"pattern\":\"%Y\"}", "the object has none of the keys \"tm\", \"days\", \"date\" and \"report\"",
         16},
        // The kind of line is known only at the closing brace; the fault points back at the key.
        {"{\"report\":true,\"pattern\":\"%Y\"}", "key \"pattern\" does not belong in this kind of line", 16},
        {"{\"tm\":[0,0,0,1,0,100,6,0,0],\"route\":\"direct\",\"pattern\":\"%Y\"}",
         "key \"route\" does not belong in this kind of line", 29},
        {"{\"route\":\"direct\",\"tm\":[0,0,0,1,0,100,6,0,0],\"pattern\":\"%Y\"}",
         "key \"route\" does not belong in this kind of line", 2},
        {"{\"days\":0,\"capacity\":5,\"pattern\":\"%Y\"}",
         "key \"capacity\" does not belong in this kind of line", 11},
        // Of several keys that do not belong, the first on the line.
        {"{\"tm\":null,\"route\":\"direct\",\"status\":\"valid\",\"pattern\":\"%Y\"}",
         "key \"route\" does not belong in this kind of line", 12},
        // Of two keys that exclude each other, the second.
        {"{\"days\":0,\"date\":[1900,1,1,0,0,0],\"pattern\":\"%Y\"}",
         "\"days\" and \"date\" exclude each other", 11},
        {"{\"date\":[1900,1,1,0,0,0],\"days\":0,\"pattern\":\"%Y\"}",
         "\"days\" and \"date\" exclude each other", 26},
    });
}

// A high surrogate escape must be followed at once by a low surrogate escape: not by another
// escape, another high surrogate, a character below the low surrogates or the end of the string.
// The fault points at the high surrogate's backslash.
TEST(LineFaults, AHighSurrogateEscapeNeedsALowOneAfterIt)
{
    const std::string message = "a high surrogate escape without the low one after it";
    ExpectFaults({
        {"{\"tm\":null,\"pattern\":\"\\ud800\"}", message, 23},
        {"{\"tm\":null,\"pattern\":\"\\ud800\\n\"}", message, 23},
        {"{\"tm\":null,\"pattern\":\"\\ud800\\\\\"}", message, 23},
        {"{\"tm\":null,\"pattern\":\"\\ud800\\u0041\"}", message, 23},
        {"{\"tm\":null,\"pattern\":\"\\ud800\\ud800\"}", message, 23},
        {"{\"tm\":null,\"pattern\":\"\\udbff\\ue000\"}", message, 23},
        {"{\"tm\":null,\"pattern\":\"ab\\ud800x\"}", message, 25},
        // The same in a key, which is decoded as UTF-8.
        {"{\"\\ud800\\u0041\":1}", message, 3},
    });
}

// Inside a string every byte below U+0020 must be escaped, not only TAB: the message names the
// escape to write, with its digits in lower case as JSON writes them.
TEST(LineFaults, RawControlCharactersInsideAStringAreRefused)
{
    ExpectFaults({
        {"{\"tm\":null,\"pattern\":\"a\tb\"}", "a control character inside a string (write it as \\u0009)",
         24},
        {"{\"tm\":null,\"pattern\":\"\x01\"}", "a control character inside a string (write it as \\u0001)",
         23},
        {"{\"tm\":null,\"pattern\":\"ab\rc\"}", "a control character inside a string (write it as \\u000d)",
         25},
        {"{\"tm\":null,\"pattern\":\"\x1B[2J\"}", "a control character inside a string (write it as \\u001b)",
         23},
        {"{\"tm\":null,\"pattern\":\"\x1F\"}", "a control character inside a string (write it as \\u001f)",
         23},
        {"{\"tm\":null,\"pattern\":\"a\nb\"}", "a control character inside a string (write it as \\u000a)",
         24},
        {"{\"tm\":null,\"pattern\":\"\x0C\"}", "a control character inside a string (write it as \\u000c)",
         23},
        // In a key too.
        {"{\"a\x08\":1}", "a control character inside a string (write it as \\u0008)", 4},
    });
}

// -0 is an integer: for "capacity", each tm field and each date field it is 0, as much as for the
// day count (where it keeps its sign). The other negative values are refused where a key takes
// none.
TEST(LineFaults, MinusZeroIsZeroForEveryIntegerKey)
{
    CBatchRequestReader reader;
    BatchRequest request;
    JsonFault fault;
    ASSERT_TRUE(reader.Read("{\"tm\":[-0,-0,-0,-0,-0,-0,-0,-0,-0],\"pattern\":\"%Y\",\"capacity\":-0}",
                            request, fault))
        << fault.message;
    EXPECT_TRUE(request.hasTime);
    for (int field : {request.time.tm_sec, request.time.tm_min, request.time.tm_hour, request.time.tm_mday,
                      request.time.tm_mon, request.time.tm_year, request.time.tm_wday, request.time.tm_yday,
                      request.time.tm_isdst}) {
        EXPECT_EQ(field, 0);
    }
    EXPECT_EQ(request.capacity, 0u);

    ASSERT_TRUE(reader.Read("{\"date\":[-0,-0,-0,-0,-0,-0],\"pattern\":\"%Y\"}", request, fault))
        << fault.message;
    EXPECT_EQ(request.value.date, (CivilFields{0, 0, 0, 0, 0, 0}));

    ExpectFaults({{"{\"tm\":null,\"pattern\":\"%Y\",\"capacity\":-1}",
                   "\"capacity\" must be an integer from 0 to 4294967295", 38}});
}

}  // namespace
}  // namespace quorvane::testing
