#include <quorvane/internal/engine_text.h>

#include <cerrno>
#include <new>

namespace quorvane::internal {

namespace {

// One engine call with errno cleared before it and read straight after; the text is set only when
// the call succeeds.
std::errc CallEngine(char16_t* buffer, std::size_t capacity, const char16_t* pattern, const std::tm& time,
                     std::u16string_view& text)
{
    errno = 0;
    const std::size_t length = FormatTimeFields(buffer, capacity, pattern, &time);
    // A count of 0 is an empty text when errno is untouched, else a failure.
    const int error = length != 0 ? 0 : errno;
    if (error == 0) {
        text = std::u16string_view(buffer, length);
    }
    return static_cast<std::errc>(error);
}

}  // namespace

std::errc EngineText::Format(const char16_t* pattern, const std::tm& time, std::size_t largest)
{
    const int callerErrno = errno;
    m_text = {};
    m_capacity = largest < kFormatBufferLength ? largest : kFormatBufferLength;
    std::errc error = CallEngine(m_local, m_capacity, pattern, time, m_text);
    while (error == std::errc::result_out_of_range && m_capacity < largest) {
        m_capacity = GrownCapacity(m_capacity, largest);
        m_heap.reset();  // the smaller buffer goes before the larger one is taken
        m_heap.reset(new (std::nothrow) char16_t[m_capacity]);
        if (m_heap == nullptr) {
            error = std::errc::not_enough_memory;
            break;
        }
        error = CallEngine(m_heap.get(), m_capacity, pattern, time, m_text);
    }
    errno = callerErrno;
    return error;
}

}  // namespace quorvane::internal
