// UTF-16's surrogate arithmetic, against pairs worked out by hand from the encoding's definition.
#include <gtest/gtest.h>

#include <cstdint>

#include <quorvane/platform/internal/utf16.h>

namespace quorvane::internal {
namespace {

TEST(Utf16, SurrogatePairsBothWays)
{
    struct Row {
        std::uint32_t code;
        char16_t high;
        char16_t low;
    };
    const Row rows[] = {
        {0x10000, 0xD800, 0xDC00},   // the first supplementary code point
        {0x103FF, 0xD800, 0xDFFF},   // the last with the first high surrogate
        {0x10400, 0xD801, 0xDC00},   // the next high surrogate
        {0x1F600, 0xD83D, 0xDE00},   // 0xF600 = 61 << 10 | 0x200
        {0x10FFFF, 0xDBFF, 0xDFFF},  // the last code point
    };
    for (const Row& row : rows) {
        const SurrogatePair pair = SurrogatesOf(row.code);
        EXPECT_EQ(pair.high, row.high) << std::hex << row.code;
        EXPECT_EQ(pair.low, row.low) << std::hex << row.code;
        EXPECT_EQ(CombineSurrogates(row.high, row.low), row.code) << std::hex << row.code;
    }
}

TEST(Utf16, SurrogateRanges)
{
    struct Row {
        std::uint32_t unit;
        bool high;
        bool low;
    };
    const Row rows[] = {
        {0xD7FF, false, false}, {0xD800, true, false}, {0xDBFF, true, false},
        {0xDC00, false, true},  {0xDFFF, false, true}, {0xE000, false, false},
    };
    for (const Row& row : rows) {
        EXPECT_EQ(IsHighSurrogate(row.unit), row.high) << std::hex << row.unit;
        EXPECT_EQ(IsLowSurrogate(row.unit), row.low) << std::hex << row.unit;
        EXPECT_EQ(IsSurrogate(row.unit), row.high || row.low) << std::hex << row.unit;
    }
}

}  // namespace
}  // namespace quorvane::internal
