// A named file as qvfmt's standard input, so that a mode that reads a file reads it as it reads
// standard input (qvfmt/standard_streams.h): the same reads, waits and failures.
#pragma once

#include <string>
#include <string_view>

namespace quorvane {

// Opens the file for reading and puts it in standard input's place. False when it cannot be
// opened, with the reason in `failure` ("no such file or directory").
bool OpenAsStandardInput(std::u16string_view path, std::string& failure);

}  // namespace quorvane
