"""One value at a time: the engine on a record, the date-time value and its two routes, the report."""

from __future__ import annotations

import enum
import time as _time
from typing import Any, NamedTuple, Optional, Sequence, Union

from . import _arguments as check
from . import _core

__all__ = [
    "DateStatus",
    "AutomationDate",
    "ValueOutcome",
    "RECORD_FIELDS",
    "record_of",
    "struct_time_of",
    "format_time_fields",
    "format_date_time",
    "format_report",
]


class DateStatus(enum.IntEnum):
    """What a value holds: a date and time, no usable date, or nothing."""

    VALID = 0
    INVALID = 1
    NULL = 2

    def __str__(self) -> str:
        return self.name.lower()


def _status(value: Any) -> DateStatus:
    if isinstance(value, str):
        for status in DateStatus:
            if str(status) == value:
                return status
        raise ValueError(f"status must be 'valid', 'invalid' or 'null', not {value!r}")
    number = check.integer(value, "status")
    try:
        return DateStatus(number)
    except ValueError:
        raise ValueError(f"status is {number}, not 0 (valid), 1 (invalid) or 2 (null)") from None


class ValueOutcome(NamedTuple):
    """A value formatted by a pattern: the text, the value's status and day count, and the errno
    of the engine's call inside Format with why the engine refused it ("EINVAL", "%Y: year before
    1900 (tm_year -1)"); both None when the engine took the call or was not called."""

    text: str
    status: DateStatus
    days: float
    errno: Optional[str]
    reason: Optional[str]


class AutomationDate:
    """The date-time value: an OLE Automation day count (days from 1899-12-30 00:00:00, the fraction
    being the time of day) and a status. A plain value: copy.copy copies it, == compares both.

    >>> AutomationDate(2.5).format("%m/%d/%Y %H:%M")
    '01/01/1900 12:00'
    """

    __slots__ = ("_days", "_status")

    def __init__(self, days: float = 0.0, status: Union[DateStatus, int, str] = DateStatus.VALID) -> None:
        self._days = check.day_count(days)
        self._status = _status(status)

    @property
    def days(self) -> float:
        return self._days

    @days.setter
    def days(self, value: float) -> None:
        self._days = check.day_count(value)

    @property
    def status(self) -> DateStatus:
        return self._status

    @status.setter
    def status(self, value: Union[DateStatus, int, str]) -> None:
        self._status = _status(value)

    def set_fields(self, year: int, month: int, day: int, hour: int, minute: int, second: int) -> DateStatus:
        """Sets the value from calendar fields (SetFields) and returns the new status: valid when
        they name a real date and time that converts to a day count and back unchanged, else
        invalid, the day count then being whatever the conversion left."""
        names = ("year", "month", "day", "hour", "minute", "second")
        fields = [check.integer(v, n) for v, n in zip((year, month, day, hour, minute, second), names)]
        self._days, status = _core.set_fields(self._days, int(self._status), *fields)
        self._status = DateStatus(status)
        return self._status

    def outcome(self, pattern: Optional[str], route: str = "routine") -> ValueOutcome:
        """The text by the route, "routine" (FormatDateTime, which gives the zero value its own
        path) or "direct" (CAutomationDate::Format), with the engine call's errno and reason.
        A null value gives "", an invalid one "Invalid DateTime". On the direct route None is the
        absent pattern, which raises COleException (E_INVALIDARG)."""
        text, error, reason = self._format(pattern, route, raising=False)
        return ValueOutcome(text, self._status, self._days, error, reason)

    def format(self, pattern: Optional[str], route: str = "routine") -> str:
        """The text by the route (see outcome); where the engine refuses the call, which Format
        answers with the empty text, FormatError says why."""
        return self._format(pattern, route, raising=True)[0]

    def _format(self, pattern: Optional[str], route: str, raising: bool) -> tuple[str, Optional[str], Optional[str]]:
        direct = check.route(route)
        return _core.format_value(
            self._days, int(self._status), check.pattern(pattern, allow_absent=direct), direct, raising
        )

    def __repr__(self) -> str:
        return f"AutomationDate({self._days!r}, {self._status!s})"

    def __eq__(self, other: object) -> bool:
        if not isinstance(other, AutomationDate):
            return NotImplemented
        return self._days == other._days and self._status == other._status

    __hash__ = None  # type: ignore[assignment]  # a value that changes in place

    def __copy__(self) -> "AutomationDate":
        return AutomationDate(self._days, self._status)

    def __reduce__(self) -> tuple[type, tuple[float, int]]:
        return (AutomationDate, (self._days, int(self._status)))



# The tm record's fields in its own order, with their C meanings: tm_mon from 0 (January),
# tm_year from 1900, tm_wday from 0 (Sunday), tm_yday from 0 (January 1).
RECORD_FIELDS = ("tm_sec", "tm_min", "tm_hour", "tm_mday", "tm_mon", "tm_year", "tm_wday", "tm_yday", "tm_isdst")

# time.struct_time's order of the same fields, and what each is in Python's form beside the C one.
_STRUCT_TIME_ORDER = ("tm_year", "tm_mon", "tm_mday", "tm_hour", "tm_min", "tm_sec", "tm_wday", "tm_yday", "tm_isdst")
_PYTHON_OFFSET = {"tm_year": 1900, "tm_mon": 1, "tm_yday": 1}


def _c_weekday(python_weekday: int) -> int:
    # Python counts from Monday, C from Sunday. Out of 0 to 6 a weekday stays out of the C range
    # too, so the engine refuses it as it would in C.
    if 0 <= python_weekday <= 5:
        return python_weekday + 1
    if python_weekday == 6:
        return 0
    return python_weekday if python_weekday < 0 else python_weekday + 1


def struct_time_of(record: Sequence[int]) -> _time.struct_time:
    """The C record's nine fields (RECORD_FIELDS' order) as a time.struct_time in Python's form;
    record_of's inverse."""
    c = dict(zip(RECORD_FIELDS, record))
    weekday = c["tm_wday"]
    python_weekday = 6 if weekday == 0 else weekday - 1 if 1 <= weekday <= 6 else weekday if weekday < 0 else weekday - 1
    python = {name: c[name] + _PYTHON_OFFSET.get(name, 0) for name in _STRUCT_TIME_ORDER}
    python["tm_wday"] = python_weekday
    return _time.struct_time(tuple(python[name] for name in _STRUCT_TIME_ORDER))


def record_of(time: Union[_time.struct_time, Sequence[int], None] = None, /, **fields: int) -> tuple[int, ...]:
    """The C record's nine fields, in RECORD_FIELDS' order, from a time.struct_time or any sequence
    of nine integers in its form (as time.strftime takes them: the full year, months and days of
    the year from 1, weekdays from Monday), or from keywords that name the C fields themselves
    (tm_year=0 is 1900, tm_mon=11 December, tm_wday=6 Saturday; a field left out is 0)."""
    if time is not None:
        if fields:
            raise TypeError("give the record as time or as keywords, not both")
        if isinstance(time, (str, bytes)) or not isinstance(time, Sequence):
            raise TypeError(f"time must be a time.struct_time or a sequence of 9 integers, not {check.type_name(time)}")
        if len(time) != 9:
            raise ValueError(f"time must hold 9 fields, as time.struct_time does, not {len(time)}")
        python = {name: check.integer(v, f"time.{name}", -(2**63), 2**63) for name, v in zip(_STRUCT_TIME_ORDER, time)}
        c = {name: v - _PYTHON_OFFSET.get(name, 0) for name, v in python.items()}
        c["tm_wday"] = _c_weekday(python["tm_wday"])
        for name in RECORD_FIELDS:
            if not check.INT32_MIN <= c[name] <= check.INT32_MAX:
                shown = f" (tm_{name[3:]} {c[name]} in the C record)" if name in _PYTHON_OFFSET else ""
                raise ValueError(f"time.{name} is {python[name]}, outside the C record's 32-bit range{shown}")
        return tuple(c[name] for name in RECORD_FIELDS)
    unknown = sorted(set(fields) - set(RECORD_FIELDS))
    if unknown:
        raise TypeError(f"unexpected keyword argument {unknown[0]!r}; the record's fields are {', '.join(RECORD_FIELDS)}")
    return tuple(check.integer(fields.get(name, 0), name) for name in RECORD_FIELDS)


def format_time_fields(
    pattern: str,
    time: Union[_time.struct_time, Sequence[int], None] = None,
    /,
    *,
    capacity: Optional[int] = None,
    **fields: int,
) -> str:
    """FormatTimeFields: the record's text by the pattern, in the "C" locale. The record is a
    time.struct_time (or nine integers in its form) or the C fields as keywords (record_of).
    Without a capacity the text may be as long as the engine allows; with one, the call is made
    into a buffer of exactly that many characters, the terminator included, and a text that does
    not fit is ERANGE. A refusal raises FormatError (EINVAL, ERANGE, EILSEQ, ENOMEM)."""
    record = record_of(time, **fields)
    if capacity is not None:
        capacity = check.integer(capacity, "capacity", 0, 2**64 - 1)
    return _core.format_time_fields(check.pattern(pattern), record, capacity)


def format_date_time(pattern: str, value: Union[AutomationDate, float]) -> str:
    """FormatDateTime: the value's text by the pattern, the zero value (day count 0 or -0, whatever
    its status) formatted as 1899-12-30 00:00:00. A day count stands for a valid value. An engine
    refusal raises FormatError."""
    if not isinstance(value, AutomationDate):
        value = AutomationDate(check.day_count(value, "value"))
    return value.format(pattern, "routine")


def format_report() -> str:
    """BuildFormatReport: the program's two report lines, each ending in a line feed."""
    return _core.format_report()
