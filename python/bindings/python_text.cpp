/*
 * Converts text between Python's code points and UTF-16 units by hand in one direction and with
 * Python's own decoder in the other. Lone surrogates survive both ways, but a high and a low one
 * standing side by side as two characters in a str come back as one code point.
 */
#include "bindings/python_text.h"

#include <Python.h>

#include <bit>

namespace py = pybind11;

namespace quorvane::python {

std::u16string Utf16Of(py::handle text, const char* argument)
{
    if (!PyUnicode_Check(text.ptr())) {
        throw py::type_error(std::string(argument) + " must be a str, not " +
                             std::string(py::str(py::type::handle_of(text).attr("__name__"))));
    }
    const Py_ssize_t length = PyUnicode_GET_LENGTH(text.ptr());
    const int kind = PyUnicode_KIND(text.ptr());
    const void* data = PyUnicode_DATA(text.ptr());
    std::u16string units;
    // One unit per character is the least needed; surrogate pairs make the string grow beyond it.
    units.reserve(static_cast<std::size_t>(length));
    for (Py_ssize_t i = 0; i < length; ++i) {
        const Py_UCS4 point = PyUnicode_READ(kind, data, i);
        if (point == 0) {
            // The index counts code points, so it matches indexing in Python.
            throw py::value_error(std::string(argument) + " holds a NUL character (at index " +
                                  std::to_string(i) + "); the routines read text only up to its first NUL");
        }
        // The highest code point, U+10FFFF, leaves 0xFFFFF and becomes DBFF DFFF.
        if (point > 0xFFFF) {
            const Py_UCS4 above = point - 0x10000;
            units.push_back(static_cast<char16_t>(0xD800 + (above >> 10)));
            units.push_back(static_cast<char16_t>(0xDC00 + (above & 0x3FF)));
        } else {
            units.push_back(static_cast<char16_t>(point));
        }
    }
    return units;
}

py::str StrOf(std::u16string_view text)
{
    // The units in the machine's order; a given order also keeps a leading U+FEFF as text.
    int order = std::endian::native == std::endian::little ? -1 : 1;
    // Without "surrogatepass" the decoder would refuse a lone surrogate.
    PyObject* made = PyUnicode_DecodeUTF16(reinterpret_cast<const char*>(text.data()),
                                           static_cast<Py_ssize_t>(text.size() * sizeof(char16_t)),
                                           "surrogatepass", &order);
    if (made == nullptr) {
        throw py::error_already_set();
    }
    // The decoder returns a new reference, so it is taken over without being counted again.
    return py::reinterpret_steal<py::str>(made);
}

}  // namespace quorvane::python
