// The application icon as an .ico file: nine images, 48, 32 and 16 pixels square at 4, then 8,
// then 24 bits per pixel, each an uncompressed bitmap with an AND mask and no alpha channel. The
// picture is a calendar sheet with its last day marked. The resource script embeds the committed
// quorvane.ico; icon_generator writes it anew from this function.
#pragma once

#include <cstdint>
#include <vector>

namespace quorvane {

struct IconImageFormat {
    int size;          // pixels, square
    int bitsPerPixel;  // 4, 8 or 24
};

// The images in directory order.
inline constexpr IconImageFormat kAppIconFormats[] = {
    {48, 4}, {32, 4}, {16, 4}, {48, 8}, {32, 8}, {16, 8}, {48, 24}, {32, 24}, {16, 24},
};

std::vector<std::uint8_t> MakeAppIconFile();

}  // namespace quorvane
