// The command line's parse mode (--parse TEXT): the text read back by each pattern, the inverse of
// the engine. Each pattern gives the fields the text names and the value they make, or, on
// standard error, why the text does not match, with the place marked in both.
#pragma once

#include "qvfmt/arguments.h"
#include "qvfmt/standard_streams.h"

namespace quorvane {

// The exit status: 0, or 1 when the text does not match a pattern (the others are still read).
int RunParseMode(const CommandLine& command, COutputBlock& output, COutputBlock& errors);

}  // namespace quorvane
