// User text in qvfmt's messages: escaped so that a message is one line and shows what was given.
#include <gtest/gtest.h>

#include <string>

#include "explorer/vocabulary/shown_text.h"
#include "qvfmt_run.h"

namespace quorvane::testing {
namespace {

TEST(ShownText, EscapesWhatDoesNotPrintAndKeepsTheRest)
{
    struct Case {
        std::u16string text;
        std::string shown;
    };
    const Case cases[] = {
        {u"%Y-%m-%d", "%Y-%m-%d"},
        {u"a\nb\tc\rd", "a\\nb\\tc\\rd"},
        {u"back\\slash", "back\\\\slash"},
        {std::u16string(u"\0\x01\x1B[31m\x1F\x7F", 9), "\\x00\\x01\\x1B[31m\\x1F\\x7F"},
        {u"\u0080\u0085\u009F", "\\u0080\\u0085\\u009F"},
        // Printable non-ASCII stays as UTF-8: é, 年, U+1F600.
        {u"\u00E9\u5E74\U0001F600", "\xC3\xA9\xE5\xB9\xB4\xF0\x9F\x98\x80"},
        // Characters that print nothing or turn or break the text.
        {u"\u00AD\u200B\u200E\u2028\u2029\u202E\u2066\uFEFF",
         "\\u00AD\\u200B\\u200E\\u2028\\u2029\\u202E\\u2066\\uFEFF"},
        {u"\uFFFE\uFFFF\U000E0041", "\\uFFFE\\uFFFF\\U000E0041"},
        // Unpaired surrogates, alone, at the end and in the wrong order.
        {u"a\xD800"
         u"b",
         "a\\uD800b"},
        {u"\xDC00\xD800", "\\uDC00\\uD800"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ShownText(c.text), c.shown) << c.shown;
    }
    EXPECT_EQ(QuotedText(u"a\nb"), "'a\\nb'");
}

TEST(ShownText, BytesOutsideUtf8AreShownOneByOne)
{
    EXPECT_EQ(ShownBytes("%Y \xFF"), "%Y \\xFF");
    EXPECT_EQ(ShownBytes("\xC3\xA9\xC3"), "\xC3\xA9\\xC3");  // a cut sequence
    EXPECT_EQ(ShownBytes("\xC0\xAF"
                         "a"),
              "\\xC0\\xAFa");                                  // an overlong '/'
    EXPECT_EQ(ShownBytes("\xED\xA0\x80"), "\\xED\\xA0\\x80");  // an encoded surrogate
    EXPECT_EQ(ShownBytes("\xE2\x80\xAE\n"), "\\u202E\\n");
}

// Each message is one line, and user text in it is escaped.
TEST(ShownText, MessagesQuoteUserTextEscaped)
{
    ProgramResult pattern = Qvfmt({"--tm", kSubstituteFields, "a\x1B[2J\nb\\%Q"});
    EXPECT_EQ(pattern.errors, "qvfmt: pattern 'a\\x1B[2J\\nb\\\\%Q': EINVAL\n");

    ProgramResult value = Qvfmt({"a\nb", "\xE2\x80\xAE%Y"});  // the zero path: U+202E is above U+00FF
    EXPECT_EQ(value.errors, "qvfmt: pattern '\\u202E%Y': EILSEQ\n");
    EXPECT_EQ(value.output, "a\nb\n\n");  // the text itself is output as it is

    ProgramResult option = Qvfmt({"--days\r", "2", "%Y"});
    EXPECT_EQ(option.errors.substr(0, option.errors.find('\n') + 1), "qvfmt: unknown option '--days\\r'\n");
    ProgramResult number = Qvfmt({"--days", "2\t", "%Y"});
    EXPECT_NE(number.errors.find("qvfmt: bad value '2\\t' for --days"), std::string::npos) << number.errors;

    ProgramResult trace = Qvfmt({"--trace", "\t%"});
    EXPECT_EQ(trace.output.substr(0, trace.output.find('\n') + 1), "pattern          '\\t%'\n");
}

#ifndef _WIN32
TEST(ShownText, AnArgumentThatIsNotUtf8ShowsItsCharactersAndItsBadBytes)
{
    ProgramResult run = Qvfmt({"\xC3\xA9\n\xFF"});
    EXPECT_EQ(run.status, 2);
    EXPECT_EQ(run.errors.substr(0, run.errors.find('\n') + 1),
              "qvfmt: argument '\xC3\xA9\\n\\xFF' is not valid UTF-8\n");
}
#endif

}  // namespace
}  // namespace quorvane::testing
