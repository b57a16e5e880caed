// The column calls of quorvane._core: a column of day counts formatted at once, and day counts
// from columns of calendar fields. The package's Python layer (quorvane/_columns.py) turns what
// it is given into contiguous NumPy arrays of the right types and checks their values first.
#pragma once

#include <pybind11/pybind11.h>

namespace quorvane::python {

void BindColumns(pybind11::module_& module);

}  // namespace quorvane::python
