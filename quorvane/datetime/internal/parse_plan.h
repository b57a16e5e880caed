// The parser's compiled form of a pattern: the steps that read a text, found once, and the pattern's
// refusals found before any text is read. ParseTimeFields compiles and runs a plan for each call;
// the column parse compiles one for a whole column.
//
//   ParsePlan plan;
//   ParseFailure failure;
//   if (CompileParsePlan(u"%m/%d/%Y", plan, failure) && RunParsePlan(plan, u"12/29/1900", time, failure))
//       ...  // time holds the fields read
#pragma once

#include <cstddef>
#include <cstdint>
#include <ctime>
#include <string_view>
#include <vector>

#include <quorvane/datetime/parse_fields.h>

namespace quorvane::internal {

// What the text can give, each slot once (a second reading must agree with the first).
enum class ParseSlot : std::uint8_t {
    second,
    minute,
    hour,        // %H
    twelveHour,  // %I, 1 to 12
    half,        // %p: 0 morning, 1 afternoon
    monthDay,    // %d
    month,       // %m %b %B, from 0
    century,     // %y: the year's last two digits
    year,        // %Y, the whole year
    weekday,     // %a %A %w
    yearDay,     // %j, from 0
    sundayWeek,  // %U
    mondayWeek,  // %W
    daylight,    // %Z %z: 0 standard, 1 daylight
    count,
};

struct ParseStep {
    enum class Kind : std::uint8_t { literal, number, name, zone, designatorInitial };
    Kind kind;
    ParseSlot slot;
    char16_t conversion;        // the conversion character; for a literal 0
    bool alternate;             // written with '#'
    bool varies;                // a number whose width varies
    std::uint8_t digits;        // a number's digits: exactly these, or at least these when it varies
    std::uint32_t digitsAfter;  // a varying number: the digits the steps after it read before a non-digit
    std::uint8_t nameTable;     // a name: which table of TimeLocaleData (ParseNameTable)
    std::uint32_t length;       // a literal: its units; from the pattern at `patternAt`, or `character`
    char16_t character;         // a literal of a picture: its one character (length 1)
    std::int64_t lowest;        // a number's range, as printed
    std::int64_t highest;
    std::int64_t shift;     // the slot's value is the number printed minus this
    std::size_t patternAt;  // the '%' of the conversion (of %c %x %X for their pictures), or the
                            // literal's first unit
    // A literal read before the step (a plan's literal folded into the conversion after it):
    // `prefixLength` units of the pattern from `prefixAt`, or its one `prefixCharacter`.
    std::size_t prefixAt;
    std::uint32_t prefixLength;
    char16_t prefixCharacter;
};

enum class ParseNameTable : std::uint8_t {
    weekdayAbbreviations,
    weekdayNames,
    monthAbbreviations,
    monthNames,
    designators
};

struct ParsePlan {
    std::u16string_view pattern;  // up to its first NUL; the plan refers to it
    std::vector<ParseStep> steps;
    std::uint32_t slots = 0;  // the slots some step reads, one bit each
    bool Reads(ParseSlot slot) const { return (slots >> static_cast<unsigned>(slot) & 1u) != 0; }
    // Whether the plan determines the year, month and day of a date.
    bool determinesDate = false;
};

// Compiles `pattern` (read up to its first NUL) into `plan`, which refers to the pattern's units.
// False with the pattern's refusal in `failure` (its error EINVAL or EILSEQ).
bool CompileParsePlan(std::u16string_view pattern, ParsePlan& plan, ParseFailure& failure);

// Reads `text` by a compiled plan into `time`: the fields determined replaced, the others kept. On
// false `failure`, which must come in as a value-initialised record, says why, and `time` is as it
// was.
bool RunParsePlan(const ParsePlan& plan, std::u16string_view text, std::tm& time, ParseFailure& failure);

// Reads `text` by `pattern` as CompileParsePlan and RunParsePlan do, most often in one pass with
// no plan made; `*determinesDate` (when given) tells whether the pattern determines a date. A
// caller whose pattern was measured up to its terminator says so, and it is not searched for a NUL.
bool ParseByPattern(std::u16string_view pattern, std::u16string_view text, std::tm& time,
                    ParseFailure& failure, bool* determinesDate = nullptr, bool patternHasNoNul = false);

// Whether the pattern fault is one the engine raises the invalid-argument report for, in the
// C-style call.
bool IsReportedPatternFault(ParseFailure::Reason reason) noexcept;

}  // namespace quorvane::internal
