// The one walker of the pattern language, for the single-byte stage and the front end's direct
// path (walk_policy.h).
//
// It copies ordinary characters, hands each conversion to ExpandConversion and decides the
// outcome: a length, an overflow or an invalid argument. The text and its terminator must fit in
// [area, end): a literal written at the last place, or a conversion that reaches `end`, overflows,
// even when the pattern ends there.
//
// The walk has two rooms, one loop written for both. While more than kAmpleRoom places are left
// (Walk::AmpleLimit), the ample walk runs with the ample form of the conversions (no room tests)
// and calls nothing, so that its state stays in registers. It hands over to ResumeWalk, out of its
// way, at a conversion that only the careful form does (TakesCare), which is done and the ample
// walk goes on, and when the room runs down, where the careful walk does the rest.
#pragma once

#include <cerrno>
#include <cstddef>
#include <ctime>
#include <type_traits>

#include <quorvane/datetime/internal/conversion_syntax.h>
#include <quorvane/datetime/internal/conversions.h>
#include <quorvane/datetime/internal/raise_invalid_argument.h>
#include <quorvane/datetime/internal/time_locale_data.h>
#include <quorvane/datetime/internal/walk_policy.h>

namespace quorvane::internal {

namespace detail {

// What a walk keeps from start to end.
template <class Policy>
struct Walk {
    typename Policy::Out* area;
    typename Policy::Out* end;
    const typename Policy::In* start;
    const std::tm* time;
    const TimeLocaleData* names;
    std::size_t longestPattern;  // a walk that gives up does so for a longer pattern

    // Whether the area has ample room at its start.
    bool Ample() const { return static_cast<std::size_t>(end - area) > kAmpleRoom + 1; }
    // When it has: the last place where a conversion is done in its ample form, and before which
    // a literal is written in the ample walk, so that after one literal a conversion needs no test.
    typename Policy::Out* AmpleLimit() const { return end - (kAmpleRoom + 1); }
};

// WalkFrom's results besides a failure's: the text is done and terminated at `out`; or, from the
// ample walk, ResumeWalk must go on from where it stopped. (The length is taken by the caller, so
// that no test of the walk's outcome has to tell a length from these.)
inline constexpr std::size_t kEnded = kGaveUp - 1;
inline constexpr std::size_t kHandOver = kGaveUp - 2;

template <class Policy>
std::size_t Length(const Walk<Policy>& walk, const typename Policy::Out* out)
{
    return static_cast<std::size_t>(out - walk.area);
}

template <class Policy>
std::size_t Fail(const Walk<Policy>& walk, int error, bool report)
{
    if constexpr (Policy::kGivesUp) {
        (void)walk;
        (void)error;
        (void)report;
        return kGaveUp;
    } else {
        walk.area[0] = typename Policy::Out{};
        errno = error;
        if (report) {
            RaiseInvalidArgumentReport();
        }
        return 0;
    }
}

// The conversion whose '%' is at `pattern`, in the careful form; both advance past it. On failure
// returns false with the walk's result in `result`.
template <class Policy>
[[gnu::always_inline]] inline bool ConvertCarefully(const Walk<Policy>& walk,
                                                    const typename Policy::In*& pattern,
                                                    typename Policy::Out*& out, std::size_t& result)
{
    using In = typename Policy::In;
    using Code = std::make_unsigned_t<In>;
    if constexpr (!Policy::kGivesUp) {
        if (walk.time == nullptr) {
            result = Fail(walk, EINVAL, false);
            return false;
        }
    }
    const ConversionSpelling<In> conversion = ReadConversion(pattern);
    pattern += conversion.length - 1;  // at the conversion character
    Step<typename Policy::Out> step =
        ExpandCarefully<Policy>(static_cast<Code>(conversion.character), *walk.time, out, walk.end,
                                *walk.names, conversion.alternate);
    out = step.cursor;
    if (!step.done) {
        // No room left is an overflow, also after a failing conversion.
        result = out == walk.end ? Fail(walk, ERANGE, false) : Fail(walk, EINVAL, true);
        return false;
    }
    ++pattern;
    return true;
}

// The walk from `pattern`, the text so far ending at `out`; both advance. Returns kEnded, a
// failure's result, or from the ample walk kHandOver where ResumeWalk must go on.
template <class Policy, Room kRoom>
[[gnu::always_inline]] inline std::size_t WalkFrom(const Walk<Policy> walk,
                                                   const typename Policy::In*& pattern,
                                                   typename Policy::Out*& out)
{
    using In = typename Policy::In;
    using Out = typename Policy::Out;
    using Code = std::make_unsigned_t<In>;
    constexpr bool kAmple = kRoom == Room::ample;

    // Ample: the ample limit. Careful: the last place, where a literal leaves no room.
    Out* const limit = kAmple ? walk.AmpleLimit() : walk.end - 1;
    // One test for the terminator and, in wide text, for a character above U+00FF.
    auto isLiteralOrPercent = [](In character) {
        if constexpr (sizeof(In) > 1) {
            return static_cast<Code>(character - 1) < 0xFF;
        } else {
            return character != In{};
        }
    };
    // The ample form of the conversion at `pattern`: true when done, `pattern` past it. Written
    // where the walk meets a '%' and again after a single literal, each with a dispatch of its own.
    // It reads '%' and one character only: a '#' there fails and takes care (TakesCare), and the
    // careful form reads the whole conversion by ReadConversion.
    Code conversion = 0;
    auto convertAmply = [&]() __attribute__((always_inline))
    {
        conversion = static_cast<Code>(pattern[1]);
        pattern += 2;
        return ExpandConversion<Policy, Room::ample>(conversion, *walk.time, out, walk.end, *walk.names,
                                                     false);
    };
    // Where it fails: the careful form's conversions go to ResumeWalk, at their '%'.
    auto failedAmply = [&]() {
        pattern -= 2;
        if (TakesCare(conversion)) {
            return kHandOver;  // it failed with no side effect
        }
        return out == walk.end ? Fail(walk, ERANGE, false) : Fail(walk, EINVAL, true);
    };
    for (;;) {
        // Read at the loop's head, so that every way round comes back here with one jump.
        In character = *pattern;
        if (character != In(kConversionMark)) {
            if (!isLiteralOrPercent(character)) {
                if (character == In{}) {
                    break;
                }
                return Fail(walk, EILSEQ, false);
            }
            if constexpr (kAmple) {
                if (out >= limit) {
                    return kHandOver;
                }
                // Ample room has a place for a second literal too, so a pair takes one room test.
                out[0] = static_cast<Out>(static_cast<Code>(character));
                In next = pattern[1];
                if (next != In(kConversionMark) && isLiteralOrPercent(next)) [[likely]] {
                    out[1] = static_cast<Out>(static_cast<Code>(next));
                    out += 2;
                    pattern += 2;
                    continue;
                }
                ++out;
                ++pattern;
                if (next != In(kConversionMark)) {
                    continue;
                }
                // One literal from before the limit leaves out at most at it: no room test.
                if constexpr (!Policy::kGivesUp) {
                    if (walk.time == nullptr) {
                        return Fail(walk, EINVAL, false);
                    }
                }
                if (convertAmply()) {
                    continue;
                }
                return failedAmply();
            } else {
                if (out == limit) {
                    return Fail(walk, ERANGE, false);
                }
                *out++ = static_cast<Out>(static_cast<Code>(character));
                ++pattern;
                continue;
            }
        } else if constexpr (kAmple) {
            if (out > limit) {
                return kHandOver;
            }
        }
        if constexpr (kAmple) {
            if constexpr (!Policy::kGivesUp) {
                if (walk.time == nullptr) {
                    return Fail(walk, EINVAL, false);
                }
            }
            if (convertAmply()) {
                continue;
            }
            return failedAmply();
        } else {
            std::size_t result;
            if (!ConvertCarefully(walk, pattern, out, result)) {
                return result;
            }
        }
    }
    if constexpr (Policy::kGivesUp) {
        if (static_cast<std::size_t>(pattern - walk.start) > walk.longestPattern) {
            return kGaveUp;
        }
    }
    *out = Out{};
    return kEnded;
}

// Goes on where the ample walk handed over: at a conversion, while the room is still ample, that
// conversion carefully and then the ample walk again; otherwise the careful walk to the end.
// Returns the text's length or a failure's result.
template <class Policy>
std::size_t ResumeWalk(const Walk<Policy>& walk, const typename Policy::In* pattern,
                       typename Policy::Out* out)
{
    for (;;) {
        std::size_t result;
        if (!walk.Ample() || out > walk.AmpleLimit() || *pattern != typename Policy::In(kConversionMark)) {
            result = WalkFrom<Policy, Room::careful>(walk, pattern, out);
            return result == kEnded ? Length(walk, out) : result;
        }
        if (!ConvertCarefully(walk, pattern, out, result)) {
            return result;
        }
        result = WalkFrom<Policy, Room::ample>(walk, pattern, out);
        if (result != kHandOver) {
            return result == kEnded ? Length(walk, out) : result;
        }
    }
}

}  // namespace detail

// Formats `pattern` into [area, end) by `Policy`, an exact one: returns the length of the text,
// which is terminated; on failure writes the terminator at `area`, sets errno (EINVAL, ERANGE)
// and, for an invalid conversion, raises the report, and returns 0. (The direct path's entry,
// format_direct.h, goes on differently where the walk stops.)
template <class Policy>
std::size_t WalkPattern(typename Policy::Out* area, typename Policy::Out* end,
                        const typename Policy::In* pattern, const std::tm* time, const TimeLocaleData& names)
{
    static_assert(!Policy::kGivesUp && sizeof(typename Policy::In) == 1, "an exact walk reads bytes");
    const detail::Walk<Policy> walk{area, end, pattern, time, &names, 0};
    const typename Policy::In* at = pattern;
    typename Policy::Out* out = area;
    if (!walk.Ample()) {
        return detail::ResumeWalk(walk, at, out);
    }
    std::size_t result = detail::WalkFrom<Policy, Room::ample>(walk, at, out);
    if (result == detail::kEnded) {
        return detail::Length(walk, out);
    }
    if (result != detail::kHandOver) {
        return result;
    }
    return detail::ResumeWalk(walk, at, out);
}

}  // namespace quorvane::internal
