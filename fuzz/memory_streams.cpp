#include "fuzz/memory_streams.h"

#include <algorithm>
#include <cstring>

#include "qvfmt/input_file.h"
#include "qvfmt/standard_streams.h"

namespace quorvane {

namespace {

std::string_view g_input;
std::size_t g_piece = 1;
std::size_t g_readyQuestions = 0;
std::string g_output;
std::string g_errors;

}  // namespace

void fuzzing::ResetMemoryStreams(std::string_view input, std::size_t piece)
{
    g_input = input;
    g_piece = piece == 0 ? 1 : piece;
    g_readyQuestions = 0;
    g_output.clear();
    g_errors.clear();
}

const std::string& fuzzing::MemoryStandardOutput()
{
    return g_output;
}
const std::string& fuzzing::MemoryStandardError()
{
    return g_errors;
}

void PrepareStandardStreams() {}

bool WriteStandardStream(OutputStream stream, const char* data, std::size_t size, std::string*)
{
    (stream == OutputStream::standardOutput ? g_output : g_errors).append(data, size);
    return true;
}

std::ptrdiff_t ReadStandardInput(char* data, std::size_t size, std::string*)
{
    std::size_t count = std::min({size, g_piece, g_input.size()});
    std::memcpy(data, g_input.data(), count);
    g_input.remove_prefix(count);
    return static_cast<std::ptrdiff_t>(count);
}

// Every other question finds nothing ready, so that the batch mode also flushes between reads.
bool IsStandardInputReady()
{
    return ++g_readyQuestions % 2 == 0;
}

// No file stands in for the input in memory: --file reads only "-".
bool OpenAsStandardInput(std::u16string_view, std::string& failure)
{
    failure = "no files in memory";
    return false;
}

}  // namespace quorvane
