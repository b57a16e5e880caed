// CWideText: the system's wide text, a string of 16-bit code units that owns its buffer.
// Running out of memory in any of its operations raises CMemoryException.
//
//   CWideText text = u"12/29/1900";
//   text.ReplaceAll(u"29", u"30");        // 1, text is "12/30/1900"
//   text.Contains(u"1900");               // true
//
// Thread safety: a plain value, as std::u16string is: const calls on one text may run on several
// threads at once, a call that changes it must not meet any other use of the same text.
#pragma once

#include <cstddef>
#include <new>
#include <string>
#include <string_view>

#include <quorvane/platform/failure.h>

namespace quorvane {

// Allocator whose failure follows the system's raising rule instead of throwing std::bad_alloc.
template <class T>
struct RaisingAllocator {
    using value_type = T;
    RaisingAllocator() noexcept = default;
    template <class U>
    RaisingAllocator(const RaisingAllocator<U>&) noexcept
    {
    }

    T* allocate(std::size_t count)
    {
        if (count > static_cast<std::size_t>(-1) / sizeof(T)) {
            RaiseStatus(kStatusOutOfMemory);
        }
        void* memory = ::operator new(count * sizeof(T), std::nothrow);
        if (memory == nullptr) {
            RaiseStatus(kStatusOutOfMemory);
        }
        return static_cast<T*>(memory);
    }
    void deallocate(T* memory, std::size_t) noexcept { ::operator delete(memory); }

    template <class U>
    bool operator==(const RaisingAllocator<U>&) const noexcept
    {
        return true;
    }
};

class CWideText {
public:
    using Storage = std::basic_string<char16_t, std::char_traits<char16_t>, RaisingAllocator<char16_t>>;

    CWideText() = default;
    CWideText(const char16_t* text) : m_text(text) {}      // NOLINT: literals convert implicitly
    CWideText(std::u16string_view text) : m_text(text) {}  // NOLINT

    std::size_t GetLength() const noexcept { return m_text.size(); }
    bool IsEmpty() const noexcept { return m_text.empty(); }
    const char16_t* c_str() const noexcept { return m_text.c_str(); }
    std::u16string_view View() const noexcept { return m_text; }
    operator std::u16string_view() const noexcept { return m_text; }  // NOLINT

    CWideText& operator+=(std::u16string_view text)
    {
        m_text.append(text);
        return *this;
    }
    friend CWideText operator+(CWideText left, std::u16string_view right)
    {
        left += right;
        return left;
    }
    friend bool operator==(const CWideText& left, std::u16string_view right) noexcept
    {
        return left.View() == right;
    }

    // Case-sensitive test for a code-unit-exact occurrence. Every text contains the empty text.
    bool Contains(std::u16string_view searched) const noexcept
    {
        return m_text.find(searched) != Storage::npos;
    }

    // Replaces every occurrence of `searched`, from left to right and without overlap; the search
    // goes on after each inserted replacement, so inserted text is never searched again. An empty
    // `searched` changes nothing. Returns the number of replacements.
    std::size_t ReplaceAll(std::u16string_view searched, std::u16string_view replacement);

    // Direct access for writers that fill a sized buffer: Resize makes room for `length` code
    // units (plus the terminator the string always keeps), Truncate cuts to a shorter length.
    void Resize(std::size_t length) { m_text.resize(length); }
    void Truncate(std::size_t length) { m_text.resize(length); }
    char16_t* Data() noexcept { return m_text.data(); }

private:
    Storage m_text;
};

}  // namespace quorvane
