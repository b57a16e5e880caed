"""The engine on a record: the three forms of the record, the capacity, and refusals, against
qvfmt's engine lines, glibc's strftime (time.strftime, "C" locale) and hand-worked texts."""

from __future__ import annotations

import errno
import random
import time

import pytest

import quorvane as qv

# 1900-12-29 23:59:59, a Saturday, day 363 from 0: in C's form and in Python's.
C_RECORD = dict(tm_sec=59, tm_min=59, tm_hour=23, tm_mday=29, tm_mon=11, tm_year=0, tm_wday=6, tm_yday=362, tm_isdst=0)
PYTHON_TIME = time.struct_time((1900, 12, 29, 23, 59, 59, 5, 363, 0))


def test_the_three_forms_of_a_record_are_one_record():
    text = "Saturday, December 29, 1900 23:59:59 day 363"
    pattern = "%A, %B %d, %Y %H:%M:%S day %j"
    assert qv.format_time_fields(pattern, PYTHON_TIME) == text
    assert qv.format_time_fields(pattern, tuple(PYTHON_TIME)) == text
    assert qv.format_time_fields(pattern, list(PYTHON_TIME)) == text
    assert qv.format_time_fields(pattern, **C_RECORD) == text
    assert qv.record_of(PYTHON_TIME) == tuple(C_RECORD.values())


@pytest.mark.parametrize("python_weekday, name", [(0, "Monday"), (5, "Saturday"), (6, "Sunday")])
def test_weekdays_count_from_monday_in_python_and_from_sunday_in_c(python_weekday, name):
    fields = list(PYTHON_TIME)
    fields[6] = python_weekday
    assert qv.format_time_fields("%A", fields) == name


@pytest.mark.parametrize("python_weekday", [-1, 7])
def test_a_weekday_out_of_range_stays_out_of_range(python_weekday):
    fields = list(PYTHON_TIME)
    fields[6] = python_weekday
    with pytest.raises(qv.FormatError, match="tm_wday"):
        qv.format_time_fields("%a", fields)
    assert qv.format_time_fields("%Y", fields) == "1900"  # a field no conversion reads is not looked at


def test_struct_times_match_glibc_strftime():
    pattern = "%a %A %b %B %d %H %I %j %m %M %p %S %U %w %W %y %Y %%"
    rng = random.Random(11)
    for _ in range(2000):
        moment = time.gmtime(rng.randint(-2208988800, 253402300799))  # 1900 to 9999
        assert qv.format_time_fields(pattern, moment) == time.strftime(pattern, moment), moment


def test_records_match_qvfmt(qvfmt):
    rng = random.Random(3)
    patterns = ["%c", "%#c", "%x %X", "%Y%m%d", "%#j %#U %#W", "%I %p", "%S", "%Z?", "%", "%#", "\U0001f600 %Y",
                "%A" * 40]
    records = []
    for _ in range(1500):
        record = [rng.randint(0, 61), rng.randint(0, 60), rng.randint(0, 24), rng.randint(0, 32),
                  rng.randint(0, 12), rng.randint(-2, 8200), rng.randint(0, 7), rng.randint(0, 366), 0]
        if rng.random() < 0.05:
            record[rng.randrange(9)] = rng.choice([-(2**31), 2**31 - 1, -1])
        records.append((record, rng.choice(patterns), rng.choice([None, None, 1, 5, 26, 256])))
    lines = [{"tm": r, "pattern": p, **({"capacity": c} if c is not None else {})} for r, p, c in records]
    for (record, pattern, capacity), reply in zip(records, qvfmt.batch(lines)):
        fields = dict(zip(qv.RECORD_FIELDS, record))
        try:
            text = qv.format_time_fields(pattern, capacity=256 if capacity is None else capacity, **fields)
        except qv.FormatError as failure:
            assert (failure.errno_name, reply["text"]) == (reply["errno"], ""), (record, pattern, capacity)
            assert failure.reason and failure.pattern == pattern
        else:
            assert (text, reply["errno"]) == (reply["text"], None), (record, pattern, capacity)


def test_capacity_counts_the_terminator():
    pattern = "%m/%d/%Y"  # 10 characters
    assert qv.format_time_fields(pattern, PYTHON_TIME, capacity=11) == "12/29/1900"
    with pytest.raises(qv.FormatError) as raised:
        qv.format_time_fields(pattern, PYTHON_TIME, capacity=10)
    assert (raised.value.errno_name, raised.value.errno) == ("ERANGE", errno.ERANGE)
    assert raised.value.reason == "the text is 10 characters, more than capacity 10 holds (9 characters and the terminator)"
    with pytest.raises(qv.FormatError, match="EINVAL: capacity 0"):
        qv.format_time_fields(pattern, PYTHON_TIME, capacity=0)
    # Without a capacity the text is as long as it needs to be: far beyond the value's 255.
    assert len(qv.format_time_fields("%#c" * 1000, PYTHON_TIME)) == 36 * 1000


def test_refusals_say_why():
    before_1900 = dict(C_RECORD, tm_year=-1)
    for pattern, name, reason in [
        ("%Y", "EINVAL", "%Y: year before 1900 (tm_year -1)"),
        ("%Q", "EINVAL", "%Q is not a conversion"),
    ]:
        with pytest.raises(qv.FormatError) as raised:
            qv.format_time_fields(pattern, **before_1900)
        assert (raised.value.errno_name, raised.value.reason) == (name, reason)
    for pattern in ["\u0100", "%Y \ud800"]:  # a lone surrogate reaches the engine as the unit it is
        with pytest.raises(qv.FormatError) as raised:
            qv.format_time_fields(pattern, **C_RECORD)
        assert raised.value.errno_name == "EILSEQ" and raised.value.pattern == pattern


@pytest.mark.parametrize(
    "call, error, words",
    [
        (lambda: qv.format_time_fields("%Y", "1900-01-01"), TypeError, "time must be a time.struct_time"),
        (lambda: qv.format_time_fields("%Y", (1900, 1, 1)), ValueError, "9 fields"),
        (lambda: qv.format_time_fields("%Y", (1900.5, 1, 1, 0, 0, 0, 0, 1, 0)), TypeError, "time.tm_year must be an integer"),
        (lambda: qv.format_time_fields("%Y", (2**31 + 1900, 1, 1, 0, 0, 0, 0, 1, 0)), ValueError, "time.tm_year is"),
        (lambda: qv.format_time_fields("%Y", PYTHON_TIME, tm_year=0), TypeError, "not both"),
        (lambda: qv.format_time_fields("%Y", tm_years=0), TypeError, "'tm_years'"),
        (lambda: qv.format_time_fields("%Y", tm_year=2**31), ValueError, "tm_year is 2147483648"),
        (lambda: qv.format_time_fields("%Y", PYTHON_TIME, capacity=-1), ValueError, "capacity is -1"),
        (lambda: qv.format_time_fields(None, PYTHON_TIME), TypeError, "pattern must be a str"),
    ],
)
def test_bad_arguments_name_the_argument(call, error, words):
    with pytest.raises(error, match=words):
        call()
