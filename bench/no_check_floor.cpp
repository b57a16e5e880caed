/*
 * Expands a percent-letter pattern into UTF-16 text by table lookups and fixed-size copies.
 * Two-digit fields come from a table built at compile time, and names are copied as whole blocks
 * of which only the wanted length counts. The output pointer passes through the helpers, and each
 * returns the place just after its text, so the next write covers any surplus. The fields must
 * therefore be in range, and the buffer needs room for that surplus beyond the text.
 */
#include "bench/no_check_floor.h"

#include <cstdint>
#include <cstring>

namespace quorvane::bench {

namespace {

// "00" to "99" as pairs of 16-bit units, each pair one 32-bit store.
struct Pairs {
    std::uint32_t units[100];
};

constexpr Pairs MakePairs()
{
    Pairs pairs{};
    for (std::uint32_t i = 0; i < 100; ++i) {
        std::uint32_t high = u'0' + i / 10;
        std::uint32_t low = u'0' + i % 10;
        // For 45, high is 0x34 and low is 0x35, which gives 0x00350034, stored as the bytes 34 00
        // 35 00.
        pairs.units[i] = high | low << 16;  // little-endian: the tens come first
    }
    return pairs;
}

constexpr Pairs kPairs = MakePairs();

// Names in blocks of 16 units, written whole.
struct Name {
    char16_t units[16];
    std::size_t length;
};

constexpr Name kWeekdays[7] = {{u"Sunday", 6},   {u"Monday", 6}, {u"Tuesday", 7}, {u"Wednesday", 9},
                               {u"Thursday", 8}, {u"Friday", 6}, {u"Saturday", 8}};
constexpr Name kMonths[12] = {{u"January", 7},   {u"February", 8}, {u"March", 5},    {u"April", 5},
                              {u"May", 3},       {u"June", 4},     {u"July", 4},     {u"August", 6},
                              {u"September", 9}, {u"October", 7},  {u"November", 8}, {u"December", 8}};
constexpr Name kDesignators[2] = {{u"AM", 2}, {u"PM", 2}};

// The value indexes the table directly, so it must be below 100.
inline char16_t* Pair(char16_t* out, unsigned value)
{
    std::memcpy(out, &kPairs.units[value], sizeof(std::uint32_t));
    return out + 2;
}

// Copies 32 bytes whatever the length, so even "AM" needs 16 units of room at out.
inline char16_t* Whole(char16_t* out, const Name& name, std::size_t length)
{
    std::memcpy(out, name.units, sizeof name.units);
    return out + length;
}

}  // namespace

std::size_t FormatWithoutChecks(char16_t* buffer, const char16_t* pattern, const std::tm& time)
{
    char16_t* out = buffer;
    for (;;) {
        // Literals in a loop of their own, with one taken branch per character.
        char16_t character;
        while ((character = *pattern) != u'%') {
            if (character == u'\0') {
                *out = u'\0';
                return static_cast<std::size_t>(out - buffer);
            }
            *out++ = character;
            ++pattern;
        }
        // Steps over the percent sign and its letter together, which leaves the letter at
        // pattern[-1].
        pattern += 2;
        switch (pattern[-1]) {
        case u'Y': {
            // tm_year counts from 1900, so 124 becomes 2024, written as "20" and "24"; the table
            // limits the year to 9999.
            unsigned year = static_cast<unsigned>(time.tm_year) + 1900;
            out = Pair(out, year / 100);
            out = Pair(out, year % 100);
            break;
        }
        case u'y': out = Pair(out, static_cast<unsigned>(time.tm_year) % 100); break;
        case u'm': out = Pair(out, static_cast<unsigned>(time.tm_mon) + 1); break;
        case u'd': out = Pair(out, static_cast<unsigned>(time.tm_mday)); break;
        case u'H': out = Pair(out, static_cast<unsigned>(time.tm_hour)); break;
        case u'M': out = Pair(out, static_cast<unsigned>(time.tm_min)); break;
        case u'S': out = Pair(out, static_cast<unsigned>(time.tm_sec)); break;
        case u'I': {
            // Hours 0 and 12 both leave 0 and are written as 12, while 13 gives "01".
            unsigned hour = static_cast<unsigned>(time.tm_hour) % 12;
            out = Pair(out, hour == 0 ? 12 : hour);
            break;
        }
        case u'j': {
            // tm_yday starts at 0, so 365 is day 366, written as "3" and then "66".
            unsigned day = static_cast<unsigned>(time.tm_yday) + 1;
            *out++ = static_cast<char16_t>(u'0' + day / 100);
            out = Pair(out, day % 100);
            break;
        }
        case u'p': out = Whole(out, kDesignators[time.tm_hour >= 12], 2); break;
        // The short names are the first three letters of the full ones.
        case u'a': out = Whole(out, kWeekdays[time.tm_wday], 3); break;
        case u'A': out = Whole(out, kWeekdays[time.tm_wday], kWeekdays[time.tm_wday].length); break;
        case u'b': out = Whole(out, kMonths[time.tm_mon], 3); break;
        case u'B': out = Whole(out, kMonths[time.tm_mon], kMonths[time.tm_mon].length); break;
        default: break;
        }
    }
}

}  // namespace quorvane::bench
