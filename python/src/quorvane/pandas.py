"""pandas: the `.quorvane` accessor of a Series, registered by importing this module.

    >>> import pandas as pd, quorvane.pandas
    >>> s = pd.Series([0.0, 36526.75], index=["zero", "y2k"])
    >>> s.quorvane.format("%m/%d/%Y %H:%M")
    zero    12/30/1899 00:00
    y2k     01/01/2000 18:00
    dtype: object

On a Series of day counts: format (the texts, a Series with the same index and name) and outcomes
(what each value's call did, a DataFrame with the columns kind and code). On a datetime64 Series:
days (the day counts and statuses that SetFields gives for each, a DataFrame with the columns days
and status). On a Series of texts: parse (the day counts they give by a pattern, NaN where no valid
value) and parse_outcomes (a DataFrame of the day counts and each text's status, errno, reason and
places).
"""

from __future__ import annotations

from typing import Any

import pandas as _pd

from ._columns import days_from_fields, format_days, parse_days

__all__ = ["QuorvaneAccessor"]


@_pd.api.extensions.register_series_accessor("quorvane")
class QuorvaneAccessor:
    def __init__(self, series: _pd.Series) -> None:
        self._series = series

    def format(self, pattern: str, route: str = "routine", threads: int = 1, *, statuses: Any = None) -> _pd.Series:
        """quorvane.format_days on the Series: a Series of str with its index and name."""
        result: _pd.Series = format_days(self._series, pattern, route, threads, statuses=statuses)
        return result

    def outcomes(self, pattern: str, route: str = "routine", threads: int = 1, *, statuses: Any = None) -> _pd.DataFrame:
        """What each value's one-value call did: the columns text, kind (OutcomeKind's numbers) and
        code (the errno number of a refusal, the status code of a raised failure, else 0)."""
        texts, outcomes = format_days(self._series, pattern, route, threads, True, statuses=statuses)
        return _pd.DataFrame({"text": texts, "kind": outcomes.kind, "code": outcomes.code}, index=self._series.index)

    def days(self, threads: int = 1) -> _pd.DataFrame:
        """For a datetime64 Series: each row's day count and status as SetFields gives them."""
        counts, status = days_from_fields(self._series, threads=threads)
        return _pd.DataFrame({"days": counts, "status": status}, index=self._series.index)

    def parse(self, pattern: str, threads: int = 1) -> _pd.Series:
        """quorvane.parse_days on a Series of texts: the day counts, with its index and name."""
        result: _pd.Series = parse_days(self._series, pattern, threads)
        return result

    def parse_outcomes(self, pattern: str, threads: int = 1) -> _pd.DataFrame:
        """quorvane.parse_days with its outcomes: the columns days, status, errno, errno_name,
        reason, reason_name, text_at and pattern_at, with the Series' index."""
        days, told = parse_days(self._series, pattern, threads, True)
        return _pd.DataFrame({"days": days, **told._asdict()}, index=self._series.index)
