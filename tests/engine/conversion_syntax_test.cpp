// The syntax of a conversion, as every reader of patterns reads it: '%', an optional '#', one
// character; in a view and in a terminated text.
#include <gtest/gtest.h>

#include <string_view>

#include <quorvane/datetime/internal/conversion_syntax.h>

namespace quorvane::internal {
namespace {

struct SyntaxCase {
    std::u16string_view text;
    std::size_t mark;
    char16_t character;
    bool alternate;
    bool complete;
    std::size_t length;
};

TEST(ConversionSyntax, InAView)
{
    using namespace std::string_view_literals;
    const SyntaxCase cases[] = {
        {u"%Y"sv, 0, u'Y', false, true, 2},     {u"a %#d b"sv, 2, u'd', true, true, 3},
        {u"%%"sv, 0, u'%', false, true, 2},     {u"%#%"sv, 0, u'%', true, true, 3},
        {u"%##"sv, 0, u'#', true, true, 3},  // a second '#' is the character
        {u"%q"sv, 0, u'q', false, true, 2},  // unknown to the engine, but a conversion here
        {u"100%"sv, 3, u'\0', false, false, 1}, {u"x%#"sv, 1, u'\0', true, false, 2},
        {u"%\0Y"sv, 0, u'\0', false, true, 2},  // a NUL unit inside a view is a character
    };
    for (const SyntaxCase& c : cases) {
        const ConversionSpelling<char16_t> read = ReadConversion(c.text, c.mark);
        SCOPED_TRACE(testing::Message() << "case of length " << c.text.size() << " at " << c.mark);
        EXPECT_EQ(read.character, c.character);
        EXPECT_EQ(read.alternate, c.alternate);
        EXPECT_EQ(read.complete, c.complete);
        EXPECT_EQ(read.length, c.length);
    }
}

TEST(ConversionSyntax, InATerminatedTextTheTerminatorIsTheCharacter)
{
    const char text[] = "%#";
    const ConversionSpelling<char> read = ReadConversion(text);
    EXPECT_EQ(read.character, '\0');
    EXPECT_TRUE(read.alternate);
    EXPECT_EQ(read.length, 3u);  // the reader stops on the terminator, never past it

    const ConversionSpelling<char16_t> wide = ReadConversion(u"%#j");
    EXPECT_EQ(wide.character, u'j');
    EXPECT_TRUE(wide.alternate);
    EXPECT_EQ(wide.length, 3u);
    static_assert(ReadConversion(u"%H").length == 2);
}

}  // namespace
}  // namespace quorvane::internal
