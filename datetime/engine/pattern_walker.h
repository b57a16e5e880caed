// The one walker of the pattern language, for the single-byte stage and the front end's direct
// path (walk_policy.h).
//
// It copies ordinary characters, hands each conversion to ExpandConversion and decides the
// outcome: a length, an overflow or an invalid argument. The text and its terminator must fit in
// [area, end): a literal written at the last place, or a conversion that reaches `end`, overflows,
// even when the pattern ends there. While more than kAmpleRoom places are left a conversion is
// done in its ample form (no room tests), after that, and for every '#' form, in its careful form.
#pragma once

#include <cerrno>
#include <cstddef>
#include <ctime>
#include <type_traits>

#include "datetime/engine/conversions.h"
#include "datetime/engine/raise_invalid_argument.h"
#include "datetime/engine/time_locale_data.h"
#include "datetime/engine/walk_policy.h"

namespace quorvane {

// Formats `pattern` into [area, end) by `Policy`. Returns the length of the text, which is
// terminated. On failure an exact policy writes the terminator at `area`, sets errno (EINVAL,
// ERANGE) and, for an invalid conversion, raises the report, and returns 0; a policy that gives up
// returns kGaveUp and has no side effect beyond the area. A policy that gives up also does so for
// a pattern longer than `longestPattern` characters and for an absent record.
template <class Policy>
[[gnu::always_inline]] inline std::size_t WalkPattern(typename Policy::Out* area, typename Policy::Out* end,
                                                      const typename Policy::In* pattern, const std::tm* time,
                                                      const TimeLocaleData& names, std::size_t longestPattern)
{
    using In = typename Policy::In;
    using Out = typename Policy::Out;
    using Code = std::make_unsigned_t<In>;
    static_assert(Policy::kGivesUp || sizeof(In) == 1, "an exact walk reads bytes");

    auto fail = [area](int error, bool report) -> std::size_t {
        if constexpr (Policy::kGivesUp) {
            (void)area;  // clang counts a capture unused in this instantiation as an error
            (void)error;
            (void)report;
            return kGaveUp;
        } else {
            area[0] = Out{};
            errno = error;
            if (report) {
                RaiseInvalidArgumentReport();
            }
            return 0;
        }
    };
    if constexpr (Policy::kGivesUp) {
        if (time == nullptr) {
            return kGaveUp;  // the exact walk decides whether the pattern needs a record
        }
    }

    const In* const start = pattern;
    Out* out = area;
    Out* const last = end - 1;  // a literal written here leaves no room
    Out* const ample = static_cast<std::size_t>(end - area) > kAmpleRoom ? end - kAmpleRoom : area;
    for (;;) {
        In character = *pattern;
        if (character != In('%')) {
            if constexpr (sizeof(In) > 1) {
                // One test for the terminator and for a character above U+00FF.
                if (static_cast<Code>(character - 1) >= 0xFF) {
                    if (character == In{}) {
                        break;
                    }
                    return fail(EILSEQ, false);
                }
            } else if (character == In{}) {
                break;
            }
            if (out == last) {
                return fail(ERANGE, false);
            }
            *out++ = static_cast<Out>(static_cast<Code>(character));
            ++pattern;
            continue;
        }
        if constexpr (!Policy::kGivesUp) {
            if (time == nullptr) {
                return fail(EINVAL, false);
            }
        }
        character = *++pattern;
        bool alternate = false;
        if (out < ample) {
            // The common case inline, without '#': a '#' is no conversion of its own, so it fails
            // here with no side effect and is done by the careful form below.
            if (ExpandConversion<Policy, Room::ample>(static_cast<Code>(character), *time, out, end, names, false)) {
                ++pattern;
                continue;
            }
            if (character != In('#')) {
                return out == end ? fail(ERANGE, false) : fail(EINVAL, true);
            }
        }
        if (character == In('#')) {
            alternate = true;
            character = *++pattern;
        }
        detail::Step<Out> step =
            detail::ExpandCarefully<Policy>(static_cast<Code>(character), *time, out, end, names, alternate);
        out = step.cursor;
        if (!step.done) {
            // No room left is an overflow, also after a failing conversion.
            return out == end ? fail(ERANGE, false) : fail(EINVAL, true);
        }
        ++pattern;
    }
    if constexpr (Policy::kGivesUp) {
        if (static_cast<std::size_t>(pattern - start) > longestPattern) {
            return kGaveUp;
        }
    } else {
        (void)start;
        (void)longestPattern;
    }
    *out = Out{};
    return static_cast<std::size_t>(out - area);
}

}  // namespace quorvane
