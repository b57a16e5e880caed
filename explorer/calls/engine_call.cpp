#include "explorer/calls/engine_call.h"

#include <cerrno>
#include <limits>
#include <new>

#include <quorvane/datetime/format_fields.h>
#include "explorer/calls/watched_call.h"

namespace quorvane {

EngineOutcome CEngineCaller::Call(const std::tm* time, const char16_t* pattern, std::uint64_t capacity)
{
    std::uint64_t wanted = capacity > kMaxFormatCapacity ? 1 : capacity;
    if (!m_allocated || m_length != wanted) {
        // The old buffer goes first, so two large ones are never held at once.
        m_buffer.reset();
        m_allocated = false;
        if (wanted > std::numeric_limits<std::size_t>::max() / sizeof(char16_t)) {
            return {{}, 0, ENOMEM, 0, false};
        }
        // Raw memory: an array new-expression throws for a size past the compiler's object limit
        // (half the address space on 32-bit), even in its nothrow form.
        m_buffer.reset(static_cast<char16_t*>(
            ::operator new(static_cast<std::size_t>(wanted) * sizeof(char16_t), std::nothrow)));
        if (m_buffer == nullptr) {
            return {{}, 0, ENOMEM, 0, false};
        }
        m_length = static_cast<std::size_t>(wanted);
        m_allocated = true;
    }
    if (m_length > 0) {
        m_buffer.get()[0] = u'\0';
    }

    const auto [result, error, reports] = CallWatched(
        [&] { return FormatTimeFields(m_buffer.get(), static_cast<std::size_t>(capacity), pattern, time); });

    // A result is the text's length; after a failure the buffer is searched for its terminator.
    std::size_t length = result;
    if (length == 0 || length >= m_length || m_buffer.get()[length] != u'\0') {
        length = 0;
        while (length < m_length && m_buffer.get()[length] != u'\0') {
            ++length;
        }
    }
    return {std::u16string_view(m_buffer.get(), length), result, error, reports, true};
}

}  // namespace quorvane
