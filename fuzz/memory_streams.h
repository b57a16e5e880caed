// qvfmt's standard streams in memory, for running its batch mode inside a fuzz target: standard
// input reads from a text set beforehand, in small pieces so that lines arrive split across reads,
// and what the program writes is collected.
#pragma once

#include <string>
#include <string_view>

namespace quorvane::fuzzing {

// Starts a run: the input to read and empty output; reads return at most `piece` bytes.
void ResetMemoryStreams(std::string_view input, std::size_t piece);

const std::string& MemoryStandardOutput();
const std::string& MemoryStandardError();

}  // namespace quorvane::fuzzing
