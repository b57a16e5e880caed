// Where the minimised dialog draws its icon.
#include <gtest/gtest.h>

#include "programs/windows/ui/icon_position.h"

namespace quorvane {
namespace {

TEST(IconPosition, CentredWithHalvesTruncatedTowardZero)
{
    struct Case {
        std::int32_t left, top, right, bottom, cx, cy;
        std::int32_t x, y;
    };
    const Case cases[] = {
        {0, 0, 0, 0, 32, 32, -15, -15},  // an empty client area: -31 / 2 is -15, not -16
        {0, 0, 36, 37, 32, 32, 2, 3},     {0, 0, 32, 32, 32, 32, 0, 0},
        {0, 0, 33, 34, 32, 32, 1, 1},      // odd remainders round half up before truncating
        {0, 0, 10, 20, 48, 48, -18, -13},  // an icon larger than the area, both ways
        {5, 7, 41, 44, 32, 32, 2, 3},      // only the size of the rectangle counts
        {0, 0, 1, 1, 16, 16, -7, -7},
    };
    for (const Case& c : cases) {
        const IconPosition at = CentreIcon(c.left, c.top, c.right, c.bottom, c.cx, c.cy);
        EXPECT_EQ(at.x, c.x) << c.right - c.left << " x " << c.bottom - c.top;
        EXPECT_EQ(at.y, c.y) << c.right - c.left << " x " << c.bottom - c.top;
    }
}

}  // namespace
}  // namespace quorvane
