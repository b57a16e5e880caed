// What qvfmt says about its command line: the usage lines after a bad argument and the --help
// text.
#pragma once

#include <string_view>

namespace quorvane {

std::string_view UsageText();
std::string_view HelpText();

}  // namespace quorvane
