// The command line's text modes: the engine on a raw tm record (--tm), and a value formatted by
// the routine or directly, with or without --trace. Each pattern gives one line of text.
#pragma once

#include "qvfmt/arguments.h"
#include "qvfmt/standard_streams.h"

namespace quorvane {

// Both return the exit status: 0, or 1 when a call failed (the rest are still made).
int RunEngineMode(const CommandLine& command, COutputBlock& output, COutputBlock& errors);
int RunValueMode(const CommandLine& command, COutputBlock& output, COutputBlock& errors);

}  // namespace quorvane
