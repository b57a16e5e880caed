#include "qvfmt/batch_mode.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <new>
#include <string>

#include "explorer/protocol/batch_session.h"

namespace quorvane {

namespace {

constexpr std::size_t kReadBytes = std::size_t{256} * 1024;

// The input buffer: bytes read and not yet answered. It grows by doubling for a long line, never
// past the line bound and one read, and shrinks back once a line is dropped.
class CInputBuffer {
public:
    CInputBuffer() { Reset(); }

    char* Data() noexcept { return m_data.get(); }
    std::size_t Size() const noexcept { return m_size; }

    // Room for a read after `used` bytes; false when memory cannot be had.
    bool MakeRoom(std::size_t used)
    {
        if (m_size - used >= kReadBytes / 4) {
            return true;
        }
        // From nothing (the first buffer could not be had) to one read's room at least.
        std::size_t size = std::max(kReadBytes, std::min(2 * m_size, kBatchLineBound + kReadBytes));
        std::unique_ptr<char[]> data(new (std::nothrow) char[size]);
        if (data == nullptr) {
            return false;
        }
        std::memcpy(data.get(), m_data.get(), used);
        m_data = std::move(data);
        m_size = size;
        return true;
    }

    void Reset() noexcept
    {
        if (m_size != kReadBytes) {
            m_data.reset();
            m_data.reset(new (std::nothrow) char[kReadBytes]);
            m_size = m_data != nullptr ? kReadBytes : 0;
        }
    }

private:
    std::unique_ptr<char[]> m_data;
    std::size_t m_size = 0;
};

enum class Skipping { none, tooLong, noMemory };

}  // namespace

int RunBatchMode(COutputBlock& output, COutputBlock& errors)
{
    CBatchSession session;
    std::string& out = output.Text();
    CInputBuffer input;
    std::size_t begin = 0;    // the unfinished line runs from begin to end
    std::size_t scanned = 0;  // bytes before this hold no line feed
    std::size_t end = 0;
    Skipping skipping = Skipping::none;
    bool first = true;

    auto handle = [&](std::string_view line) {
        session.Handle(first ? WithoutByteOrderMark(line) : line, out);
        first = false;
        output.Commit();
    };
    // The unfinished line cannot be kept: it is dropped and answered once its end arrives.
    auto skip = [&](Skipping why) {
        skipping = why;
        first = false;
        begin = scanned = end = 0;
        input.Reset();
    };

    for (;;) {
        if (!IsStandardInputReady() && !output.Flush()) {
            return 1;
        }
        if (begin == end) {
            begin = scanned = end = 0;
        } else if (input.Size() - end < kReadBytes / 4 && begin > 0) {
            std::memmove(input.Data(), input.Data() + begin, end - begin);
            end -= begin;
            scanned -= begin;
            begin = 0;
        }
        if (!input.MakeRoom(end)) {
            skip(Skipping::noMemory);
            if (input.Size() == 0) {
                output.Flush();
                errors.Append("qvfmt: out of memory\n");
                errors.Flush();
                return 1;
            }
        }
        std::string failure;
        std::ptrdiff_t count = ReadStandardInput(input.Data() + end, input.Size() - end, &failure);
        if (count < 0) {
            output.Flush();
            errors.Append("qvfmt: standard input cannot be read: " + failure + "\n");
            errors.Flush();
            return 1;
        }
        if (count == 0) {
            break;
        }
        end += static_cast<std::size_t>(count);
        // Only the bytes just read are searched: the scanning stays linear however a long line
        // arrives.
        while (const void* found = std::memchr(input.Data() + scanned, '\n', end - scanned)) {
            std::size_t newline = static_cast<std::size_t>(static_cast<const char*>(found) - input.Data());
            if (skipping != Skipping::none || newline - begin > kBatchLineBound) {
                session.Skipped(skipping != Skipping::noMemory, out);
                output.Commit();
                skipping = Skipping::none;
                first = false;
            } else {
                handle(std::string_view(input.Data() + begin, newline - begin));
            }
            begin = scanned = newline + 1;
        }
        scanned = end;
        if (skipping != Skipping::none) {
            begin = scanned = end = 0;
        } else if (end - begin > kBatchLineBound) {
            skip(Skipping::tooLong);
        }
        if (output.Failed()) {
            return 1;
        }
    }
    if (skipping != Skipping::none) {
        session.Skipped(skipping == Skipping::tooLong, out);
    } else if (end - begin > kBatchLineBound) {
        session.Skipped(true, out);
    } else if (begin < end) {
        handle(std::string_view(input.Data() + begin, end - begin));
    }
    return output.Flush() ? 0 : 1;
}

}  // namespace quorvane
