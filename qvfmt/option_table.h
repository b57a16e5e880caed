// qvfmt's options, each written once: the command line is read by this table, and the usage
// lines, --help and the manual page are written from it.
#pragma once

#include <span>
#include <string_view>

#include "qvfmt/arguments.h"

namespace quorvane {

// What an option does to the command: selects its mode, sets a switch, or reads a value into it.
enum class OptionSetting { mode, direct, trace, days, date, status, time, capacity, parse, file };

// The option's modes as a set of bits, one for each CommandLine::Mode.
constexpr unsigned ModeBit(CommandLine::Mode mode)
{
    return 1u << static_cast<unsigned>(mode);
}

struct Option {
    std::string_view name = {};           // "--days"
    std::string_view shortName = {};      // "-h", an argument of its own that stands for `name`
    std::string_view argument = {};       // the value's name in --help and the manual page; empty: none
    std::string_view usageArgument = {};  // the value as the usage lines show it, when not `argument`
    OptionSetting sets = OptionSetting::mode;
    unsigned modes = 0;              // ModeBit of each mode it belongs to
    bool selects = false;            // giving it selects its mode (which has no other selector)
    std::string_view excludes = {};  // an earlier option of its mode that it excludes: "[A | B]"
    std::string_view help = {};      // broken into lines where --help breaks it
    std::string_view manual = {};    // said after `help` in the manual page only
};

// Every option, in the order the usage lines, --help and the manual page show them.
std::span<const Option> Options();

// The option of that name, or of that short form; nullptr when there is none.
const Option* FindOption(std::u16string_view name);
const Option* FindShortOption(std::u16string_view shortName);

// The option that selects the mode; nullptr for the value mode, which none selects.
const Option* ModeSelector(CommandLine::Mode mode);

// The option that selects the first mode the option belongs to; nullptr for an option of the value
// mode.
const Option* OwnSelector(const Option& option);

// The modes in the order in which their selectors win over each other; last the value mode, which
// none selects.
inline constexpr CommandLine::Mode kModesByPrecedence[] = {
    CommandLine::Mode::help, CommandLine::Mode::version, CommandLine::Mode::batch, CommandLine::Mode::parse,
    CommandLine::Mode::file, CommandLine::Mode::engine,  CommandLine::Mode::value};

// The engine, value and file modes format the PATTERNs that follow the options, the parse mode
// reads its text by each; the others take none.
constexpr bool TakesPatterns(CommandLine::Mode mode)
{
    return mode == CommandLine::Mode::engine || mode == CommandLine::Mode::value ||
           mode == CommandLine::Mode::parse || mode == CommandLine::Mode::file;
}

}  // namespace quorvane
