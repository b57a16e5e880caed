// The library's failures as the package's exceptions (defined in quorvane/_errors.py): a raised
// COleException or CMemoryException becomes the Python exception of the same name, and an engine
// call that leaves errno becomes FormatError.
#pragma once

#include <string_view>

namespace quorvane::python {

// Has pybind11 translate the two raised failures wherever they leave a bound call.
void RegisterFailureTranslation();

// Raises FormatError for the engine's errno `error` (non-zero), why it was refused in words, and
// the pattern it was given.
[[noreturn]] void RaiseFormatError(int error, std::string_view reason, std::u16string_view pattern);

}  // namespace quorvane::python
