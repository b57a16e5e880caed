"""Dask: the texts of a Dask Series of day counts, partition by partition.

    >>> import dask.dataframe as dd, pandas as pd, quorvane.dask
    >>> days = dd.from_pandas(pd.Series([0.0, 2.5, 36526.75]), npartitions=2)
    >>> quorvane.dask.format_days(days, "%Y-%m-%d %H:%M").compute().tolist()
    ['1899-12-30 00:00', '1900-01-01 12:00', '2000-01-01 18:00']

Each partition goes through quorvane.format_days in the worker that holds it, so the texts are
those of the one-process call, row for row, whatever the partitions and workers.
"""

from __future__ import annotations

from typing import Any

import dask.dataframe as _dd
import pandas as _pd

from . import _arguments as check
from ._columns import format_days as _format_days

__all__ = ["format_days"]


def _format_partition(partition: _pd.Series, pattern: str, route: str, threads: int) -> _pd.Series:
    result: _pd.Series = _format_days(partition, pattern, route, threads)
    return result


def format_days(series: Any, pattern: str, route: str = "routine", threads: int = 1) -> Any:
    """A Dask Series of str with the series' index, divisions and name: quorvane.format_days of
    each partition (threads per partition; the workers' own count of threads is Dask's)."""
    if not isinstance(series, _dd.Series):  # type: ignore[attr-defined]
        raise TypeError(f"series must be a dask.dataframe.Series, not {check.type_name(series)}")
    # The arguments checked, and a pattern no value can make valid refused, here rather than in
    # every partition at compute time.
    _format_days([], pattern, route, threads)
    meta = _pd.Series([], dtype=object, name=series.name, index=series._meta.index[:0])
    return series.map_partitions(_format_partition, pattern, route, threads, meta=meta)
