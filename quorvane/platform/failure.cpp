/*
 * Words the exceptions' messages and picks the class that a status code raises.
 */
#include <quorvane/platform/failure.h>

#include <quorvane/platform/internal/hex_digits.h>

namespace quorvane {

std::string CMemoryException::Describe() const
{
    return "Out of memory.";
}

std::string COleException::Describe() const
{
    return "The operation failed with status " + FormatStatusCode(m_sc) + ".";
}

void RaiseStatus(StatusCode status)
{
    if (status == kStatusOutOfMemory) {
        throw CMemoryException();
    }
    throw COleException(status);
}

std::string FormatStatusCode(StatusCode status)
{
    auto bits = static_cast<std::uint32_t>(status);
    std::string text = "0x00000000";
    // Fills the digits from the last one back and stops at index 2, keeping "0x": 0x8007000E
    // writes E, then three zeros, then 7.
    for (std::size_t i = text.size(); i > 2; --i) {
        text[i - 1] = internal::kUpperHexDigits[bits & 0xFu];
        bits >>= 4;
    }
    return text;
}

}  // namespace quorvane
