#!/usr/bin/env python3
"""qvfmt under bad input: every option without its value, garbage and huge numbers, invalid UTF-8,
and batch lines of a mebibyte. Each must give a clear message and the right exit status (2 bad
usage, 1 a failed call, 0 done), and in batch mode every other line must still be answered.

Usage: bad_input_test.py QVFMT [unittest arguments, e.g. a test class name]
"""
import json
import resource
import subprocess
import sys
import unittest

QVFMT = None
MIB = 1 << 20
SUBSTITUTE = "59,59,23,29,11,0,6,362,0"  # 1900-12-29 23:59:59
USAGE = b"usage: qvfmt "


def run(arguments, stdin=b""):
    return subprocess.run([QVFMT] + arguments, input=stdin, capture_output=True, timeout=120)


class CommandLineCase(unittest.TestCase):
    def assert_usage_error(self, arguments, *phrases):
        result = run(arguments)
        shown = repr(arguments)[:200]
        self.assertEqual(result.returncode, 2, shown)
        self.assertEqual(result.stdout, b"", shown)
        first, _, rest = result.stderr.partition(b"\n")
        self.assertTrue(first.startswith(b"qvfmt: "), shown)
        for phrase in phrases:
            self.assertIn(phrase, first, shown)
        self.assertTrue(rest.startswith(USAGE), shown)

    def assert_output(self, arguments, status, stdout, stderr_phrase=None):
        result = run(arguments)
        shown = repr(arguments)
        self.assertEqual(result.returncode, status, shown)
        self.assertEqual(result.stdout, stdout, shown)
        if stderr_phrase is None:
            self.assertEqual(result.stderr, b"", shown)
        else:
            self.assertIn(stderr_phrase, result.stderr, shown)
            self.assertNotIn(USAGE, result.stderr, shown)


class MissingArguments(CommandLineCase):
    OPTIONS = ["--days", "--date", "--status", "--tm", "--capacity"]

    def test_every_option_as_the_last_argument(self):
        for option in self.OPTIONS:
            with self.subTest(option=option):
                self.assert_usage_error([option], b"option '%s' needs a value" % option.encode())
                self.assert_usage_error(["%Y", option], b"option '%s' needs a value" % option.encode())
        self.assert_usage_error(["--tm", SUBSTITUTE, "--capacity"], b"option '--capacity' needs a value")

    def test_the_next_option_is_not_taken_for_a_value_silently(self):
        # Without its value an option takes the next argument, which is then named as a bad value.
        for option in ["--days", "--date", "--status", "--tm"]:
            with self.subTest(option=option):
                self.assert_usage_error([option, "--direct", "%Y"], b"bad value '--direct' for " + option.encode())
        self.assert_usage_error(["--tm", SUBSTITUTE, "--capacity", "--", "%Y"], b"bad value '--' for --capacity")


class GarbageNumbers(CommandLineCase):
    CASES = {
        "--days": ["12x", "0x10", "", " 1", "1 ", "1,5", "--", "1e", "e5", "+1", "nan(1)", "infinity", "NaN", "--1"],
        "--tm": ["a,b,c,d,e,f,g,h,i", "1,2,3,4,5,6,7,8", "1,2,3,4,5,6,7,8,9,10", "1,,3,4,5,6,7,8,9",
                 "+1,2,3,4,5,6,7,8,9", "1.5,2,3,4,5,6,7,8,9", " 1,2,3,4,5,6,7,8,9", "1,2,3,4,5,6,7,8,9,", ""],
        "--capacity": ["abc", "+5", "5 ", "0x10", "", "-1", "1e3", "12.0"],
        "--date": ["1900-12-29T", "1900/12/29 00:00:00", "1900-12-29 00:00", "1900-12-29t00:00:00",
                   "-1900-12-29 00:00:00", "1900-12-29 00:00:00 ", "1900-12-29 -1:00:00", ""],
        "--status": ["VALID", "", "valid?", "0"],
    }

    def test_each_bad_value_is_named(self):
        for option, values in self.CASES.items():
            for value in values:
                with self.subTest(option=option, value=value):
                    prefix = ["--tm", SUBSTITUTE] if option == "--capacity" else []
                    self.assert_usage_error(prefix + [option, value, "%Y"],
                                            b"bad value '%s' for %s: expected " % (value.encode(), option.encode()))


class HugeNumbers(CommandLineCase):
    def test_numbers_past_their_type_are_bad_usage(self):
        cases = [
            ["--days", "1e309"], ["--days", "-1e309"], ["--days", "1" + "0" * 400],
            ["--tm", "2147483648,0,0,1,0,0,0,0,0"], ["--tm", "0,0,0,1,0,0,0,0,-2147483649"],
            ["--tm", SUBSTITUTE, "--capacity", "4294967296"],
            ["--tm", SUBSTITUTE, "--capacity", "99999999999999999999999"],
            ["--date", "2147483648-01-01 00:00:00"], ["--date", "1900-01-01 00:00:99999999999"],
        ]
        for arguments in cases:
            with self.subTest(arguments=arguments):
                self.assert_usage_error(arguments + ["%Y"], b"bad value '%s'" % arguments[-1].encode())

    def test_numbers_that_fit_reach_the_routines(self):
        # Day counts outside the range are a value without a calendar date.
        for days in ["1e308", "-1e308", "2958466", "-657435", "1.7976931348623157e308"]:
            with self.subTest(days=days):
                self.assert_output(["--days", days, "%Y"], 0, b"Invalid DateTime\n")
        self.assert_output(["--days", "4.9e-324", "--direct", "%H:%M"], 0, b"00:00\n")
        # Arguments past 16 bits leave the value invalid, never another date; the refusal is said.
        for date in ["65536-01-01 00:00:00", "67436-12-29 23:59:59", "2147483647-12-29 23:59:59",
                     "1900-65548-29 23:59:59", "1900-12-29 65559:59:59"]:
            with self.subTest(date=date):
                self.assert_output(["--date", date, "--direct", "%Y"], 1, b"Invalid DateTime\n",
                                   b"SetFields refuses the date")

    def test_extreme_records_and_capacities(self):
        self.assert_output(["--tm", "0,0,0,1,0,2147483647,0,0,0", "%Y"], 0, b"2147485547\n")
        for capacity in ["4294967295", "2147483633"]:
            with self.subTest(capacity=capacity):
                self.assert_output(["--tm", SUBSTITUTE, "--capacity", capacity, "%Y"], 1, b"\n",
                               b"EINVAL: capacity " + capacity.encode() + b" is above the engine's largest")
        lowest = "-2147483648"
        self.assert_output(["--tm", ",".join([lowest] * 9), "%S", "%%"], 1, b"\n%\n", b"'%S': EINVAL")


class InvalidUtf8(CommandLineCase):
    SEQUENCES = [b"\xff", b"\xc0\x80", b"\xed\xa0\x80", b"\xf4\x90\x80\x80", b"\xe2\x82", b"\x80"]

    def test_patterns_and_values_that_are_not_utf8(self):
        for sequence in self.SEQUENCES:
            escaped = "".join("\\x%02X" % byte for byte in sequence).encode()
            for arguments in ([b"%Y" + sequence], [b"--days", b"2", sequence + b"%Y"], [b"--status", sequence, b"%Y"],
                              [b"--tm", SUBSTITUTE.encode() + sequence, b"%Y"]):
                with self.subTest(arguments=arguments):
                    self.assert_usage_error(arguments, b"is not valid UTF-8", escaped)


ENGINE_PROBE = b'{"tm": [59,59,23,29,11,0,6,362,0], "pattern": "%Y %#c", "capacity": 256}'
ENGINE_ANSWER = {"text": "1900 Saturday, December 29, 1900 23:59:59", "result": 41, "errno": None, "reports": 0}
VALUE_PROBE = b'{"days": 0, "pattern": "%m/%d/%Y %H:%M:%S"}'
VALUE_ANSWER = {"text": "12/30/1899 00:00:00", "status": "valid", "days": 0, "errno": None, "reason": None}


def engine_line(pattern, capacity=256):
    return b'{"tm": [59,59,23,29,11,0,6,362,0], "pattern": "' + pattern + b'", "capacity": %d}' % capacity


class Batch(unittest.TestCase):
    def run_batch(self, lines, final_line_feed=True):
        """Runs the lines, each followed by both probes, and returns the answers to the lines."""
        stdin = b""
        for line in lines:
            stdin += line + b"\n" + ENGINE_PROBE + b"\n" + VALUE_PROBE + b"\n"
        if not final_line_feed:
            stdin = stdin[:-1]
        result = run(["--batch"], stdin)
        self.assertEqual(result.returncode, 0)
        self.assertEqual(result.stderr, b"")
        replies = result.stdout.split(b"\n")
        self.assertEqual(replies.pop(), b"", "the last reply ends in a line feed")
        self.assertEqual(len(replies), 3 * len(lines), "one reply per line")
        answers = []
        for index, reply in enumerate(replies):
            self.assertTrue(all(0x20 <= byte < 0x7F for byte in reply), "plain ASCII")
            parsed = json.loads(reply)
            self.assertIsInstance(parsed, dict)
            if index % 3 == 0:
                answers.append(parsed)
            else:
                self.assertEqual(parsed, ENGINE_ANSWER if index % 3 == 1 else VALUE_ANSWER, "probe %d" % index)
        return answers

    def assert_errors(self, lines):
        for line, answer in zip(lines, self.run_batch(lines)):
            with self.subTest(line=line[:80]):
                self.assertEqual(list(answer), ["error"])
                self.assertTrue(answer["error"])
                self.assertLess(len(answer["error"]), 1000, "a message, not an echo of the line")

    def test_garbage_and_huge_numbers(self):
        self.assert_errors([
            engine_line(b"%Y").replace(b"256", b'"12"'), engine_line(b"%Y", 0).replace(b" 0}", b" -1}"),
            engine_line(b"%Y").replace(b"256", b"1.5"), engine_line(b"%Y").replace(b"256", b"1e400"),
            engine_line(b"%Y").replace(b"256", b"4294967296"), engine_line(b"%Y").replace(b"256", b"9" * 30),
            engine_line(b"%Y").replace(b"362", b"2147483648"), engine_line(b"%Y").replace(b"362", b"-2147483649"),
            engine_line(b"%Y").replace(b"362", b"0x10"), engine_line(b"%Y").replace(b"362,0]", b"362]"),
            b'{"days": 1e400, "pattern": "%Y"}', b'{"days": "1e3", "pattern": "%Y"}', b'{"days": 1e, "pattern": "%Y"}',
            b'{"date": [2147483648,1,1,0,0,0], "pattern": "%Y"}', b'{"date": [1900,1,1,0,0], "pattern": "%Y"}',
            b'{"days": 2, "status": "VALID", "pattern": "%Y"}',
        ])
        answers = self.run_batch([
            engine_line(b"%Y", 4294967295), engine_line(b"%Y").replace(b"0,6,362", b"2147483647,6,362"),
            b'{"days": 1e308, "pattern": "%Y"}', b'{"days": -1.7976931348623157e308, "pattern": "%Y"}',
            b'{"date": [65536,1,1,0,0,0], "route": "direct", "pattern": "%Y"}',
        ])
        self.assertEqual(answers, [
            {"text": "", "result": 0, "errno": "EINVAL", "reports": 0},
            {"text": "2147485547", "result": 10, "errno": None, "reports": 0},
            {"text": "Invalid DateTime", "status": "valid", "days": 1e308, "errno": None, "reason": None},
            {"text": "Invalid DateTime", "status": "valid", "days": -1.7976931348623157e308, "errno": None, "reason": None},
            {"text": "Invalid DateTime", "status": "invalid", "days": 0, "errno": None, "reason": None},
        ])

    def test_invalid_utf8(self):
        self.assert_errors([
            engine_line(b"%Y\xff"), engine_line(b"\xc0\x80"), engine_line(b"\xed\xa0\x80"), engine_line(b"\xe2\x82"),
            engine_line(b"\\ud800"), b'{"days": 2, "pattern": "%Y"}\xff', b"\xef\xbb\xbf\xff{", b"\x00", b"\x80" * 100,
        ])

    def test_lines_of_a_mebibyte(self):
        letters = b"a" * MIB
        lines = [
            b"x" * MIB, b"[" * MIB, b"{" * MIB, b'"' + letters, b"\xff" * MIB, b" " * MIB,
            engine_line(letters + b"\xff"), b'{"days": 2, "pattern": "%Y", "padding": "' + letters + b'"}',
        ]
        self.assert_errors(lines)
        answers = self.run_batch([
            engine_line(letters), engine_line(letters, 2 * MIB), engine_line(b"%Y" * (MIB // 2), 3 * MIB),
            b'{"days": 2, "pattern": "' + b"%Y" * (MIB // 2) + b'"}',
            b" " * MIB + VALUE_PROBE,
            engine_line(b"\\u00e9" * (MIB // 6), MIB),
        ], final_line_feed=False)
        self.assertEqual(answers[0], {"text": "", "result": 0, "errno": "ERANGE", "reports": 0})
        self.assertEqual(answers[1], {"text": letters.decode(), "result": MIB, "errno": None, "reports": 0})
        self.assertEqual(answers[2], {"text": "1900" * (MIB // 2), "result": 2 * MIB, "errno": None, "reports": 0})
        self.assertEqual(answers[3], {"text": "", "status": "valid", "days": 2, "errno": "ERANGE",
                                      "reason": "the text is more than capacity 256 holds (255 characters and the terminator)"})
        self.assertEqual(answers[4], VALUE_ANSWER)
        self.assertEqual(answers[5], {"text": "\u00e9" * (MIB // 6), "result": MIB // 6, "errno": None, "reports": 0})


class MemoryLimit(unittest.TestCase):
    """Batch lines beyond the memory that a limit on the address space (RLIMIT_AS, as ulimit -v
    sets it) leaves: each is answered with an error saying so, and every line after it is answered
    as ever. Needs a build without sanitizers, which reserve more address space than any limit."""

    def run_limited(self, limit_kib, stdin):
        def limit():
            resource.setrlimit(resource.RLIMIT_AS, (limit_kib * 1024, limit_kib * 1024))
        return subprocess.run([QVFMT, "--batch"], input=stdin, capture_output=True, timeout=120,
                              preexec_fn=limit)

    def address_space_kib(self):
        """qvfmt's address space once it has answered a report line (VmPeak)."""
        process = subprocess.Popen([QVFMT, "--batch"], stdin=subprocess.PIPE, stdout=subprocess.PIPE)
        process.stdin.write(b'{"report": true}\n')
        process.stdin.flush()
        process.stdout.readline()
        with open("/proc/%d/status" % process.pid) as status:
            peak = next(int(line.split()[1]) for line in status if line.startswith("VmPeak:"))
        process.stdin.close()
        process.stdout.read()
        self.assertEqual(process.wait(timeout=60), 0)
        return peak

    def replies(self, result):
        self.assertEqual(result.returncode, 0, result.stderr[:300])
        self.assertEqual(result.stderr, b"")
        self.assertTrue(result.stdout.endswith(b"\n"))
        return [json.loads(line) for line in result.stdout.split(b"\n")[:-1]]

    def test_too_little_memory_to_start(self):
        # Downwards from what qvfmt needs, 64 KiB at a time: every run answers its line, until the
        # first that cannot, which says so and exits 1 (never exit 0 with the line unanswered).
        limit = self.address_space_kib() + 256
        while True:
            result = self.run_limited(limit, ENGINE_PROBE + b"\n")
            if result.returncode != 0:
                break
            self.assertEqual(self.replies(result), [ENGINE_ANSWER], "limit %d KiB" % limit)
            limit -= 64
        self.assertEqual((result.returncode, result.stdout, result.stderr), (1, b"", b"qvfmt: out of memory\n"),
                         "limit %d KiB" % limit)

    def test_a_huge_blank_line_then_a_report(self):
        # ulimit -v 1300000 and 100 MiB of blanks: the line is past the bound, so it is never kept.
        result = self.run_limited(1300000, b" " * (100 * MIB) + b'\n{"report": true}\n' + ENGINE_PROBE + b"\n")
        answers = self.replies(result)
        self.assertEqual(len(answers), 3)
        self.assertEqual(answers[0], {"error": "the line is longer than the bound of 16777216 bytes; it was read "
                                               "to its end and skipped"})
        self.assertTrue(answers[1]["text"].startswith("Format for "))
        self.assertEqual(answers[2], ENGINE_ANSWER)

    def test_lines_past_a_tight_limit(self):
        # 8 MiB above what qvfmt needs: a line of 3 MiB is held (its buffer of 4 MiB grows from
        # 2 MiB), but its pattern as UTF-16 (6 MiB more) is not; a line of 15 MiB cannot be held
        # (its buffer of 16 MiB grows from 8 MiB).
        limit = self.address_space_kib() + 8 * 1024
        pattern = b"a" * (3 * MIB)
        held_not_formatted = [engine_line(pattern), b'{"days": 1, "pattern": "' + pattern + b'"}',
                              b'{"days": 1, "route": "direct", "pattern": "' + pattern + b'"}']
        not_held = b'{"report": true}' + b" " * (15 * MIB)
        for first in held_not_formatted:
            with self.subTest(line=first[:40]):
                answers = self.replies(self.run_limited(limit, first + b"\n" + ENGINE_PROBE + b"\n"))
                self.assertEqual(answers, [{"error": "not enough memory for this line"}, ENGINE_ANSWER])
        answers = self.replies(self.run_limited(limit, not_held + b"\n" + ENGINE_PROBE + b"\n"))
        self.assertEqual(answers, [
            {"error": "not enough memory to hold the line; it was read to its end and skipped"}, ENGINE_ANSWER])

        # All of them in one run, each followed by lines that need little: after a failed line the
        # reader, the engine and the output are usable again. What memory is left after a failure
        # may change which of the two messages a later line gets.
        lines = [not_held] + held_not_formatted + [not_held, b'{"report": true}']
        stdin = b"".join(line + b"\n" + ENGINE_PROBE + b"\n" + VALUE_PROBE + b"\n" for line in lines)
        answers = self.replies(self.run_limited(limit, stdin))
        self.assertEqual(len(answers), 3 * len(lines))
        for index in range(len(lines)):
            first, engine, value = answers[3 * index: 3 * index + 3]
            if index < len(lines) - 1:
                self.assertIn(first, [{"error": "not enough memory for this line"},
                                      {"error": "not enough memory to hold the line; it was read to its end and skipped"}],
                              "line %d" % (3 * index + 1))
            else:
                self.assertTrue(first["text"].startswith("Format for "))
            self.assertEqual(engine, ENGINE_ANSWER, "line %d" % (3 * index + 2))
            self.assertEqual(value, VALUE_ANSWER, "line %d" % (3 * index + 3))


class UnwritableOutput(unittest.TestCase):
    """A standard output that refuses every write (/dev/full) is said on standard error, exit 1."""

    def run_into_full_device(self, arguments, stdin=b""):
        with open("/dev/full", "wb") as full:
            return subprocess.run([QVFMT] + arguments, input=stdin, stdout=full, stderr=subprocess.PIPE,
                                  timeout=120)

    def test_every_mode(self):
        for arguments, stdin in [(["%Y"], b""), (["--tm", SUBSTITUTE, "%Y"], b""), (["--help"], b""),
                                 (["--batch"], engine_line(b"%Y") + b"\n")]:
            result = self.run_into_full_device(arguments, stdin)
            self.assertEqual(result.returncode, 1, arguments)
            self.assertIn(b"qvfmt: standard output cannot be written", result.stderr, arguments)


if __name__ == "__main__":
    QVFMT = sys.argv.pop(1)
    unittest.main(verbosity=1)
