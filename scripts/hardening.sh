#!/usr/bin/env bash
# The hardening stages, run by scripts/test.sh after the default build and its tests:
#   1. the libFuzzer targets (fuzz preset, build/fuzz), each for a bounded time from a copy of its
#      committed seed corpus, so the repository stays clean;
#   2. valgrind's memcheck on quorvane and qvfmt of the default build (build/default);
#   3. the test suite under ThreadSanitizer (tsan preset, build/tsan).
# Any finding fails the script at once, with the evidence printed.
#
# Arguments name the stages to run (fuzz, memcheck, tsan); without any, all three run.
# Environment: QV_FUZZ_SECONDS (default 60) bounds each fuzz target; QV_BUILD_ROOT (default build)
# is where the fuzz and tsan builds go and where the default build is found.
set -euo pipefail
cd "$(dirname "$0")/.."

source scripts/build-jobs.sh
fuzz_seconds=${QV_FUZZ_SECONDS:-60}
build_root=${QV_BUILD_ROOT:-build}
work=$(mktemp -d "${TMPDIR:-/tmp}/qv-hardening.XXXXXX")
trap 'rm -rf "$work"' EXIT

stages=("$@")
[ ${#stages[@]} -gt 0 ] || stages=(fuzz memcheck tsan)
for name in "${stages[@]}"; do
  case "$name" in fuzz | memcheck | tsan) ;; *) echo "unknown stage '$name' (fuzz, memcheck, tsan)" >&2; exit 2 ;; esac
done
wanted() { [[ " ${stages[*]} " == *" $1 "* ]]; }

stage() { printf '\n=== %s\n' "$*"; }
finding() {
  printf '\n*** HARDENING FINDING: %s\n' "$*" >&2
  exit 1
}

# --- 1. fuzz targets ---------------------------------------------------------------------------
if wanted fuzz; then
stage "fuzz targets, ${fuzz_seconds} s each"
cmake --preset fuzz -B "$build_root/fuzz"
cmake --build "$build_root/fuzz" -j "$jobs"

targets=(engine value api round_trip batch_line page_session parse)
findings_dir="$build_root/fuzz/findings"
declare -A pids
for target in "${targets[@]}"; do
  corpus="$work/corpus-$target"
  mkdir -p "$corpus"
  cp fuzz/corpus/"$target"/* "$corpus"/
  options=(-max_total_time="$fuzz_seconds" -print_final_stats=1 -artifact_prefix="$work/$target-")
  asan_options=${ASAN_OPTIONS:-}
  if [ "$target" = batch_line ] || [ "$target" = page_session ]; then
    # A batch line may ask for any capacity up to 2,147,483,632: qvfmt then holds a buffer of twice
    # that many bytes and the engine a scratch area of as many again. The program answers ENOMEM
    # when the memory cannot be had, so let such requests through, and let a refused one fail as
    # the program expects instead of ending the run.
    options+=(-malloc_limit_mb=8192 -rss_limit_mb=4096)
    asan_options="allocator_may_return_null=1${asan_options:+:$asan_options}"
  fi
  # The targets are single-threaded and run side by side.
  ASAN_OPTIONS="$asan_options" "$build_root/fuzz/fuzz/qv_fuzz_$target" "${options[@]}" "$corpus" \
    > "$work/$target.log" 2>&1 &
  pids[$target]=$!
done

failed=()
for target in "${targets[@]}"; do
  if ! wait "${pids[$target]}"; then
    failed+=("$target")
  fi
done
printf '%-12s %14s %8s %8s\n' target executions cov ft
for target in "${targets[@]}"; do
  done_line=$(grep -E '^#[0-9]+[[:space:]]+DONE' "$work/$target.log" | tail -n 1 || true)
  executions=$(sed -nE 's/^#([0-9]+).*/\1/p' <<<"$done_line")
  cov=$(sed -nE 's/.* cov: ([0-9]+).*/\1/p' <<<"$done_line")
  ft=$(sed -nE 's/.* ft: ([0-9]+).*/\1/p' <<<"$done_line")
  printf '%-12s %14s %8s %8s\n' "$target" "${executions:-?}" "${cov:-?}" "${ft:-?}"
done
if [ ${#failed[@]} -gt 0 ]; then
  mkdir -p "$findings_dir"
  for target in "${failed[@]}"; do
    echo "--- $target: the end of its log" >&2
    tail -n 60 "$work/$target.log" >&2
    cp "$work/$target.log" "$findings_dir/"
    cp "$work/$target"-* "$findings_dir/" 2>/dev/null || true
  done
  finding "fuzz targets ${failed[*]} failed; logs and inputs kept in $findings_dir"
fi
fi

# --- 2. valgrind memcheck ----------------------------------------------------------------------
if wanted memcheck; then
stage "valgrind memcheck on quorvane and qvfmt (default build)"
default_build="$build_root/default"
quorvane="$default_build/programs/console/quorvane"
qvfmt="$default_build/qvfmt/qvfmt"
for program in "$quorvane" "$qvfmt"; do
  [ -x "$program" ] || finding "$program is missing: build the default preset first"
done

# memcheck replaces malloc and free only in a program that loads the shared C library; in a
# statically linked one it sees no heap at all and reports the C library's own start-up. So a
# statically linked quorvane is checked as linked dynamically, built from the same sources and
# options with the static link turned off (QV_STATIC_FRONT_END=OFF).
uses_shared_libc() { readelf -d "$1" 2>/dev/null | grep -q 'NEEDED.*\[libc\.so'; }
if ! uses_shared_libc "$quorvane"; then
  echo "quorvane of the default build is linked statically; building a dynamically linked one for memcheck"
  cmake --preset default -B "$build_root/memcheck" -DQV_STATIC_FRONT_END=OFF > "$work/memcheck-configure.log" 2>&1 ||
    { cat "$work/memcheck-configure.log" >&2; finding "the memcheck build did not configure"; }
  cmake --build "$build_root/memcheck" -j "$jobs" --target quorvane
  quorvane="$build_root/memcheck/programs/console/quorvane"
  uses_shared_libc "$quorvane" ||
    finding "quorvane is linked statically even with QV_STATIC_FRONT_END=OFF, so memcheck cannot check it: programs/console/CMakeLists.txt needs that option to turn the static link off"
fi
for program in "$quorvane" "$qvfmt"; do
  uses_shared_libc "$program" || finding "$program does not load the shared C library: memcheck cannot check it"
done

memcheck_runs=0
# memcheck EXPECTED-STATUS PROGRAM ARGUMENTS... (standard input from the caller): the program's exit
# status must be the expected one and memcheck must report no error and no leak (definite or
# possible; the C++ runtime keeps its emergency exception pool reachable to the end, by design).
memcheck() {
  local expected=$1
  shift
  memcheck_runs=$((memcheck_runs + 1))
  local log="$work/memcheck-$memcheck_runs.log"
  local status=0
  valgrind --tool=memcheck --error-exitcode=1 --leak-check=full \
    --log-file="$log" "$@" > "$work/memcheck-$memcheck_runs.out" 2>&1 || status=$?
  if ! grep -q 'ERROR SUMMARY: 0 errors' "$log"; then
    cat "$log" >&2
    finding "memcheck found errors in: $*"
  fi
  if [ "$status" -ne "$expected" ]; then
    cat "$work/memcheck-$memcheck_runs.out" >&2
    finding "exit status $status instead of $expected under memcheck: $*"
  fi
  local shown="$*"
  printf 'clean (exit %d): %s\n' "$status" "${shown:0:160}"
}

substitute=59,59,23,29,11,0,6,362,0
memcheck 0 "$quorvane" < /dev/null
memcheck 0 "$qvfmt" --days 2 '%Y-%m-%d %A' '%#c' < /dev/null
memcheck 0 "$qvfmt" --trace '%m/%d/%Y %H:%M:%S' '%I:%M:%S %p' < /dev/null
memcheck 1 "$qvfmt" --date '1900-02-29 00:00:00' --direct '%Y' '100%' < /dev/null
memcheck 0 "$qvfmt" --tm "$substitute" --capacity 2000 '%Z %z %#x %X' "$(printf 'x%.0s' {1..600})" < /dev/null
memcheck 1 "$qvfmt" --tm "$substitute" --capacity 4 '%Y' < /dev/null
memcheck 2 "$qvfmt" --days < /dev/null
memcheck 0 "$qvfmt" --help < /dev/null

batch_input="$work/batch-input.jsonl"
{
  echo '{"tm": [59,59,23,29,11,0,6,362,0], "pattern": "%m/%d/%Y %H:%M:%S", "capacity": 256}'
  echo '{"tm": null, "pattern": "%Y", "capacity": 256}'
  echo '{"tm": [60,0,0,1,0,0,0,0,0], "pattern": "%S", "capacity": 256}'
  echo '{"days": 0, "status": "null", "pattern": "%x %X"}'
  echo '{"days": "nan", "route": "direct", "pattern": "%Y"}'
  echo '{"date": [67436,12,29,23,59,59], "pattern": "%Y"}'
  echo '{"days": 2, "route": "direct", "pattern": null}'
  echo '{"report": true}'
  echo 'not a JSON line'
  printf '{"tm": [59,59,23,29,11,0,6,362,0], "pattern": "%s", "capacity": 300000}\n' "$(head -c 200000 /dev/zero | tr '\0' 'a')"
  printf '{"days": 2, "pattern": "\xff"}'  # invalid UTF-8, and no final line feed
} > "$batch_input"
memcheck 0 "$qvfmt" --batch < "$batch_input"
fi

# --- 3. ThreadSanitizer ------------------------------------------------------------------------
if wanted tsan; then
stage "tests under ThreadSanitizer"
cmake --preset tsan -B "$build_root/tsan"
cmake --build "$build_root/tsan" -j "$jobs"
TSAN_OPTIONS="halt_on_error=1 second_deadlock_stack=1 ${TSAN_OPTIONS:-}" \
  ctest --test-dir "$build_root/tsan" -j "$jobs" --output-on-failure --no-tests=error ||
  finding "tests failed under ThreadSanitizer"
fi

echo
echo "Hardening passed (${stages[*]}): nothing found."
