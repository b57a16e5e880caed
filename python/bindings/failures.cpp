/*
 * Turns C++ failures into Python exceptions by two routes that share SetError. A translator that
 * pybind11 runs sets the error for the two raised failures and returns, while RaiseFormatError
 * sets it and then throws. Both import and call Python objects, so the GIL must be held.
 */
#include "bindings/failures.h"

#include <cstdint>
#include <exception>
#include <string>

#include <pybind11/pybind11.h>

#include <quorvane/platform/failure.h>
#include "bindings/python_text.h"
#include "explorer/vocabulary/errno_names.h"

namespace py = pybind11;

namespace quorvane::python {

namespace {

py::object ErrorClass(const char* name)
{
    return py::module_::import("quorvane._errors").attr(name);
}

// Sets the Python error to an instance of the class, made from the arguments.
template <class... Arguments>
void SetError(const char* name, Arguments&&... arguments)
{
    const py::object type = ErrorClass(name);
    const py::object instance = type(std::forward<Arguments>(arguments)...);
    PyErr_SetObject(type.ptr(), instance.ptr());
}

}  // namespace

void RegisterFailureTranslation()
{
    // An exception of another type leaves the lambda uncaught, and pybind11 passes it to the next
    // translator.
    py::register_exception_translator([](std::exception_ptr raised) {
        if (!raised) {
            return;
        }
        try {
            std::rethrow_exception(raised);
        } catch (const COleException& failure) {
            // The unsigned cast keeps a code with its top bit set positive in Python: 0x80004005
            // arrives as 2147500037.
            SetError("COleException", static_cast<std::uint32_t>(failure.m_sc), failure.Describe());
        } catch (const CMemoryException& failure) {
            SetError("CMemoryException", failure.Describe());
        }
    });
}

void RaiseFormatError(int error, std::string_view reason, std::u16string_view pattern)
{
    SetError("FormatError", ErrnoName(error), error, std::string(reason), StrOf(pattern));
    throw py::error_already_set();
}

}  // namespace quorvane::python
