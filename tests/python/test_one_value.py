"""The one-value calls against qvfmt, the C++ program, on the same values, and against texts worked
out by hand or with exact arithmetic."""

from __future__ import annotations

import copy
import errno
import pickle
import random
import time

import pytest

import quorvane as qv
from conftest import day_count_json, day_count_of_reply
from hard_cases import EDGES, exact_civil_text, half_second_neighbours

PATTERNS = [
    "%m/%d/%Y %H:%M:%S", "%m%d%y %H%M%S", "%A, %d %B %Y", "%#c", "%c", "%x %X", "%I:%M:%S %p", "%j %U %W %w",
    "%#d.%#m.%#y %#H:%#M:%#S", "%Y-%m-%d", "%%j%%p %a", "", "100%", "%Q", "%Y\u5e74", "\u00e9 %B",
    "Room 23 at %H:%M", "%y" * 130,
]


def random_days(rng: random.Random, count: int) -> list[float]:
    kinds = [
        lambda: rng.uniform(-700000, 3000000),
        lambda: float(rng.randint(-700000, 3000000)),
        lambda: rng.uniform(-3, 3),
        lambda: rng.choice(EDGES),
    ]
    return [rng.choice(kinds)() for _ in range(count)]


def test_format_matches_qvfmt_on_both_routes(qvfmt):
    rng = random.Random(20)
    cases = []
    for days in random_days(rng, 1500) + half_second_neighbours(300, 7):
        status = rng.choices(["valid", "invalid", "null"], [8, 1, 1])[0]
        cases.append((days, status, rng.choice(PATTERNS), rng.choice(["routine", "direct"])))
    lines = [{"days": day_count_json(d), "status": s, "pattern": p, "route": r} for d, s, p, r in cases]
    for (days, status, pattern, route), reply in zip(cases, qvfmt.batch(lines)):
        outcome = qv.AutomationDate(days, status).outcome(pattern, route)
        assert outcome.text == reply["text"], (days, status, pattern, route)
        assert str(outcome.status) == reply["status"]
        assert (outcome.errno, outcome.reason) == (reply["errno"], reply["reason"]), (days, pattern, route)


@pytest.mark.parametrize("days", EDGES + half_second_neighbours(60, 3))
def test_hard_day_counts_give_the_exact_second(days):
    expected = exact_civil_text(days)
    if expected is None:
        assert qv.AutomationDate(days).format("%Y", "direct") == "Invalid DateTime"
    elif days == 0:  # the zero value's year is printed by the routine only
        assert qv.format_date_time("%Y-%m-%d %H:%M:%S", days) == expected
    elif expected < "1900":  # the engine prints no year before 1900
        assert qv.AutomationDate(days).format("%m-%d %H:%M:%S", "direct") == expected[5:]
    else:
        assert qv.AutomationDate(days).format("%Y-%m-%d %H:%M:%S", "direct") == expected


def test_engine_refusal_is_a_format_error_with_errno_and_reason():
    value = qv.AutomationDate(0.0)
    outcome = value.outcome("%d %Y", "direct")
    assert outcome == ("", qv.DateStatus.VALID, 0.0, "EINVAL", "%Y: year before 1900 (tm_year -1)")
    with pytest.raises(qv.FormatError) as raised:
        value.format("%d %Y", "direct")
    failure = raised.value
    assert isinstance(failure, ValueError)
    assert (failure.errno_name, failure.errno, failure.pattern) == ("EINVAL", errno.EINVAL, "%d %Y")
    assert str(failure) == "EINVAL: %Y: year before 1900 (tm_year -1)"
    assert pickle.loads(pickle.dumps(failure)).reason == failure.reason
    # A pattern character the engine cannot take; a value Format answers without the engine.
    assert qv.AutomationDate(2).outcome("%Y\u5e74")[3] == "EILSEQ"
    assert qv.AutomationDate(2, "null").outcome("%Q") == ("", qv.DateStatus.NULL, 2.0, None, None)
    assert qv.AutomationDate(2, "invalid").format("%Q") == "Invalid DateTime"


def test_absent_pattern_raises_the_value_s_ole_exception_whatever_the_status():
    for status in qv.DateStatus:
        with pytest.raises(qv.COleException) as raised:
            qv.AutomationDate(2.0, status).format(None, "direct")
        assert raised.value.scode == 0x80070057
        assert "0x80070057" in str(raised.value)
    with pytest.raises(TypeError, match="pattern .*direct route"):
        qv.AutomationDate(2.0).format(None)  # the routine takes no absent pattern


def test_zero_value_on_the_routine():
    # Hand-worked texts of 1899-12-30 00:00:00, a Saturday, day 364.
    for pattern, text in [
        ("%m/%d/%Y %H:%M:%S", "12/30/1899 00:00:00"),
        ("%m%d%y %H%M%S", "123099 000000"),
        ("%A, %d %B %Y", "Saturday, 30 December 1899"),
        ("%I:%M:%S %p %j", "12:00:00 AM 364"),
    ]:
        for days in (0.0, -0.0):
            for status in qv.DateStatus:
                assert qv.AutomationDate(days, status).format(pattern) == text
        assert qv.format_date_time(pattern, 0) == text


def test_set_fields_matches_qvfmt(qvfmt):
    dates = [
        (1900, 12, 29, 23, 59, 59), (1900, 2, 29, 0, 0, 0), (2000, 2, 29, 12, 0, 0), (1900, 1, 1, 24, 0, 0),
        (1900, 1, 1, 0, 60, 0), (1900, 1, 1, 0, 0, 60), (67436, 12, 29, 23, 59, 59), (99, 12, 31, 0, 0, 0),
        (100, 1, 1, 0, 0, 0), (9999, 12, 31, 23, 59, 59), (10000, 1, 1, 0, 0, 0), (1899, 12, 29, 6, 0, 0),
        (-1, 1, 1, 0, 0, 0), (1900, 0, 1, 0, 0, 0),
    ]
    rng = random.Random(5)
    dates += [(rng.randint(100, 9999), rng.randint(1, 12), rng.randint(1, 31), rng.randint(0, 23),
               rng.randint(0, 59), rng.randint(0, 59)) for _ in range(300)]
    replies = qvfmt.batch({"date": list(d), "pattern": "%Y-%m-%d %H:%M:%S", "route": "direct"} for d in dates)
    for date, reply in zip(dates, replies):
        value = qv.AutomationDate(0.0)
        assert str(value.set_fields(*date)) == reply["status"], date
        assert value.days == day_count_of_reply(reply["days"]) and str(value.status) == reply["status"]
        assert value.outcome("%Y-%m-%d %H:%M:%S", "direct").text == reply["text"]
    value = qv.AutomationDate(7.0, "null")
    assert value.set_fields(1900, 12, 29, 23, 59, 59) is qv.DateStatus.VALID
    assert value.format("%m/%d/%Y %H:%M:%S", "direct") == "12/29/1900 23:59:59"


def test_report():
    assert qv.format_report() == (
        "Format for '%m%d%y %H%M%S' = 123099 000000\nFormat for '%m/%d/%Y %H:%M:%S' = 12/30/1899 00:00:00\n"
    )


def test_value_is_a_plain_value():
    value = qv.AutomationDate(2.5, "invalid")
    other = copy.copy(value)
    other.set_fields(1900, 1, 1, 0, 0, 0)
    assert value == qv.AutomationDate(2.5, qv.DateStatus.INVALID) and other != value
    assert pickle.loads(pickle.dumps(value)) == value
    assert repr(value) == "AutomationDate(2.5, invalid)"


@pytest.mark.parametrize(
    "call, error, words",
    [
        (lambda: qv.AutomationDate("2"), TypeError, "days must be a real number"),
        (lambda: qv.AutomationDate(10**400), ValueError, "days is"),
        (lambda: qv.AutomationDate(2, "empty"), ValueError, "status must be"),
        (lambda: qv.AutomationDate(2, 3), ValueError, "status is 3"),
        (lambda: qv.AutomationDate(2).format("%Y", "fast"), ValueError, "route must be"),
        (lambda: qv.AutomationDate(2).format(b"%Y"), TypeError, "pattern must be a str"),
        (lambda: qv.AutomationDate(2).format("%Y\0%m"), ValueError, "pattern holds a NUL"),
        (lambda: qv.AutomationDate(2).set_fields(1900.0, 1, 1, 0, 0, 0), TypeError, "year must be an integer"),
        (lambda: qv.AutomationDate(2).set_fields(1900, 1, 2**31, 0, 0, 0), ValueError, "day is 2147483648"),
        (lambda: qv.format_date_time("%Y", "0"), TypeError, "value must be a real number"),
    ],
)
def test_bad_arguments_name_the_argument(call, error, words):
    with pytest.raises(error, match=words):
        call()


def test_out_of_memory_raises_c_memory_exception(tmp_path):
    # In a child whose address space leaves room for the pattern's UTF-16 form but not for the
    # routine's copy of it, so the text operation itself runs out.
    script = tmp_path / "memory.py"
    script.write_text(
        "import resource, quorvane\n"
        "pattern = '%d' * 50_000_000\n"
        "with open('/proc/self/statm') as f: pages = int(f.read().split()[0])\n"
        "room = pages * resource.getpagesize() + 300_000_000\n"
        "resource.setrlimit(resource.RLIMIT_AS, (room, room))\n"
        "try:\n"
        "    quorvane.format_date_time(pattern, 0.0)\n"
        "except quorvane.CMemoryException as e:\n"
        "    print('CMemoryException', isinstance(e, MemoryError), e)\n"
    )
    import subprocess, sys

    run = subprocess.run([sys.executable, str(script)], capture_output=True, text=True, timeout=60)
    assert run.stdout == "CMemoryException True Out of memory.\n", run.stderr
