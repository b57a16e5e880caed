// The UTF-8 rules at their edges, from both sides: the last sequence refused and the first
// accepted at each boundary of the reader, and the writer's handling of unpaired surrogates.
// Expected code units and bytes are written out by hand from the encoding's definition.
#include <gtest/gtest.h>

#include <string>

#include <quorvane/platform/internal/utf8.h>

namespace quorvane {
namespace {

std::string Hex(std::string_view bytes)
{
    static const char digits[] = "0123456789ABCDEF";
    std::string text;
    for (unsigned char byte : bytes) {
        text += digits[byte >> 4];
        text += digits[byte & 15];
        text += ' ';
    }
    return text;
}

TEST(Utf8Reader, AcceptsEveryBoundaryOfTheValidForms)
{
    struct Row {
        std::string bytes;
        std::u16string units;
    };
    const Row rows[] = {
        {std::string("\x00", 1), std::u16string(1, u'\0')},  // U+0000 as one byte
        {"\x7F", u"\u007F"},
        {"\xC2\x80", u"\u0080"},                // the first two-byte form
        {"\xDF\xBF", u"\u07FF"},                // the last two-byte form
        {"\xE0\xA0\x80", u"\u0800"},            // the first three-byte form that is not overlong
        {"\xED\x9F\xBF", u"\uD7FF"},            // just below the surrogates
        {"\xEE\x80\x80", u"\uE000"},            // just above them
        {"\xEF\xBF\xBF", u"\uFFFF"},            // the last three-byte form
        {"\xF0\x90\x80\x80", u"\xD800\xDC00"},  // U+10000, the first four-byte form
        {"\xF4\x8F\xBF\xBF", u"\xDBFF\xDFFF"},  // U+10FFFF, the last code point
    };
    for (const Row& row : rows) {
        std::optional<std::u16string> units = internal::FromUtf8(row.bytes);
        ASSERT_TRUE(units.has_value()) << Hex(row.bytes);
        EXPECT_EQ(*units, row.units) << Hex(row.bytes);
        EXPECT_EQ(internal::ToUtf8(row.units), row.bytes) << "and back: " << Hex(row.bytes);
    }
}

TEST(Utf8Reader, RefusesTheFormsJustOutside)
{
    const char* const rows[] = {
        "\xC1\xBF",                  // U+007F overlong in two bytes
        "\xE0\x80\x80",              // U+0000 overlong in three bytes
        "\xE0\x9F\xBF",              // U+07FF overlong in three bytes, the last overlong three-byte form
        "\xED\xA0\x80",              // U+D800, the first surrogate
        "\xED\xBF\xBF",              // U+DFFF, the last surrogate
        "\xED\xB0\x80",              // U+DC00, a low surrogate alone
        "\xED\xA0\x80\xED\xB0\x80",  // a surrogate pair written as two three-byte forms (CESU-8)
        "\xF0\x8F\xBF\xBF",          // U+FFFF overlong in four bytes
        "\xF4\x90\x80\x80",          // U+110000, the first past the last code point
        "\xF5\x80\x80\x80",          // a lead byte that can only begin such a code point
        "\xE0\xA0",                  // a three-byte form cut short
        "\xE0\xA0\x7F",              // a continuation byte that is not one
        "\xE0\xA0\xC0",
        "\x80",  // a continuation byte alone
        "\xFF",
    };
    for (const char* bytes : rows) {
        EXPECT_FALSE(internal::FromUtf8(bytes).has_value()) << Hex(bytes);
        // The same inside valid text, on both sides.
        EXPECT_FALSE(internal::FromUtf8(std::string("a") + bytes + "b").has_value()) << Hex(bytes);
    }
}

TEST(Utf8Reader, KeptBufferHoldsOnlyTheLatestText)
{
    std::u16string kept = u"left over";
    EXPECT_FALSE(internal::FromUtf8("ab\xED\xBF\xBF", kept));
    EXPECT_TRUE(internal::FromUtf8("\xE2\x82\xAC", kept));
    EXPECT_EQ(kept, u"\u20AC");
}

TEST(Utf8Writer, UnpairedSurrogatesBecomeTheReplacementCharacter)
{
    struct Row {
        std::u16string units;
        std::string bytes;
    };
    const std::string fffd = "\xEF\xBF\xBD";
    const Row rows[] = {
        {u"\xDC00", fffd},  // a low surrogate alone
        {u"\xDFFF"
         u"x",
         fffd + "x"},                                        // the last one, before text
        {u"x\xDBFF", "x" + fffd},                            // a high surrogate at the end
        {u"\xDC00\xD800", fffd + fffd},                      // low before high is no pair
        {u"\xD800\xD800\xDC00", fffd + "\xF0\x90\x80\x80"},  // a high one, then a pair
        {u"\xD7FF\xE000", "\xED\x9F\xBF\xEE\x80\x80"},       // the neighbours are characters
    };
    for (const Row& row : rows) {
        EXPECT_EQ(internal::ToUtf8(row.units), row.bytes) << Hex(row.bytes);
        EXPECT_TRUE(internal::FromUtf8(internal::ToUtf8(row.units)).has_value())
            << "the writer's text reads back";
    }
}

}  // namespace
}  // namespace quorvane
