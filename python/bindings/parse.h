// The parse calls of quorvane._core: a text read back into a tm record by the pattern the engine
// writes it with, and into a date-time value. The package's Python layer (quorvane/_parse.py)
// gives the record its Python form.
#pragma once

#include <pybind11/pybind11.h>

namespace quorvane::python {

void BindParse(pybind11::module_& module);

}  // namespace quorvane::python
