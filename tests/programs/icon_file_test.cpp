// The application icon file: the generator's output read back, and the committed copy that the
// resource script embeds being exactly that output.
#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <iterator>

#include "programs/windows/ui/icon_file.h"

namespace quorvane {
namespace {

// Checks MakeAppIconFile's bytes against the icon layout computed here from sizes and bit depths,
// then checks the committed file against those same bytes. Read takes a little-endian number of up
// to four bytes, starting at the highest byte, so 28 00 00 00 gives 40; at() throws if a field
// lies past the end. RowBytes supplies the row lengths from which the tests work out image lengths
// and find the mask.
std::uint32_t Read(const std::vector<std::uint8_t>& bytes, std::size_t at, std::size_t size)
{
    std::uint32_t value = 0;
    for (std::size_t i = size; i > 0; --i) {
        value = value << 8 | bytes.at(at + i - 1);
    }
    return value;
}

// Rows are padded to whole 32-bit words: 16 pixels at 24 bits are 384 bits, or 48 bytes, and 16
// mask bits still take 4 bytes.
std::size_t RowBytes(int pixels, int bitsPerPixel)
{
    return static_cast<std::size_t>((pixels * bitsPerPixel + 31) / 32 * 4);
}

TEST(IconFile, TheDirectoryListsNineUncompressedImagesInOrder)
{
    const std::vector<std::uint8_t> file = MakeAppIconFile();
    // A 6-byte header and nine 16-byte entries, 150 bytes, must exist before the fields are read.
    ASSERT_GE(file.size(), 6u + 9 * 16);
    EXPECT_EQ(Read(file, 0, 2), 0u);
    EXPECT_EQ(Read(file, 2, 2), 1u);  // an icon, not a cursor
    ASSERT_EQ(Read(file, 4, 2), 9u);

    std::size_t expectedOffset = 6 + 9 * 16;
    std::size_t entry = 6;
    for (const auto& [size, bits] :
         {std::pair{48, 4}, {32, 4}, {16, 4}, {48, 8}, {32, 8}, {16, 8}, {48, 24}, {32, 24}, {16, 24}}) {
        SCOPED_TRACE(::testing::Message() << size << " px at " << bits << " bpp");
        EXPECT_EQ(Read(file, entry, 1), static_cast<std::uint32_t>(size));
        EXPECT_EQ(Read(file, entry + 1, 1), static_cast<std::uint32_t>(size));
        // The colour count is one byte, which cannot hold 256, so 8-bit images store 0 as the
        // 24-bit ones do.
        EXPECT_EQ(Read(file, entry + 2, 1), bits == 4 ? 16u : 0u);
        EXPECT_EQ(Read(file, entry + 4, 2), 1u);  // planes
        EXPECT_EQ(Read(file, entry + 6, 2), static_cast<std::uint32_t>(bits));
        const std::size_t length = Read(file, entry + 8, 4);
        const std::size_t offset = Read(file, entry + 12, 4);
        // Images must follow one another without gaps, the first at byte 150.
        EXPECT_EQ(offset, expectedOffset);

        // BITMAPINFOHEADER: the height counts the colour rows and the AND-mask rows; BI_RGB.
        EXPECT_EQ(Read(file, offset, 4), 40u);
        EXPECT_EQ(Read(file, offset + 4, 4), static_cast<std::uint32_t>(size));
        EXPECT_EQ(Read(file, offset + 8, 4), static_cast<std::uint32_t>(2 * size));
        EXPECT_EQ(Read(file, offset + 14, 2), static_cast<std::uint32_t>(bits));
        EXPECT_EQ(Read(file, offset + 16, 4), 0u);
        const std::size_t palette = bits <= 8 ? (std::size_t{1} << bits) * 4 : 0;
        // For 16 px at 24 bits this is 16 * (48 + 4) = 832, so the length is 872 with no palette.
        const std::size_t pixels =
            static_cast<std::size_t>(size) * (RowBytes(size, bits) + RowBytes(size, 1));
        EXPECT_EQ(length, 40 + palette + pixels);

        expectedOffset += length;
        entry += 16;
    }
    // Nothing may follow the last image.
    EXPECT_EQ(file.size(), expectedOffset);
}

TEST(IconFile, CornersAreTransparentAndTheSheetIsNot)
{
    // The 16 px 24-bit image, the last: its AND mask follows the colour rows (bottom-up).
    const std::vector<std::uint8_t> file = MakeAppIconFile();
    const std::size_t offset = Read(file, 6 + 8 * 16 + 12, 4);
    const std::size_t mask = offset + 40 + 16 * RowBytes(16, 24);
    // Here y counts down from the top while rows are stored bottom-up, and the leftmost pixel is
    // the highest bit; (8, 8) is bit 0x80 of byte 1 in stored row 7.
    const auto transparent = [&](int x, int y) {
        const std::size_t row = mask + static_cast<std::size_t>(15 - y) * RowBytes(16, 1);
        return (file.at(row + static_cast<std::size_t>(x / 8)) & (0x80 >> (x % 8))) != 0;
    };
    EXPECT_TRUE(transparent(0, 0));
    EXPECT_TRUE(transparent(15, 15));
    EXPECT_FALSE(transparent(8, 8));
    EXPECT_FALSE(transparent(1, 1));
}

TEST(IconFile, TheCommittedIconIsTheGeneratorsOutput)
{
    std::ifstream in(QV_COMMITTED_ICON, std::ios::binary);
    ASSERT_TRUE(in) << QV_COMMITTED_ICON;
    // The extra parentheses keep this from being parsed as a function declaration.
    const std::vector<std::uint8_t> committed((std::istreambuf_iterator<char>(in)),
                                              std::istreambuf_iterator<char>());
    EXPECT_TRUE(committed == MakeAppIconFile())
        << "ui/quorvane.ico differs from what icon_generator writes; regenerate it";
}

}  // namespace
}  // namespace quorvane
