// quorvane._core: the library's calls for the package's Python layer (quorvane/__init__.py).
#include <pybind11/pybind11.h>

#include "bindings/columns.h"
#include "bindings/failures.h"
#include "bindings/one_value.h"
#include "bindings/parse.h"
#include "bindings/parse_column.h"
#include "quorvane_version.h"

PYBIND11_MODULE(_core, module)
{
    module.doc() = "Quorvane's C++ calls; use them through the quorvane package.";
    quorvane::python::RegisterFailureTranslation();
    quorvane::python::BindOneValue(module);
    quorvane::python::BindColumns(module);
    quorvane::python::BindParse(module);
    quorvane::python::BindParseColumn(module);
    // The project's version, which is also a version in Python's form (1.0.0.1).
    module.attr("__version__") = QV_VERSION_TEXT;
}
