"""Reading text back: against qvfmt's parse lines, the round trip with the engine, and the places of
a failure as indexes into the Python str."""

from __future__ import annotations

import random
import time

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
