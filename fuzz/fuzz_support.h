// What the fuzz targets share: reading an input as little-endian fields and a pattern, and
// stopping the run at a broken rule (libFuzzer reports the abort as a crash and keeps the input).
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace quorvane::fuzzing {

[[noreturn]] inline void Fail(const char* rule, const char* file, int line)
{
    std::fprintf(stderr, "%s:%d: rule broken: %s\n", file, line, rule);
    std::abort();
}

#define QV_FUZZ_CHECK(condition) \
    ((condition) ? static_cast<void>(0) : ::quorvane::fuzzing::Fail(#condition, __FILE__, __LINE__))

// Fields from the front of the input; an exhausted input reads as zeros.
class CFuzzInput {
public:
    CFuzzInput(const std::uint8_t* data, std::size_t size) : m_data(data), m_size(size) {}

    std::uint8_t Byte() { return m_position < m_size ? m_data[m_position++] : 0; }
    bool AtEnd() const { return m_position >= m_size; }

    std::uint16_t Unsigned16()
    {
        unsigned low = Byte();
        unsigned high = Byte();
        return static_cast<std::uint16_t>(low | high << 8);
    }

    std::uint32_t Unsigned32()
    {
        std::uint32_t low = Unsigned16();
        std::uint32_t high = Unsigned16();
        return low | high << 16;
    }

    std::int32_t Signed32()
    {
        std::uint32_t bits = Unsigned32();
        std::int32_t value;
        std::memcpy(&value, &bits, sizeof value);
        return value;
    }

    double Double()
    {
        std::uint64_t bits = Unsigned32();
        bits |= static_cast<std::uint64_t>(Unsigned32()) << 32;
        double value;
        std::memcpy(&value, &bits, sizeof value);
        return value;
    }

    // The rest of the input as a pattern, up to its first NUL: one code unit per byte (so that
    // ASCII seeds read as text), or with `units` set one little-endian code unit per two bytes.
    std::u16string Pattern(bool units)
    {
        std::u16string pattern;
        while (m_position < m_size) {
            char16_t unit = units ? static_cast<char16_t>(Unsigned16()) : static_cast<char16_t>(Byte());
            if (unit == u'\0') {
                break;
            }
            pattern += unit;
        }
        m_position = m_size;
        return pattern;
    }

private:
    const std::uint8_t* m_data;
    std::size_t m_size;
    std::size_t m_position = 0;
};

}  // namespace quorvane::fuzzing
