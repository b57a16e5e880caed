// Text across the Python boundary: a Python str is a sequence of code points, the library's text
// UTF-16 code units.
#pragma once

#include <string>
#include <string_view>

#include <pybind11/pybind11.h>

namespace quorvane::python {

// The str as UTF-16: a code point above U+FFFF becomes its surrogate pair, a lone surrogate stays
// the one unit it is. Anything but a str is a TypeError, and a str holding NUL a ValueError (the
// routines would read it only up to there); both name `argument`.
std::u16string Utf16Of(pybind11::handle text, const char* argument);

// The units as a str: a surrogate pair becomes its code point, a lone surrogate stays as it is.
pybind11::str StrOf(std::u16string_view text);

}  // namespace quorvane::python
