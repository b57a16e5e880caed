/*
 * Reads standard input in large blocks, cuts it at newlines and appends one reply per line to the
 * output's text. The session parses each line into a request and passes it on to the engine call,
 * the value formatting or the report. A line that does not parse, or work that raises one of the
 * two handled exceptions, gets an error reply and the loop goes on. Only a failing stream ends the
 * run early.
 */
#include "cli/batch_mode.h"

#include <cstring>
#include <new>
#include <vector>

#include "cli/engine_call.h"
#include "cli/json_reply.h"
#include "cli/json_request.h"
#include "cli/value_formatting.h"
#include "report/format_report.h"

namespace quorvane {

namespace {

constexpr std::size_t kReadBytes = 256 * 1024;

// Turns one input line into one reply line. Keeps its buffers from line to line.
class CBatchSession {
public:
    // Only a reference is kept, so the output text must outlive the session.
    explicit CBatchSession(std::string& out) : m_out(out) {}

    void Handle(std::string_view line)
    {
        if (!m_reader.Read(line, m_request, m_message)) {
            AppendErrorReply(m_out, m_message);
            return;
        }
        switch (m_request.kind) {
        case BatchRequest::Kind::engine:
            // An absent time or pattern reaches the engine as a null pointer, distinct from an
            // empty pattern.
            AppendEngineReply(m_out, m_engine.Call(m_request.hasTime ? &m_request.time : nullptr,
                                                   m_request.hasPattern ? m_request.pattern.c_str() : nullptr,
                                                   m_request.capacity));
            return;
        case BatchRequest::Kind::value:
            HandleValue();
            return;
        case BatchRequest::Kind::report:
            Raising([this] { AppendTextReply(m_out, BuildFormatReport().View()); });
            return;
        }
    }

private:
    void HandleValue()
    {
        const ValueRequest& request = m_request.value;
        const CAutomationDate value = BuildValue(request);
        if (!m_request.hasPattern && !request.direct) {
            // FormatDateTime takes its pattern as text, which cannot be absent.
            AppendErrorReply(m_out, "an absent pattern can only go the direct route (\"route\": \"direct\")");
            return;
        }
        Raising([&] {
            CWideText text = m_request.hasPattern ? FormatByRoute(value, m_request.pattern, request.direct)
                                                  : value.Format(nullptr);
            AppendValueReply(m_out, text.View(), StatusName(value.status));
        });
    }

    // Runs `work`; a failure it raises becomes the line's reply instead.
    template <class Work>
    void Raising(Work work)
    {
        // The text may still hold replies to earlier lines, so a failure cuts it back to this mark
        // and drops only what the current line had added. Exceptions of other types pass through.
        std::size_t start = m_out.size();
        try {
            work();
        } catch (const COleException& failure) {
            m_out.resize(start);
            AppendOleExceptionReply(m_out, failure.m_sc);
        } catch (const CMemoryException&) {
            m_out.resize(start);
            AppendMemoryExceptionReply(m_out);
        }
    }

    std::string& m_out;
    CBatchRequestReader m_reader;
    BatchRequest m_request;
    std::string m_message;
    CEngineCaller m_engine;
};

}  // namespace

int RunBatchMode(COutputBlock& output, COutputBlock& errors)
{
    CBatchSession session(output.Text());
    std::vector<char> input(kReadBytes);
    std::size_t begin = 0;  // the unfinished line runs from begin to end
    std::size_t end = 0;

    for (;;) {
        // Flushes before a read that could block, since a caller may be waiting for these replies
        // before it sends more.
        if (!IsStandardInputReady() && !output.Flush()) {
            return 1;
        }
        // With no unfinished line, the buffer restarts at its front and nothing needs to be moved.
        if (begin == end) {
            begin = end = 0;
        } else if (input.size() - end < kReadBytes / 4) {
            // Moving the unfinished line to the front comes before growing. With 200 KiB consumed
            // and 50 KiB unfinished, only 6 KiB is free; after the move 206 KiB is, and the buffer
            // keeps its size. The ranges may overlap, hence memmove.
            if (begin > 0) {
                std::memmove(input.data(), input.data() + begin, end - begin);
                end -= begin;
                begin = 0;
            }
            if (input.size() - end < kReadBytes / 4) {
                input.resize(input.size() * 2);  // a line longer than the buffer
            }
        }
        std::ptrdiff_t count = ReadStandardInput(input.data() + end, input.size() - end);
        if (count < 0) {
            output.Flush();
            errors.Append("qvfmt: standard input cannot be read\n");
            errors.Flush();
            return 1;
        }
        if (count == 0) {
            break;
        }
        end += static_cast<std::size_t>(count);
        // One read may complete several lines or none. The views point into the input buffer, so
        // they hold only until it is next moved or resized.
        while (const void* found = std::memchr(input.data() + begin, '\n', end - begin)) {
            std::size_t newline = static_cast<std::size_t>(static_cast<const char*>(found) - input.data());
            session.Handle(std::string_view(input.data() + begin, newline - begin));
            output.Commit();
            begin = newline + 1;
        }
        if (output.Failed()) {
            return 1;
        }
    }
    // A last line without a newline still gets its reply; input that ends in a newline leaves
    // nothing here.
    if (begin < end) {
        session.Handle(std::string_view(input.data() + begin, end - begin));
    }
    return output.Flush() ? 0 : 1;
}

}  // namespace quorvane
