/*
 * Draws a small calendar picture by rule and encodes it as the bytes of a complete .ico file.
 * MakeAppIconFile walks kAppIconFormats, has MakeImage build each bitmap, and writes the directory
 * entries before the image data. MakeImage asks PixelAt for every pixel's colour, so all sizes
 * share one geometry, and turns that colour into a palette index or three bytes. Numbers go
 * through PutWord and PutDword, which append low byte first.
 */
#include "programs/windows/ui/icon_file.h"

#include <array>
#include <cstddef>

namespace quorvane {

namespace {

struct Colour {
    std::uint8_t red;
    std::uint8_t green;
    std::uint8_t blue;
    bool operator==(const Colour&) const = default;
};

// The sixteen colours of the standard palette, in its order.
constexpr std::array<Colour, 16> kStandardColours = {{
    {0, 0, 0},
    {128, 0, 0},
    {0, 128, 0},
    {128, 128, 0},
    {0, 0, 128},
    {128, 0, 128},
    {0, 128, 128},
    {192, 192, 192},
    {128, 128, 128},
    {255, 0, 0},
    {0, 255, 0},
    {255, 255, 0},
    {0, 0, 255},
    {255, 0, 255},
    {0, 255, 255},
    {255, 255, 255},
}};

// The picture's five colours must all be in kStandardColours: the palette search in MakeImage
// falls back to index 0, black, for a colour it does not find.
constexpr Colour kOutline = {0, 0, 0};
constexpr Colour kHeader = {0, 0, 128};
constexpr Colour kPage = {255, 255, 255};
constexpr Colour kGrid = {192, 192, 192};
constexpr Colour kMarkedDay = {255, 0, 0};

// The palette of an indexed image: the standard colours, then (for 256 colours) a 6 x 6 x 6 cube
// and a ramp of greys.
std::vector<Colour> PaletteFor(int bitsPerPixel)
{
    std::vector<Colour> palette(kStandardColours.begin(), kStandardColours.end());
    if (bitsPerPixel == 8) {
        for (int r = 0; r < 6; ++r) {
            for (int g = 0; g < 6; ++g) {
                for (int b = 0; b < 6; ++b) {
                    palette.push_back({static_cast<std::uint8_t>(r * 51), static_cast<std::uint8_t>(g * 51),
                                       static_cast<std::uint8_t>(b * 51)});
                }
            }
        }
        // The standard colours and the cube make 16 + 216 = 232 entries, so this adds 24 greys,
        // from 10 to 240.
        for (int i = 1; palette.size() < 256; ++i) {
            const auto level = static_cast<std::uint8_t>(i * 10);
            palette.push_back({level, level, level});
        }
    }
    return palette;
}

// The picture at pixel (x, y), y counted from the top; nothing where the sheet does not reach.
bool PixelAt(int size, int x, int y, Colour* colour)
{
    // For size 48 the margin is 3, the last drawn pixel 44 and the header ends before row 15.
    const int margin = size / 16;
    const int last = size - 1 - margin;
    if (x < margin || y < margin || x > last || y > last) {
        return false;
    }
    const int headerEnd = margin + size / 4;
    if (x == margin || y == margin || x == last || y == last) {
        *colour = kOutline;
    } else if (y < headerEnd) {
        *colour = kHeader;
    } else {
        // Four columns and three rows of days below the header; the last row's second day marked.
        const int width = last - margin - 1;
        const int height = last - headerEnd;
        const int column = (x - margin - 1) * 4 / width;
        const int row = (y - headerEnd) * 3 / height;
        // Each step in x adds 4, so the remainder is below 4 just on the first pixel of a column.
        // At size 48 the width is 40 and the lines fall at x = 4, 14, 24 and 34. Rows work the
        // same way with 3.
        const bool onLine = (x - margin - 1) * 4 % width < 4 || (y - headerEnd) * 3 % height < 3;
        if (onLine) {
            *colour = kGrid;
        } else if (row == 2 && column == 1) {
            *colour = kMarkedDay;
        } else {
            *colour = kPage;
        }
    }
    return true;
}

void PutWord(std::vector<std::uint8_t>& out, std::uint32_t value)
{
    out.push_back(static_cast<std::uint8_t>(value));
    out.push_back(static_cast<std::uint8_t>(value >> 8));
}

void PutDword(std::vector<std::uint8_t>& out, std::uint32_t value)
{
    PutWord(out, value & 0xFFFFu);
    PutWord(out, value >> 16);
}

std::size_t RowBytes(int pixels, int bitsPerPixel)
{
    // Bitmap rows are padded to whole 32-bit units: a 16-pixel mask row has 16 bits but takes 4
    // bytes.
    const std::size_t bits = static_cast<std::size_t>(pixels) * static_cast<std::size_t>(bitsPerPixel);
    return (bits + 31) / 32 * 4;
}

// One image as stored in an .ico file: BITMAPINFOHEADER with the doubled height, the palette,
// the colour rows and the AND-mask rows, both bottom-up.
std::vector<std::uint8_t> MakeImage(const IconImageFormat& format)
{
    const int size = format.size;
    const int bits = format.bitsPerPixel;
    const std::vector<Colour> palette = bits <= 8 ? PaletteFor(bits) : std::vector<Colour>();
    const std::size_t colourRow = RowBytes(size, bits);
    const std::size_t maskRow = RowBytes(size, 1);

    std::vector<std::uint8_t> image;
    PutDword(image, 40);
    PutDword(image, static_cast<std::uint32_t>(size));
    // The height counts the colour rows and the mask rows together, 96 for a 48-pixel icon.
    PutDword(image, static_cast<std::uint32_t>(size * 2));
    PutWord(image, 1);
    PutWord(image, static_cast<std::uint32_t>(bits));
    PutDword(image, 0);  // BI_RGB
    // The size covers both sets of rows but not the header or palette: 48 pixels at 4 bits give
    // (24 + 8) * 48 = 1536.
    PutDword(image, static_cast<std::uint32_t>((colourRow + maskRow) * static_cast<std::size_t>(size)));
    // Zero colours used means a full palette for the depth, so PaletteFor has to supply exactly 16
    // or 256 entries.
    for (int i = 0; i < 4; ++i) {
        PutDword(image, 0);  // resolution, colours used and important
    }
    for (const Colour& entry : palette) {
        image.insert(image.end(), {entry.blue, entry.green, entry.red, 0});
    }

    // Gathered apart because the mask rows follow all the colour rows.
    std::vector<std::uint8_t> mask;
    for (int y = size - 1; y >= 0; --y) {
        std::vector<std::uint8_t> row(colourRow, 0);
        std::vector<std::uint8_t> maskBits(maskRow, 0);
        for (int x = 0; x < size; ++x) {
            Colour colour = {0, 0, 0};
            if (!PixelAt(size, x, y, &colour)) {
                // A set mask bit keeps the background, and the pixel's colour stays black so that
                // it adds nothing. The leftmost pixel is the highest bit: x = 10 sets 0x20 in byte
                // 1.
                maskBits[static_cast<std::size_t>(x / 8)] |= static_cast<std::uint8_t>(0x80u >> (x % 8));
            }
            const auto at = static_cast<std::size_t>(x);
            if (bits == 24) {
                row[at * 3] = colour.blue;
                row[at * 3 + 1] = colour.green;
                row[at * 3 + 2] = colour.red;
                continue;
            }
            // The first match wins, so a colour that the cube repeats keeps its standard index,
            // below 16, at both indexed depths.
            std::uint8_t index = 0;
            for (std::size_t i = 0; i < palette.size(); ++i) {
                if (palette[i] == colour) {
                    index = static_cast<std::uint8_t>(i);
                    break;
                }
            }
            if (bits == 8) {
                row[at] = index;
            } else {
                // Two pixels share a byte, the even one in the high half; the row starts zeroed so
                // the halves can be combined.
                row[at / 2] |= static_cast<std::uint8_t>(x % 2 == 0 ? index << 4 : index);
            }
        }
        image.insert(image.end(), row.begin(), row.end());
        mask.insert(mask.end(), maskBits.begin(), maskBits.end());
    }
    image.insert(image.end(), mask.begin(), mask.end());
    return image;
}

}  // namespace

std::vector<std::uint8_t> MakeAppIconFile()
{
    constexpr std::size_t count = std::size(kAppIconFormats);
    std::vector<std::uint8_t> file;
    PutWord(file, 0);
    PutWord(file, 1);  // icon
    PutWord(file, count);

    std::vector<std::vector<std::uint8_t>> images;
    // Image data begins after the 6-byte header and nine 16-byte entries, at 150. The first image
    // takes 40 + 64 + 1536 = 1640 bytes, so the second starts at 1790.
    std::size_t offset = 6 + 16 * count;
    for (const IconImageFormat& format : kAppIconFormats) {
        images.push_back(MakeImage(format));
        file.push_back(static_cast<std::uint8_t>(format.size));
        file.push_back(static_cast<std::uint8_t>(format.size));
        file.push_back(format.bitsPerPixel == 4 ? 16 : 0);  // colours, 0 for 256 and more
        file.push_back(0);
        PutWord(file, 1);  // planes
        PutWord(file, static_cast<std::uint32_t>(format.bitsPerPixel));
        PutDword(file, static_cast<std::uint32_t>(images.back().size()));
        PutDword(file, static_cast<std::uint32_t>(offset));
        offset += images.back().size();
    }
    // The order must match the directory, whose offsets were added up in that sequence.
    for (const auto& image : images) {
        file.insert(file.end(), image.begin(), image.end());
    }
    return file;
}

}  // namespace quorvane
