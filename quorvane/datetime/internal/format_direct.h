// The front end's direct path: the pattern's wide text straight into the caller's buffer, in the
// "C" locale. Where anything but a fitting text would result (no record, a character above U+00FF,
// a field out of range, an unknown conversion, a text that does not fit with its terminator in
// `capacity` characters, a pattern longer than kLongestDirectPattern characters) it gives up,
// touching nothing but the buffer, whose contents are then unspecified, and returns what its
// `Otherwise` returns for the same arguments. It never touches errno and raises no report.
//
// The ample walk runs inline and calls nothing; every way on from there (the rest of the walk,
// giving up) is a tail call with the walk's state in registers.
#pragma once

#include <cstddef>
#include <ctime>

#include <quorvane/datetime/internal/direct_path_limits.h>
#include <quorvane/datetime/internal/pattern_walker.h>
#include <quorvane/datetime/internal/time_locale_data.h>
#include <quorvane/datetime/internal/walk_policy.h>

namespace quorvane::internal {

using FormatOtherwise = std::size_t (*)(char16_t* buffer, std::size_t capacity, const char16_t* pattern,
                                        const std::tm* time);

namespace detail {

template <FormatOtherwise kOtherwise>
[[gnu::noinline]] std::size_t FormatDirectlyWithCare(char16_t* buffer, char16_t* end, const char16_t* pattern,
                                                     const std::tm* time, const char16_t* at, char16_t* out)
{
    const Walk<QuietWide> walk{buffer, end, pattern, time, &kCLocaleTimeData, kLongestDirectPattern};
    std::size_t written = ResumeWalk(walk, at, out);
    if (written == kGaveUp) {
        return kOtherwise(buffer, static_cast<std::size_t>(end - buffer), pattern, time);
    }
    return written;
}

}  // namespace detail

// `capacity` is at least 1.
template <FormatOtherwise kOtherwise>
[[gnu::always_inline]] inline std::size_t FormatDirectlyOr(char16_t* buffer, std::size_t capacity,
                                                           const char16_t* pattern, const std::tm* time)
{
    if (time == nullptr) {
        return kOtherwise(buffer, capacity, pattern, time);  // the exact walk decides whether one is needed
    }
    char16_t* const end = buffer + capacity;
    const detail::Walk<QuietWide> walk{buffer, end, pattern, time, &kCLocaleTimeData, kLongestDirectPattern};
    const char16_t* at = pattern;
    char16_t* out = buffer;
    if (!walk.Ample()) {
        return detail::FormatDirectlyWithCare<kOtherwise>(buffer, end, pattern, time, at, out);
    }
    std::size_t written = detail::WalkFrom<QuietWide, Room::ample>(walk, at, out);
    if (written == detail::kEnded) {
        return static_cast<std::size_t>(out - buffer);
    }
    if (written == kGaveUp) {
        return kOtherwise(buffer, static_cast<std::size_t>(end - buffer), pattern, time);
    }
    return detail::FormatDirectlyWithCare<kOtherwise>(buffer, end, pattern, time, at, out);  // kHandOver
}

inline std::size_t GiveUp(char16_t*, std::size_t, const char16_t*, const std::tm*)
{
    return kGaveUp;
}

// The direct path on its own: kGaveUp where it gives up.
inline std::size_t FormatTimeFieldsDirect(char16_t* buffer, std::size_t capacity, const char16_t* pattern,
                                          const std::tm* time)
{
    return FormatDirectlyOr<&GiveUp>(buffer, capacity, pattern, time);
}

}  // namespace quorvane::internal
