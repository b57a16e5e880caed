/*
 * Parses a whole column in three stages: the Python texts are gathered into one UTF-16 buffer with
 * offsets, the library's column parser fills the result arrays from it, and failures are turned
 * into Python objects if asked for. The GIL is released wherever no Python object is touched,
 * which is the copying of fixed-width cells and the parse itself. Row numbers stay the same
 * throughout, so a missing value still takes a row, as an empty text, and is marked null after the
 * parse.
 */
#include "bindings/parse_column.h"

#include <Python.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <ctime>
#include <limits>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include <pybind11/numpy.h>
#include <pybind11/stl.h>

#include <quorvane/column/compiled_pattern.h>
#include <quorvane/column/parse_column.h>
#include <quorvane/datetime/automation_date.h>
#include <quorvane/datetime/parse_fields.h>
#include <quorvane/datetime/parse_value.h>
#include "bindings/parse.h"
#include "bindings/python_text.h"
#include "bindings/time_record.h"
#include "explorer/vocabulary/errno_names.h"

namespace py = pybind11;

namespace quorvane::python {

namespace {

using Reason = ParseFailure::Reason;

// The texts of a column as one UTF-16 text and the offsets between them (a code point above
// U+FFFF as its surrogate pair, a lone surrogate as the one unit it is), and the rows that hold no
// text (None, or NaN as pandas marks a missing value).
struct Utf16Column {
    std::vector<char16_t> units;
    // Holds one entry more than there are texts, starting at 0: text i runs from offsets[i] to
    // offsets[i + 1]. The column "ab", None, "c" gives 0, 2, 2, 3.
    std::vector<std::int64_t> offsets{0};
    std::vector<std::size_t> missing;

    void Put(std::uint32_t point)
    {
        // U+1F600 leaves 0xF600 after the subtraction; its upper bits 0x3D give D83D and its lower
        // ten bits 0x200 give DE00.
        if (point > 0xFFFF) {
            point -= 0x10000;
            units.push_back(static_cast<char16_t>(0xD800 + (point >> 10)));
            units.push_back(static_cast<char16_t>(0xDC00 + (point & 0x3FF)));
        } else {
            units.push_back(static_cast<char16_t>(point));
        }
    }
    // Must be called once for each row, missing ones included, or later rows would shift against
    // their results.
    void EndText() { offsets.push_back(static_cast<std::int64_t>(units.size())); }
    // The view points into units, so it holds only until the next Put that makes the vector grow.
    std::u16string_view Text(std::size_t i) const
    {
        const auto from = static_cast<std::size_t>(offsets[i]);
        return {units.data() + from, static_cast<std::size_t>(offsets[i + 1]) - from};
    }
};

// A NumPy str array's cells (UCS-4, padded with NULs, which NumPy drops from the end of an item).
Utf16Column ColumnOfCells(const std::uint32_t* cells, std::size_t count, std::size_t width)
{
    Utf16Column column;
    // The reservation is a first guess, not a limit. Capping it at 32 units a row keeps one very
    // long text, which widens every cell of the array, from reserving that width for all rows.
    column.units.reserve(count * std::min<std::size_t>(width, 32));
    column.offsets.reserve(count + 1);
    for (std::size_t i = 0; i < count; ++i) {
        const std::uint32_t* cell = cells + i * width;
        std::size_t length = width;
        // Only NULs at the end are padding; one followed by another character stays in the text. A
        // cell of NULs alone becomes an empty text, not a missing one.
        while (length > 0 && cell[length - 1] == 0) {
            --length;
        }
        for (std::size_t k = 0; k < length; ++k) {
            column.Put(cell[k]);
        }
        column.EndText();
    }
    return column;
}

// An object array's str (or None, or NaN) one by one; anything else is a TypeError naming the row.
Utf16Column ColumnOfObjects(PyObject* const* objects, std::size_t count)
{
    // Reads Python objects and may raise, so it needs the GIL for the whole loop. The pointers are
    // borrowed from the array, and no reference is taken.
    Utf16Column column;
    column.offsets.reserve(count + 1);
    for (std::size_t i = 0; i < count; ++i) {
        PyObject* object = objects[i];
        // PyFloat_Check also accepts subclasses of float, NumPy's float64 among them. A float that
        // is not NaN falls through to the TypeError.
        if (object == Py_None || (PyFloat_Check(object) && std::isnan(PyFloat_AS_DOUBLE(object)))) {
            column.missing.push_back(i);
        } else if (PyUnicode_Check(object)) {
            const Py_ssize_t length = PyUnicode_GET_LENGTH(object);
            const int kind = PyUnicode_KIND(object);
            const void* data = PyUnicode_DATA(object);
            for (Py_ssize_t k = 0; k < length; ++k) {
                column.Put(PyUnicode_READ(kind, data, k));
            }
        } else {
            throw py::type_error("texts[" + std::to_string(i) + "] must be a str or None, not " +
                                 std::string(Py_TYPE(object)->tp_name));
        }
        column.EndText();
    }
    return column;
}

// Tells faults that lie in the pattern itself from those that depend on the text being read.
bool IsPatternReason(Reason reason)
{
    return reason == Reason::characterOutside || reason == Reason::notAConversion ||
           reason == Reason::endsWithoutConversion || reason == Reason::weekWithoutDate ||
           reason == Reason::numbersRunTogether;
}

// A one-dimensional array of Python object cells, to be filled through its data pointer.
py::object ObjectColumn(std::size_t count)
{
    return py::array(py::dtype("O"), std::vector<py::ssize_t>{static_cast<py::ssize_t>(count)});
}

// parse_days' C++ half: the day counts (NaN where the status is not valid) and, when `outcomes`,
// each row's status, errno, errno name, reason, reason name and places (the empty text and -1 for
// a text that reads).
py::tuple ParseDays(const py::array& texts, py::handle patternObject, const RecordFields& start,
                    unsigned threads, bool outcomes)
{
    const std::u16string pattern = Utf16Of(patternObject, "pattern");
    const std::tm record = RecordOf(start);
    // The pattern's faults are the call's, as quorvane.parse raises them for any text.
    if (const auto checked = ParseValue(u"", pattern, record);
        !checked && IsPatternReason(checked.failure().reason)) {
        RaiseParseError(checked.failure(), u"", pattern);
    }

    const auto count = static_cast<std::size_t>(texts.size());
    Utf16Column column;
    // Any other dtype is read as an array of object pointers, so the caller must pass str or
    // object arrays only. Both paths walk the data without strides, which is why it must be
    // contiguous.
    if (texts.dtype().kind() == 'U') {
        const auto* cells = static_cast<const std::uint32_t*>(texts.data());
        // NumPy stores four bytes a character, so an item size of 20 means cells of 5 characters.
        const auto width = static_cast<std::size_t>(texts.itemsize()) / sizeof(std::uint32_t);
        py::gil_scoped_release unlocked;
        column = ColumnOfCells(cells, count, width);
    } else {
        column = ColumnOfObjects(static_cast<PyObject* const*>(texts.data()), count);
    }

    py::array_t<double> counts(static_cast<py::ssize_t>(count));
    py::array_t<std::int32_t> statuses(static_cast<py::ssize_t>(count));
    // Stays empty unless outcomes are wanted; the parser then gets a null pointer in its place.
    std::vector<ParseFailure> failures(outcomes ? count : 0);
    double* countData = counts.mutable_data();
    // The parser writes its statuses straight into the int32 array, which relies on DateStatus
    // being four bytes wide.
    auto* statusData = reinterpret_cast<DateStatus*>(statuses.mutable_data());
    // What the parser reads, compiling refuses only for a literal text beyond the engine's largest
    // capacity (about 2^31 characters).
    const Result<CompiledPattern> compiled = CompiledPattern::Compile(pattern);
    if (!compiled) {
        throw py::value_error("pattern is longer than the engine's largest capacity");
    }
    {
        // From here to the end of the block only raw pointers and C++ data are used, so other
        // Python threads can run. The pointers were taken beforehand, while the GIL was held.
        py::gil_scoped_release unlocked;
        const ParsedColumn out{countData, statusData, outcomes ? failures.data() : nullptr};
        ColumnOptions options;
        // Zero threads means one per hardware thread; hardware_concurrency may itself return 0
        // when the number is unknown, hence the minimum of one.
        options.threads = threads != 0 ? threads : std::max(1u, std::thread::hardware_concurrency());
        const TextColumn<char16_t> in{column.units.data(), column.offsets.data(), count};
        (void)ParseColumnUtf16(in, *compiled, record, out, options);
        // Missing rows went through the parser as empty texts, so whatever it wrote for them is
        // replaced. This comes before the next loop, which then gives these rows NaN as well.
        for (const std::size_t i : column.missing) {
            statusData[i] = DateStatus::null;
            if (outcomes) {
                failures[i] = ParseFailure{};
            }
        }
        for (std::size_t i = 0; i < count; ++i) {
            if (statusData[i] != DateStatus::valid) {
                countData[i] = std::numeric_limits<double>::quiet_NaN();
            }
        }
    }
    if (!outcomes) {
        return py::make_tuple(counts, py::none());
    }

    py::array_t<std::int32_t> errnos(static_cast<py::ssize_t>(count));
    py::array_t<std::int64_t> textAt(static_cast<py::ssize_t>(count));
    py::array_t<std::int64_t> patternAt(static_cast<py::ssize_t>(count));
    py::object errnoNames = ObjectColumn(count);
    py::object reasons = ObjectColumn(count);
    py::object reasonNames = ObjectColumn(count);
    // The temporary py::array refers to the same array object, which errnoNames keeps alive, so
    // the pointer outlasts the temporary.
    auto** errnoNameCells = static_cast<PyObject**>(py::array(errnoNames).mutable_data());
    auto** reasonCells = static_cast<PyObject**>(py::array(reasons).mutable_data());
    auto** reasonNameCells = static_cast<PyObject**>(py::array(reasonNames).mutable_data());
    // One shared empty str serves the rows without a failure; each cell still takes its own
    // reference to it.
    const py::object empty = py::str("");
    for (std::size_t i = 0; i < count; ++i) {
        const ParseFailure& failure = failures[i];
        const bool failed = failure.reason != Reason::none;
        const int error = failed ? static_cast<int>(failure.error) : 0;
        errnos.mutable_data()[i] = error;
        // The parser's places count UTF-16 units, so each is converted against the row's own text,
        // and the pattern's place against the pattern.
        textAt.mutable_data()[i] =
            failed ? static_cast<std::int64_t>(StrIndexOf(column.Text(i), failure.textAt)) : -1;
        patternAt.mutable_data()[i] =
            failed ? static_cast<std::int64_t>(StrIndexOf(pattern, failure.patternAt)) : -1;
        py::object name = failed ? py::object(py::str(ErrnoName(error))) : empty;
        py::object reason = failed ? py::object(py::str(ParseFailureText(failure))) : empty;
        py::object reasonName =
            failed ? py::object(py::str(std::string(ParseReasonName(failure.reason)))) : empty;
        // The cell owns its reference: the old one is dropped, with a null cell allowed, and
        // release() hands over the new one without a further count.
        Py_XDECREF(errnoNameCells[i]);
        errnoNameCells[i] = name.release().ptr();
        Py_XDECREF(reasonCells[i]);
        reasonCells[i] = reason.release().ptr();
        Py_XDECREF(reasonNameCells[i]);
        reasonNameCells[i] = reasonName.release().ptr();
    }
    return py::make_tuple(
        counts, py::make_tuple(statuses, errnos, errnoNames, reasons, reasonNames, textAt, patternAt));
}

}  // namespace

void BindParseColumn(py::module_& module)
{
    module.def("parse_days", &ParseDays, py::arg("texts"), py::arg("pattern"), py::arg("record"),
               py::arg("threads"), py::arg("outcomes"));
}

}  // namespace quorvane::python
