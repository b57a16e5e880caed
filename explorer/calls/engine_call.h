// One call of FormatTimeFields as qvfmt makes it: a buffer of exactly the asked capacity, errno
// cleared before the call and the invalid-argument reports counted during it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <ctime>
#include <memory>
#include <string_view>

namespace quorvane {

// Capacities that the command line and the batch input accept.
inline constexpr std::uint64_t kLargestCapacity = 4294967295u;
inline constexpr std::uint64_t kDefaultCapacity = 256;

struct EngineOutcome {
    std::u16string_view text;  // the buffer's text up to its terminator; valid until the next call
    std::size_t result;
    int error;    // errno after the call; 0 when untouched
    int reports;  // invalid-argument reports raised during the call
    bool called;  // false when no buffer of the capacity could be had
};

// Keeps the last buffer, so a run of calls with one capacity allocates once. The counting
// handler must be installed (InstallReportCounter).
class CEngineCaller {
public:
    // `capacity` goes to the engine as it stands. The buffer has that many characters, except
    // above kMaxFormatCapacity, where the engine writes only the terminator and one character
    // serves. A buffer that cannot be had makes the call an error: no call, errno ENOMEM.
    EngineOutcome Call(const std::tm* time, const char16_t* pattern, std::uint64_t capacity);

private:
    struct Release {
        void operator()(char16_t* buffer) const noexcept { ::operator delete(buffer); }
    };
    std::unique_ptr<char16_t, Release> m_buffer;
    std::size_t m_length = 0;
    bool m_allocated = false;
};

}  // namespace quorvane
