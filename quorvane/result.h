// Result<T>: a value, or the reason there is none as an errno value (std::errc), for the calls
// that tell failure by what they return rather than by errno. Result<T, F> carries a richer
// failure record F, which holds the errno value as its member `error` (ParseFailure,
// quorvane/datetime/parse_fields.h, also says where and why).
//
//   quorvane::Result<std::u16string> text = quorvane::FormatTime(u"%Y", time);
//   if (!text) {
//       // text.error() == std::errc::invalid_argument: tm_year below 0, ...
//   }
//   use(*text);
//
// A plain value: copies are independent, and a Result is as safe to share between threads as the T
// it holds.
#pragma once

#include <optional>
#include <string_view>
#include <system_error>
#include <type_traits>
#include <utility>

namespace quorvane {

// The reason a Result holds no value, as std::unexpected of C++23 wraps its error.
struct Failure {
    std::errc error;
};

// "EINVAL", "ERANGE", "EILSEQ" or "ENOMEM": the names of the errno values that the library's calls
// give; empty for any other value.
constexpr std::string_view FailureName(std::errc error) noexcept
{
    switch (error) {
    case std::errc::invalid_argument: return "EINVAL";
    case std::errc::result_out_of_range: return "ERANGE";
    case std::errc::illegal_byte_sequence: return "EILSEQ";
    case std::errc::not_enough_memory: return "ENOMEM";
    default: return {};
    }
}

template <class T, class F = Failure>
class [[nodiscard]] Result {
public:
    Result(T value) noexcept(std::is_nothrow_move_constructible_v<T>)  // NOLINT: a value converts implicitly
        : m_value(std::move(value))
    {
    }
    Result(F failure) noexcept : m_failure(failure) {}  // NOLINT: as a value does

    [[nodiscard]] bool has_value() const noexcept { return m_value.has_value(); }
    explicit operator bool() const noexcept { return has_value(); }

    // The errno value of the failure (EINVAL is std::errc::invalid_argument, ...); std::errc{} when
    // there is a value.
    [[nodiscard]] std::errc error() const noexcept { return m_failure.error; }
    // The whole failure record; a value-initialised record when there is a value.
    [[nodiscard]] const F& failure() const noexcept { return m_failure; }

    // The value; a Result without one throws std::system_error carrying error().
    [[nodiscard]] const T& value() const&
    {
        Check();
        return *m_value;
    }
    [[nodiscard]] T& value() &
    {
        Check();
        return *m_value;
    }
    [[nodiscard]] T&& value() &&
    {
        Check();
        return std::move(*m_value);
    }

    // The value, which must be there.
    [[nodiscard]] const T& operator*() const& noexcept { return *m_value; }
    [[nodiscard]] T& operator*() & noexcept { return *m_value; }
    [[nodiscard]] T&& operator*() && noexcept { return std::move(*m_value); }
    const T* operator->() const noexcept { return &*m_value; }
    T* operator->() noexcept { return &*m_value; }

    template <class U>
    [[nodiscard]] T value_or(U&& otherwise) const&
    {
        return m_value.has_value() ? *m_value : static_cast<T>(std::forward<U>(otherwise));
    }

private:
    void Check() const
    {
        if (!m_value.has_value()) {
            throw std::system_error(std::make_error_code(m_failure.error));
        }
    }

    std::optional<T> m_value;
    F m_failure{};
};

}  // namespace quorvane
