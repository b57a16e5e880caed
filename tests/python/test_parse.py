"""Reading text back: against qvfmt's parse lines, the round trip with the engine, and the places of
a failure as indexes into the Python str."""

from __future__ import annotations

import math
import random
import time

import numpy as np
import pandas as pd
import pytest

import quorvane as qv
from conftest import day_count_of_reply

PATTERNS = ["%m/%d/%Y %H:%M:%S", "%A, %B %d, %Y", "%#c", "%x %X", "%j %Y %I %p %M", "%y%m%d", "%H:%M", "%a %U %Y",
            "%Y-%m-%d", "%%Y %Y"]


def test_round_trip_through_the_engine():
    rng = random.Random(12)
    pattern = "%Y-%m-%d %H:%M:%S %A %j"  # determines every field but tm_isdst
    for _ in range(2000):
        moment = time.gmtime(rng.randint(-2208988800, 253402300799))
        text = qv.format_time_fields(pattern, moment)
        assert qv.parse_time_fields(text, pattern) == moment, text


def test_parse_matches_qvfmt(qvfmt):
    rng = random.Random(13)
    cases = []
    for _ in range(600):
        moment = time.gmtime(rng.randint(-2208988800, 253402300799))
        pattern = rng.choice(PATTERNS)
        text = qv.format_time_fields(pattern, moment)
        if rng.random() < 0.3:  # a character changed, to be refused or read otherwise
            i = rng.randrange(len(text))
            text = text[:i] + rng.choice("0123456789 :/xQ") + text[i + 1:]
        cases.append((text, pattern))
    for (text, pattern), reply in zip(cases, qvfmt.batch({"parse": t, "pattern": p} for t, p in cases)):
        if reply["tm"] is None:
            with pytest.raises(qv.ParseError) as raised:
                qv.parse(text, pattern)
            failure = raised.value
            assert (failure.errno_name, failure.text_at, failure.pattern_at, failure.reason) == (
                reply["errno"], reply["text_at"], reply["pattern_at"], reply["reason"]), (text, pattern)
            continue
        read = qv.parse(text, pattern)
        assert qv.record_of(read.time) == tuple(reply["tm"]), (text, pattern)
        if reply["days"] is None:
            assert (read.has_date, read.value) == (False, None)
        else:
            assert read.has_date and str(read.value.status) == reply["status"]
            assert read.value.days == day_count_of_reply(reply["days"])


def test_failure_places_are_indexes_into_the_str():
    with pytest.raises(qv.ParseError) as raised:
        qv.parse_time_fields("12/29/1900 7:59:59", "%m/%d/%Y %H:%M:%S")
    failure = raised.value
    assert (failure.text_at, failure.pattern_at, failure.reason, failure.reason_name, failure.errno_name) == (
        11, 9, "%H needs 2 digits", "digitsExpected", "EINVAL")
    assert isinstance(failure, ValueError)
    # The pattern's first character above U+00FF is refused where it stands.
    with pytest.raises(qv.ParseError) as raised:
        qv.parse_time_fields("\u00e9\U0001f600 x", "\u00e9\U0001f600 %d")
    assert (raised.value.errno_name, raised.value.text_at, raised.value.pattern_at) == ("EILSEQ", 0, 1)


def test_fields_the_text_does_not_give_come_from_the_record_given():
    start = time.struct_time((1900, 12, 29, 23, 59, 59, 5, 363, 0))
    read = qv.parse("07:15", "%H:%M", start)
    assert read.time[:6] == (1900, 12, 29, 7, 15, 59) and read.has_date is False and read.value is None
    read = qv.parse("02/29/2024", "%m/%d/%Y", tm_hour=12)
    assert read.value == qv.AutomationDate(45351.5) and read.time.tm_wday == 3  # a Thursday
    assert qv.parse("02/29/12000", "%m/%d/%Y").value.status is qv.DateStatus.INVALID
    with pytest.raises(TypeError, match="text must be a str"):
        qv.parse(b"1900", "%Y")


# The column parse: each text what quorvane.parse gives it.

def _one_by_one(texts, pattern, start=None):
    """What quorvane.parse says of each text: (day count or NaN, status, the ParseError's fields)."""
    rows = []
    for text in texts:
        if text is None:
            rows.append((math.nan, qv.DateStatus.NULL, None))
            continue
        try:
            read = qv.parse(text, pattern, start)
        except qv.ParseError as failure:
            rows.append((math.nan, qv.DateStatus.INVALID, (failure.errno, failure.errno_name, failure.reason,
                                                           failure.reason_name, failure.text_at, failure.pattern_at)))
            continue
        status = read.value.status if read.has_date else qv.DateStatus.NULL
        rows.append((read.value.days if status is qv.DateStatus.VALID else math.nan, status, None))
    return rows


def _column_rows(days, told):
    rows = []
    for i in range(len(days)):
        failure = None
        if told.errno[i]:
            failure = (told.errno[i], told.errno_name[i], told.reason[i], told.reason_name[i], told.text_at[i],
                       told.pattern_at[i])
        else:
            assert (told.errno_name[i], told.reason[i], told.text_at[i], told.pattern_at[i]) == ("", "", -1, -1)
        rows.append((days[i], qv.DateStatus(told.status[i]), failure))
    return rows


def _same(got, expected):
    return len(got) == len(expected) and all(
        (g[0] == e[0] or (math.isnan(g[0]) and math.isnan(e[0]))) and g[1:] == e[1:] for g, e in zip(got, expected))


@pytest.mark.parametrize("pattern", PATTERNS + ["%d.%m.%Y \u00e9", "%#x %H"])
def test_parse_days_is_parse_text_by_text(pattern):
    rng = random.Random(pattern)
    days = np.array([rng.uniform(1, 2958466) for _ in range(300)] + [0.0, -1.5, 2958465.99999])
    texts = list(qv.format_days(days, pattern))
    for i in rng.sample(range(len(texts)), 120):  # broken texts: a character changed, cut, or added
        text = texts[i]
        k = rng.randrange(len(text) + 1)
        texts[i] = rng.choice([text[:k] + rng.choice("0123456789 :/xQ\U0001f600") + text[k + 1:], text[:k],
                               text + "0", "\U0001f600" + text])
    texts += [None, "", "\U0001f600"]
    start = time.struct_time((1999, 6, 15, 7, 8, 9, 1, 166, 0))
    expected = _one_by_one(texts, pattern)
    assert sum(e[2] is not None for e in expected) > 50  # the mix holds texts that do not read
    for given in (texts, np.array(texts, dtype=object), pd.Series(texts, dtype=object)):
        for threads in (1, 3):
            got = qv.parse_days(given, pattern, threads, True)
            assert _same(_column_rows(np.asarray(got[0]), got[1]), expected), (type(given), threads)
    strings = [t for t in texts if t is not None]  # NumPy's str array, where every text is a str
    got = qv.parse_days(np.array(strings), pattern, 2, True, time=start)
    assert _same(_column_rows(got[0], got[1]), _one_by_one(strings, pattern, start))
    assert np.array_equal(qv.parse_days(strings, pattern), qv.parse_days(strings, pattern, 1, True)[0], equal_nan=True)


def test_parse_days_gives_back_format_days_to_the_second():
    rng = np.random.default_rng(21)
    days = rng.uniform(2, 2958466, 20000)  # from 1900-01-01, the first day %Y writes
    days[:4] = [2.0, 2958465.999988426, 36526.5, 60.0]
    read = qv.parse_days(qv.format_days(days, "%Y-%m-%d %H:%M:%S", threads=4), "%Y-%m-%d %H:%M:%S", threads=4)
    seconds = np.round(read * 86400)
    assert np.all(read == seconds / 86400)  # a whole second's day count, the nearest double to it
    assert np.all(np.abs(seconds - days * 86400) <= 0.5 + 1e-4)


def test_parse_days_keeps_the_series_index_and_refuses_as_parse_does():
    import quorvane.pandas  # noqa: F401

    series = pd.Series(["02/29/2024", "02/30/2024", pd.NA, "1/1/2000"], index=[40, 10, 30, 20], name="when")
    days, told = qv.parse_days(series, "%m/%d/%Y", outcomes=True)
    for column in (days, *told):
        assert list(column.index) == [40, 10, 30, 20] and column.name == "when"
    assert list(told.status) == [0, 1, 2, 1] and days[40] == 45351.0 and list(told.reason_name)[1:] == [
        "noSuchDay", "", "digitsExpected"]
    frame = series.quorvane.parse_outcomes("%m/%d/%Y")
    assert list(frame.index) == [40, 10, 30, 20] and frame["days"].equals(series.quorvane.parse("%m/%d/%Y"))
    assert list(frame["text_at"]) == [-1, 3, -1, 0]
    assert qv.parse_days(np.array([["01/02/2000"], ["x"]]), "%m/%d/%Y").shape == (2, 1)
    for pattern in ("%Q", "%d \u0100", "%U %Y"):
        with pytest.raises(qv.ParseError) as raised:
            qv.parse("01", pattern)
        with pytest.raises(qv.ParseError) as column:
            qv.parse_days(["01", "02"], pattern)
        assert (column.value.reason, column.value.text_at, column.value.pattern_at) == (
            raised.value.reason, raised.value.text_at, raised.value.pattern_at)
    with pytest.raises(TypeError, match=r"texts\[1\] must be a str or None, not int"):
        qv.parse_days(["01/02/2000", 5], "%m/%d/%Y")
    with pytest.raises(TypeError, match="texts must be array-like of str"):
        qv.parse_days("01/02/2000", "%m/%d/%Y")
