"""The pandas accessor: the same texts as format_days, in pandas' shapes."""

from __future__ import annotations

import numpy as np
import pandas as pd

import quorvane as qv
import quorvane.pandas  # noqa: F401  (registers the accessor)


def test_accessor_formats_with_the_series_index_and_name():
    s = pd.Series([0.0, 36526.75, np.nan, -0.0], index=["zero", "y2k", "none", "minus zero"], name="when")
    texts = s.quorvane.format("%m/%d/%Y %H:%M")
    assert texts.to_dict() == {"zero": "12/30/1899 00:00", "y2k": "01/01/2000 18:00", "none": "Invalid DateTime",
                               "minus zero": "12/30/1899 00:00"}
    assert texts.name == "when"
    frame = s.quorvane.outcomes("%Y", route="direct")
    assert frame.columns.tolist() == ["text", "kind", "code"] and frame.index.equals(s.index)
    assert frame.kind.tolist() == [qv.OutcomeKind.REFUSED, qv.OutcomeKind.FORMATTED, qv.OutcomeKind.INVALID_TEXT,
                                   qv.OutcomeKind.REFUSED]
    # Whatever the pandas index, the texts follow the rows.
    shuffled = s.sample(frac=1, random_state=3)
    assert shuffled.quorvane.format("%m/%d/%Y %H:%M").to_dict() == texts.to_dict()


def test_accessor_days_of_a_datetime_series():
    s = pd.Series(pd.to_datetime(["1900-12-29 23:59:59", "2024-02-29 12:00:00", None]), index=[3, 1, 2])
    frame = s.quorvane.days()
    assert frame.index.tolist() == [3, 1, 2]
    assert frame.status.tolist() == [0, 0, 1] and frame.days[1] == 45351.5 and np.isnan(frame.days[2])
    # Back to texts: the fields again.
    assert frame.days.quorvane.format("%Y-%m-%d %H:%M:%S")[[3, 1]].tolist() == ["1900-12-29 23:59:59",
                                                                               "2024-02-29 12:00:00"]
