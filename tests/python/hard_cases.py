"""Day counts where a second is easily got wrong, and the fields each must give, worked out from the
double's exact value with rational arithmetic: the nearest second, a half second going to the later
time, the fraction of a negative day count being the time after that day's midnight."""

from __future__ import annotations

import datetime
import math
import random
from fractions import Fraction

EPOCH = datetime.date(1899, 12, 30)
FIRST_DAY, LAST_DAY = -657434, 2958465  # 100-01-01 and 9999-12-31


def exact_civil_text(days: float) -> str | None:
    """"YYYY-MM-DD HH:MM:SS" of the day count, or None where it names no date in range."""
    if not math.isfinite(days):
        return None
    exact = Fraction(days)
    whole = int(exact)  # toward zero: the day whose midnight the fraction counts from
    second = math.floor(abs(exact - whole) * 86400 + Fraction(1, 2))
    day = whole + (1 if second == 86400 else 0)
    second %= 86400
    if not FIRST_DAY <= day <= LAST_DAY:
        return None
    date = EPOCH + datetime.timedelta(days=day)
    return f"{date.year:04}-{date.month:02}-{date.day:02} {second // 3600:02}:{second // 60 % 60:02}:{second % 60:02}"


def half_second_neighbours(count: int, seed: int, first: int = FIRST_DAY, last: int = LAST_DAY - 1) -> list[float]:
    """Day counts one double either side of a half second (and the nearest double itself), on days
    `first` to `last` (by default the whole range, negative days included)."""
    rng = random.Random(seed)
    found: list[float] = []
    while len(found) < count:
        day = rng.randint(first, last)
        half = Fraction(2 * rng.randrange(86400) + 1, 2 * 86400)
        nearest = float(day + half if day >= 0 else day - half)
        found.extend((math.nextafter(nearest, -math.inf), nearest, math.nextafter(nearest, math.inf)))
    return found[:count]


# Day counts whose text depends on one bit, or on where a range ends.
EDGES = [
    0.0, -0.0, 5e-324, -5e-324, 2.5, -1.25, -0.5, -0.999999, 1 / 256,  # 1/256: exactly 00:05:37.5
    5.787037037037037e-06, 5.787037037037038e-06, -62.97705439814815,
    float(FIRST_DAY), FIRST_DAY - 0.5, FIRST_DAY - 0.999999999, float(FIRST_DAY - 1),
    float(LAST_DAY), LAST_DAY + 0.99999, LAST_DAY + 0.999995, LAST_DAY + 0.9999999999, float(LAST_DAY + 1),
    math.nan, math.inf, -math.inf, 1e300, -1e300,
]
