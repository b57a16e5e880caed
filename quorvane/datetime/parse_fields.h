// ParseTimeFields: reads a text back into a broken-down time by the pattern that FormatTimeFields
// (quorvane/datetime/format_fields.h) writes it with. It accepts exactly the texts the engine
// writes for the pattern, so parsing a formatted text gives back every field the pattern
// determines, and formatting a parsed record gives back the text.
//
//   quorvane::Result<std::tm, quorvane::ParseFailure> read =
//       quorvane::ParseTimeFields(u"12/29/1900 23:59:59", u"%m/%d/%Y %H:%M:%S");
//   // read->tm_year 0, tm_mon 11, tm_mday 29, tm_hour 23, tm_min 59, tm_sec 59, and from the
//   // date tm_wday 6 (a Saturday) and tm_yday 362; tm_isdst as the record passed in (0)
//
//   auto bad = quorvane::ParseTimeFields(u"12/29/1900 7:59:59", u"%m/%d/%Y %H:%M:%S");
//   // bad.failure(): reason digitsExpected, error EINVAL, textAt 11, patternAt 9
//   quorvane::ParseFailureText(bad.failure())   // "%H needs 2 digits"
//
//   std::tm t{};                                // the C-style call: errno says why
//   if (!quorvane::ParseTimeFields(u"Sat", u"%a", &t)) { /* errno EINVAL */ }   // t.tm_wday 6
//
// Rules, the engine's in reverse:
// - The same pattern language: '%', an optional '#', one conversion character; every other
//   character stands for itself and must appear in the text exactly. %c, %x and %X read their
//   pictures of the "C" locale; %% reads "%"; '%' before the character 4 or a carriage return reads
//   nothing.
// - Numbers have the digits the engine writes: exactly two for %d %H %I %m %M %S %U %W %y, three
//   for %j, one for %w; at least four for %Y (the year from 1900). With '#' they have no leading
//   zero ("0" alone for 0). Each must lie in the range the engine prints: %d 01 to 31, %H 00 to
//   23, %I 01 to 12, %j 001 to 366, %m 01 to 12, %M and %S 00 to 59, %U and %W 00 to 53, %w 0 to
//   6, %y 00 to 99, %Y from 1900 (a year whose tm_year would not fit an int is ERANGE).
// - Names and designators are the "C" locale's, case and all: "Sat", "Saturday", "Dec",
//   "December", "AM", "PM". %Z and %z read the zone names the engine prints (loading them as it
//   does), the daylight-time name giving tm_isdst 1 and the standard-time name 0.
// - A field the text gives twice must agree: a weekday name or %w against the date, %j against
//   month and day, %I and %p against %H, %y against %Y, %U and %W against the date, a conversion
//   against itself.
// - When the year and the day (month and day, or %j) are known, the other of them and the weekday
//   are filled in, and a day that its month or year lacks (February 30, %j 366 of a common
//   year) is refused; %U or %W with the year and a weekday name the date too. A field that the
//   text does not determine keeps the caller's value.
// - Fields the text gives only in part (docs/decisions.md, "Reading text back"): %y alone gives
//   the years 1969 to 2068 (69 to 99 the 1900s, 00 to 68 the 2000s); %I without %p or %H the
//   morning's hour (12 is 0); %p alone moves the caller's hour into the half of the day it names.
// - Refused at the pattern's check, before the text is read: a character above U+00FF (EILSEQ),
//   a conversion character the engine does not know and a pattern ending in "%" or "%#" (EINVAL,
//   as the engine), %U or %W where the pattern gives neither the day of the year with the weekday
//   nor the year with the weekday, and two numbers of varying width with no non-digit between
//   them, as in "%#d%#m", whose texts ("111") have more than one reading.
// - The whole text must be read: text left after the pattern's end is an error.
//
// A failure says where and why: the place in the text and in the pattern, in UTF-16 units from
// 0, a reason, and the errno value of the C-style call. A failing call leaves the caller's record
// as it was.
//
// Thread safety: as FormatTimeFields; a call works on its arguments only, and reads the engine's
// zone names (loaded once per process) for %Z and %z.
#pragma once

#include <cstddef>
#include <cstdint>
#include <ctime>
#include <string>
#include <string_view>
#include <system_error>

#include <quorvane/result.h>

namespace quorvane {

struct ParseFailure {
    enum class Reason : std::uint8_t {
        none,  // no failure, or no memory left (error ENOMEM)
        // The pattern, found before the text is read.
        characterOutside,       // a pattern character above U+00FF (EILSEQ)
        notAConversion,         // `conversion` is not one of the engine's
        endsWithoutConversion,  // the pattern ends in "%" or "%#"
        weekWithoutDate,        // %U or %W with neither the day of the year and weekday nor the year
                                // and weekday in the pattern
        numbersRunTogether,     // `conversion` varies in width and follows another number that
                                // does, with only digits between them
        // The text.
        literalExpected,  // the pattern's character `expected` is not there
        digitsExpected,   // `conversion` needs `expected` digits (at least, for %Y)
        leadingZero,      // `conversion` with '#' is written without a leading zero
        outOfRange,       // `conversion` read `number`, which the engine never prints
        yearTooLarge,     // `conversion` read a year whose tm_year does not fit an int (ERANGE)
        nameExpected,     // `conversion` needs one of its names
        disagreement,     // `conversion` gives `field` the value `number`, the text elsewhere
                          // `expected` (at `otherPatternAt` in the pattern)
        noSuchDay,        // the day `number` of `field` (tm_mday or tm_yday) is not in its month
                          // or year
        textLeftOver,     // the pattern ended before the text
        textNotUtf8,      // a UTF-8 text (of a column) holds a byte sequence that is not UTF-8
    };

    Reason reason = Reason::none;
    std::errc error{};          // EINVAL, EILSEQ or ERANGE: errno of the C-style call
    std::size_t textAt = 0;     // where in the text, in UTF-16 units from 0
    std::size_t patternAt = 0;  // where in the pattern: the '%' of the conversion, or the literal
    char16_t conversion = 0;    // the conversion character concerned, 0 for none
    bool alternate = false;     // it was written with '#'
    std::int8_t field = -1;     // the tm field concerned, in the record's order: 0 tm_sec, 1 tm_min,
                                // 2 tm_hour, 3 tm_mday, 4 tm_mon, 5 tm_year, 6 tm_wday, 7 tm_yday,
                                // 8 tm_isdst; -1 for none
    std::int64_t number = 0;    // the value read, as the text shows it (a month from 1)
    std::int64_t expected = 0;  // digits needed, the pattern's character, or the other value
    std::size_t otherPatternAt = 0;

    bool operator==(const ParseFailure& other) const noexcept
    {
        return reason == other.reason && error == other.error && textAt == other.textAt &&
               patternAt == other.patternAt && conversion == other.conversion &&
               alternate == other.alternate && field == other.field && number == other.number &&
               expected == other.expected && otherPatternAt == other.otherPatternAt;
    }
    bool operator!=(const ParseFailure& other) const noexcept { return !(*this == other); }
};

// The record read from `text` by `pattern`, starting from `time`: the fields the text determines
// replaced, the others as given. The pattern ends at its first NUL, as the engine reads it; a NUL
// in the text is a character that no pattern matches.
Result<std::tm, ParseFailure> ParseTimeFields(std::u16string_view text, std::u16string_view pattern,
                                              const std::tm& time = std::tm{});

// The C-style call on terminated texts: true when `text` reads by `pattern`, with `*time` updated
// as above; false with errno EINVAL, EILSEQ or ERANGE and `*time` unchanged. An absent argument is
// EINVAL and raises the invalid-argument report (invalid_argument_report.h), as do the pattern's
// faults that the engine reports (an unknown conversion, a pattern ending in "%" or "%#") and the
// pattern's refusals above; a text that does not match raises none.
[[nodiscard]] bool ParseTimeFields(const char16_t* text, const char16_t* pattern, std::tm* time);

// The reason in words, without the places: "%H needs 2 digits", "expected ':'",
// "%a gives tm_wday 1 (Mon), the date 6 (Sat)".
std::string ParseFailureText(const ParseFailure& failure);

// The reason's name as a word: "digitsExpected", ... ("none" for none).
std::string_view ParseReasonName(ParseFailure::Reason reason) noexcept;

}  // namespace quorvane
