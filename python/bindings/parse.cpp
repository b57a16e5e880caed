/*
 * Reads one text by a pattern, starting from a record that Python passes as nine ints, and hands
 * back plain tuples and numbers. Both bound calls convert text and pattern to UTF-16 first, so a
 * wrong argument raises before parsing starts, and both send a failed read to RaiseParseError.
 * That function and StrIndexOf also serve the column parse, which keeps the places and errors of
 * the two alike.
 */
#include "bindings/parse.h"

#include <cstddef>
#include <ctime>
#include <string>

#include <pybind11/stl.h>

#include <quorvane/datetime/parse_fields.h>
#include <quorvane/datetime/parse_value.h>
#include "bindings/python_text.h"
#include "bindings/time_record.h"
#include "explorer/vocabulary/errno_names.h"

namespace py = pybind11;

namespace quorvane::python {

namespace {

// ParseTimeFields from the record given: the record read.
RecordFields ParseFields(py::handle textObject, py::handle patternObject, const RecordFields& start)
{
    const std::u16string text = Utf16Of(textObject, "text");
    const std::u16string pattern = Utf16Of(patternObject, "pattern");
    const auto read = ParseTimeFields(text, pattern, RecordOf(start));
    if (!read) {
        RaiseParseError(read.failure(), text, pattern);
    }
    return FieldsOf(*read);
}

// ParseValue from the record given: the record read, whether the pattern gives a date, and the
// value's day count and status.
py::tuple ParseValueOf(py::handle textObject, py::handle patternObject, const RecordFields& start)
{
    const std::u16string text = Utf16Of(textObject, "text");
    const std::u16string pattern = Utf16Of(patternObject, "pattern");
    const auto read = ParseValue(text, pattern, RecordOf(start));
    if (!read) {
        RaiseParseError(read.failure(), text, pattern);
    }
    return py::make_tuple(FieldsOf(read->time), read->hasDate, read->value.days,
                          static_cast<int>(read->value.status));
}

}  // namespace

std::size_t StrIndexOf(std::u16string_view text, std::size_t units)
{
    // Counts the characters that begin before the place, taking a low surrogate as part of the
    // character before it only when a high one precedes it. For "a", U+1F600, "b" the units are 61
    // D83D DE00 62, so unit 3 (the "b") gives index 2. A lone surrogate counts as one, and a place
    // past the end gives the text's length in characters.
    std::size_t index = 0;
    for (std::size_t i = 0; i < units && i < text.size(); ++i) {
        const bool second =
            text[i] >= 0xDC00 && text[i] < 0xE000 && i > 0 && text[i - 1] >= 0xD800 && text[i - 1] < 0xDC00;
        index += second ? 0 : 1;
    }
    return index;
}

void RaiseParseError(const ParseFailure& failure, std::u16string_view text, std::u16string_view pattern)
{
    const int error = static_cast<int>(failure.error);
    const py::object type = py::module_::import("quorvane._errors").attr("ParseError");
    // The arguments are positional, so their order must match ParseError's constructor in
    // quorvane/_errors.py.
    const py::object instance =
        type(ErrnoName(error), error, ParseFailureText(failure), std::string(ParseReasonName(failure.reason)),
             StrIndexOf(text, failure.textAt), StrIndexOf(pattern, failure.patternAt), StrOf(text),
             StrOf(pattern));
    // error_already_set takes over the pending Python error, so the error has to be set before the
    // throw.
    PyErr_SetObject(type.ptr(), instance.ptr());
    throw py::error_already_set();
}

void BindParse(py::module_& module)
{
    module.def("parse_time_fields", &ParseFields, py::arg("text"), py::arg("pattern"), py::arg("record"));
    module.def("parse_value", &ParseValueOf, py::arg("text"), py::arg("pattern"), py::arg("record"));
}

}  // namespace quorvane::python
