// Text from the user as qvfmt's messages show it: UTF-8 on one line, showing exactly what was
// given. Escaped are the backslash itself (\\), tab, line feed and carriage return (\t, \n, \r),
// the other C0 controls and DEL (\xNN), and as \uXXXX (\UXXXXXXXX above U+FFFF) the C1 controls,
// the characters that print nothing or change the direction or the lines of the text around them
// (format characters such as U+200B, U+202E and U+FEFF, the line and paragraph separators),
// noncharacters and code units outside a character (an unpaired surrogate).
#pragma once

#include <string>
#include <string_view>

namespace quorvane {

std::string ShownText(std::u16string_view text);

// The same in single quotes: 'text'.
std::string QuotedText(std::u16string_view text);

// Bytes that may not be UTF-8 (a Linux command line): each byte outside a valid UTF-8 sequence is
// shown as \xNN, the characters as ShownText shows them.
std::string ShownBytes(std::string_view bytes);

}  // namespace quorvane
