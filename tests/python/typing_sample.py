"""A program that uses the package's API, checked by mypy --strict against the installed package
(its py.typed and stubs): a wrong type here would be an error of the stubs."""

from __future__ import annotations

import time

import quorvane

value: quorvane.AutomationDate = quorvane.AutomationDate(2.5, quorvane.DateStatus.VALID)
status: quorvane.DateStatus = value.set_fields(1900, 12, 29, 23, 59, 59)
text: str = value.format("%m/%d/%Y", route="direct")
outcome: quorvane.ValueOutcome = value.outcome("%Y")
errno_name: str | None = outcome.errno
zero: str = quorvane.format_date_time("%Y", 0.0)
record: str = quorvane.format_time_fields("%A", time.gmtime(0), capacity=256)
fields: str = quorvane.format_time_fields("%A", tm_wday=6)
report: str = quorvane.format_report()
try:
    value.format("%Q")
except quorvane.FormatError as failure:
    reason: str = failure.reason
    number: int = failure.errno

import numpy as np
import numpy.typing as npt
import pandas as pd

import quorvane.dask
import quorvane.pandas

texts: npt.NDArray[np.str_] = quorvane.format_days(np.array([0.0, 2.5]), "%Y", threads=2)
column, outcomes = quorvane.format_days([0.0], "%Y", "direct", outcomes=True)
kinds: npt.NDArray[np.uint8] = outcomes.kind
counts: quorvane.DaysAndStatus = quorvane.days_from_fields(year=[1900], month=[12], day=[29])
by_row: pd.DataFrame = pd.Series([2.5]).quorvane.outcomes("%Y")

read: quorvane.ParsedValue = quorvane.parse("12/29/1900", "%m/%d/%Y")
read_value: quorvane.AutomationDate | None = read.value
read_time: time.struct_time = quorvane.parse_time_fields("23:59", "%H:%M", time.gmtime(0))
try:
    quorvane.parse("7:59", "%H:%M")
except quorvane.ParseError as refused:
    place: int = refused.text_at

parsed_days: npt.NDArray[np.float64] = quorvane.parse_days(["12/29/1900"], "%m/%d/%Y", threads=2)
parsed, told = quorvane.parse_days(np.array(["7:59"]), "%H:%M", outcomes=True)
told_status: npt.NDArray[np.int32] = told.status
by_text: pd.Series = pd.Series(["12/29/1900"]).quorvane.parse("%m/%d/%Y")
by_text_outcomes: pd.DataFrame = pd.Series(["7:59"]).quorvane.parse_outcomes("%H:%M")
