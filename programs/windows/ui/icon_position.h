// Where the minimised dialog draws its icon: centred in the client rectangle, in signed 32-bit
// arithmetic with the halves truncated toward zero, so an icon larger than the area starts at a
// negative offset ((0 - 32 + 1) / 2 is -15, not -16).
#pragma once

#include <cstdint>

namespace quorvane {

struct IconPosition {
    std::int32_t x;
    std::int32_t y;
};

constexpr IconPosition CentreIcon(std::int32_t left, std::int32_t top, std::int32_t right,
                                  std::int32_t bottom, std::int32_t cxIcon, std::int32_t cyIcon)
{
    return {(right - left - cxIcon + 1) / 2, (bottom - top - cyIcon + 1) / 2};
}

}  // namespace quorvane
