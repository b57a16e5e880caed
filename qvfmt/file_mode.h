// --file FILE PATTERN...: qvfmt as a line filter over a column of values, as GNU date's --file
// reads dates. Each line holds one value, a day count as --days takes it ("45292.75", "nan", "-0")
// or a date as --date takes it ("2024-01-01 18:00:00"); each gets one line out, the text of every
// pattern by its route, tab-separated, in the order of the lines.
//
// A line may end in CR LF; the first may begin with a byte-order mark, as batch lines may. A line
// that holds no value, or is longer than kColumnLineBound bytes (explorer/protocol/column_line.h),
// gets empty fields; a date that SetFields refuses, or a call that fails, gets what the routine
// gives for it. Each of these is said on standard error with the line's number, after the line's
// output, and makes the exit status 1 once every line is answered. A pattern that no value can
// make valid is said once, before the first line.
//
// The values go through the column calls a block of lines at a time; the output goes out in
// blocks, and whenever the input has nothing more ready, so that a writer that sends one line and
// waits gets its answer at once.
#pragma once

#include "qvfmt/arguments.h"
#include "qvfmt/standard_streams.h"

namespace quorvane {

// Runs to the end of the input; 0 then, 1 when a line was not answered as asked or a stream failed.
int RunFileMode(const CommandLine& command, COutputBlock& output, COutputBlock& errors);

}  // namespace quorvane
