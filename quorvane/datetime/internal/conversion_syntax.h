// How a conversion is written in a pattern: '%', an optional '#' (the alternate form), one
// character. Every reader of patterns reads conversions by ReadConversion: the engine's walker,
// the zero-date routine's rewrite of year conversions, and the explorer's refusal reasons.
//
//   ReadConversion(u"%#d of %B"sv, 0)   // {u'd', alternate, complete, length 3}
//   ReadConversion(u"100%"sv, 3)        // {u'\0', not alternate, not complete, length 1}
//   ReadConversion(markInTerminated)    // a terminated text: a terminator after the '%' is read
//                                       // as the character, which no conversion takes
//
// Whether the character names a conversion is the engine's business, not the syntax's: "%%",
// "%q" and "%#%" are all read as conversions here.
#pragma once

#include <cstddef>
#include <string_view>

namespace quorvane::internal {

inline constexpr char kConversionMark = '%';
inline constexpr char kAlternateMark = '#';

template <class Char>
struct ConversionSpelling {
    Char character;      // the conversion character; Char{} when the text ends before it
    bool alternate;      // a '#' stands between the '%' and the character
    bool complete;       // the character is there (always, in a terminated text)
    std::size_t length;  // the units read from the '%' on: 1 to 3
};

namespace detail {

// The one reading of the syntax. `units.Has(i)` tells whether the text goes on i units past the
// '%', `units.At(i)` gives that unit.
template <class Char, class Units>
[[gnu::always_inline]] constexpr ConversionSpelling<Char> ReadConversionFrom(const Units& units) noexcept
{
    if (!units.Has(1)) {
        return {Char{}, false, false, 1};
    }
    Char character = units.At(1);
    const bool alternate = character == Char(kAlternateMark);
    if (alternate) {
        if (!units.Has(2)) {
            return {Char{}, true, false, 2};
        }
        character = units.At(2);
    }
    return {character, alternate, true, alternate ? std::size_t{3} : std::size_t{2}};
}

template <class Char>
struct TerminatedUnits {
    const Char* mark;
    static constexpr bool Has(std::size_t) noexcept { return true; }
    constexpr Char At(std::size_t offset) const noexcept { return mark[offset]; }
};

template <class Char>
struct ViewUnits {
    const Char* mark;
    std::size_t rest;  // units from the '%' to the end of the text
    constexpr bool Has(std::size_t offset) const noexcept { return rest > offset; }
    constexpr Char At(std::size_t offset) const noexcept { return mark[offset]; }
};

}  // namespace detail

// The conversion whose '%' is at `mark`, in a terminated text. It never reads past the
// terminator: a terminator after the '%' or the '#' is read as the conversion character.
template <class Char>
[[gnu::always_inline]] constexpr ConversionSpelling<Char> ReadConversion(const Char* mark) noexcept
{
    return detail::ReadConversionFrom<Char>(detail::TerminatedUnits<Char>{mark});
}

// The conversion whose '%' is text[mark]. A text that ends after the '%' or the '#' gives an
// incomplete conversion; a NUL unit inside the text is read as any other character.
template <class Char>
constexpr ConversionSpelling<Char> ReadConversion(std::basic_string_view<Char> text,
                                                  std::size_t mark) noexcept
{
    return detail::ReadConversionFrom<Char>(detail::ViewUnits<Char>{text.data() + mark, text.size() - mark});
}

}  // namespace quorvane::internal
