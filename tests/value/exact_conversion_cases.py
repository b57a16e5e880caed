#!/usr/bin/env python3
"""Writes exact_conversion_cases.inc: the hard cases of the date conversions, with their expected
results worked out by exact rational arithmetic (fractions.Fraction) and a calendar of its own.

    exact_conversion_cases.py > exact_conversion_cases.inc    # writes the table
    exact_conversion_cases.py --check exact_conversion_cases.inc  # fails if the file is stale

Day count to fields: the double's exact value, its whole part (towards zero) the day and its
fraction's magnitude the time of day, rounded to the nearest second with a half going upwards,
carrying into the next day. Fields to day count: the double nearest to the exact count
(day * 86400 + second) / 86400, with second taken negatively before day 0; Python's division of
two integers is correctly rounded, and each result is checked against its two neighbours.
"""

import math
import sys
from fractions import Fraction

FIRST_DAY = -657434   # 100-01-01
LAST_DAY = 2958465    # 9999-12-31
SECONDS_PER_DAY = 86400


# --- the calendar, by counting: days before a year, then months within it ----------------------

def is_leap(year):
    return year % 4 == 0 and (year % 100 != 0 or year % 400 == 0)


def month_lengths(year):
    return [31, 29 if is_leap(year) else 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31]


def days_before_year(year):
    """Days from 0001-01-01 to year-01-01."""
    previous = year - 1
    return previous * 365 + previous // 4 - previous // 100 + previous // 400


def serial(year, month, day):
    """Days from 0001-01-01 (serial 0) to the date."""
    return days_before_year(year) + sum(month_lengths(year)[:month - 1]) + day - 1


EPOCH = serial(1899, 12, 30)


def ole_day(year, month, day):
    return serial(year, month, day) - EPOCH


def civil(day_number):
    """(year, month, day, weekday with 0 Sunday, day of year from 1) of an OLE day number."""
    number = day_number + EPOCH
    low, high = 1, 10000
    while low < high:  # the last year whose first day is not after the date
        middle = (low + high + 1) // 2
        if days_before_year(middle) <= number:
            low = middle
        else:
            high = middle - 1
    year = low
    day_of_year = number - days_before_year(year) + 1
    rest = day_of_year
    month = 1
    for length in month_lengths(year):
        if rest <= length:
            break
        rest -= length
        month += 1
    weekday = (number + 1) % 7  # 0001-01-01 was a Monday
    return year, month, rest, weekday, day_of_year


assert civil(0) == (1899, 12, 30, 6, 364)
assert civil(25569) == (1970, 1, 1, 4, 1)
assert civil(36585)[:4] == (2000, 2, 29, 2)
assert civil(FIRST_DAY) == (100, 1, 1, 5, 1)
assert civil(LAST_DAY) == (9999, 12, 31, 5, 365)
assert all(civil(ole_day(*civil(n)[:3]))[:3] == civil(n)[:3] for n in range(-800, 800))


# --- the exact model -----------------------------------------------------------------------

def fields_of(days):
    """None when refused, else (year, month, day, hour, minute, second, weekday, day of year)."""
    if not math.isfinite(days):
        return None
    exact = Fraction(days)
    day = math.trunc(exact)
    if day < FIRST_DAY or day > LAST_DAY:
        return None
    seconds = abs(exact - day) * SECONDS_PER_DAY
    second = math.floor(seconds + Fraction(1, 2))
    if second == SECONDS_PER_DAY:
        day += 1
        second = 0
    if day > LAST_DAY:
        return None
    year, month, mday, weekday, yday = civil(day)
    return year, month, mday, second // 3600, second // 60 % 60, second % 60, weekday, yday


def count_of(day, second):
    """The double nearest to the exact day count."""
    numerator = day * SECONDS_PER_DAY + (second if day >= 0 else -second)
    nearest = numerator / SECONDS_PER_DAY
    exact = Fraction(numerator, SECONDS_PER_DAY)
    for neighbour in (math.nextafter(nearest, -math.inf), math.nextafter(nearest, math.inf)):
        assert abs(Fraction(neighbour) - exact) > abs(Fraction(nearest) - exact)
    return nearest


def naive_count_of(day, second):
    """What two roundings give: the day plus (or minus) the fraction seconds / 86400."""
    fraction = second / SECONDS_PER_DAY
    return day + fraction if day >= 0 else day - fraction


# --- the cases -----------------------------------------------------------------------------

def day_sizes():
    """Whole parts of every size, both signs: small counts, every power of two, the range ends."""
    sizes = {0, 1, 2, 3, 5, 62, 100, 127, 128, 129, 1000, 36525, LAST_DAY}
    sizes |= {2 ** k for k in range(22)} | {2 ** k - 1 for k in range(8, 22)}
    negatives = {-s for s in sizes if -s >= FIRST_DAY} | {FIRST_DAY, FIRST_DAY + 1}
    return sorted(s for s in sizes | negatives if FIRST_DAY <= s <= LAST_DAY)


# Carries at the ends of months and years, on both sides of day 0.
CARRY_DAYS = [ole_day(*d) for d in [
    (1899, 12, 31), (1900, 1, 31), (1900, 2, 28), (1900, 12, 31), (2000, 2, 28), (2000, 2, 29),
    (2024, 12, 31), (9999, 11, 30), (9999, 12, 30),
    (1899, 11, 30), (1898, 12, 31), (1896, 2, 28), (1896, 2, 29), (1600, 12, 31), (100, 2, 28),
]]

# Half seconds: 00:00:00.5, 00:05:37.5, 11:59:59.5, 23:59:59.5. 00:05:37.5 is 1/256 of a day, so
# that half second is itself a double at every size of day count.
HALF_SECONDS = [0, 337, 43199, 86399]


def near(value):
    """The double itself and its neighbour on either side."""
    return [math.nextafter(value, -math.inf), value, math.nextafter(value, math.inf)]


def half_second_counts(day, second, negative):
    """Doubles at and around the day count of `second` + 1/2 on `day`."""
    exact = Fraction(2 * second + 1, 2 * SECONDS_PER_DAY)
    point = Fraction(day) - exact if negative else Fraction(day) + exact
    nearest = float(point)  # correctly rounded
    return near(nearest)


# Times far from a half second, well under a second after midnight and as far before the next
# one: 0.4 s halved again and again, so that the fraction takes every binary size from 2^-18 of a
# day down to below what the conversion resolves, and 1e-9 and 1e-6 of a day; on days of several
# sizes, so that the fraction left after the whole part is cut off has every size too.
FAR_FROM_HALF_DAYS = [0, 1, 36525, 2 ** 20, LAST_DAY - 1, -1, -36525, -2 ** 19, FIRST_DAY + 1]
FAR_FROM_HALF_FRACTIONS = ([Fraction(4, 10 * SECONDS_PER_DAY) / 2 ** k for k in range(45)]
                           + [Fraction(1, 10 ** 9), Fraction(1, 10 ** 6)])


def far_from_half_counts(day):
    counts = []
    for fraction in FAR_FROM_HALF_FRACTIONS:
        for time in (fraction, 1 - fraction):  # after midnight, and as long before the next
            if day >= 0:
                counts.append(float(day + time))
            if day <= 0:
                counts.append(float(day - time))
    return counts


def value_cases():
    counts = []
    for day in day_sizes():
        signs = [False, True] if day == 0 else [day < 0]
        # a second of the day that changes with the size, as well as the fixed ones
        spread = (abs(day) * 7919 + 12345) % SECONDS_PER_DAY
        for negative in signs:
            for second in HALF_SECONDS + [spread]:
                counts += half_second_counts(day, second, negative)
            counts += near(float(day))
    for day in CARRY_DAYS:
        counts += half_second_counts(day, 86399, day < 0)
    # Near day 0: the smallest counts and the first half second, both signs.
    for tiny in [5e-324, 2.2250738585072014e-308, 1e-300, 1e-10, 1 / (2 * SECONDS_PER_DAY),
                 5.787037037037037e-06, 62.97705439814815]:
        counts += [tiny, -tiny] + near(tiny) + near(-tiny)
    counts += [0.0, -0.0]
    for day in FAR_FROM_HALF_DAYS:
        counts += far_from_half_counts(day)
    # The range ends, in and just out.
    for end in [float(FIRST_DAY), float(LAST_DAY), float(FIRST_DAY - 1), float(LAST_DAY + 1)]:
        counts += near(end)
    counts += [math.inf, -math.inf, math.nan]
    unique = []
    seen = set()
    for value in counts:
        key = value.hex() if math.isfinite(value) else repr(value) + str(math.copysign(1, value))
        if key not in seen:
            seen.add(key)
            unique.append(value)
    return unique


def count_cases():
    cases = []
    days = sorted(set([s for s in day_sizes() if abs(s) <= 2 ** 12 or s in (FIRST_DAY, LAST_DAY)]
                      + [2 ** 20, 2 ** 21, -2 ** 19] + CARRY_DAYS))
    for day in days:
        fixed = [0, 1, 880, 43199, 43200, 86399]
        # the first seconds of the day where two roundings miss the nearest double
        missed = [s for s in range(SECONDS_PER_DAY)
                  if naive_count_of(day, s) != (day * SECONDS_PER_DAY + (s if day >= 0 else -s)) / SECONDS_PER_DAY][:6]
        for second in sorted(set(fixed + missed)):
            cases.append((day, second))
    return cases


def literal(value):
    if math.isnan(value):
        return "kNaN"
    if math.isinf(value):
        return "kInfinity" if value > 0 else "-kInfinity"
    return value.hex()


def table():
    lines = [
        "// Written by exact_conversion_cases.py; do not edit. Expected values by exact rational",
        "// arithmetic on each double and a calendar of the script's own (see the script).",
        "",
        "// Day count to fields: {days, refused, year, month, day, hour, minute, second, weekday, day of year}",
        "inline const DayCountCase kDayCountCases[] = {",
    ]
    for days in value_cases():
        fields = fields_of(days)
        if fields is None:
            lines.append(f"    {{{literal(days)}, true, 0, 0, 0, 0, 0, 0, 0, 0}},")
        else:
            lines.append(f"    {{{literal(days)}, false, {', '.join(str(f) for f in fields)}}},")
    lines.append("};")
    lines.append("")
    lines.append("// Fields to day count: {year, month, day, hour, minute, second, days}")
    lines.append("inline const FieldsCase kFieldsCases[] = {")
    for day, second in count_cases():
        year, month, mday = civil(day)[:3]
        hms = f"{second // 3600}, {second // 60 % 60}, {second % 60}"
        lines.append(f"    {{{year}, {month}, {mday}, {hms}, {count_of(day, second).hex()}}},")
    lines.append("};")
    return "\n".join(lines) + "\n"


def main():
    text = table()
    if len(sys.argv) == 3 and sys.argv[1] == "--check":
        with open(sys.argv[2], encoding="ascii") as checked_in:
            if checked_in.read() != text:
                sys.exit(f"{sys.argv[2]} is not what exact_conversion_cases.py writes: run it again")
        print("the checked-in table is current")
        return
    sys.stdout.write(text)


if __name__ == "__main__":
    main()
