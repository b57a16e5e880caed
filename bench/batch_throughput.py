#!/usr/bin/env python3
"""qvfmt --batch against bench/batch_peer.py, the same engine lines in plain Python, in one run.

    bench/batch_throughput.py QVFMT [--lines 100000] [--pairs 9] [--python /usr/bin/python3]
                              [--goal-ratio 10] [--goal-rate 300000]

Writes LINES random valid engine lines (seeded, so every run sees the same input), using the
report's two patterns and "%A, %B %d, %Y" in turn, then runs qvfmt and the peer alternately,
PAIRS times each, every run reading the input file on standard input and writing a file of its
own. Each pair's outputs must be identical byte for byte. Prints the median time of each, the
median of the per-pair ratios peer / qvfmt, and qvfmt's lines per second from its median (the
process's start and exit included), and whether they meet the goals.
"""
import argparse
import os
import random
import statistics
import subprocess
import sys
import tempfile
import time

PATTERNS = ["%m%d%y %H%M%S", "%m/%d/%Y %H:%M:%S", "%A, %B %d, %Y"]


def write_input(path, lines, seed):
    rng = random.Random(seed)
    with open(path, "w", encoding="ascii") as out:
        for i in range(lines):
            record = [rng.randrange(60), rng.randrange(60), rng.randrange(24), rng.randrange(31) + 1,
                      rng.randrange(12), rng.randrange(8100), rng.randrange(7), rng.randrange(366), 0]
            out.write('{"tm":[%s],"pattern":"%s"}\n' % (",".join(map(str, record)), PATTERNS[i % 3]))


def timed_run(command, input_path, output_path):
    with open(input_path, "rb") as source, open(output_path, "wb") as sink:
        start = time.perf_counter()
        completed = subprocess.run(command, stdin=source, stdout=sink)
        elapsed = time.perf_counter() - start
    if completed.returncode != 0:
        sys.exit("batch_throughput: %s exited with %d" % (command[0], completed.returncode))
    return elapsed


def same_file(first, second):
    with open(first, "rb") as a, open(second, "rb") as b:
        return a.read() == b.read()


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("qvfmt")
    parser.add_argument("--lines", type=int, default=100000)
    parser.add_argument("--pairs", type=int, default=9)
    parser.add_argument("--seed", type=int, default=20261222)
    parser.add_argument("--goal-ratio", type=float, default=10.0)
    parser.add_argument("--goal-rate", type=float, default=300000.0)
    parser.add_argument("--python", default="/usr/bin/python3" if os.path.exists("/usr/bin/python3")
                        else sys.executable)
    options = parser.parse_args()
    peer_script = os.path.join(os.path.dirname(os.path.abspath(__file__)), "batch_peer.py")

    with tempfile.TemporaryDirectory(prefix="qv-batch-") as folder:
        input_path = os.path.join(folder, "input.jsonl")
        qvfmt_output = os.path.join(folder, "qvfmt.jsonl")
        peer_output = os.path.join(folder, "peer.jsonl")
        write_input(input_path, options.lines, options.seed)
        load_before = os.getloadavg()

        qvfmt_times, peer_times, ratios = [], [], []
        for _ in range(options.pairs):
            a = timed_run([options.qvfmt, "--batch"], input_path, qvfmt_output)
            b = timed_run([options.python, peer_script], input_path, peer_output)
            if not same_file(qvfmt_output, peer_output):
                sys.exit("batch_throughput: qvfmt and the peer wrote different replies")
            qvfmt_times.append(a)
            peer_times.append(b)
            ratios.append(b / a)
        load_after = os.getloadavg()

    qvfmt_median = statistics.median(qvfmt_times)
    peer_median = statistics.median(peer_times)
    print("qvfmt --batch, %d engine lines, %d paired runs (qvfmt, peer, qvfmt, peer ...), "
          "load average %.2f %.2f %.2f -> %.2f %.2f %.2f"
          % ((options.lines, options.pairs) + load_before + load_after))
    print("  qvfmt  %-40s median %8.1f ms  (min %.1f, max %.1f)"
          % (options.qvfmt, qvfmt_median * 1e3, min(qvfmt_times) * 1e3, max(qvfmt_times) * 1e3))
    print("  peer   %-40s median %8.1f ms  (min %.1f, max %.1f)"
          % (options.python + " batch_peer.py", peer_median * 1e3, min(peer_times) * 1e3,
             max(peer_times) * 1e3))
    print("  replies identical in every pair")
    ratio = statistics.median(ratios)
    rate = options.lines / qvfmt_median
    print("  ratio peer / qvfmt: median of the pairs %.1fx (min %.1f, max %.1f)   goal >= %g: %s"
          % (ratio, min(ratios), max(ratios), options.goal_ratio,
             "met" if ratio >= options.goal_ratio else "MISSED"))
    print("  qvfmt throughput: %.0f lines/s (median run, start and exit included)   goal >= %g: %s"
          % (rate, options.goal_rate, "met" if rate >= options.goal_rate else "MISSED"))


if __name__ == "__main__":
    main()
