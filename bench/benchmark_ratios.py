#!/usr/bin/env python3
"""Ratios of Google Benchmark medians from one run's JSON output (--benchmark_out).

    bench/benchmark_ratios.py RUN.json [--clock cpu|real] [--ratio NAME=PEER[<=GOAL]]... [--time NAME[<GOAL_NS]]...

Each --ratio prints median(NAME) / median(PEER) by CPU time (or wall-clock time with --clock real,
for rows that run threads of their own), with "met" or "missed" against the
goal when one is given; each --time prints the median of NAME. The run must have been made with
--benchmark_repetitions, so that it holds "_median" aggregates.
"""
import argparse
import json
import re
import sys


def medians(path, clock="cpu"):
    with open(path, encoding="utf-8") as source:
        run = json.load(source)
    found = {}
    for row in run["benchmarks"]:
        if row.get("run_type") == "aggregate" and row.get("aggregate_name") == "median":
            scale = {"ns": 1.0, "us": 1e3, "ms": 1e6, "s": 1e9}[row.get("time_unit", "ns")]
            found[row["run_name"]] = row[clock + "_time"] * scale
    return found


def lookup(table, name):
    if name not in table:
        sys.exit("benchmark_ratios: no median for %s (have: %s)" % (name, ", ".join(sorted(table))))
    return table[name]


def verdict(met):
    return "met" if met else "MISSED"


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("run")
    parser.add_argument("--ratio", action="append", default=[])
    parser.add_argument("--time", action="append", default=[])
    parser.add_argument("--clock", choices=["cpu", "real"], default="cpu")
    options = parser.parse_args()
    table = medians(options.run, options.clock)

    for item in options.ratio:
        match = re.fullmatch(r"([^=]+)=([^<]+?)(?:<=([0-9.]+))?", item)
        if not match:
            sys.exit("benchmark_ratios: --ratio NAME=PEER[<=GOAL], not %r" % item)
        name, peer, goal = match.groups()
        ratio = lookup(table, name) / lookup(table, peer)
        line = "  %-34s / %-30s %6.2fx  (%.1f ns / %.1f ns)" % (name, peer, ratio, table[name], table[peer])
        if goal:
            line += "   goal <= %s: %s" % (goal, verdict(ratio <= float(goal)))
        print(line)

    for item in options.time:
        match = re.fullmatch(r"([^<]+?)(?:<([0-9.]+))?", item)
        if not match:
            sys.exit("benchmark_ratios: --time NAME[<GOAL_NS], not %r" % item)
        name, goal = match.groups()
        value = lookup(table, name)
        line = "  %-34s %10.1f ns" % (name, value)
        if goal:
            line += "   goal < %s ns: %s" % (goal, verdict(value < float(goal)))
        print(line)


if __name__ == "__main__":
    main()
