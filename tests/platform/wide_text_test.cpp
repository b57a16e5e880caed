/*
 * Checks a mutable UTF-16 text class, the mapping from status codes to exceptions, and conversion
 * between UTF-8 and UTF-16. The tests share no state, so they can run in any order. Failures are
 * checked both by the exception type raised and by the text it describes itself with.
 */
#include <quorvane/platform/wide_text.h>

#include <gtest/gtest.h>

#include <quorvane/platform/failure.h>
#include <quorvane/platform/internal/utf8.h>

namespace quorvane {
namespace {

TEST(WideText, ReplaceAllGoesLeftToRightWithoutOverlapOrRescanning)
{
    struct Row {
        const char16_t* text;
        const char16_t* searched;
        const char16_t* replacement;
        const char16_t* expected;
        std::size_t count;
    };
    // In "000" the match at index 0 consumes two characters, leaving a single "0" that cannot
    // match, hence "990" and a count of 1.
    const Row rows[] = {
        {u"000", u"00", u"99", u"990", 1},
        {u"0000", u"00", u"99", u"9999", 2},
        {u"aaa", u"a", u"aa", u"aaaaaa", 3},   // inserted text is never searched again
        {u"abcabc", u"", u"x", u"abcabc", 0},  // an empty searched text changes nothing
        {u"a-b-c", u"-", u"", u"abc", 2},
        {u"Abc", u"a", u"z", u"Abc", 0},  // case-sensitive
        {u"", u"a", u"b", u"", 0},
        {u"12/29/1900", u"1900", u"1899", u"12/29/1899", 1},
    };
    for (const Row& row : rows) {
        CWideText text = row.text;
        // The call edits the text in place and returns the number of replacements, so it must run
        // before the text is compared.
        EXPECT_EQ(text.ReplaceAll(row.searched, row.replacement), row.count);
        EXPECT_EQ(text, row.expected);
    }
}

TEST(WideText, ContainsAndConcatenation)
{
    CWideText text = CWideText(u"Format for '") + u"%y" + u"'";
    EXPECT_EQ(text, u"Format for '%y'");
    EXPECT_TRUE(text.Contains(u"%y"));
    EXPECT_FALSE(text.Contains(u"%Y"));
    EXPECT_TRUE(text.Contains(u""));
}

TEST(Failure, RaisingRule)
{
    EXPECT_THROW(RaiseStatus(kStatusOutOfMemory), CMemoryException);
    // Caught by hand because the exception's members are inspected; FAIL covers a call that
    // returns normally.
    try {
        RaiseStatus(kStatusInvalidArg);
        FAIL() << "nothing raised";
    } catch (const COleException& failure) {
        EXPECT_EQ(failure.m_sc, kStatusInvalidArg);
        EXPECT_EQ(failure.Describe(), "The operation failed with status 0x80070057.");
    }
    EXPECT_EQ(CMemoryException().Describe(), "Out of memory.");
    EXPECT_EQ(FormatStatusCode(kStatusFail), "0x80004005");
}

TEST(Utf8, RoundTripAndRejection)
{
    std::u16string text = u"caf\u00e9 \u20ac \U0001F600";
    std::string utf8 = internal::ToUtf8(text);
    EXPECT_EQ(utf8, "caf\xC3\xA9 \xE2\x82\xAC \xF0\x9F\x98\x80");
    EXPECT_EQ(internal::FromUtf8(utf8), text);
    EXPECT_EQ(internal::ToUtf8(u"\xD800x"), "\xEF\xBF\xBDx") << "an unpaired surrogate becomes U+FFFD";
    // Overlong forms of '/', a surrogate, U+110000, a cut sequence and stray bytes; in the last, a
    // valid first character does not rescue the text.
    for (const char* bad :
         {"\xC0\xAF", "\xE0\x80\xAF", "\xED\xA0\x80", "\xF4\x90\x80\x80", "\xC3", "\x80", "a\xFF"}) {
        EXPECT_FALSE(internal::FromUtf8(bad).has_value()) << bad;
    }
}

}  // namespace
}  // namespace quorvane
