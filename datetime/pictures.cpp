/*
 * Expands a locale's date or time picture by splitting it into runs of one repeated letter.
 * ActionForRun maps a run to a conversion character, which ExpandConversion then writes through
 * the same cursor and room. Designators and quoted text are handled before that mapping, and
 * whatever maps to nothing is copied as it stands. For example, "MM/dd/yy" becomes %m, a slash,
 * %d, a slash and %y.
 */
#include <cstring>

#include "datetime/format_narrow.h"

namespace quorvane {

namespace {

struct RunAction {
    char conversion;  // 0: copy one character of the run as a literal
    bool alternate;
};

// What a run of `length` letters `letter` stands for, for the letters that map to conversions.
RunAction ActionForRun(char letter, std::size_t length)
{
    switch (letter) {
    case 'd':
        if (length == 1) return {'d', true};
        if (length == 2) return {'d', false};
        if (length == 3) return {'a', false};
        if (length == 4) return {'A', false};
        return {0, false};
    case 'M':
        if (length == 1) return {'m', true};
        if (length == 2) return {'m', false};
        if (length == 3) return {'b', false};
        if (length == 4) return {'B', false};
        return {0, false};
    case 'y':
        if (length == 2) return {'y', false};
        if (length == 4) return {'Y', false};
        return {0, false};
    case 'h':
    case 'H':
    case 'm':
    case 's': {
        // Case matters here: picture "m" is the minute, conversion M, while picture "M" is the
        // month, conversion m.
        char conversion = letter == 'h' ? 'I' : letter == 'H' ? 'H' : letter == 'm' ? 'M' : 'S';
        if (length == 1) return {conversion, true};
        if (length == 2) return {conversion, false};
        return {0, false};
    }
    default:
        return {0, false};
    }
}

// True when `rest` is exactly `designator` ("am/pm" or "a/p"), letters in any case.
bool RestIsDesignator(const char* rest, const char* designator)
{
    // Only the picture's letters are lowered, so the designator must be given in lower case. A
    // shorter rest stops at its own terminator, which matches no designator character.
    for (; *designator != '\0'; ++rest, ++designator) {
        char c = *rest;
        if (c >= 'A' && c <= 'Z') {
            c = static_cast<char>(c - 'A' + 'a');
        }
        if (c != *designator) {
            return false;
        }
    }
    return *rest == '\0';
}

}  // namespace

bool ExpandPicture(PictureKind kind, const std::tm& time, char*& cursor, std::size_t& room,
                   const TimeLocaleData& names)
{
    const char* picture = kind == PictureKind::shortDate ? names.shortDatePicture
                          : kind == PictureKind::longDate ? names.longDatePicture
                                                          : names.timePicture;
    // Running out of room ends the loop and still returns true; the caller recognizes the overflow
    // by room being 0.
    while (room > 0 && *picture != '\0') {
        char letter = *picture;
        std::size_t length = 1;
        while (picture[length] == letter) {
            ++length;
        }

        if (letter == 't') {
            // Hours up to 11 take the first designator and later ones the second, so 12 is already
            // PM. One "t" gives only the first letter, a longer run the whole designator.
            const char* designator = names.designators[time.tm_hour > 11 ? 1 : 0];
            if (length == 1) {
                char first[2] = {designator[0], '\0'};
                AppendText(first, cursor, room);
            } else {
                AppendText(designator, cursor, room);
            }
            picture += length;
            continue;
        }
        if (letter == 'a' || letter == 'A') {
            // The designator is recognized only when it ends the picture, and is then skipped
            // whole. Otherwise just the run of equal letters is consumed. Either way the
            // conversion p writes the text, so "a/p" is not shortened to one letter.
            if (RestIsDesignator(picture, "am/pm")) {
                length = 5;
            } else if (RestIsDesignator(picture, "a/p")) {
                length = 3;
            }
            if (!ExpandConversion('p', time, cursor, room, names, false)) {
                return false;
            }
            picture += length;
            continue;
        }
        if (letter == '\'') {
            picture += length;
            // Quotes in an even run pair off and write nothing. After an odd run, text is copied
            // literally up to the next quote or the picture's end: "'at' HH" gives "at", a space
            // and the hour.
            if (length % 2 == 0) {
                continue;
            }
            while (room > 0 && *picture != '\0' && *picture != '\'') {
                *cursor++ = *picture++;
                --room;
            }
            if (*picture == '\'') {
                ++picture;
            }
            continue;
        }

        RunAction action = ActionForRun(letter, length);
        // Only one letter is consumed, and the rest of the run is measured again: "yyy" writes a
        // literal "y", and the remaining "yy" then becomes the two-digit year.
        if (action.conversion == 0) {
            *cursor++ = letter;
            --room;
            ++picture;
            continue;
        }
        if (!ExpandConversion(action.conversion, time, cursor, room, names, action.alternate)) {
            return false;
        }
        // Reached only after a mapped run, which is consumed as a whole.
        picture += length;
    }
    return true;
}

}  // namespace quorvane
