#!/usr/bin/env python3
"""qvfmt --file against its C++ peer and against qvfmt --batch on the same values, in one run.

    bench/file_filter_throughput.py QVFMT PEER [--lines 10000000] [--rounds 5] [--pin CPU]
                                    [--shortest] [--goal-peer 2] [--goal-batch 5]

Writes LINES random day counts (seeded, so every run sees the same input) from 1900-01-01 to
9999-12-31, one a line, as a spreadsheet writes them: a whole second of a random day, in 15
significant digits ("563566.86349537"); with --shortest instead the shortest decimal of a random
double ("563566.8634953704", 16 or 17 digits). Also the same values as --batch lines ({"days": N, "pattern": P}), with P = "%m/%d/%Y %H:%M:%S". Then runs, in turn and
ROUNDS times, the peer (bench/file_filter_peer.cpp), `qvfmt --file - P` and `qvfmt --batch`, each
reading its input file on standard input and writing a file of its own (--pin: all on one
processor). The peer's output must be qvfmt --file's byte for byte, and every thousandth batch
reply must hold the same text. Prints each one's median lines per second, the medians of the
per-round ratios, and whether they meet the goals: --file at least GOAL_PEER times the peer's lines
per second and at least GOAL_BATCH times --batch's.
"""
import argparse
import json
import os
import random
import statistics
import subprocess
import sys
import tempfile
import time

PATTERN = "%m/%d/%Y %H:%M:%S"


def write_inputs(values_path, batch_path, lines, seed, shortest):
    rng = random.Random(seed)
    with open(values_path, "w", encoding="ascii") as values, open(batch_path, "w", encoding="ascii") as batch:
        chunk_values = []
        chunk_batch = []
        for _ in range(lines):
            if shortest:
                text = repr(rng.uniform(2.0, 2958465.9999))
            else:
                text = "%.15g" % (rng.randrange(2, 2958466) + rng.randrange(86400) / 86400)
            chunk_values.append(text)
            chunk_batch.append('{"days":%s,"pattern":"%s"}' % (text, PATTERN))
            if len(chunk_values) == 100000:
                values.write("\n".join(chunk_values) + "\n")
                batch.write("\n".join(chunk_batch) + "\n")
                chunk_values, chunk_batch = [], []
        if chunk_values:
            values.write("\n".join(chunk_values) + "\n")
            batch.write("\n".join(chunk_batch) + "\n")


def timed_run(command, input_path, output_path):
    with open(input_path, "rb") as source, open(output_path, "wb") as sink:
        start = time.perf_counter()
        process = subprocess.Popen(command, stdin=source, stdout=sink)
        _, status, _ = os.wait4(process.pid, 0)
        elapsed = time.perf_counter() - start
    code = os.waitstatus_to_exitcode(status)
    if code != 0:
        sys.exit("file_filter_throughput: %s exited with %d" % (" ".join(command), code))
    return elapsed


def same_file(first, second):
    with open(first, "rb") as a, open(second, "rb") as b:
        while True:
            x, y = a.read(1 << 20), b.read(1 << 20)
            if x != y:
                return False
            if not x:
                return True


def batch_agrees(texts_path, replies_path):
    with open(texts_path, "rb") as texts, open(replies_path, "rb") as replies:
        for i, (text, reply) in enumerate(zip(texts, replies)):
            if i % 1000 == 0 and json.loads(reply)["text"] != text.rstrip(b"\n").decode("ascii"):
                return False
    return True


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("qvfmt")
    parser.add_argument("peer")
    parser.add_argument("--lines", type=int, default=10000000)
    parser.add_argument("--rounds", type=int, default=5)
    parser.add_argument("--pin", type=int)
    parser.add_argument("--shortest", action="store_true")
    parser.add_argument("--goal-peer", type=float, default=2.0)
    parser.add_argument("--goal-batch", type=float, default=5.0)
    args = parser.parse_args()

    pin = ["taskset", "-c", str(args.pin)] if args.pin is not None else []
    with tempfile.TemporaryDirectory(prefix="qv-file-bench-") as work:
        values = os.path.join(work, "values.txt")
        batch = os.path.join(work, "batch.jsonl")
        write_inputs(values, batch, args.lines, 20261226, args.shortest)
        commands = {
            "peer": (pin + [args.peer, PATTERN], values),
            "file": (pin + [args.qvfmt, "--file", "-", PATTERN], values),
            "batch": (pin + [args.qvfmt, "--batch"], batch),
        }
        times = {name: [] for name in commands}
        over_peer, over_batch = [], []
        for _ in range(args.rounds):
            for name, (command, source) in commands.items():
                times[name].append(timed_run(command, source, os.path.join(work, name + ".out")))
            if not same_file(os.path.join(work, "peer.out"), os.path.join(work, "file.out")):
                sys.exit("file_filter_throughput: the peer's texts are not qvfmt --file's")
            over_peer.append(times["peer"][-1] / times["file"][-1])
            over_batch.append(times["batch"][-1] / times["file"][-1])
        if not batch_agrees(os.path.join(work, "file.out"), os.path.join(work, "batch.out")):
            sys.exit("file_filter_throughput: qvfmt --batch's texts are not qvfmt --file's")

    print("   %d lines of %s; load average %s"
          % (args.lines, "shortest decimals" if args.shortest else "15-digit day counts",
             " ".join("%.2f" % v for v in os.getloadavg())))
    for name, label in (("peer", "C++ peer"), ("file", "qvfmt --file"), ("batch", "qvfmt --batch")):
        print("   %-14s %11.0f lines/s (median of %d, start and exit included)"
              % (label, args.lines / statistics.median(times[name]), args.rounds))
    ratio_peer = statistics.median(over_peer)
    ratio_batch = statistics.median(over_batch)
    print("   --file / peer  %6.2f (median of the per-round ratios; goal >= %g): %s"
          % (ratio_peer, args.goal_peer, "met" if ratio_peer >= args.goal_peer else "not met"))
    print("   --file / batch %6.2f (median of the per-round ratios; goal >= %g): %s"
          % (ratio_batch, args.goal_batch, "met" if ratio_batch >= args.goal_batch else "not met"))


if __name__ == "__main__":
    main()
