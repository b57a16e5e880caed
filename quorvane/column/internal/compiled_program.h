// The compiled form of a pattern and the one loop that formats a record by it.
//
// A pattern becomes a list of steps, each a run of literal text and then one conversion (the last
// step may hold only its literal). The conversions are the engine's own (ExpandConversion in
// quorvane/datetime/internal/conversions.h), done by the policy of the engine's direct path: at
// anything but a text that fits, the loop gives up without a side effect beyond its output area,
// and the caller has the engine decide the outcome.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <ctime>
#include <string>
#include <vector>

#include <quorvane/datetime/internal/conversions.h>
#include <quorvane/datetime/internal/time_locale_data.h>
#include <quorvane/datetime/internal/walk_policy.h>

namespace quorvane::internal {

struct CompiledStep {
    std::uint32_t literal;    // the literal's first unit in the program's literal texts
    std::uint32_t length;     // its characters
    std::uint8_t conversion;  // the conversion character after it, or kNoConversion
    bool alternate;           // '#' stood before the character
    bool careful;             // a conversion that only the careful form does (TakesCare)
};

inline constexpr std::uint8_t kNoConversion = 0;

// A conversion of a fixed layout.
struct PlacedConversion {
    std::uint32_t at;         // its place in the text
    std::uint8_t conversion;  // as in CompiledStep
    bool alternate;
    std::uint8_t width;  // the characters it writes
};                       // '\0' is never a conversion of a compiled pattern

// A number of a fixed layout read from one field of the record, written as digit pairs.
enum class NumberKind : std::uint8_t {
    lastTwo,     // the last two digits of the field plus the shift
    twelveHour,  // the hour on a 12-hour clock
    year,        // the field plus the shift, four digits
};

struct PlacedNumber {
    int std::tm::*field;
    std::uint32_t at;  // its place in the text
    int lowest;        // the field values that give this width; any other goes to RunSteps
    int highest;
    int shift;
    NumberKind kind;
};

// Literal texts are padded with this many units, so that a step copies them in blocks of
// kLiteralBlock units without reading past them.
inline constexpr std::size_t kLiteralBlock = 8;

struct CompiledProgram {
    std::u16string pattern;  // the text compiled, for the engine's own call
    std::vector<CompiledStep> steps;
    std::u16string literals16;   // every step's literal, back to back, then padding
    std::string literals8;       // the same as bytes of the same value (the engine's own form)
    bool hasConversion = false;  // a record is needed (the engine refuses a conversion without one)
    bool asciiOnly = true;       // every text is ASCII: literals below U+0080 and no zone name
    std::size_t literalCharacters = 0;
    // A fixed layout: every conversion wrote one width, and nothing past it, for each record it
    // was tried on when compiled. The text is then the template with each conversion written at
    // its place; a record for which one writes another width is formatted by RunSteps.
    bool fixedLayout = false;
    std::size_t fixedLength = 0;
    std::u16string template16;  // the literals at their places, the conversions' places zeros
    std::string template8;
    std::vector<PlacedConversion> placed;
    // The placed conversions as numbers, when every one is a number of two or four digits.
    std::vector<PlacedNumber> numbers;
};

// Copies `length` units of `from` to `out`: in whole blocks of kLiteralBlock units, inline, while
// `room` (units to the area's physical end) allows writing past the text, else by one memcpy of the
// exact length. `from` holds at least kLiteralBlock - 1 units past the text (the padding).
template <class Char>
[[gnu::always_inline]] inline void CopyLiteral(Char* out, const Char* from, std::size_t length,
                                               std::size_t room)
{
    if ((length + kLiteralBlock - 1) / kLiteralBlock * kLiteralBlock <= room) {
        for (std::size_t i = 0; i < length; i += kLiteralBlock) {
            std::memcpy(out + i, from + i, kLiteralBlock * sizeof(Char));
        }
        return;
    }
    std::memcpy(out, from, length * sizeof(Char));
}

// Formats `time` by the program's steps at `cursor`, which advances. The text must leave a place
// for a terminator before `end` (the capacity's end, as the engine counts it); `physicalEnd`,
// not before `end`, is where the area really ends. True when the text is done (no terminator is
// written); false, with the area's contents unspecified, where the engine would not give this
// text: a field out of range or a text that does not fit.
template <class Char>
[[gnu::always_inline]] inline bool RunSteps(const CompiledProgram& program, const Char* literals,
                                            const std::tm& time, Char*& cursor, Char* end, Char* physicalEnd)
{
    Char* out = cursor;
    for (const CompiledStep& step : program.steps) {
        if (step.length >= static_cast<std::size_t>(end - out)) {
            return false;  // no place left for the terminator
        }
        CopyLiteral(out, literals + step.literal, step.length, static_cast<std::size_t>(physicalEnd - out));
        out += step.length;
        if (step.conversion == kNoConversion) {
            break;
        }
        if (!step.careful && static_cast<std::size_t>(end - out) > kAmpleRoom + 1) {
            if (!ExpandConversion<QuietWide, Room::ample>(step.conversion, time, out, end, kCLocaleTimeData,
                                                          step.alternate)) {
                return false;
            }
        } else {
            const detail::Step<Char> done = detail::ExpandCarefully<QuietWide>(
                step.conversion, time, out, end, kCLocaleTimeData, step.alternate);
            if (!done.done) {
                return false;
            }
            out = done.cursor;
        }
    }
    cursor = out;
    return true;
}

// RunSteps for a program with a fixed layout: the template, then each conversion at its own place,
// so that no conversion waits for the one before it, each one's width checked. False, the area's
// contents then unspecified, when the area has not ample room beyond the text or a conversion
// fails or writes another width: RunSteps then decides.
template <class Char>
[[gnu::always_inline]] inline bool RunFixedSteps(const CompiledProgram& program, const Char* layout,
                                                 const std::tm& time, Char*& cursor, Char* end)
{
    Char* const start = cursor;
    const std::size_t length = program.fixedLength;
    if (static_cast<std::size_t>(end - start) <= length + kAmpleRoom + 1) {
        return false;
    }
    CopyLiteral(start, layout, length, static_cast<std::size_t>(end - start));
    bool wrong = false;
    auto write = [&](const PlacedConversion& placed) __attribute__((always_inline))
    {
        Char* out = start + placed.at;
        Char* const expected = out + placed.width;
        wrong |= !ExpandConversion<QuietWide, Room::ample>(placed.conversion, time, out, end,
                                                           kCLocaleTimeData, placed.alternate);
        wrong |= out != expected;
    };
    // The first conversions each with a dispatch of its own, so that the processor predicts each
    // one by its place, as it does for the engine's walk of the pattern.
    const PlacedConversion* const conversions = program.placed.data();
    const std::size_t count = program.placed.size();
    if (count > 0)
        write(conversions[0]);
    if (count > 1)
        write(conversions[1]);
    if (count > 2)
        write(conversions[2]);
    if (count > 3)
        write(conversions[3]);
    if (count > 4)
        write(conversions[4]);
    if (count > 5)
        write(conversions[5]);
    if (count > 6)
        write(conversions[6]);
    if (count > 7)
        write(conversions[7]);
    for (std::size_t i = 8; i < count; ++i) {
        write(conversions[i]);
    }
    if (wrong) {
        return false;
    }
    cursor = start + length;
    return true;
}

// RunFixedSteps for a layout of numbers alone: the template, then each number's digit pairs
// straight from its field, with neither a conversion's dispatch nor a loop over its digits. False,
// the area's contents then unspecified, when the text and its terminator do not fit or a field
// lies outside the values that give its width; RunFixedSteps would then fail as well.
template <class Char>
[[gnu::always_inline]] inline bool RunNumbers(const CompiledProgram& program, const Char* layout,
                                              const std::tm& time, Char*& cursor, Char* end)
{
    Char* const start = cursor;
    const std::size_t length = program.fixedLength;
    if (static_cast<std::size_t>(end - start) <= length) {
        return false;
    }
    CopyLiteral(start, layout, length, static_cast<std::size_t>(end - start));
    for (const PlacedNumber& number : program.numbers) {
        const int field = time.*number.field;
        if (field < number.lowest || field > number.highest) {
            return false;
        }
        const std::uint32_t value = detail::Unsigned(field + number.shift);
        Char* const out = start + number.at;
        switch (number.kind) {
        case NumberKind::lastTwo: detail::PutPair(out, value % 100); break;
        case NumberKind::twelveHour: detail::PutPair(out, detail::TwelveHour(value)); break;
        case NumberKind::year:
            detail::PutPair(out, value / 100);
            detail::PutPair(out + 2, value % 100);
            break;
        }
    }
    cursor = start + length;
    return true;
}

}  // namespace quorvane::internal
