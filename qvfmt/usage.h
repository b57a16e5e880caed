// What qvfmt says about its command line, written from its option table: the usage lines after a
// bad argument and the --help text.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace quorvane {

// How a usage line marks up its words: as they stand on a terminal, or in roff for the manual
// page. Brackets, bars and spaces stand as they are.
struct UsageMarkup {
    std::string (*name)(std::string_view);   // the program's name, an option's name
    std::string (*value)(std::string_view);  // the name of a value, PATTERN
};

// The usage lines, one for each form of the command line: "qvfmt --batch".
std::vector<std::string> UsageLines(const UsageMarkup& markup);

std::string_view UsageText();
std::string_view HelpText();

}  // namespace quorvane
