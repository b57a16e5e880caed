#!/usr/bin/env bash
# Instructions per call of the engine, the compiled pattern, the engine's peers and the floor on the
# three benchmark patterns,
# counted by callgrind over CALLS calls inside format_fields_bench's RepeatCalls (the first call,
# with its one-time costs, stays outside).
#
#   bench/instructions_per_call.sh [BUILD_DIR] [CALLS]    # default build/default, 10000
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build/default}
calls=${2:-10000}
binary="$build/bench/format_fields_bench"
out=$(mktemp -d /tmp/qv-callgrind.XXXXXX)
trap 'rm -rf "$out"' EXIT

printf '%-16s %12s %12s %12s\n' subject pattern-0 pattern-1 pattern-2
for subject in Engine Compiled GlibcStrftime GlibcWcsftime FmtChrono NoCheckFloor; do
  row=$(printf '%-16s' "$subject")
  for pattern in 0 1 2; do
    valgrind --tool=callgrind --callgrind-out-file="$out/$subject.$pattern" \
      --toggle-collect='*RepeatCalls*' "$binary" --repeat "$subject/$pattern" "$calls" >/dev/null 2>&1
    total=$(sed -n 's/^totals: *//p' "$out/$subject.$pattern")
    row+=$(awk -v t="$total" -v n="$calls" 'BEGIN { printf " %12.1f", t / n }')
  done
  echo "$row"
done
