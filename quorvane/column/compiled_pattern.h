// CompiledPattern: a pattern read once, for formatting many records without reading it again.
//
//   quorvane::Result<quorvane::CompiledPattern> pattern = quorvane::CompiledPattern::Compile(u"%m/%d/%Y %H:%M:%S");
//   char16_t buffer[256];
//   std::tm t{};  // 1900-12-29 23:59:59: tm_year 0, tm_mon 11, tm_mday 29, ...
//   quorvane::FormatTimeFields(buffer, 256, *pattern, &t);        // 19, "12/29/1900 23:59:59"
//   quorvane::CompiledPattern::Compile(u"%Q").error()             // std::errc::invalid_argument
//   quorvane::CompiledPattern::CompileUtf8("%d.%m.%Y").has_value() // true
//
// Contract:
// - Compiling refuses what no record can make valid, with the errno value the engine gives for it
//   (quorvane/datetime/format_fields.h): EILSEQ for a character above U+00FF (for a UTF-8 pattern
//   also bytes that are not UTF-8); EINVAL for an unknown conversion character or a pattern ending
//   in "%" or "%#", for which the invalid-argument report is raised once, as the engine raises it;
//   ERANGE for a pattern whose literal text alone cannot fit the engine's largest capacity. A
//   refusal is the Result's error(); errno reads afterwards as the caller left it.
// - The pattern ends at its first NUL, if it holds one: the engine reads no further.
// - FormatTimeFields with a compiled pattern gives exactly what FormatTimeFields gives for the
//   pattern's text and the same buffer, capacity and record: the same result, text, errno and
//   invalid-argument reports; every failure is decided by the engine's own call. Like the
//   engine, it writes nothing past `capacity`, and the places after the terminator may have been
//   written to.
// - Cost: a capacity of up to 508 characters (the engine's direct path's) with a record is
//   formatted from the compiled form straight into the buffer. Larger capacities, a failing
//   record and a pattern longer than 507 characters go to the engine.
//
// Thread safety: a compiled pattern is immutable; copies share it, and any number of threads may
// format with one at once. The engine's process-wide state is as format_fields.h says.
//
// In the library Quorvane::column.
#pragma once

#include <cstddef>
#include <ctime>
#include <memory>
#include <string>
#include <string_view>
#include <utility>

#include <quorvane/result.h>

namespace quorvane {

namespace internal {
struct CompiledProgram;
}  // namespace internal

class CompiledPattern {
public:
    // The pattern read once; the failure is the engine's errno value for what no record fixes.
    static Result<CompiledPattern> Compile(std::u16string_view pattern);
    static Result<CompiledPattern> CompileUtf8(std::string_view pattern);

    // The pattern as compiled, up to its first NUL.
    [[nodiscard]] std::u16string_view Text() const noexcept;

    // The form formatting reads (quorvane/column/internal/compiled_program.h).
    [[nodiscard]] const internal::CompiledProgram& Program() const noexcept { return *m_program; }

private:
    explicit CompiledPattern(std::shared_ptr<const internal::CompiledProgram> program) noexcept
        : m_program(std::move(program))
    {
    }

    std::shared_ptr<const internal::CompiledProgram> m_program;
};

// FormatTimeFields(buffer, capacity, pattern.Text(), time), without reading the pattern again.
[[nodiscard]] std::size_t FormatTimeFields(char16_t* buffer, std::size_t capacity,
                                           const CompiledPattern& pattern, const std::tm* time);

}  // namespace quorvane
