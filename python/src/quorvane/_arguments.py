"""Checks of the arguments at the boundary: each failure is a TypeError or ValueError that names the
argument, raised before any C++ call."""

from __future__ import annotations

import numbers
import operator
from typing import Any

INT32_MIN = -(2**31)
INT32_MAX = 2**31 - 1

ROUTES = ("routine", "direct")


def type_name(value: Any) -> str:
    return type(value).__name__


def integer(value: Any, name: str, low: int = INT32_MIN, high: int = INT32_MAX) -> int:
    """`value` as an int between `low` and `high`: any integer type (int, bool, NumPy's)."""
    try:
        number = operator.index(value)
    except TypeError:
        raise TypeError(f"{name} must be an integer, not {type_name(value)}") from None
    if not low <= number <= high:
        raise ValueError(f"{name} is {number}, outside {low} to {high}")
    return number


def day_count(value: Any, name: str = "days") -> float:
    """`value` as a double: any real number (int, float, NumPy's), not a str or a bool's text."""
    if not isinstance(value, numbers.Real):
        raise TypeError(f"{name} must be a real number (a day count), not {type_name(value)}")
    try:
        return float(value)
    except OverflowError:
        raise ValueError(f"{name} is {value}, beyond the range of a double") from None


def route(value: Any) -> bool:
    """True for the direct route (CAutomationDate::Format), False for the routine (FormatDateTime)."""
    if not isinstance(value, str):
        raise TypeError(f"route must be a str, 'routine' or 'direct', not {type_name(value)}")
    if value not in ROUTES:
        raise ValueError(f"route must be 'routine' or 'direct', not {value!r}")
    return value == "direct"


def pattern(value: Any, allow_absent: bool = False) -> Any:
    """The pattern: a str (its characters are checked in C++), or None where it may be absent."""
    if value is None and allow_absent:
        return None
    if not isinstance(value, str):
        hint = "; an absent pattern (None) goes only the direct route" if value is None else ""
        raise TypeError(f"pattern must be a str, not {type_name(value)}{hint}")
    return value
