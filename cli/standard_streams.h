// The standard streams as raw bytes: no text-mode translation and no locale, so UTF-8 and line
// feeds pass exactly as written. Linux and Windows each have a file of their own behind this.
#pragma once

#include <cstddef>
#include <string>

namespace quorvane {

enum class OutputStream { standardOutput, standardError };

// Once at start: a closed reader of standard output makes writes fail instead of ending the
// process.
void PrepareStandardStreams();

// Writes all of `size` bytes; false when the stream refuses them.
bool WriteStandardStream(OutputStream stream, const char* data, std::size_t size);

// Reads at most `size` bytes, waiting for at least one: the count, 0 at the end of input, -1 when
// reading fails.
std::ptrdiff_t ReadStandardInput(char* data, std::size_t size);

// True when a read would not wait: bytes, the end of input or an error are ready.
bool IsStandardInputReady();

// Output collected into blocks: a block goes out when it grows past its size or on Flush. After
// a failed write everything further is dropped and Failed() tells.
class COutputBlock {
public:
    static constexpr std::size_t kBlockBytes = 64 * 1024;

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

private:
    OutputStream m_stream;
    std::string m_text;
    bool m_failed = false;
};

}  // namespace quorvane
