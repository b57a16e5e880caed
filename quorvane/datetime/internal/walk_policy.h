// The two ways the engine walks a pattern, as policies of the one walker and its conversions:
// what it reads, what it writes, and what a failure does.
#pragma once

#include <cstddef>

namespace quorvane::internal {

// The single-byte stage: bytes in, bytes out, every failure exact (errno, reports, an empty area).
struct ExactBytes {
    using In = char;
    using Out = char;
    static constexpr bool kGivesUp = false;      // fails with errno and the report
    static constexpr bool kCLocaleOnly = false;  // the caller chooses the names
};

// The front end's direct path: wide text in, wide text straight into the caller's buffer. At
// anything but a fitting text it gives up without a side effect, and the single-byte stage runs.
struct QuietWide {
    using In = char16_t;
    using Out = char16_t;
    static constexpr bool kGivesUp = true;
    static constexpr bool kCLocaleOnly = true;
};

// The direct path's result when it gives up.
inline constexpr std::size_t kGaveUp = static_cast<std::size_t>(-1);

// How much the writer must test the room. With more than kAmpleRoom places left, every conversion
// but the pictures, the zone names and the '#' forms (%c %x %X %Z %z, which the careful form does)
// fits without a test: a number has at most 10 digits, a name of the "C" locale is written as one
// block of kNameBlock units.
enum class Room { careful, ample };
inline constexpr std::size_t kAmpleRoom = 12;

}  // namespace quorvane::internal
