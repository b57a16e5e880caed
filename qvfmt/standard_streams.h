// The standard streams as raw bytes: no text-mode translation and no locale, so UTF-8 and line
// feeds pass exactly as written (a Windows console, which has no UTF-8 of its own, is read and
// written as wide text). Linux and Windows each have a file of their own behind this.
#pragma once

#include <cstddef>
#include <string>

namespace quorvane {

enum class OutputStream { standardOutput, standardError };

// Once at start. A write that finds the reader of its stream gone (a closed pipe, as in
// `qvfmt ... | head -1`) ends the process there and then, quietly, as other filters end: on Linux by
// SIGPIPE whatever disposition the process inherited, on Windows with exit status 141 (128 + 13,
// what a shell reports for a filter that SIGPIPE ended).
void PrepareStandardStreams();

// Writes all of `size` bytes of UTF-8, which hold whole characters. A Windows console is written
// as wide text, so that any code page shows it; files and pipes get the bytes. False when the
// stream refuses them, with the reason in `failure` when given ("no space left on the device").
bool WriteStandardStream(OutputStream stream, const char* data, std::size_t size,
                         std::string* failure = nullptr);

// Reads at most `size` bytes, waiting for at least one: the count, 0 at the end of input, -1 when
// reading fails, with the reason in `failure` when given ("it is a directory"). A Windows console
// is read as wide text and handed out as UTF-8, whatever its code page; a line there that begins
// with Ctrl+Z is the end of input.
std::ptrdiff_t ReadStandardInput(char* data, std::size_t size, std::string* failure = nullptr);

// True when a read would not wait: bytes, the end of input or an error are ready.
bool IsStandardInputReady();

// Output collected into blocks: a block goes out when it grows past its size or on Flush. After
// a failed write everything further is dropped; Failed() tells and FailureReason() says why.
class COutputBlock {
public:
    static constexpr std::size_t kBlockBytes = std::size_t{64} * 1024;

    explicit COutputBlock(OutputStream stream) : m_stream(stream) { m_text.reserve(2 * kBlockBytes); }
    COutputBlock(const COutputBlock&) = delete;
    COutputBlock& operator=(const COutputBlock&) = delete;

    // The pending text; writers append to it and then call Commit.
    std::string& Text() noexcept { return m_text; }
    void Commit()
    {
        if (m_text.size() >= kBlockBytes) {
            Flush();
        }
    }
    void Append(std::string_view text)
    {
        m_text.append(text);
        Commit();
    }
    bool Flush();
    bool Failed() const noexcept { return m_failed; }
    const std::string& FailureReason() const noexcept { return m_failure; }

private:
    OutputStream m_stream;
    std::string m_text;
    std::string m_failure;
    bool m_failed = false;
};

}  // namespace quorvane
