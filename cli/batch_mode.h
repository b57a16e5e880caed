// --batch: JSON Lines in, one JSON object per line out, in order. Output goes in blocks and is
// flushed whenever standard input has nothing more ready, so a caller that writes one line and
// waits gets its answer at once while bulk input is not slowed by a flush per line.
#pragma once

#include "cli/standard_streams.h"

namespace quorvane {

// Runs to the end of input; 0 then, 1 when a stream fails.
int RunBatchMode(COutputBlock& output, COutputBlock& errors);

}  // namespace quorvane
