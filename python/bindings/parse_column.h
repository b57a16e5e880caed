// The column parse of quorvane._core: a column of texts read by one pattern into day counts, with
// each text's status and, on request, why a text does not read. The package's Python layer
// (quorvane/_columns.py) hands it a NumPy str or object array.
#pragma once

#include <pybind11/pybind11.h>

namespace quorvane::python {

void BindParseColumn(pybind11::module_& module);

}  // namespace quorvane::python
