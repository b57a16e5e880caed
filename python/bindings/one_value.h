// The one-value calls of quorvane._core: the engine on a record, the value's Format by either
// route, SetFields and the report. The package's Python layer (quorvane/_one_value.py) checks and
// converts the arguments and gives them their Python form.
#pragma once

#include <pybind11/pybind11.h>

namespace quorvane::python {

void BindOneValue(pybind11::module_& module);

}  // namespace quorvane::python
