// The WebAssembly module's entry points for columns of values, called by quorvane.mjs's
// formatColumn and readColumn: the day counts and statuses in arrays of the module's memory, the
// texts back as UTF-8 in one area with their offsets (which JavaScript decodes at once, and cuts
// by the offsets, in UTF-16 units where a text holds a character beyond ASCII), and an outcome for
// each value as an index into a short list of the distinct outcomes, written as JSON.
#include <emscripten/emscripten.h>

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "explorer/calls/column_route.h"
#include "explorer/protocol/column_line.h"
#include "explorer/vocabulary/errno_names.h"
#include "explorer/vocabulary/failure_names.h"

namespace {

using quorvane::OutcomeKind;
using quorvane::ValueOutcome;

std::vector<double> g_days;
std::vector<quorvane::DateStatus> g_statuses;
std::vector<std::uint8_t> g_lines;  // a ColumnLine for each line read
std::u16string g_pattern;
std::string g_text;  // a pasted column
std::vector<std::uint32_t> g_offsets;
std::vector<std::uint8_t> g_outcomeIndex;
std::string g_outcomes;  // JSON: the distinct outcomes, in the order of their indices

// The route of the last call, kept with its compiled pattern while the pattern stays the same.
std::optional<quorvane::CColumnRoute<char>> g_route;
bool g_direct = false;

// An outcome as the value replies say it: {"kind": "refused", "errno": "EINVAL"} or
// {"kind": "raised", "exception": "COleException", "scode": "0x80070057"}.
void AppendOutcome(std::string& out, const ValueOutcome& outcome)
{
    switch (outcome.kind) {
    case OutcomeKind::formatted: out += R"({"kind":"formatted","errno":null})"; return;
    case OutcomeKind::nullValue: out += R"({"kind":"null","errno":null})"; return;
    case OutcomeKind::invalidText: out += R"({"kind":"invalid","errno":null})"; return;
    case OutcomeKind::refused:
        out += R"({"kind":"refused","errno":")" + quorvane::ErrnoName(outcome.code) + "\"}";
        return;
    case OutcomeKind::raised: break;
    }
    const auto code = static_cast<quorvane::StatusCode>(outcome.code);
    if (code == quorvane::kStatusOutOfMemory) {
        out += R"({"kind":"raised","exception":")" + std::string(quorvane::kMemoryExceptionName) + "\"}";
    } else {
        out += R"({"kind":"raised","exception":")" + std::string(quorvane::kOleExceptionName) +
               R"(","scode":")" + quorvane::FormatStatusCode(code) + "\"}";
    }
}

}  // namespace

extern "C" {

// Room for `count` day counts and, when asked, their statuses (0 valid, 1 invalid, 2 null).
EMSCRIPTEN_KEEPALIVE double* qv_column_days(std::size_t count)
{
    g_days.resize(count);
    return g_days.data();
}
EMSCRIPTEN_KEEPALIVE quorvane::DateStatus* qv_column_statuses(std::size_t count)
{
    g_statuses.resize(count);
    return g_statuses.data();
}

// Room for a pattern of `length` UTF-16 code units.
EMSCRIPTEN_KEEPALIVE char16_t* qv_column_pattern(std::size_t length)
{
    g_pattern.resize(length);
    return g_pattern.data();
}

// Formats the `count` day counts (with their statuses when `withStatuses`) by the pattern, on the
// routine's route or, when `direct`, by CAutomationDate::Format. Returns the texts' length in
// bytes; qv_column_text, qv_column_offsets (count + 1 of them), qv_column_outcome_index
// (one a value) and qv_column_outcomes (their JSON, whose length qv_column_outcomes_length gives)
// hold the answer until the next call.
EMSCRIPTEN_KEEPALIVE std::size_t qv_format_column(std::size_t count, int direct, int withStatuses)
{
    if (!g_route || g_route->Pattern() != g_pattern || g_direct != (direct != 0)) {
        g_route.emplace(g_pattern, direct != 0);
        g_direct = direct != 0;
    }
    g_route->Format({g_days.data(), withStatuses != 0 ? g_statuses.data() : nullptr, count});

    g_offsets.resize(count + 1);
    g_outcomeIndex.resize(count);
    const std::int64_t* offsets = g_route->Offsets();
    const ValueOutcome* outcomes = g_route->Outcomes();
    std::vector<ValueOutcome> distinct;
    for (std::size_t i = 0; i < count; ++i) {
        g_offsets[i] = static_cast<std::uint32_t>(offsets[i]);
        std::size_t index = 0;
        while (index < distinct.size() && distinct[index] != outcomes[i]) {
            ++index;
        }
        if (index == distinct.size()) {
            distinct.push_back(outcomes[i]);
        }
        g_outcomeIndex[i] = static_cast<std::uint8_t>(index);
    }
    g_offsets[count] = static_cast<std::uint32_t>(offsets[count]);
    g_outcomes = "[";
    for (std::size_t i = 0; i < distinct.size(); ++i) {
        if (i > 0) {
            g_outcomes += ',';
        }
        AppendOutcome(g_outcomes, distinct[i]);
    }
    g_outcomes += ']';
    return g_offsets[count];
}

EMSCRIPTEN_KEEPALIVE const char* qv_column_text()
{
    return g_route ? g_route->TextData() : nullptr;
}
EMSCRIPTEN_KEEPALIVE const std::uint32_t* qv_column_offsets()
{
    return g_offsets.data();
}

// The offsets counted in UTF-16 code units instead of bytes, for texts beyond ASCII: every
// character of the engine's lies below U+0100, one code unit, so a unit is a byte that does not
// continue a character.
EMSCRIPTEN_KEEPALIVE const std::uint32_t* qv_column_utf16_offsets()
{
    const char* text = g_route ? g_route->TextData() : nullptr;
    std::uint32_t continuing = 0;
    std::uint32_t at = 0;
    for (std::uint32_t& offset : g_offsets) {
        for (; at < offset; ++at) {
            continuing += (static_cast<unsigned char>(text[at]) & 0xC0) == 0x80 ? 1 : 0;
        }
        offset -= continuing;
    }
    return g_offsets.data();
}
EMSCRIPTEN_KEEPALIVE const std::uint8_t* qv_column_outcome_index()
{
    return g_outcomeIndex.data();
}
EMSCRIPTEN_KEEPALIVE const char* qv_column_outcomes()
{
    return g_outcomes.data();
}
EMSCRIPTEN_KEEPALIVE std::size_t qv_column_outcomes_length()
{
    return g_outcomes.size();
}

// Room for a pasted column of `size` bytes of UTF-8.
EMSCRIPTEN_KEEPALIVE char* qv_column_lines(std::size_t size)
{
    g_text.resize(size);
    return g_text.data();
}

// Reads the pasted column line by line as qvfmt --file reads its input (a last line feed ends the
// last line; it starts no line of its own). The values go into qv_column_days and
// qv_column_statuses, ready for qv_format_column, and what each line holds into qv_column_line_kinds
// (explorer/protocol/column_line.h's ColumnLine). Returns the number of lines.
EMSCRIPTEN_KEEPALIVE std::size_t qv_read_column(std::size_t size)
{
    g_days.clear();
    g_statuses.clear();
    g_lines.clear();
    std::string_view text(g_text.data(), size);
    while (!text.empty()) {
        const std::size_t newline = text.find('\n');
        std::string_view line = text.substr(0, newline);
        text.remove_prefix(newline == std::string_view::npos ? text.size() : newline + 1);
        quorvane::CAutomationDate value(0.0);
        const quorvane::ColumnLine kind = quorvane::ReadColumnLine(line, g_lines.empty(), value);
        g_days.push_back(value.days);
        g_statuses.push_back(value.status);
        g_lines.push_back(static_cast<std::uint8_t>(kind));
    }
    return g_lines.size();
}

EMSCRIPTEN_KEEPALIVE const std::uint8_t* qv_column_line_kinds()
{
    return g_lines.data();
}

}  // extern "C"
