// A {fmt} formatter for CAutomationDate: the text between the braces is the value's pattern, in
// UTF-8, and the value formats as FormatValueUtf8 (quorvane/format.h) gives it, so by the
// engine's rules and with CAutomationDate::Format's texts for null and invalid values.
//
//   #include <quorvane/fmt.h>
//   fmt::format("{:%m/%d/%Y %H:%M}", quorvane::CAutomationDate(2.5))   // "01/01/1900 12:00"
//   fmt::format("{:%Y}", invalidValue)                                 // "Invalid DateTime"
//   fmt::format("{:%Q}", quorvane::CAutomationDate(2.5))               // throws fmt::format_error,
//                                                                      // "EINVAL: '%Q' is refused ..."
//
// - The pattern runs up to the closing brace, so it cannot hold '}'. "{}" is the empty pattern, whose
//   text is empty for a valid value.
// - A refusal of the engine throws fmt::format_error naming the errno value (EINVAL, EILSEQ, ENOMEM)
//   where Format gives the empty text. Like Format, the formatter gives the zero value no path of its
//   own: a conversion that prints a year refuses its year, 1899 (FormatDateTime prints it).
// - The text has no length limit but the engine's; Format's is 255 characters.
//
// Thread safety: as the calls of quorvane/format.h; a formatter is a plain value.
//
// Installed only where {fmt} is found; consumers link fmt::fmt and Quorvane::value.
#pragma once

#include <algorithm>
#include <string>
#include <string_view>

#include <fmt/format.h>

#include <quorvane/datetime/automation_date.h>
#include <quorvane/format.h>
#include <quorvane/result.h>

template <>
struct fmt::formatter<quorvane::CAutomationDate> {
    constexpr auto parse(fmt::format_parse_context& context) -> decltype(context.begin())
    {
        auto end = context.begin();
        while (end != context.end() && *end != '}') {
            ++end;
        }
        m_pattern = std::string_view(context.begin(), static_cast<std::size_t>(end - context.begin()));
        return end;
    }

    template <class FormatContext>
    auto format(const quorvane::CAutomationDate& value, FormatContext& context) const
        -> decltype(context.out())
    {
        const quorvane::Result<std::string> text = quorvane::FormatValueUtf8(m_pattern, value);
        if (!text) {
            throw fmt::format_error(std::string(quorvane::FailureName(text.error())) + ": '" +
                                    std::string(m_pattern) + "' is refused for this date");
        }
        return std::copy(text->begin(), text->end(), context.out());
    }

private:
    std::string_view m_pattern;
};
