// The engine's conversions as a reader meets them: grouped by what they print (date, time, names,
// pictures, the percent sign), each with its meaning in words and what '#' changes. The order is
// the one to show them in: within a group, a conversion and its capital (%a and %A, %y and %Y)
// stand side by side. qvfmt's --help and man page and the explorer page list conversions by it.
//
//   ConversionGuide()[0]   // {u'Y', ConversionGroup::date, "year in full, four digits or more (1900, 10000)", ""}
#pragma once

#include <span>
#include <string_view>

namespace quorvane {

enum class ConversionGroup { date, time, names, pictures, percent };

struct ConversionGuideEntry {
    char16_t letter;  // the character after '%': u'a' for "%a"
    ConversionGroup group;
    std::string_view meaning;    // "abbreviated weekday name (Sun to Sat)"
    std::string_view alternate;  // what '#' changes ("no leading zero"); empty where it changes nothing
};

// Every conversion of the engine, once each, in the order to show them.
std::span<const ConversionGuideEntry> ConversionGuide();

// The group's name as a heading: "date", "time", "names", "pictures", "percent sign".
std::string_view ConversionGroupName(ConversionGroup group);

}  // namespace quorvane
