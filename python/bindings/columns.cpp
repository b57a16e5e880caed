#include "bindings/columns.h"

#include <Python.h>

#include <algorithm>
#include <cstdint>
#include <ctime>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include <pybind11/numpy.h>
#include <pybind11/stl.h>

#include <quorvane/column/compiled_pattern.h>
#include <quorvane/column/days_from_fields.h>
#include <quorvane/column/format_column.h>
#include <quorvane/datetime/automation_date.h>
#include <quorvane/platform/failure.h>
#include "bindings/failures.h"
#include "bindings/python_text.h"
#include "explorer/explain/refusal_reason.h"

namespace py = pybind11;

namespace quorvane::python {

namespace {

using DayArray = py::array_t<double, py::array::c_style>;
using StatusArray = py::array_t<std::int32_t, py::array::c_style>;
using FieldArray = py::array_t<std::int32_t, py::array::c_style>;

static_assert(sizeof(DateStatus) == sizeof(std::int32_t), "statuses are read straight from an int32 array");

// Values formatted per call of the column function and thread: the texts of one block are widened
// into the result before the next is formatted, so the only memory beside the result is a block's.
constexpr std::size_t kBlockPerThread = 65536;

CompiledPattern CompiledOrRaise(const std::u16string& pattern)
{
    Result<CompiledPattern> compiled = CompiledPattern::Compile(pattern);
    if (!compiled) {
        // Compiling refuses what no record can make valid; any record the engine accepts explains it.
        std::tm record{};
        (void)TimeFieldsOf(2.0, record);
        const int error = static_cast<int>(compiled.error());
        RaiseFormatError(error,
                         RefusalText(ExplainRefusal(pattern.c_str(), &record, kFormatBufferLength, error)),
                         pattern);
    }
    return *std::move(compiled);
}

unsigned ThreadsOf(unsigned threads)
{
    return threads != 0 ? threads : std::max(1u, std::thread::hardware_concurrency());
}

// Where the texts of a block go and come from, reused from block to block. The area starts at a
// typical size and grows to what a block needs when one does not fit (ColumnTextBound's size, which
// counts every value at the longest text a pattern can give, is far more than a column needs).
struct Block {
    static constexpr std::size_t kStartingUnitsPerValue = 32;

    explicit Block(std::size_t size) : area(size * kStartingUnitsPerValue), offsets(size + 1), outcomes(size)
    {
    }
    std::vector<char16_t> area;
    std::vector<std::int64_t> offsets;
    std::vector<ValueOutcome> outcomes;

    void Format(const DayColumn& values, const CompiledPattern& pattern, const ColumnOptions& options)
    {
        ColumnText<char16_t> out{area.data(), area.size(), offsets.data(), outcomes.data()};
        if (!FormatColumnUtf16(values, pattern, options, out).fits) {
            area.resize(static_cast<std::size_t>(offsets[values.size]));
            out.text = area.data();
            out.capacity = area.size();
            (void)FormatColumnUtf16(values, pattern, options, out);
        }
    }

    std::u16string_view Text(std::size_t i) const
    {
        const auto from = static_cast<std::size_t>(offsets[i]);
        return {area.data() + from, static_cast<std::size_t>(offsets[i + 1]) - from};
    }
};

// The code points of UTF-16 text, a surrogate pair as its one code point, written by `put`;
// returns their count.
template <class Put>
std::size_t ForEachCodePoint(std::u16string_view text, Put&& put)
{
    std::size_t count = 0;
    for (std::size_t i = 0; i < text.size(); ++i, ++count) {
        const char16_t unit = text[i];
        if (unit >= 0xD800 && unit < 0xDC00 && i + 1 < text.size() && text[i + 1] >= 0xDC00 &&
            text[i + 1] < 0xE000) {
            put(0x10000 + ((static_cast<std::uint32_t>(unit) - 0xD800) << 10) + (text[i + 1] - 0xDC00u));
            ++i;
        } else {
            put(static_cast<std::uint32_t>(unit));
        }
    }
    return count;
}

// The texts of a column kept compactly until the longest is known, which is the result's width:
// one byte per character (the engine's characters are all within U+00FF) and a length per value,
// block by block, each block's bytes in an area of exactly their size. A text with a character
// above U+00FF (only an invalid text from the resources can hold one) is kept apart as it is.
class CCompactTexts {
public:
    explicit CCompactTexts(std::size_t count) : m_lengths(count) {}

    void AddBlock(std::size_t start, const Block& block, std::size_t size)
    {
        CompactBlock& compact = m_blocks.emplace_back();
        compact.size = size;
        const auto units = static_cast<std::size_t>(block.offsets[size]);
        const char16_t* area = block.area.data();
        char16_t largest = 0;
        for (std::size_t i = 0; i < units; ++i) {
            largest = std::max(largest, area[i]);
        }
        std::size_t shortest = units;
        std::size_t longest = 0;
        if (largest <= 0xFF) {  // the whole block at once, as nearly always
            compact.bytes.resize(units);
            for (std::size_t i = 0; i < units; ++i) {
                compact.bytes[i] = static_cast<std::uint8_t>(area[i]);
            }
            for (std::size_t i = 0; i < size; ++i) {
                const auto length = static_cast<std::size_t>(block.offsets[i + 1] - block.offsets[i]);
                m_lengths[start + i] = static_cast<std::uint16_t>(length);
                shortest = std::min(shortest, length);
                longest = std::max(longest, length);
            }
        } else {
            compact.bytes.reserve(units);
            for (std::size_t i = 0; i < size; ++i) {
                const std::u16string_view text = block.Text(i);
                const bool narrow =
                    std::all_of(text.begin(), text.end(), [](char16_t unit) { return unit <= 0xFF; });
                std::size_t points = text.size();
                if (narrow) {
                    compact.bytes.insert(compact.bytes.end(), text.begin(), text.end());
                } else {
                    m_wide.emplace_back(start + i, text);
                    points = ForEachCodePoint(text, [](std::uint32_t) {});
                }
                m_lengths[start + i] = static_cast<std::uint16_t>(narrow ? text.size() : 0);
                shortest = 0;  // a text kept apart has no bytes here
                longest = std::max(longest, points);
            }
        }
        compact.sameLength = size != 0 && shortest == longest ? longest : 0;
        m_longest = std::max(m_longest, longest);
    }

    std::size_t Longest() const noexcept { return m_longest; }

    // Writes every text into its cell of `width` UCS-4 code points (zeroed beforehand), block by
    // block, each block's bytes released once written.
    void WriteInto(std::uint32_t* cells, std::size_t width)
    {
        std::size_t value = 0;
        for (CompactBlock& block : m_blocks) {
            const std::uint8_t* from = block.bytes.data();
            std::uint32_t* cell = cells + value * width;
            if (block.sameLength == width) {  // the cells are the bytes back to back
                for (std::size_t i = 0; i < block.bytes.size(); ++i) {
                    cell[i] = from[i];
                }
                value += block.size;
            } else {
                for (std::size_t i = 0; i < block.size; ++i, ++value, cell += width) {
                    const std::uint16_t length = m_lengths[value];
                    for (std::uint32_t unit = 0; unit < length; ++unit) {
                        cell[unit] = from[unit];
                    }
                    from += length;
                }
            }
            std::vector<std::uint8_t>().swap(block.bytes);
        }
        for (const auto& [index, text] : m_wide) {
            std::uint32_t* cell = cells + index * width;
            ForEachCodePoint(text, [&](std::uint32_t point) { *cell++ = point; });
        }
    }

private:
    struct CompactBlock {
        std::size_t size = 0;
        std::size_t sameLength = 0;  // the length of every text of the block, when they are all one
        std::vector<std::uint8_t> bytes;
    };
    std::vector<std::uint16_t> m_lengths;  // 0 for a text kept apart; a text holds at most 65535 units
    std::vector<CompactBlock> m_blocks;
    std::vector<std::pair<std::size_t, std::u16string>> m_wide;
    std::size_t m_longest = 0;
};

// One value's UTF-16 text as a str; the engine's texts are all within U+00FF, so nearly every one
// is made in one step, ASCII ones in their compact form.
PyObject* StrObjectOf(std::u16string_view text)
{
    char16_t largest = 0;
    for (const char16_t unit : text) {
        largest = std::max(largest, unit);
    }
    if (largest > 0xFF) {
        return StrOf(text).release().ptr();
    }
    PyObject* made = PyUnicode_New(static_cast<Py_ssize_t>(text.size()), largest < 0x80 ? 0x7F : 0xFF);
    if (made == nullptr) {
        throw py::error_already_set();
    }
    Py_UCS1* out = PyUnicode_1BYTE_DATA(made);
    for (std::size_t i = 0; i < text.size(); ++i) {
        out[i] = static_cast<Py_UCS1>(text[i]);
    }
    return made;
}

// format_days' C++ half: the texts, a NumPy str array as wide as the longest of them or an object
// array of str, and, when `outcomes`, each value's outcome kind and code. Unless `outcomes`, a
// value whose one-value call raises raises the first such failure, as that call would.
py::tuple FormatDays(const DayArray& days, const std::optional<StatusArray>& statuses,
                     py::handle patternObject, bool direct, unsigned threads, bool objects, bool outcomes)
{
    const std::u16string pattern = Utf16Of(patternObject, "pattern");
    const CompiledPattern compiled = CompiledOrRaise(pattern);
    const auto count = static_cast<std::size_t>(days.size());
    const auto length = static_cast<py::ssize_t>(count);
    const ColumnOptions options{direct ? ValueRoute::format : ValueRoute::formatDateTime, ThreadsOf(threads)};

    py::array texts;
    PyObject** objectCells = nullptr;
    if (objects) {
        texts = py::array(py::dtype("O"), std::vector<py::ssize_t>{length});
        objectCells = static_cast<PyObject**>(texts.mutable_data());
    }
    py::object kinds = py::none();
    py::object codes = py::none();
    std::uint8_t* kindData = nullptr;
    std::int32_t* codeData = nullptr;
    if (outcomes) {
        py::array_t<std::uint8_t> kindArray(length);
        py::array_t<std::int32_t> codeArray(length);
        kindData = kindArray.mutable_data();
        codeData = codeArray.mutable_data();
        kinds = kindArray;
        codes = codeArray;
    }

    const std::size_t blockSize =
        std::max<std::size_t>(1, std::min(count, kBlockPerThread * options.threads));
    Block block(blockSize);
    CCompactTexts compact(objects ? 0 : count);
    const double* dayData = days.data();
    const auto* statusData = statuses ? reinterpret_cast<const DateStatus*>(statuses->data()) : nullptr;
    std::int32_t raised = 0;

    for (std::size_t start = 0; start < count; start += blockSize) {
        const std::size_t size = std::min(blockSize, count - start);
        {
            py::gil_scoped_release unlocked;
            const DayColumn values{dayData + start, statusData ? statusData + start : nullptr, size};
            block.Format(values, compiled, options);
            for (std::size_t i = 0; i < size; ++i) {
                const ValueOutcome outcome = block.outcomes[i];
                if (kindData != nullptr) {
                    kindData[start + i] = static_cast<std::uint8_t>(outcome.kind);
                    codeData[start + i] = outcome.code;
                }
                if (outcome.kind == OutcomeKind::raised && raised == 0) {
                    raised = outcome.code;
                }
            }
            if (!objects) {
                compact.AddBlock(start, block, size);
            }
        }
        if (objects) {
            for (std::size_t i = 0; i < size; ++i) {
                objectCells[start + i] = StrObjectOf(block.Text(i));
            }
        }
    }
    if (!outcomes && raised != 0) {
        RaiseStatus(raised);
    }
    if (!objects) {
        const std::size_t width = std::max<std::size_t>(1, compact.Longest());
        texts = py::module_::import("numpy").attr("zeros")(length, "<U" + std::to_string(width));
        auto* cells = static_cast<std::uint32_t*>(texts.mutable_data());
        py::gil_scoped_release unlocked;
        compact.WriteInto(cells, width);
    }
    return py::make_tuple(texts, kinds, codes);
}

// days_from_fields' C++ half: SetFields row by row on values whose day count starts at 0.0 (the
// zero value), the day counts and statuses it leaves.
py::tuple DaysFromFieldColumns(const FieldArray& years, const FieldArray& months, const FieldArray& days,
                               const FieldArray& hours, const FieldArray& minutes, const FieldArray& seconds,
                               unsigned threads)
{
    const auto count = static_cast<std::size_t>(years.size());
    py::array_t<double> counts(static_cast<py::ssize_t>(count));
    StatusArray statuses(static_cast<py::ssize_t>(count));
    std::fill_n(counts.mutable_data(), count, 0.0);
    {
        py::gil_scoped_release unlocked;
        const FieldColumns fields{years.data(),   months.data(),  days.data(), hours.data(),
                                  minutes.data(), seconds.data(), count};
        ColumnOptions options;
        options.threads = ThreadsOf(threads);
        DaysFromFields(fields, counts.mutable_data(), reinterpret_cast<DateStatus*>(statuses.mutable_data()),
                       options);
    }
    return py::make_tuple(counts, statuses);
}

}  // namespace

void BindColumns(py::module_& module)
{
    module.def("format_days", &FormatDays, py::arg("days"), py::arg("statuses").none(true),
               py::arg("pattern"), py::arg("direct"), py::arg("threads"), py::arg("objects"),
               py::arg("outcomes"));
    py::dict kinds;
    kinds["FORMATTED"] = static_cast<int>(OutcomeKind::formatted);
    kinds["NULL_VALUE"] = static_cast<int>(OutcomeKind::nullValue);
    kinds["INVALID_TEXT"] = static_cast<int>(OutcomeKind::invalidText);
    kinds["REFUSED"] = static_cast<int>(OutcomeKind::refused);
    kinds["RAISED"] = static_cast<int>(OutcomeKind::raised);
    module.attr("OUTCOME_KINDS") = kinds;
    module.def("days_from_fields", &DaysFromFieldColumns, py::arg("years"), py::arg("months"),
               py::arg("days"), py::arg("hours"), py::arg("minutes"), py::arg("seconds"), py::arg("threads"));
}

}  // namespace quorvane::python
