#!/usr/bin/env python3
"""qvfmt --batch against a peer doing the same engine lines, in one run.

    bench/batch_throughput.py QVFMT [--lines 100000] [--pairs 9] [--python /usr/bin/python3]
                              [--peer-program PATH] [--pin CPU] [--goal-ratio 10] [--goal-rate 300000]

Writes LINES random valid engine lines (seeded, so every run sees the same input), using the
report's two patterns and "%A, %B %d, %Y" in turn, then runs qvfmt and the peer alternately,
PAIRS times each, every run reading the input file on standard input and writing a file of its
own. Each pair's outputs must be identical byte for byte. The peer is bench/batch_peer.py (plain
Python) or, with --peer-program, that program (bench/batch_simdjson_peer, the C++ peer); --pin
runs both on one processor (taskset). Prints the median wall and CPU time of each, the median of
the per-pair ratios peer / qvfmt (qvfmt's lines per second over the peer's), and qvfmt's lines
per second from its median (the process's start and exit included), and whether they meet the
goals.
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
    """Runs the command on the files; returns its wall time and its CPU time (user and system)."""
    with open(input_path, "rb") as source, open(output_path, "wb") as sink:
        start = time.perf_counter()
        process = subprocess.Popen(command, stdin=source, stdout=sink)
        _, status, usage = os.wait4(process.pid, 0)
        elapsed = time.perf_counter() - start
        process.returncode = os.waitstatus_to_exitcode(status)
    if process.returncode != 0:
        sys.exit("batch_throughput: %s exited with %d" % (command[0], process.returncode))
    return elapsed, usage.ru_utime + usage.ru_stime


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
    parser.add_argument("--peer-program")
    parser.add_argument("--pin", type=int)
    options = parser.parse_args()
    if options.peer_program:
        peer = [options.peer_program]
        peer_name = options.peer_program
    else:
        peer_script = os.path.join(os.path.dirname(os.path.abspath(__file__)), "batch_peer.py")
        peer = [options.python, peer_script]
        peer_name = options.python + " batch_peer.py"
    qvfmt = [options.qvfmt, "--batch"]
    if options.pin is not None:
        pin = ["taskset", "-c", str(options.pin)]
        qvfmt, peer = pin + qvfmt, pin + peer

    with tempfile.TemporaryDirectory(prefix="qv-batch-") as folder:
        input_path = os.path.join(folder, "input.jsonl")
        qvfmt_output = os.path.join(folder, "qvfmt.jsonl")
        peer_output = os.path.join(folder, "peer.jsonl")
        write_input(input_path, options.lines, options.seed)
        load_before = os.getloadavg()

        qvfmt_times, peer_times, ratios = [], [], []
        qvfmt_cpu, peer_cpu, cpu_ratios = [], [], []
        for _ in range(options.pairs):
            a, a_cpu = timed_run(qvfmt, input_path, qvfmt_output)
            b, b_cpu = timed_run(peer, input_path, peer_output)
            if not same_file(qvfmt_output, peer_output):
                sys.exit("batch_throughput: qvfmt and the peer wrote different replies")
            qvfmt_times.append(a)
            peer_times.append(b)
            ratios.append(b / a)
            qvfmt_cpu.append(a_cpu)
            peer_cpu.append(b_cpu)
            cpu_ratios.append(b_cpu / a_cpu)
        load_after = os.getloadavg()

    qvfmt_median = statistics.median(qvfmt_times)
    peer_median = statistics.median(peer_times)
    print("qvfmt --batch, %d engine lines, %d paired runs (qvfmt, peer, qvfmt, peer ...)%s, "
          "load average %.2f %.2f %.2f -> %.2f %.2f %.2f"
          % ((options.lines, options.pairs,
              "" if options.pin is None else ", both on processor %d" % options.pin)
             + load_before + load_after))
    print("  qvfmt  %-40s median %8.1f ms  (min %.1f, max %.1f), CPU median %.1f ms"
          % (options.qvfmt, qvfmt_median * 1e3, min(qvfmt_times) * 1e3, max(qvfmt_times) * 1e3,
             statistics.median(qvfmt_cpu) * 1e3))
    print("  peer   %-40s median %8.1f ms  (min %.1f, max %.1f), CPU median %.1f ms"
          % (peer_name, peer_median * 1e3, min(peer_times) * 1e3, max(peer_times) * 1e3,
             statistics.median(peer_cpu) * 1e3))
    print("  replies identical in every pair")
    ratio = statistics.median(ratios)
    rate = options.lines / qvfmt_median
    print("  ratio peer / qvfmt: median of the pairs %.2fx (min %.2f, max %.2f)   goal >= %g: %s"
          % (ratio, min(ratios), max(ratios), options.goal_ratio,
             "met" if ratio >= options.goal_ratio else "MISSED"))
    print("  the same of CPU times: %.2fx (min %.2f, max %.2f)"
          % (statistics.median(cpu_ratios), min(cpu_ratios), max(cpu_ratios)))
    print("  qvfmt throughput: %.0f lines/s (median run, start and exit included)   goal >= %g: %s"
          % (rate, options.goal_rate, "met" if rate >= options.goal_rate else "MISSED"))

if __name__ == "__main__":
    main()
