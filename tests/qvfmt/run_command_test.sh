#!/usr/bin/env bash
# The run command on a fresh copy of the checkout builds what the README uses next: it prints the
# format report, and qvfmt is there at build/default/qvfmt/qvfmt, answering -h with its help and
# formatting a pattern. A copy, so that the build under test is not the one this checks.
#
#   tests/qvfmt/run_command_test.sh
set -euo pipefail
source_dir=$(cd "$(dirname "$0")/../.." && pwd)
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
fail() { echo "run_command_test: $*" >&2; exit 1; }

copy=$scratch/quorvane
if git -C "$source_dir" rev-parse --is-inside-work-tree >/dev/null 2>&1; then
  git clone -q "$source_dir" "$copy"
else
  mkdir "$copy"
  tar -C "$source_dir" --exclude=./build -cf - . | tar -C "$copy" -xf -
fi

"$copy/scripts/run.sh" > "$scratch/report.txt" 2> "$scratch/run.log" || { cat "$scratch/run.log" >&2; fail "scripts/run.sh failed"; }
expected=$'Format for \'%m%d%y %H%M%S\' = 123099 000000\nFormat for \'%m/%d/%Y %H:%M:%S\' = 12/30/1899 00:00:00'
[ "$(cat "$scratch/report.txt")" = "$expected" ] || fail "the report is not the expected one: $(cat "$scratch/report.txt")"
# Standard error shows the build's progress and ends with where qvfmt is and a command to try.
grep -q '^\[[0-9]*/[0-9]*\] ' "$scratch/run.log" || fail "scripts/run.sh shows no progress of its build: $(cat "$scratch/run.log")"
tail -3 "$scratch/run.log" | grep -qF 'qvfmt, the explorer, is build/default/qvfmt/qvfmt' \
  || fail "scripts/run.sh does not end by saying where qvfmt is: $(tail -3 "$scratch/run.log")"
try=$(tail -1 "$scratch/run.log" | sed 's/^ *//')
[ "${try#build/default/qvfmt/qvfmt }" != "$try" ] || fail "scripts/run.sh does not end with a qvfmt command to try: $try"
(cd "$copy" && eval "$try") > "$scratch/try.txt" || fail "the command it suggests fails: $try"
grep -q "^text             '12/30/1899 00:00:00'$" "$scratch/try.txt" || fail "the command it suggests does not trace: $(cat "$scratch/try.txt")"

qvfmt=$copy/build/default/qvfmt/qvfmt
[ -x "$qvfmt" ] || fail "scripts/run.sh did not build $qvfmt, which the README uses next"
"$qvfmt" -h | grep -q -- '--batch' || fail "qvfmt -h does not print the help"
[ "$("$qvfmt" --days 2 '%Y-%m-%d %A')" = "1900-01-01 Monday" ] || fail "qvfmt does not format"
echo "run_command_test: scripts/run.sh builds quorvane and qvfmt"
