// --batch: JSON Lines in, one JSON object per line out, in order. Output goes in blocks and is
// flushed whenever standard input has nothing more ready, so a caller that writes one line and
// waits gets its answer at once while bulk input is not slowed by a flush per line.
//
// Every line gets exactly one reply, whatever happens to it. A line longer than kBatchLineBound
// bytes (its line feed not counted) is read to its end without being kept and answered with an
// error naming the bound, as is a line that memory cannot hold; the lines after it go on as ever.
#pragma once

#include "explorer/protocol/batch_session.h"
#include "qvfmt/standard_streams.h"

namespace quorvane {

// Runs to the end of input; 0 then, 1 when a stream fails.
int RunBatchMode(COutputBlock& output, COutputBlock& errors);

}  // namespace quorvane
