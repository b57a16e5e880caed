"""Reading text back: the record, or the date-time value, that a text gives by the pattern the
engine writes it with (ParseTimeFields, ParseValue). The texts accepted are exactly those the engine
writes, so parse_time_fields(format_time_fields(p, t), p) gives back every field p determines."""

from __future__ import annotations

import time as _time
from typing import NamedTuple, Optional, Sequence, Union

from . import _arguments as check
from . import _core
from ._one_value import AutomationDate, DateStatus, record_of, struct_time_of

__all__ = ["ParsedValue", "parse_time_fields", "parse"]


class ParsedValue(NamedTuple):
    """The record read (a time.struct_time in Python's form), whether the pattern determines a date,
    and the value SetFields makes of it (None without a date)."""

    time: _time.struct_time
    has_date: bool
    value: Optional[AutomationDate]


def _texts(text: str, pattern: str) -> tuple[str, str]:
    if not isinstance(text, str):
        raise TypeError(f"text must be a str, not {check.type_name(text)}")
    return text, check.pattern(pattern)


def parse_time_fields(
    text: str, pattern: str, time: Union[_time.struct_time, Sequence[int], None] = None, /, **fields: int
) -> _time.struct_time:
    """The record `text` gives by `pattern`, starting from `time` (as format_time_fields takes a
    record; all zero when left out): the fields the text determines replaced, the others kept, the
    weekday and day of the year filled in from a date. A text that does not read raises ParseError
    with the reason and the places."""
    text, pattern = _texts(text, pattern)
    return struct_time_of(_core.parse_time_fields(text, pattern, record_of(time, **fields)))


def parse(text: str, pattern: str, time: Union[_time.struct_time, Sequence[int], None] = None, /, **fields: int) -> ParsedValue:
    """The date-time value `text` gives by `pattern`: SetFields of the record read (valid for years
    100 to 9999), where the pattern determines the year, month and day; the time of day not in the
    text comes from `time`. A text that does not read raises ParseError."""
    text, pattern = _texts(text, pattern)
    record, has_date, days, status = _core.parse_value(text, pattern, record_of(time, **fields))
    value = AutomationDate(days, DateStatus(status)) if has_date else None
    return ParsedValue(struct_time_of(record), has_date, value)
