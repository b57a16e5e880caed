"""The Python package's figures, each beside its peer in the same run (run-benchmarks.sh runs it
with the package installed in a virtual environment of its own):

  1. format_days on 1,000,000 day counts, one thread, against pandas' path
     pd.to_datetime(s, unit="D", origin="1899-12-30").dt.strftime(pattern), pairs interleaved
     (goal: at least 100 times as fast), and the texts compared with pandas' where it rounds right
  2. quorvane.dask.format_days on LocalClusters of 1, 2 and 4 worker processes: lines per second
     and the ratio to the one-process call, the cluster's start timed apart
  3. the peak memory of format_days on 10,000,000 values (goal: at most 1.5 times the result's own
     size), each in a fresh process
  4. exactness on 200,000 day counts a double away from a half second: pandas' wrong seconds beside
     Quorvane's (goal: 0), the right second worked out with rational arithmetic

  python_figures.py [speed|dask|memory|exactness ...]     (all four by default)
"""

from __future__ import annotations

import functools
import os
import statistics
import subprocess
import sys
import time
from pathlib import Path

import numpy as np
import pandas as pd

import quorvane
import quorvane.dask

sys.path.insert(0, str(Path(__file__).resolve().parents[1] / "tests" / "python"))
from hard_cases import exact_civil_text, half_second_neighbours  # noqa: E402  (the tests' oracle)

PATTERN = "%m/%d/%Y %H:%M:%S"
ORIGIN = "1899-12-30"
# pandas' datetime64[ns] holds 1677-09-21 to 2262-04-11: the day counts here stay within it. (Before
# day 0 pandas also reads a day count otherwise: -1.25 is 1899-12-28 18:00 to it, 1899-12-29 06:00
# as an OLE Automation date.)
PANDAS_DAYS = (-80000, 130000)


def load() -> str:
    return "load average " + " ".join(open("/proc/loadavg").read().split()[:3])


def verdict(met: bool) -> str:
    return "goal met" if met else "GOAL NOT MET"


def whole_second_days(count: int, seed: int) -> np.ndarray:
    """Day counts of whole seconds, as a spreadsheet holds them: the double nearest each."""
    rng = np.random.default_rng(seed)
    days = rng.integers(2, PANDAS_DAYS[1], count)  # from 1900, the engine's first year
    seconds = rng.integers(0, 86400, count)
    counts, status = quorvane.days_from_fields(days_fields(days, seconds))
    assert (status == 0).all()
    return counts


def days_fields(days: np.ndarray, seconds: np.ndarray) -> np.ndarray:
    return (np.datetime64(ORIGIN, "s") + days.astype("timedelta64[D]") + seconds.astype("timedelta64[s]"))


def pandas_texts(series: pd.Series, pattern: str, rounded: bool = False) -> pd.Series:
    times = pd.to_datetime(series, unit="D", origin=ORIGIN)
    return (times.dt.round("s") if rounded else times).dt.strftime(pattern)


def figure_speed(pairs: int = 5, count: int = 1_000_000) -> None:
    print(f"== format_days, {count:,} day counts, one thread, against pandas (goal: at least 100 times)")
    series = pd.Series(whole_second_days(count, 1))
    array = series.to_numpy()
    ours_array, ours_series, theirs = [], [], []
    for _ in range(pairs):
        start = time.perf_counter()
        texts = quorvane.format_days(array, PATTERN)
        ours_array.append(time.perf_counter() - start)
        start = time.perf_counter()
        quorvane.format_days(series, PATTERN)
        ours_series.append(time.perf_counter() - start)
        start = time.perf_counter()
        pandas_path = pandas_texts(series, PATTERN)
        theirs.append(time.perf_counter() - start)
    a, s, p = (statistics.median(x) for x in (ours_array, ours_series, theirs))
    print(f"   {pairs} interleaved runs, medians; {load()}")
    print(f"   pandas path                     {p * 1e9 / count:8.1f} ns per value")
    print(f"   format_days, NumPy in and out   {a * 1e9 / count:8.1f} ns per value: {p / a:6.1f} times as fast ({verdict(p / a >= 100)})")
    print(f"   format_days, Series in and out  {s * 1e9 / count:8.1f} ns per value: {p / s:6.1f} times as fast")
    rounded = pandas_texts(series, PATTERN, rounded=True).to_numpy()
    unrounded = pandas_path.to_numpy()
    print(f"   texts: {int((texts == rounded).sum()):,} of {count:,} the same as pandas' after .round('s'); "
          f"without it pandas truncates to the second below for {int((texts != unrounded).sum()):,}")


def _partition(number: int, per_partition: int) -> pd.Series:
    rng = np.random.default_rng(50 + number)
    start = number * per_partition
    return pd.Series(rng.uniform(-700000.0, 3000000.0, per_partition), index=pd.RangeIndex(start, start + per_partition))


def figure_dask(count: int = 10_000_000, partitions: int = 16, repeats: int = 3) -> None:
    import dask.dataframe as dd
    import distributed

    per = count // partitions
    print(f"== quorvane.dask.format_days, {count:,} values in {partitions} partitions, workers of one thread each")
    parts = [_partition(n, per) for n in range(partitions)]
    local = pd.concat(parts)
    whole, by_part = [], []
    for _ in range(repeats):
        start = time.perf_counter()
        quorvane.format_days(local, PATTERN)
        whole.append(time.perf_counter() - start)
        start = time.perf_counter()
        for part in parts:  # as one worker does it: a partition's texts dropped before the next
            quorvane.format_days(part, PATTERN)
        by_part.append(time.perf_counter() - start)
    one_rate = count / statistics.median(whole)
    part_rate = count / statistics.median(by_part)
    print(f"   one process, format_days on the whole Series: {one_rate:12,.0f} lines/s (the one-process call)")
    print(f"   one process, partition by partition:          {part_rate:12,.0f} lines/s; {load()}")
    del local, parts
    divisions = [n * per for n in range(partitions)] + [partitions * per - 1]
    for workers in (1, 2, 4):
        start = time.perf_counter()
        with distributed.LocalCluster(n_workers=workers, threads_per_worker=1, processes=True, host="127.0.0.1",
                                      dashboard_address=None) as cluster, distributed.Client(cluster) as client:
            client.wait_for_workers(workers)
            started = time.perf_counter() - start
            days = dd.from_map(functools.partial(_partition, per_partition=per), range(partitions), divisions=divisions,
                               meta=pd.Series([], dtype=float)).persist()
            distributed.wait(days)
            runs = []
            for _ in range(repeats):
                start = time.perf_counter()
                lengths = quorvane.dask.format_days(days, PATTERN).map_partitions(len).compute()
                runs.append(time.perf_counter() - start)
                assert int(lengths.sum()) == count
        rate = count / statistics.median(runs)
        print(f"   {workers} worker{'s' if workers > 1 else ' '}: {rate:12,.0f} lines/s, {rate / one_rate:5.2f} times the "
              f"one-process call, {rate / part_rate:5.2f} times partition by partition "
              f"(cluster start {started:.1f} s apart; median of {repeats})")


MEMORY_CHILD = """
import sys, numpy as np, quorvane, pandas as pd
count, kind = int(sys.argv[1]), sys.argv[2]
days = np.random.default_rng(3).uniform(-10000.0, 80000.0, count)
days = pd.Series(days) if kind == "series" else days
def status(key):
    for line in open("/proc/self/status"):
        if line.startswith(key):
            return int(line.split()[1]) * 1024
open("/proc/self/clear_refs", "w").write("5")  # the peak starts again from here
before = status("VmRSS:")
texts = quorvane.format_days(days, "%m/%d/%Y %H:%M:%S")
peak = status("VmHWM:") - before
if kind == "series":
    size = texts.to_numpy().nbytes + sum(map(sys.getsizeof, texts))
else:
    size = texts.nbytes
print(peak, size)
"""


def figure_memory(count: int = 10_000_000) -> None:
    print(f"== peak memory of format_days on {count:,} values (goal: at most 1.5 times the result's own size)")
    for kind, what in (("array", "NumPy array in, NumPy str array out"), ("series", "Series in, Series of str out")):
        run = subprocess.run([sys.executable, "-c", MEMORY_CHILD, str(count), kind], capture_output=True, text=True, check=True)
        peak, size = map(int, run.stdout.split())
        ratio = peak / size
        print(f"   {what}: peak {peak / 2**20:7.1f} MiB above the start, result {size / 2**20:7.1f} MiB: "
              f"{ratio:.2f} times ({verdict(ratio <= 1.5)})")


def figure_exactness(count: int = 200_000) -> None:
    print(f"== exactness on {count:,} day counts one double away from a half second (goal: Quorvane 0 wrong)")
    # The neighbours either side, not the nearest double itself, on days from 1900 to pandas' end.
    neighbours = half_second_neighbours(count * 3 // 2, 17, 2, PANDAS_DAYS[1])
    days = np.array([d for i, d in enumerate(neighbours) if i % 3 != 1][:count])
    pattern = "%Y-%m-%d %H:%M:%S"
    exact = [exact_civil_text(d) for d in days.tolist()]
    ours = quorvane.format_days(days, pattern, "direct").tolist()
    series = pd.Series(days)
    rounded = pandas_texts(series, pattern, rounded=True).tolist()
    truncated = pandas_texts(series, pattern).tolist()
    ours_wrong = sum(o != e for o, e in zip(ours, exact))
    print("   | | wrong second | of |")
    print("   |---|---:|---:|")
    print(f"   | pandas, .round('s') then strftime | {sum(p != e for p, e in zip(rounded, exact)):,} | {days.size:,} |")
    print(f"   | pandas, strftime alone | {sum(p != e for p, e in zip(truncated, exact)):,} | {days.size:,} |")
    print(f"   | Quorvane format_days | {ours_wrong:,} | {days.size:,} |")
    print(f"   ({verdict(ours_wrong == 0)}; the right second from each double's exact value, by rational arithmetic)")


FIGURES = {"speed": figure_speed, "dask": figure_dask, "memory": figure_memory, "exactness": figure_exactness}

if __name__ == "__main__":
    print(f"quorvane {quorvane.__version__}, numpy {np.__version__}, pandas {pd.__version__}, {os.cpu_count()} processors")
    for name in sys.argv[1:] or list(FIGURES):
        FIGURES[name]()
        print()
