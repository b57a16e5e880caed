// The parse calls of quorvane._core: a text read back into a tm record by the pattern the engine
// writes it with, and into a date-time value. The package's Python layer (quorvane/_parse.py)
// gives the record its Python form.
#pragma once

#include <cstddef>
#include <string_view>

#include <pybind11/pybind11.h>

#include <quorvane/datetime/parse_fields.h>

namespace quorvane::python {

void BindParse(pybind11::module_& module);

// A place in UTF-16 units as an index into the Python str: a surrogate pair is one character there.
std::size_t StrIndexOf(std::u16string_view text, std::size_t units);

// quorvane.ParseError for the failure, its places as indexes into the two str.
[[noreturn]] void RaiseParseError(const ParseFailure& failure, std::u16string_view text,
                                  std::u16string_view pattern);

}  // namespace quorvane::python
