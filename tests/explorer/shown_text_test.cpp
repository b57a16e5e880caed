// User text as the explorer's messages and traces show it: escaped so that a message is one line
// and shows what was given.
#include <gtest/gtest.h>

#include <string>

#include "explorer/vocabulary/shown_text.h"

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

}  // namespace
}  // namespace quorvane::testing
