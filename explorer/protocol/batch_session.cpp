/*
 * Answers batch lines: each line is read into a request that the session keeps, the request's kind
 * picks the work, and a reply is appended to the caller's string. HandleInput splits a whole input
 * and sends each line through HandleBounded and Handle to Answer. Failures are caught at two
 * levels, Raising around the work of one request and Handle around the whole line, and both cut
 * the output back to its length at entry, so no half-written reply stays before the error's.
 */
#include "explorer/protocol/batch_session.h"

#include <cerrno>
#include <new>

#include <quorvane/datetime/parse_value.h>
#include <quorvane/report/format_report.h>
#include "explorer/calls/value_routes.h"
#include "explorer/protocol/refused_value_reply.h"
#include "explorer/protocol/replies.h"
#include "explorer/vocabulary/integer_text.h"

namespace quorvane {

namespace {

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

// Runs `work`; a failure it raises becomes the line's reply instead.
template <class Work>
void Raising(std::string& out, Work work)
{
    // Kept as a length, since appends made by `work` can reallocate the string.
    std::size_t start = out.size();
    try {
        work();
    } catch (const COleException& failure) {
        out.resize(start);
        AppendOleExceptionReply(out, failure.m_sc);
    } catch (const CMemoryException&) {
        out.resize(start);
        AppendMemoryExceptionReply(out);
    }
}

}  // namespace

std::string_view WithoutByteOrderMark(std::string_view firstLine) noexcept
{
    if (firstLine.starts_with(kByteOrderMark)) {
        firstLine.remove_prefix(kByteOrderMark.size());
    }
    return firstLine;
}

void CBatchSession::Handle(std::string_view line, std::string& out)
{
    std::size_t start = out.size();
    try {
        Answer(line, out);
    } catch (const std::bad_alloc&) {
        // The line's own work needed more than there is; what it held goes back.
        out.resize(start);
        // The memory is given back before the error reply is appended, as that may need some
        // itself. Swapping with an empty string drops the capacity, which clear() could keep.
        m_reader.Release();
        std::u16string().swap(m_request.pattern);
        std::string().swap(m_fault.message);
        AppendErrorReply(out, "not enough memory for this line");
    } catch (const CMemoryException&) {
        // Reached only by what is raised outside Raising, which answers its own.
        out.resize(start);
        AppendMemoryExceptionReply(out);
    }
}

void CBatchSession::Skipped(bool tooLong, std::string& out)
{
    if (tooLong) {
        AppendErrorReply(out, "the line is longer than the bound of " + IntegerText(kBatchLineBound) +
                                  " bytes; it was read to its end and skipped");
    } else {
        AppendErrorReply(out, "not enough memory to hold the line; it was read to its end and skipped");
    }
}

void CBatchSession::HandleBounded(std::string_view line, std::string& out)
{
    // The bound itself still passes: a line of 16777216 bytes is handled, one of 16777217 is
    // skipped.
    if (line.size() > kBatchLineBound) {
        Skipped(true, out);
    } else {
        Handle(line, out);
    }
}

void CBatchSession::HandleInput(std::string_view input, std::string& out)
{
    input = WithoutByteOrderMark(input);
    for (;;) {
        const std::size_t newline = input.find('\n');
        // Without a further line feed `newline` is npos and substr takes all that is left, so the
        // last piece is answered too, even when empty: "a\n" gives two replies, the second to an
        // empty line.
        HandleBounded(input.substr(0, newline), out);
        if (newline == std::string_view::npos) {
            break;
        }
        input.remove_prefix(newline + 1);
    }
    // The loop runs at least once and replies end in a line feed, so there is one to take off.
    out.pop_back();
}

void CBatchSession::Answer(std::string_view line, std::string& out)
{
    if (!m_reader.Read(line, m_request, m_fault)) {
        AppendErrorReply(out, FaultText(m_fault));
        return;
    }
    switch (m_request.kind) {
    case BatchRequest::Kind::engine:
        // An absent time or pattern goes to the engine as a null pointer, which keeps it apart
        // from an empty pattern.
        AppendEngineReply(out, m_engine.Call(m_request.hasTime ? &m_request.time : nullptr,
                                             m_request.hasPattern ? m_request.pattern.c_str() : nullptr,
                                             m_request.capacity));
        return;
    case BatchRequest::Kind::value: AnswerValue(out); return;
    case BatchRequest::Kind::parse: AnswerParse(out); return;
    case BatchRequest::Kind::report:
        Raising(out, [&] { AppendTextReply(out, BuildFormatReport().View()); });
        return;
    }
}

void CBatchSession::AnswerValue(std::string& out)
{
    const ValueRequest& request = m_request.value;
    const CAutomationDate value = BuildValue(request);
    // Past this check an absent pattern implies the direct route, which is why the call below can
    // use Format(nullptr) without looking at the route.
    if (!m_request.hasPattern && !request.direct) {
        // FormatDateTime takes its pattern as text, which cannot be absent.
        AppendErrorReply(out, "an absent pattern can only go the direct route (\"route\": \"direct\")");
        return;
    }
    Raising(out, [&] {
        // The routines leave errno untouched after a success, so a cleared errno tells a refusal;
        // only then is the route worked out again to say why.
        errno = 0;
        CWideText text = m_request.hasPattern ? FormatByRoute(value, m_request.pattern, request.direct)
                                              : value.Format(nullptr);
        // Copied at once, because building the reply can change errno.
        const int error = errno;
        AppendValueReply(out, text.View(), value.status, value.days);
        // Must follow AppendValueReply directly: the amendment rewrites the end of the reply just
        // written.
        if (error != 0) {
            AmendRefusedValueReply(out, value, m_request.pattern, request.direct, error);
        }
    });
}

void CBatchSession::AnswerParse(std::string& out)
{
    if (!m_request.hasPattern) {
        AppendErrorReply(out, "a text is read by a pattern, which cannot be absent on a parse line");
        return;
    }
    // Without "tm" the record read into is all zero (the reader leaves it so).
    const auto read = ParseValue(m_request.text, m_request.pattern, m_request.time);
    if (!read) {
        AppendParseFailureReply(out, read.failure());
        return;
    }
    AppendParsedReply(out, read->time, read->hasDate ? &read->value : nullptr);
}

}  // namespace quorvane
