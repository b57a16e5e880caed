// The engine's text in a buffer that grows until the text fits, with the engine's errno value as
// the outcome and the caller's errno kept: what the calls of quorvane/format.h are built on.
#pragma once

#include <cstddef>
#include <ctime>
#include <memory>
#include <string_view>
#include <system_error>

#include <quorvane/datetime/automation_date.h>
#include <quorvane/datetime/format_fields.h>

namespace quorvane::internal {

class EngineText {
public:
    // Formats the terminated `pattern`: first into a buffer of kFormatBufferLength places on the
    // stack, then, while the engine says ERANGE and `largest` allows, into one on the heap of twice
    // the capacity, the last of them `largest` places. std::errc{} when the text is there, else the
    // engine's errno value, or ENOMEM when a buffer cannot be had. errno is as it was before.
    std::errc Format(const char16_t* pattern, const std::tm& time, std::size_t largest = kMaxFormatCapacity);

    // The text of the last Format that succeeded; valid while this object is.
    std::u16string_view View() const noexcept { return m_text; }

    // The capacity given to the engine's last call: the places its text had to fit.
    std::size_t LastCapacity() const noexcept { return m_capacity; }

private:
    char16_t m_local[kFormatBufferLength];
    std::unique_ptr<char16_t[]> m_heap;
    std::u16string_view m_text;
    std::size_t m_capacity = 0;
};

// The capacity after `capacity`: twice it, and at most `largest`.
constexpr std::size_t GrownCapacity(std::size_t capacity, std::size_t largest) noexcept
{
    return capacity > largest / 2 ? largest : 2 * capacity;
}

}  // namespace quorvane::internal
