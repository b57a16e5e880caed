// The string-table parser on blocks built in memory.
#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <optional>
#include <vector>

#include <quorvane/platform/internal/string_table.h>

namespace quorvane {
namespace {

// Little-endian 16-bit units as the block's bytes.
std::vector<std::byte> Bytes(std::initializer_list<std::uint16_t> units)
{
    std::vector<std::byte> bytes;
    for (std::uint16_t unit : units) {
        // The low byte goes first whatever the host's byte order: 0x20AC is stored as AC, then 20.
        bytes.push_back(static_cast<std::byte>(unit & 0xFF));
        bytes.push_back(static_cast<std::byte>(unit >> 8));
    }
    return bytes;
}

// A full block: 16 entries, `text` at `index`, every other entry empty.
std::vector<std::byte> BlockWith(unsigned index, std::u16string_view text)
{
    // Each entry is a count followed by that many units, so an empty one is a single 0 and the
    // block holds 16 units plus the text.
    std::vector<std::uint16_t> units;
    for (unsigned entry = 0; entry < 16; ++entry) {
        if (entry == index) {
            // The count is in UTF-16 units, not bytes, and no terminator follows the text.
            units.push_back(static_cast<std::uint16_t>(text.size()));
            units.insert(units.end(), text.begin(), text.end());
        } else {
            units.push_back(0);
        }
    }
    std::vector<std::byte> bytes;
    for (std::uint16_t unit : units) {
        bytes.push_back(static_cast<std::byte>(unit & 0xFF));
        bytes.push_back(static_cast<std::byte>(unit >> 8));
    }
    return bytes;
}

// Copies the text into a std::u16string so that results compare directly with literals, and keeps
// "not found" distinct as nullopt.
std::optional<std::u16string> Find(std::span<const std::byte> block, unsigned index)
{
    std::optional<CWideText> text = internal::FindStringTableEntry(block, index);
    if (!text) {
        return std::nullopt;
    }
    return std::u16string(text->View());
}

TEST(StringTable, TheInvalidTextLivesInBlock3457EntryZero)
{
    // 0xD800 is 55296; divided by 16 that is 3456, and blocks are numbered from 1. The remainder
    // is the entry, so 0xD80F is the last of this block.
    EXPECT_EQ(internal::StringBlockNumber(0xD800), 3457);
    EXPECT_EQ(internal::StringEntryIndex(0xD800), 0u);
    EXPECT_EQ(internal::StringBlockNumber(0xD80F), 3457);
    EXPECT_EQ(internal::StringEntryIndex(0xD80F), 15u);
    EXPECT_EQ(internal::StringBlockNumber(0xD810), 3458);
}

TEST(StringTable, FindsAnEntryAnywhereInTheBlock)
{
    for (unsigned index : {0u, 1u, 7u, 15u}) {
        SCOPED_TRACE(index);
        const std::vector<std::byte> block = BlockWith(index, u"Kein Datum \u00FC\u20AC");
        EXPECT_EQ(Find(block, index), u"Kein Datum \u00FC\u20AC");
        // The remainder wraps entry 15 round to entry 0.
        EXPECT_EQ(Find(block, (index + 1) % 16), std::nullopt);  // its neighbours are empty
    }
}

TEST(StringTable, SkipsTheEntriesBeforeIt)
{
    // Entry 0 "ab", entry 1 empty, entry 2 "xyz", then the rest empty.
    std::vector<std::byte> block =
        Bytes({2, u'a', u'b', 0, 3, u'x', u'y', u'z', 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0});
    EXPECT_EQ(Find(block, 0), u"ab");
    // Entry 0 takes three units and the empty entry 1 still takes one, so this count starts at
    // unit 4, byte 8.
    EXPECT_EQ(Find(block, 2), u"xyz");
}

TEST(StringTable, ReadsUnalignedBlocks)
{
    std::vector<std::byte> block = BlockWith(0, u"Invalid");
    // One extra byte in front puts each 16-bit unit at an odd offset, so the parser may not rely
    // on alignment.
    block.insert(block.begin(), std::byte{0x55});
    EXPECT_EQ(Find(std::span<const std::byte>(block).subspan(1), 0), u"Invalid");
}

TEST(StringTable, NotFound)
{
    const std::vector<std::byte> empty;
    // An entry of length zero counts as not found, not as an empty text.
    const std::vector<std::byte> countZero = BlockWith(0, u"");
    const std::vector<std::byte> pastTheEnd = Bytes({5, u'a', u'b', u'c'});  // says 5, holds 3
    // Entry 0 claims 9 units where 4 follow, so entry 1 cannot be located although its text is
    // there.
    const std::vector<std::byte> earlierPastTheEnd = Bytes({9, u'a', 2, u'o', u'k'});
    const std::vector<std::byte> halfCount = {std::byte{2}};  // one byte of a count
    // The count is complete, but only half of its one unit remains.
    const std::vector<std::byte> oddTail = {std::byte{1}, std::byte{0}, std::byte{u'a'}};
    const std::vector<std::byte> shortBlock = Bytes({1, u'a', 1, u'b'});  // only two entries

    EXPECT_EQ(Find(empty, 0), std::nullopt);  // a missing block
    EXPECT_EQ(Find(countZero, 0), std::nullopt);
    EXPECT_EQ(Find(pastTheEnd, 0), std::nullopt);
    EXPECT_EQ(Find(earlierPastTheEnd, 1), std::nullopt);
    EXPECT_EQ(Find(halfCount, 0), std::nullopt);
    EXPECT_EQ(Find(oddTail, 0), std::nullopt);
    // A block cut off after whole entries still yields those it holds.
    EXPECT_EQ(Find(shortBlock, 1), u"b");
    EXPECT_EQ(Find(shortBlock, 2), std::nullopt);
    EXPECT_EQ(Find(BlockWith(0, u"x"), 16), std::nullopt);  // a block has 16 entries
}

TEST(StringTable, ThisProgramHasNoInvalidTextResource)
{
    // Asks the running program itself, whereas the tests above parse blocks from memory.
    EXPECT_EQ(internal::LookUpStringResource(0xD800), std::nullopt);
}

}  // namespace
}  // namespace quorvane
