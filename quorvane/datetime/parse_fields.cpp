/*
 * Wraps the pattern reader ParseByPattern in two calls, one returning a Result and one setting
 * errno, and puts its failures into words. Both calls let the reader work on a copy of the
 * caller's record, so a failure part-way never shows there. The reader fills a ParseFailure, and
 * its reason decides what number, expected and field mean, so ParseFailureText picks the sentence
 * by reason first. The small helpers turn the conversion, a character, a field or a value into the
 * phrases those sentences are built from.
 */
#include <quorvane/datetime/parse_fields.h>

#include <cerrno>
#include <new>

#include <quorvane/datetime/internal/conversions.h>
#include <quorvane/datetime/internal/parse_plan.h>
#include <quorvane/datetime/internal/raise_invalid_argument.h>
#include <quorvane/datetime/internal/time_locale_data.h>

namespace quorvane {

namespace {

using Reason = ParseFailure::Reason;

// Finds the length by scanning for the terminator, so text must not be null; the C-style call
// checks that before it gets here.
std::u16string_view TextUpToNul(const char16_t* text)
{
    return std::u16string_view(text);
}

std::string Spelled(const ParseFailure& failure)
{
    std::string text = failure.alternate ? "%#" : "%";
    text += static_cast<char>(failure.conversion);
    return text;
}

// A character of the pattern or the text as it is shown in words: quoted, or by its code.
std::string Character(std::int64_t code)
{
    if (code >= 0x20 && code < 0x7F) {
        return std::string("'") + static_cast<char>(code) + "'";
    }
    // Takes four hex digits from the highest down, enough for one UTF-16 unit: 0xE9 gives 0, 0, E,
    // 9 and so "U+00E9".
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string text = "U+";
    for (int shift = 12; shift >= 0; shift -= 4) {
        text += kHex[(code >> shift) & 0xF];
    }
    return text;
}

// What a name conversion reads, in words.
std::string NamesWanted(char16_t conversion)
{
    const internal::TimeLocaleData& names = internal::CurrentTimeLocaleData();
    auto range = [](const char* first, const char* last) { return std::string(first) + " to " + last; };
    switch (conversion) {
    case u'a':
        return "a weekday abbreviation (" +
               range(names.weekdayAbbreviations[0], names.weekdayAbbreviations[6]) + ")";
    case u'A': return "a weekday name (" + range(names.weekdayNames[0], names.weekdayNames[6]) + ")";
    case u'b':
        return "a month abbreviation (" + range(names.monthAbbreviations[0], names.monthAbbreviations[11]) +
               ")";
    case u'B': return "a month name (" + range(names.monthNames[0], names.monthNames[11]) + ")";
    case u'p': return std::string(names.designators[0]) + " or " + names.designators[1];
    case u'Z':
    case u'z': return "a zone name";
    default: return "its text";
    }
}

// What the field of a disagreement is, in words.
std::string FieldWords(std::int8_t field, char16_t conversion)
{
    // Tested before the field, because std::tm has no member for a week number and the field alone
    // could not name it.
    if (conversion == u'U' || conversion == u'W') {
        return "the week";
    }
    switch (field) {
    case 0: return "the second";
    case 1: return "the minute";
    // Field 2 is the hour for %p too, so the conversion has to tell the half of the day from the
    // hour itself.
    case 2: return conversion == u'p' ? "the half of the day" : "the hour";
    case 3: return "the day of the month";
    case 4: return "the month";
    case 5: return conversion == u'y' ? "the year of the century" : "the year";
    case 6: return "the weekday";
    case 7: return "the day of the year";
    case 8: return "daylight time";
    default: return "its field";
    }
}

// A value of a disagreement as the text shows it.
std::string Shown(const ParseFailure& failure, std::int64_t value)
{
    const internal::TimeLocaleData& names = internal::CurrentTimeLocaleData();
    // For %p the value is an index into the designators, not an hour: 1 shows as "PM".
    if (failure.conversion == u'p' && (value == 0 || value == 1)) {
        return names.designators[value];
    }
    // The bounds keep the index inside the seven names; a weekday outside them falls through to
    // the plain number.
    if (failure.field == 6 && value >= 0 && value <= 6) {
        return std::to_string(value) + " (" + names.weekdayAbbreviations[value] + ")";
    }
    if (failure.field == 8) {
        return value != 0 ? "yes" : "no";
    }
    return std::to_string(value);
}

}  // namespace

Result<std::tm, ParseFailure> ParseTimeFields(std::u16string_view text, std::u16string_view pattern,
                                              const std::tm& time)
{
    try {
        ParseFailure failure;
        std::tm result = time;
        // The reader takes the pattern first and the text second, the reverse of this function;
        // both are views of the same type, so a swap would still compile.
        if (!internal::ParseByPattern(pattern, text, result, failure)) {
            return failure;
        }
        return result;
    } catch (const std::bad_alloc&) {
        // The failure inside the try block is gone by now. This one keeps reason none, so the
        // error alone marks it as lack of memory.
        ParseFailure failure;
        failure.error = std::errc::not_enough_memory;
        return failure;
    }
}

bool ParseTimeFields(const char16_t* text, const char16_t* pattern, std::tm* time)
{
    if (text == nullptr || pattern == nullptr || time == nullptr) {
        // Set before the report, so that a handler reading errno finds EINVAL.
        errno = EINVAL;
        internal::RaiseInvalidArgumentReport();
        return false;
    }
    // Declared outside the try block so that the catch can record its error here; read is still
    // false after a throw, and both kinds of failure leave by the one exit below.
    ParseFailure failure;
    std::tm result = *time;
    bool read = false;
    try {
        read =
            internal::ParseByPattern(TextUpToNul(pattern), TextUpToNul(text), result, failure, nullptr, true);
    } catch (const std::bad_alloc&) {
        failure.error = std::errc::not_enough_memory;
    }
    if (!read) {
        // The values of std::errc are the errno constants, so the cast needs no table.
        errno = static_cast<int>(failure.error);
        // The reason decides, not errno, since EINVAL stands both for a faulty pattern and for a
        // text that does not match.
        if (internal::IsReportedPatternFault(failure.reason)) {
            internal::RaiseInvalidArgumentReport();
        }
        return false;
    }
    *time = result;
    return true;
}

std::string ParseFailureText(const ParseFailure& failure)
{
    switch (failure.reason) {
    // Reason none covers success and lack of memory alike; the error separates them.
    case Reason::none: return failure.error == std::errc::not_enough_memory ? "no memory is left" : "";
    case Reason::characterOutside:
        return "the pattern's character " + Character(failure.number) + " is above U+00FF";
    case Reason::notAConversion: return Spelled(failure) + " is not a conversion";
    case Reason::endsWithoutConversion:
        return std::string("the pattern ends in '") + (failure.alternate ? "%#" : "%") + "'";
    case Reason::weekWithoutDate:
        return Spelled(failure) +
               " needs the day of the year and the weekday, or the year and the weekday, from the pattern";
    case Reason::numbersRunTogether:
        return Spelled(failure) +
               " follows another number of varying width with only digits between them, so its texts read "
               "more than one way";
    case Reason::literalExpected: return "expected " + Character(failure.expected);
    // An expected count of 4 for plain %Y gives "%Y needs at least 4 digits"; a count of 1 for %w
    // gives "%w needs 1 digit".
    case Reason::digitsExpected:
        return Spelled(failure) + " needs " +
               (failure.conversion == u'Y' && !failure.alternate ? "at least " : "") +
               std::to_string(failure.expected) + (failure.expected == 1 ? " digit" : " digits");
    case Reason::leadingZero: return Spelled(failure) + " is written without a leading zero";
    case Reason::outOfRange:
        return Spelled(failure) + ": " + std::to_string(failure.number) + " is out of range";
    case Reason::yearTooLarge: return Spelled(failure) + ": the year is too large for tm_year";
    case Reason::nameExpected: return Spelled(failure) + " needs " + NamesWanted(failure.conversion);
    // With %a, field 6, number 1 and expected 6 this reads "%a gives the weekday 1 (Mon), the rest
    // of the text 6 (Sat)".
    case Reason::disagreement:
        return Spelled(failure) + " gives " + FieldWords(failure.field, failure.conversion) + " " +
               Shown(failure, failure.number) + ", the rest of the text " + Shown(failure, failure.expected);
    case Reason::noSuchDay:
        // Here expected holds the month, as in "month 2 has no day 30"; in the two sentences below
        // it holds the year, as in "1901 has no day 366".
        if (failure.field == 3) {
            return "month " + std::to_string(failure.expected) + " has no day " +
                   std::to_string(failure.number);
        }
        if (failure.conversion == u'U' || failure.conversion == u'W') {
            return "week " + std::to_string(failure.number) + " of " + std::to_string(failure.expected) +
                   " has no such weekday";
        }
        return std::to_string(failure.expected) + " has no day " + std::to_string(failure.number);
    case Reason::textLeftOver: return "the text goes on after the pattern's end";
    case Reason::textNotUtf8: return "the text is not UTF-8";
    }
    // Reached only by a value that is none of the enumerators. A new Reason needs a case here and
    // in ParseReasonName, or it gets empty text here and "none" there.
    return {};
}

// The views refer to string literals, so they stay valid for the life of the program.
std::string_view ParseReasonName(ParseFailure::Reason reason) noexcept
{
    switch (reason) {
    case Reason::none: return "none";
    case Reason::characterOutside: return "characterOutside";
    case Reason::notAConversion: return "notAConversion";
    case Reason::endsWithoutConversion: return "endsWithoutConversion";
    case Reason::weekWithoutDate: return "weekWithoutDate";
    case Reason::numbersRunTogether: return "numbersRunTogether";
    case Reason::literalExpected: return "literalExpected";
    case Reason::digitsExpected: return "digitsExpected";
    case Reason::leadingZero: return "leadingZero";
    case Reason::outOfRange: return "outOfRange";
    case Reason::yearTooLarge: return "yearTooLarge";
    case Reason::nameExpected: return "nameExpected";
    case Reason::disagreement: return "disagreement";
    case Reason::noSuchDay: return "noSuchDay";
    case Reason::textLeftOver: return "textLeftOver";
    case Reason::textNotUtf8: return "textNotUtf8";
    }
    return "none";
}

}  // namespace quorvane
