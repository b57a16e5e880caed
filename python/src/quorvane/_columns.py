"""Columns of values at once: texts of day counts, day counts of calendar fields, day counts of
texts. Each value gets exactly what the one-value call gives it; the work runs in C++ without the GIL, on `threads`
threads (0: one per processor), with the same output for any thread count."""

from __future__ import annotations

import enum
import time as _time
from typing import TYPE_CHECKING, Any, Mapping, NamedTuple, Optional, Sequence, Union

import numpy as np
import numpy.typing as npt

from . import _arguments as check
from . import _core
from ._one_value import DateStatus, record_of

if TYPE_CHECKING:
    import pandas

__all__ = [
    "OutcomeKind", "ColumnOutcomes", "DaysAndStatus", "ParseOutcomes", "format_days", "days_from_fields", "parse_days"
]

_MAX_THREADS = 1024


class OutcomeKind(enum.IntEnum):
    """What the one-value call did for a value of a column."""

    FORMATTED = 0  # the engine's text (or the zero path's), possibly empty
    NULL_VALUE = 1  # a null value: the empty text
    INVALID_TEXT = 2  # an invalid value, or a day count without a calendar date: "Invalid DateTime"
    REFUSED = 3  # the engine refused: the empty text; code is the errno number (errno.EINVAL, ...)
    RAISED = 4  # the call raises: code is the status code (0x8007000E for CMemoryException)


class ColumnOutcomes(NamedTuple):
    """Per value: `kind` (OutcomeKind's numbers, uint8) and `code` (int32: the errno number of a
    refusal, the status code of a raised failure, else 0); NumPy arrays, or Series with the
    values' index when the values were a Series."""

    kind: Any
    code: Any


class DaysAndStatus(NamedTuple):
    """Per row, the day count and the status (DateStatus' numbers, int32) that SetFields leaves on
    the zero value; NumPy arrays, or Series with the rows' index."""

    days: Any
    status: Any


class ParseOutcomes(NamedTuple):
    """Per text, what quorvane.parse gives for it: `status` (DateStatus' numbers, int32: valid,
    invalid for a text that does not read or a date SetFields refuses, null for a pattern without a
    date or a missing text), and for a text that does not read what its ParseError holds: `errno`
    (int32) and `errno_name`, `reason` in words and `reason_name`, `text_at` and `pattern_at`
    (int64 indexes into the two str). A text that reads has errno 0, the empty names and reasons
    and the places -1. NumPy arrays, or Series with the texts' index."""

    status: Any
    errno: Any
    errno_name: Any
    reason: Any
    reason_name: Any
    text_at: Any
    pattern_at: Any


def _series_type() -> Optional[type]:
    import sys

    pandas = sys.modules.get("pandas")  # pandas is needed only when given its objects
    return pandas.Series if pandas is not None else None


def _as_series(value: Any) -> Optional["pandas.Series"]:
    series = _series_type()
    return value if series is not None and isinstance(value, series) else None


def _day_array(days: Any) -> npt.NDArray[Any]:
    if isinstance(days, (str, bytes)):
        raise TypeError(f"days must be array-like of day counts, not {check.type_name(days)}")
    series = _as_series(days)
    if series is not None:
        if series.dtype.kind in "Mm":
            raise TypeError("days must hold day counts (numbers), not datetime64 or timedelta64; "
                            "days_from_fields turns datetime64 into day counts")
        try:
            return np.ascontiguousarray(series.to_numpy(dtype=np.float64, na_value=np.nan))
        except (TypeError, ValueError):
            raise TypeError(f"days must hold day counts (numbers), not {series.dtype}") from None
    array = np.asarray(days)
    if array.dtype.kind not in "fiub" and not (array.dtype.kind == "O" and _all_real(array)):
        hint = "; days_from_fields turns datetime64 into day counts" if array.dtype.kind == "M" else ""
        raise TypeError(f"days must hold day counts (numbers), not {array.dtype}{hint}")
    return np.ascontiguousarray(array, dtype=np.float64)


def _all_real(array: npt.NDArray[Any]) -> bool:
    import numbers

    return all(isinstance(v, numbers.Real) for v in array.flat)


def _status_array(statuses: Any, shape: tuple[int, ...]) -> npt.NDArray[Any]:
    series = _as_series(statuses)
    array = np.asarray(series.to_numpy() if series is not None else statuses)
    if array.dtype.kind == "U" or array.dtype.kind == "O":
        names = {str(s): int(s) for s in DateStatus}
        try:
            array = np.vectorize(lambda s: names[s] if isinstance(s, str) else int(s), otypes=[np.int64])(array)
        except (KeyError, TypeError, ValueError):
            raise ValueError("statuses must be DateStatus numbers (0, 1, 2) or names ('valid', 'invalid', 'null')") from None
    if array.dtype.kind not in "iub":
        raise TypeError(f"statuses must be integers or names, not {array.dtype}")
    if array.shape != shape:
        raise ValueError(f"statuses has shape {array.shape}, the days {shape}")
    if array.size and (array.min() < 0 or array.max() > 2):
        raise ValueError("statuses must be 0 (valid), 1 (invalid) or 2 (null)")
    return np.ascontiguousarray(array, dtype=np.int32)


def format_days(
    days: Any,
    pattern: str,
    route: str = "routine",
    threads: int = 1,
    outcomes: bool = False,
    *,
    statuses: Any = None,
) -> Any:
    """The texts of day counts by a pattern, each exactly what the one-value call of the route
    gives: "routine" (format_date_time: the zero value as 1899-12-30) or "direct" (Format).

    `days`: anything array-like of day counts (a NumPy array of any shape, a list, a pandas
    Series); `statuses`, of the same shape, the values' statuses (all valid when left out).
    Returns a NumPy str array of the same shape (its width the longest text the pattern can give),
    or for a Series a Series of str with the same index and name. A refused value's text is the
    empty text, as Format gives it; with outcomes=True the result is (texts, ColumnOutcomes),
    which tells each value's outcome, and a value whose call raises is told there instead of
    raising. A pattern that no value can make valid raises FormatError at once."""
    direct = check.route(route)
    thread_count = check.integer(threads, "threads", 0, _MAX_THREADS)
    if not isinstance(outcomes, bool):
        raise TypeError(f"outcomes must be a bool, not {check.type_name(outcomes)}")
    series = _as_series(days)
    values = _day_array(days)
    status_values = None if statuses is None else _status_array(statuses, values.shape).ravel()
    texts, kinds, codes = _core.format_days(
        values.ravel(), status_values, check.pattern(pattern), direct, thread_count, series is not None, outcomes
    )
    if series is not None:
        import pandas

        index, name = series.index, series.name

        def shaped(array: npt.NDArray[Any]) -> Any:
            return pandas.Series(array, index=index, name=name, copy=False)
    else:

        def shaped(array: npt.NDArray[Any]) -> Any:
            return array.reshape(values.shape)

    result = shaped(texts)
    if not outcomes:
        return result
    assert kinds is not None and codes is not None
    return result, ColumnOutcomes(shaped(kinds), shaped(codes))


_FIELD_NAMES = ("year", "month", "day", "hour", "minute", "second")


def _field_column(value: Any, name: str, length: Optional[int]) -> npt.NDArray[Any]:
    series = _as_series(value)
    array = np.asarray(series.to_numpy() if series is not None else value)
    if array.dtype.kind == "f" and array.size and np.all(np.isfinite(array)) and np.all(array == np.floor(array)):
        array = array.astype(np.int64)  # whole numbers that pandas keeps as floats
    if array.dtype.kind not in "iub":
        raise TypeError(f"{name} must hold integers, not {array.dtype}")
    array = array.ravel() if array.ndim else array.reshape(1)
    if array.size and (array.min() < check.INT32_MIN or array.max() > check.INT32_MAX):
        bad = int(array[(array < check.INT32_MIN) | (array > check.INT32_MAX)][0])
        raise ValueError(f"{name} holds {bad}, outside the 32-bit range of SetFields' arguments")
    if length is not None and array.size not in (1, length):
        raise ValueError(f"{name} has {array.size} values, the other columns {length}")
    return array.astype(np.int32)


def _fields_of_datetimes(times: npt.NDArray[Any]) -> tuple[dict[str, npt.NDArray[Any]], npt.NDArray[Any]]:
    # The calendar fields of each instant, by NumPy's calendar, the fraction of a second dropped
    # (as NumPy casts to whole seconds, towards the earlier second).
    seconds = times.astype("datetime64[s]")
    missing = np.isnat(seconds)
    seconds = np.where(missing, np.datetime64(0, "s"), seconds)
    dates = seconds.astype("datetime64[D]")
    months = dates.astype("datetime64[M]")
    clock = (seconds - dates).astype(np.int64)
    fields = {
        "year": months.astype("datetime64[Y]").astype(np.int64) + 1970,
        "month": months.astype(np.int64) % 12 + 1,
        "day": (dates - months).astype(np.int64) + 1,
        "hour": clock // 3600,
        "minute": clock // 60 % 60,
        "second": clock % 60,
    }
    return fields, missing


def days_from_fields(
    fields: Any = None,
    *,
    year: Any = None,
    month: Any = None,
    day: Any = None,
    hour: Any = 0,
    minute: Any = 0,
    second: Any = 0,
    threads: int = 1,
) -> DaysAndStatus:
    """Day counts from calendar fields, row by row exactly as AutomationDate(0.0).set_fields gives
    them: the day count nearest the exact time and its status, valid when the fields name a real
    date and time, invalid otherwise (the day count then what SetFields leaves).

    The fields: a NumPy datetime64 array, a datetime64 Series or a DatetimeIndex (the fraction
    of a second dropped; NaT gives invalid and NaN); or, as pandas.to_datetime takes them, a
    DataFrame or mapping with the columns year, month, day and optionally hour, minute, second;
    or those as keywords (columns, or scalars applied to every row)."""
    thread_count = check.integer(threads, "threads", 0, _MAX_THREADS)
    index = None
    missing = None
    if fields is not None:
        if year is not None or month is not None or day is not None:
            raise TypeError("give the fields as the first argument or as keywords, not both")
        index = getattr(fields, "index", None) if not isinstance(fields, Mapping) else None
        dtype = getattr(fields, "dtype", None)
        if dtype is not None and getattr(dtype, "kind", "") == "M" or (
            dtype is None and isinstance(fields, (list, tuple)) and np.asarray(fields).dtype.kind == "M"
        ):
            times = np.asarray(fields.to_numpy() if _as_series(fields) is not None else fields)
            if getattr(times.dtype, "tz", None) is not None:
                raise TypeError("fields must be datetime64 without a time zone")
            columns, missing = _fields_of_datetimes(times.ravel())
        elif hasattr(fields, "columns") or isinstance(fields, Mapping):
            names = list(fields.columns if hasattr(fields, "columns") else fields.keys())
            unknown = [n for n in names if n not in _FIELD_NAMES]
            if unknown:
                raise ValueError(f"fields has the column {unknown[0]!r}; the columns are {', '.join(_FIELD_NAMES)}")
            for needed in ("year", "month", "day"):
                if needed not in names:
                    raise ValueError(f"fields lacks the column {needed!r}")
            columns = {n: fields[n] for n in names}
            if isinstance(fields, Mapping):
                index = None
        else:
            raise TypeError(
                "fields must be datetime64 values or a DataFrame or mapping of year, month, day, ..., "
                f"not {check.type_name(fields)}"
            )
    else:
        for needed, value in (("year", year), ("month", month), ("day", day)):
            if value is None:
                raise TypeError(f"days_from_fields needs {needed} (or fields)")
        columns = {"year": year, "month": month, "day": day, "hour": hour, "minute": minute, "second": second}
        index = next((s.index for s in map(_as_series, (year, month, day)) if s is not None), None)
    arrays = {n: _field_column(columns.get(n, 0), n, None) for n in _FIELD_NAMES}
    length = max(a.size for a in arrays.values())
    arrays = {n: _field_column(a, n, length) for n, a in arrays.items()}
    full = [np.ascontiguousarray(np.broadcast_to(arrays[n], (length,))) for n in _FIELD_NAMES]
    counts, status = _core.days_from_fields(full[0], full[1], full[2], full[3], full[4], full[5], thread_count)
    if missing is not None and missing.any():
        counts[missing] = np.nan
        status[missing] = int(DateStatus.INVALID)
    if index is not None and _series_type() is not None and len(index) == length:
        import pandas

        return DaysAndStatus(pandas.Series(counts, index=index), pandas.Series(status, index=index))
    return DaysAndStatus(counts, status)


def _text_array(texts: Any) -> npt.NDArray[Any]:
    if isinstance(texts, (str, bytes)):
        raise TypeError(f"texts must be array-like of str, not {check.type_name(texts)}")
    series = _as_series(texts)
    if series is not None:
        return np.ascontiguousarray(series.to_numpy(dtype=object, na_value=None))
    array = np.asarray(texts) if isinstance(texts, np.ndarray) else np.array(texts, dtype=object)
    if array.dtype.kind not in "UO":
        raise TypeError(f"texts must hold str, not {array.dtype}")
    return np.ascontiguousarray(array)


def parse_days(
    texts: Any,
    pattern: str,
    threads: int = 1,
    outcomes: bool = False,
    *,
    time: Union[_time.struct_time, Sequence[int], None] = None,
) -> Any:
    """The day counts of texts read by a pattern, each what quorvane.parse(text, pattern, time)
    gives: its value's day count where the value is valid, NaN where it is not (a text that does
    not read, a date SetFields refuses, a pattern without a date, a missing text: None, NaN or NA).

    `texts`: a NumPy str or object array of any shape, a list, or a pandas Series (a Series gives
    Series with its index and name). With outcomes=True the result is (days, ParseOutcomes), each
    text's status and, for a text that does not read, its ParseError's errno, reason and places. A
    pattern the parser refuses raises ParseError at once, as quorvane.parse does for any text."""
    thread_count = check.integer(threads, "threads", 0, _MAX_THREADS)
    if not isinstance(outcomes, bool):
        raise TypeError(f"outcomes must be a bool, not {check.type_name(outcomes)}")
    series = _as_series(texts)
    values = _text_array(texts)
    days, told = _core.parse_days(values.ravel(), check.pattern(pattern), record_of(time), thread_count, outcomes)
    if series is not None:
        import pandas

        index, name = series.index, series.name

        def shaped(array: npt.NDArray[Any]) -> Any:
            return pandas.Series(array, index=index, name=name, copy=False)
    else:

        def shaped(array: npt.NDArray[Any]) -> Any:
            return array.reshape(values.shape)

    if not outcomes:
        return shaped(days)
    assert told is not None
    return shaped(days), ParseOutcomes(*(shaped(a) for a in told))
