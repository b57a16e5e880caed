"""Columns: format_days and days_from_fields against the one-value calls element by element, and
against the exact second worked out with rational arithmetic."""

from __future__ import annotations

import errno
import random

import numpy as np
import pandas as pd
import pytest

import quorvane as qv
from hard_cases import EDGES, exact_civil_text, half_second_neighbours
from test_one_value import PATTERNS, random_days

# The patterns some value can make valid; the others are refused for the whole column (below).
REFUSED = {"%Q": "EINVAL", "100%": "EINVAL", "%Y\u5e74": "EILSEQ"}
COLUMN_PATTERNS = [p for p in PATTERNS if p not in REFUSED]

Kind = qv.OutcomeKind


def expected_of(days, status, pattern, route):
    """The text and outcome the one-value call gives, the outcome told from its parts."""
    outcome = qv.AutomationDate(days, status).outcome(pattern, route)
    if outcome.errno is not None:
        return outcome.text, (Kind.REFUSED, getattr(errno, outcome.errno))
    if route == "routine" and days == 0:  # the zero path formats a valid substitute, whatever the status
        status = "valid"
    if status == "null":
        return outcome.text, (Kind.NULL_VALUE, 0)
    if status == "invalid" or outcome.text == "Invalid DateTime":
        return outcome.text, (Kind.INVALID_TEXT, 0)
    return outcome.text, (Kind.FORMATTED, 0)


@pytest.mark.parametrize("route", ["routine", "direct"])
def test_each_value_as_the_one_value_call_gives_it(route):
    rng = random.Random(19)
    days = random_days(rng, 4000) + half_second_neighbours(1000, 9)
    statuses = rng.choices(["valid", "invalid", "null"], [8, 1, 1], k=len(days))
    for pattern in COLUMN_PATTERNS:
        texts, outcomes = qv.format_days(days, pattern, route, outcomes=True, statuses=statuses)
        expected = [expected_of(d, s, pattern, route) for d, s in zip(days, statuses)]
        assert texts.tolist() == [text for text, _ in expected], pattern
        assert list(zip(outcomes.kind.tolist(), outcomes.code.tolist())) == [o for _, o in expected], pattern
        assert texts.dtype == np.dtype(f"<U{max(1, max(len(t) for t, _ in expected))}")


@pytest.mark.parametrize("pattern, name", REFUSED.items())
def test_a_pattern_no_value_can_make_valid_raises_at_once(pattern, name):
    with pytest.raises(qv.FormatError) as raised:
        qv.format_days([2.0, 3.0], pattern)
    assert raised.value.errno_name == name and raised.value.pattern == pattern


def test_the_exact_second_of_hard_day_counts():
    days = np.array([d for d in EDGES + half_second_neighbours(20000, 21) if d != 0])
    texts = qv.format_days(days, "%Y-%m-%d %H:%M:%S", "direct")
    clock = qv.format_days(days, "%m-%d %H:%M:%S", "direct")  # what the engine prints before 1900
    for d, text, short in zip(days.tolist(), texts.tolist(), clock.tolist()):
        exact = exact_civil_text(d)
        if exact is None:
            assert text == "Invalid DateTime", d
        elif exact < "1900":
            assert (text, short) == ("", exact[5:]), d
        else:
            assert text == exact, d


def test_any_thread_count_gives_the_same_output():
    rng = np.random.default_rng(4)
    days = np.concatenate([rng.uniform(-700000, 3000000, 300000), np.array(EDGES)])
    statuses = rng.integers(0, 3, days.size)
    one = qv.format_days(days, "%#c", outcomes=True, statuses=statuses)
    for threads in (2, 7, 0):
        other = qv.format_days(days, "%#c", threads=threads, outcomes=True, statuses=statuses)
        assert np.array_equal(one[0], other[0]) and np.array_equal(one[1].kind, other[1].kind)
        assert np.array_equal(one[1].code, other[1].code)


def test_a_column_of_long_texts():
    # Texts longer than a column usually holds, all of them, so the call's area must grow.
    days = np.random.default_rng(7).uniform(2.0, 2958465.0, 70000)
    pattern = "%A, %B %d, %Y %H:%M:%S (%#c)"
    texts = qv.format_days(days, pattern, "direct")
    sample = np.random.default_rng(8).integers(0, days.size, 2000)
    assert [texts[i] for i in sample] == [qv.AutomationDate(days[i]).format(pattern, "direct") for i in sample]
    assert texts.dtype == np.dtype(f"<U{max(len(t) for t in texts.tolist())}")


def test_a_series_gives_the_same_texts_as_an_array():
    # A Series' texts are str objects made one by one, an array's a NumPy str array.
    days = random_days(random.Random(6), 3000)
    series = pd.Series(days)
    for pattern in COLUMN_PATTERNS:
        # Compared as UTF-8: a str made with the wrong kind compares equal to the right one but
        # encodes otherwise.
        got = [text.encode() for text in qv.format_days(series, pattern)]
        assert got == [text.encode() for text in qv.format_days(days, pattern).tolist()], pattern


def test_inputs_keep_their_shape_and_index():
    grid = np.array([[0.0, 2.5], [np.nan, 36526.75]])
    assert qv.format_days(grid, "%Y").tolist() == [["1899", "1900"], ["Invalid DateTime", "2000"]]
    assert qv.format_days(np.array([2, 3], dtype=np.int16), "%d").tolist() == ["01", "02"]
    assert qv.format_days([], "%Y").shape == (0,)
    series = pd.Series([2.5, None, 0.0], index=[10, 5, 7], name="when", dtype="Float64")
    texts = qv.format_days(series, "%m/%d/%Y")
    assert texts.tolist() == ["01/01/1900", "Invalid DateTime", "12/30/1899"]
    assert texts.index.tolist() == [10, 5, 7] and texts.name == "when" and texts.dtype == object
    texts, outcomes = qv.format_days(series, "%Y", "direct", outcomes=True)
    assert outcomes.kind.index.tolist() == [10, 5, 7] and outcomes.code.tolist() == [0, 0, errno.EINVAL]


@pytest.mark.parametrize(
    "call, error, words",
    [
        (lambda: qv.format_days(["2.0"], "%Y"), TypeError, "days must hold day counts"),
        (lambda: qv.format_days("2.0", "%Y"), TypeError, "days must be array-like"),
        (lambda: qv.format_days(np.array(["2000-01-01"], dtype="datetime64[D]"), "%Y"), TypeError, "days_from_fields"),
        (lambda: qv.format_days([2.0], "%Y", "fast"), ValueError, "route must be"),
        (lambda: qv.format_days([2.0], "%Y", threads=-1), ValueError, "threads is -1"),
        (lambda: qv.format_days([2.0], "%Y", outcomes=1), TypeError, "outcomes must be a bool"),
        (lambda: qv.format_days([2.0], "%Y", statuses=[0, 1]), ValueError, "statuses has shape"),
        (lambda: qv.format_days([2.0], "%Y", statuses=[3]), ValueError, "statuses must be 0"),
        (lambda: qv.format_days([2.0], "%Y", statuses=["empty"]), ValueError, "statuses must be DateStatus"),
        (lambda: qv.format_days([2.0], 7), TypeError, "pattern must be a str"),
    ],
)
def test_bad_arguments_name_the_argument(call, error, words):
    with pytest.raises(error, match=words):
        call()


def random_fields(rng: random.Random, count: int) -> list[tuple[int, ...]]:
    rows = []
    for _ in range(count):
        row = [rng.randint(95, 10005), rng.randint(0, 13), rng.randint(0, 32), rng.randint(0, 24),
               rng.randint(0, 60), rng.randint(0, 60)]
        if rng.random() < 0.1:
            row[rng.randrange(6)] = rng.choice([-1, 65535, 65536, 2**31 - 1, -(2**31)])
        rows.append(tuple(row))
    return rows


def test_days_from_fields_is_set_fields_row_by_row():
    rows = random_fields(random.Random(8), 20000) + [(1900, 12, 29, 23, 59, 59), (1900, 2, 29, 0, 0, 0)]
    expected_days, expected_status = [], []
    for row in rows:
        value = qv.AutomationDate(0.0)
        expected_status.append(int(value.set_fields(*row)))
        expected_days.append(value.days)
    columns = [np.array(c) for c in zip(*rows)]
    for threads in (1, 4):
        got = qv.days_from_fields(year=columns[0], month=columns[1], day=columns[2], hour=columns[3],
                                  minute=columns[4], second=columns[5], threads=threads)
        assert got.status.tolist() == expected_status
        assert got.days.tolist() == expected_days  # the same doubles, bit for bit but NaN (none here)
    frame = pd.DataFrame(dict(zip(["year", "month", "day", "hour", "minute", "second"], columns)), index=range(5, 5 + len(rows)))
    from_frame = qv.days_from_fields(frame)
    assert from_frame.days.tolist() == expected_days and from_frame.status.index[0] == 5


def test_days_from_fields_of_datetimes():
    times = np.array(["1900-12-29T23:59:59.75", "NaT", "2024-02-29T12:00:00", "1899-12-30T00:00:00",
                      "0099-12-31T23:59:59", "1969-12-31T23:59:59.5"], dtype="datetime64[ms]")
    got = qv.days_from_fields(times)
    # The fields of each instant (its fraction of a second dropped), through SetFields.
    for fields, day_count, status in [
        ((1900, 12, 29, 23, 59, 59), got.days[0], got.status[0]),
        ((2024, 2, 29, 12, 0, 0), got.days[2], got.status[2]),
        ((1899, 12, 30, 0, 0, 0), got.days[3], got.status[3]),
        ((99, 12, 31, 23, 59, 59), got.days[4], got.status[4]),
        ((1969, 12, 31, 23, 59, 59), got.days[5], got.status[5]),
    ]:
        value = qv.AutomationDate(0.0)
        assert (value.set_fields(*fields), value.days) == (status, day_count) or np.isnan(day_count)
    assert np.isnan(got.days[1]) and got.status[1] == qv.DateStatus.INVALID
    assert got.days[2] == 45351.5 and got.status.tolist() == [0, 1, 0, 0, 1, 0]
    series = pd.Series(times[[0, 1, 2, 3, 5]], index=list("abcde"))
    assert qv.days_from_fields(series).days.index.tolist() == list("abcde")


def test_days_from_fields_keywords_broadcast_and_bad_fields():
    got = qv.days_from_fields(year=[1900, 1900], month=12, day=[29, 30])
    assert got.days.tolist() == [364.0, 365.0] and got.status.tolist() == [0, 0]
    for call, error, words in [
        (lambda: qv.days_from_fields(year=[1900], month=[1]), TypeError, "needs day"),
        (lambda: qv.days_from_fields(year=[2**40], month=1, day=1), ValueError, "year holds 1099511627776"),
        (lambda: qv.days_from_fields(year=[1900.5], month=1, day=1), TypeError, "year must hold integers"),
        (lambda: qv.days_from_fields(year=[1900, 1901, 1902], month=[1, 2], day=1), ValueError, "month has 2 values"),
        (lambda: qv.days_from_fields(pd.DataFrame({"year": [1900], "month": [1]})), ValueError, "lacks the column 'day'"),
        (lambda: qv.days_from_fields(pd.DataFrame({"year": [1], "month": [1], "day": [1], "ms": [1]})), ValueError, "'ms'"),
        (lambda: qv.days_from_fields([1.0, 2.0]), TypeError, "fields must be datetime64"),
    ]:
        with pytest.raises(error, match=words):
            call()


def test_the_package_s_numbers_are_the_library_s():
    assert {s.name: int(s) for s in qv.DateStatus} == qv._core.DATE_STATUSES
    assert {k.name: int(k) for k in qv.OutcomeKind} == qv._core.OUTCOME_KINDS
