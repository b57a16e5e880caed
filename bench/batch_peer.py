#!/usr/bin/env python3
"""The peer of qvfmt --batch for engine lines: the same work, line by line, in plain Python.

Reads {"tm": [sec, min, hour, mday, mon, year, wday, yday, isdst], "pattern": S} lines on standard
input and writes {"text": S, "result": N, "errno": null, "reports": 0} for each, formatted by
time.strftime (glibc's strftime underneath), exactly as qvfmt writes them for valid records.
"""
import json
import sys
import time


def main():
    out = sys.stdout
    for line in sys.stdin:
        request = json.loads(line)
        sec, minute, hour, mday, mon, year, wday, yday, isdst = request["tm"]
        # Python's record counts months and days of the year from 1, the weekday from Monday.
        record = (year + 1900, mon + 1, mday, hour, minute, sec, (wday + 6) % 7, yday + 1, isdst)
        text = time.strftime(request["pattern"], record)
        out.write(json.dumps({"text": text, "result": len(text), "errno": None, "reports": 0},
                             separators=(",", ":")))
        out.write("\n")


if __name__ == "__main__":
    main()
