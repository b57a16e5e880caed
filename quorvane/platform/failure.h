// Failures raised by the date-time value and the text operations: status codes of the OLE
// Automation family and the two exception classes that carry them.
//
// Thread safety: the exception classes are plain values; the functions keep no state.
#pragma once

#include <cstdint>
#include <string>

namespace quorvane {

using StatusCode = std::int32_t;

inline constexpr StatusCode kStatusOk = 0;
inline constexpr StatusCode kStatusFail = static_cast<StatusCode>(0x80004005u);
inline constexpr StatusCode kStatusInvalidArg = static_cast<StatusCode>(0x80070057u);
inline constexpr StatusCode kStatusOutOfMemory = static_cast<StatusCode>(0x8007000Eu);

class CException {
public:
    virtual ~CException() = default;
    // A plain sentence for a message box or standard error.
    virtual std::string Describe() const = 0;

protected:
    CException() = default;
    CException(const CException&) = default;
    CException& operator=(const CException&) = default;
};

class CMemoryException final : public CException {
public:
    std::string Describe() const override;
};

class COleException final : public CException {
public:
    explicit COleException(StatusCode status) : m_sc(status) {}
    std::string Describe() const override;

    StatusCode m_sc;
};

// The one raising rule: E_OUTOFMEMORY raises CMemoryException, any other code a COleException
// carrying it.
[[noreturn]] void RaiseStatus(StatusCode status);

// "0x80070057": the code as eight upper-case hexadecimal digits.
std::string FormatStatusCode(StatusCode status);

}  // namespace quorvane
