// The command line of qvfmt, read into what one run does.
#pragma once

#include <cstdint>
#include <ctime>
#include <string>
#include <vector>

#include "explorer/calls/engine_call.h"
#include "explorer/protocol/value_request.h"

namespace quorvane {

struct CommandLine {
    enum class Mode { help, version, batch, engine, value, parse, file };
    Mode mode = Mode::value;
    std::tm time{};                             // --tm
    std::uint64_t capacity = kDefaultCapacity;  // --capacity
    ValueRequest value;                         // --days, --date, --status, --direct
    bool trace = false;
    std::u16string text;  // --parse
    std::u16string file;  // --file: a path, or "-" for standard input
    std::vector<std::u16string> patterns;
};

// Reads the arguments after the program's name. Arguments that begin with "--" are options up to
// a lone "--"; every other argument is a pattern. False, with a message that names the bad
// argument, when the command line is not one of the program's forms.
bool ParseCommandLine(const std::vector<std::u16string>& arguments, CommandLine& command,
                      std::string& message);

}  // namespace quorvane
