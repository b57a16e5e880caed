/*
 * Appends numbers and text at a cursor shared with the caller, lowering room by the bytes written.
 * Neither function writes a terminator; that is left to the caller.
 */
#include "datetime/format_narrow.h"

namespace quorvane {

void AppendNumber(std::uint64_t value, std::size_t digits, bool alternate, char*& cursor,
                  std::size_t& room)
{
    if (!alternate) {
        // Equality fails too, because a byte must stay for the terminator: four digits need a room
        // of 5.
        if (digits >= room) {
            room = 0;
            return;
        }
        // Filled from the right, so digits above the width are dropped: 2024 in two digits gives
        // "24".
        for (std::size_t i = digits; i > 0; --i) {
            cursor[i - 1] = static_cast<char>('0' + value % 10);
            value /= 10;
        }
        cursor += digits;
        room -= digits;
        return;
    }
    // Lowest digits first, while more than one byte of room remains; what does not fit is the
    // highest digits.
    if (room == 0) {
        return;
    }
    // The largest 64-bit value has 20 digits.
    char reversed[20];
    std::size_t count = 0;
    do {
        reversed[count++] = static_cast<char>('0' + value % 10);
        value /= 10;
    } while (value != 0 && count < room - 1);
    // The loop stores a digit even when room is 1; this drops it again and room stays 1.
    if (count > room - 1) {
        count = room - 1;
    }
    for (std::size_t i = 0; i < count; ++i) {
        cursor[i] = reversed[count - 1 - i];
    }
    cursor += count;
    room -= count;
}

void AppendText(const char* text, char*& cursor, std::size_t& room)
{
    while (room > 0 && *text != '\0') {
        *cursor++ = *text++;
        --room;
    }
}

}  // namespace quorvane
