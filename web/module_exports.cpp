// The WebAssembly module's entry points, called by quorvane.mjs. Each request is UTF-8 in the input
// buffer; each answer is ASCII JSON in the output buffer, valid until the next call.
#include <emscripten/emscripten.h>

#include <cstdlib>
#include <string>
#include <string_view>

#include "explorer/calls/report_counter.h"
#include "explorer/explain/page_session.h"
#include "explorer/protocol/batch_session.h"

namespace {

std::string g_input;
std::string g_output;

quorvane::CBatchSession& Batch()
{
    static quorvane::CBatchSession session;
    return session;
}

quorvane::CExplorerSession& Explorer()
{
    static quorvane::CExplorerSession session;
    return session;
}

}  // namespace

extern "C" {

// Installs the counting handler. TZ, when given (qv_set_zone), must be set before the first call
// that prints a zone name: the names are read once.
EMSCRIPTEN_KEEPALIVE void qv_start()
{
    quorvane::InstallReportCounter();
}

// A buffer for a request of `size` bytes.
EMSCRIPTEN_KEEPALIVE char* qv_input(std::size_t size)
{
    g_input.resize(size);
    return g_input.data();
}

EMSCRIPTEN_KEEPALIVE const char* qv_output()
{
    return g_output.data();
}

// TZ from the first `length` bytes of the input; unset when `present` is 0.
EMSCRIPTEN_KEEPALIVE void qv_set_zone(std::size_t length, int present)
{
    if (present != 0) {
        setenv("TZ", std::string(g_input.data(), length).c_str(), 1);
    } else {
        unsetenv("TZ");
    }
}

// The replies that qvfmt --batch writes when this, followed by a line feed, is its whole input,
// without the last line feed (CBatchSession::HandleInput). Returns the reply's length.
EMSCRIPTEN_KEEPALIVE std::size_t qv_batch(std::size_t length)
{
    g_output.clear();
    Batch().HandleInput(std::string_view(g_input.data(), length), g_output);
    return g_output.size();
}

EMSCRIPTEN_KEEPALIVE std::size_t qv_trace(std::size_t length)
{
    g_output.clear();
    Explorer().Trace(std::string_view(g_input.data(), length), g_output);
    return g_output.size();
}

EMSCRIPTEN_KEEPALIVE std::size_t qv_conversions(std::size_t length)
{
    g_output.clear();
    Explorer().Conversions(std::string_view(g_input.data(), length), g_output);
    return g_output.size();
}

}  // extern "C"
