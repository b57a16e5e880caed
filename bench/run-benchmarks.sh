#!/usr/bin/env bash
# Builds the default preset and measures the programs, each figure a ratio against a peer in the
# same run (absolute times do not hold on a shared machine):
#
#   1. quorvane, start to exit, against a statically linked one-line C++ "hello"
#   2. qvfmt --batch on 100,000 engine lines against the same work in Python, and on 1,000,000
#      against a careful C++ program (bench/batch_simdjson_peer.cpp)
#   3. FormatDateTime's zero path against CAutomationDate::Format, and BuildFormatReport
#   4. the engine against glibc and {fmt} (format_fields_bench)
#   5. the Python package against pandas, on a Dask cluster, its peak memory, its exactness
#      (bench/python_figures.py, the package installed into a virtual environment of its own)
#   6. the parser against glibc's strptime, the column parse against the column format
#      (parse_fields_bench)
#   7. the compiled pattern against the engine, and a column of 10,000,000 day counts against
#      glibc's gmtime_r and strftime doing the same job, a memcpy of its output and eight threads,
#      with its peak memory (column_bench)
#   8. the web build: its size, q.batch against qvfmt --batch, the page; q.formatColumn against the
#      native column call, the page's column mode given 100,000 pasted lines
#   9. qvfmt --file on 10,000,000 lines against a careful C++ peer (bench/file_filter_peer.cpp) and
#      against qvfmt --batch on the same values
#
#   bench/run-benchmarks.sh [BUILD_DIR]     # default build/default, the preset's own folder
#
# Runs are paired or interleaved and reduced to medians; the load average is printed with each
# figure. The Google Benchmark binaries run pinned to processor QV_BENCH_CPU (default 2). The script states whether each goal is met; it fails only when a measurement cannot run.
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build/default}

cmake --preset default -B "$build" >/dev/null
cmake --build "$build" --target quorvane qvfmt value_bench format_fields_bench process_start_bench \
  static_hello static_hello_stdio batch_simdjson_peer parse_fields_bench column_bench \
  file_filter_peer column_rate >/dev/null

echo "machine: $(nproc) processors, load average $(cut -d' ' -f1-3 /proc/loadavg)"
echo

echo "== 1. quorvane start to exit (goal: at most 1.2 times the static C++ hello)"
"$build/bench/process_start_bench" --pairs 200 --goal 1.2 "$build/programs/console/quorvane" "$build/bench/static_hello"
echo "   the same against the leaner stdio hello:"
"$build/bench/process_start_bench" --pairs 200 --goal 1.2 "$build/programs/console/quorvane" "$build/bench/static_hello_stdio"
echo

echo "== 2. qvfmt --batch (goals: at least 10 times the Python peer, at least 300,000 lines/s)"
python3 bench/batch_throughput.py "$build/qvfmt/qvfmt" --lines 100000 --pairs 9
echo
echo "   against the C++ peer (simdjson, glibc strftime, one reply buffer; goal: at least 1.0),"
echo "   both pinned to the last processor:"
python3 bench/batch_throughput.py "$build/qvfmt/qvfmt" --lines 1000000 --pairs 9 --pin $(($(nproc) - 1)) \
  --peer-program "$build/bench/batch_simdjson_peer" --goal-ratio 1 --goal-rate 300000
echo

# Google Benchmark runs: repetitions interleaved at random, so that a change of load or clock hits
# both sides of a ratio alike; the ratios are of the medians' CPU times.
run_benchmark() {  # binary json-output
  local log
  log=$(mktemp /tmp/qv-bench.XXXXXX.log)
  if ! taskset -c "${QV_BENCH_CPU:-2}" "$1" --benchmark_repetitions=12 --benchmark_enable_random_interleaving=true \
    --benchmark_min_warmup_time=0.1 --benchmark_min_time=0.2 \
    --benchmark_out="$2" --benchmark_out_format=json >"$log" 2>&1; then
    cat "$log" >&2
    rm -f "$log"
    exit 1
  fi
  rm -f "$log"
}
value_json=$(mktemp /tmp/qv-value-bench.XXXXXX.json)
engine_json=$(mktemp /tmp/qv-engine-bench.XXXXXX.json)
parse_json=$(mktemp /tmp/qv-parse-bench.XXXXXX.json)
column_json=$(mktemp /tmp/qv-column-bench.XXXXXX.json)
trap 'rm -f "$value_json" "$engine_json" "$parse_json" "$column_json"' EXIT

echo "== 3. the zero path and the report (goals: zero path at most 2 times Format, the report under 2 us)"
echo "   value_bench, medians of 12 interleaved repetitions; load average $(cut -d' ' -f1-3 /proc/loadavg)"
run_benchmark "$build/bench/value_bench" "$value_json"
python3 bench/benchmark_ratios.py "$value_json" \
  --ratio 'Value/FormatDateTimeZero/0=Value/FormatNonZero/0<=2' \
  --ratio 'Value/FormatDateTimeZero/1=Value/FormatNonZero/1<=2' \
  --ratio 'Value/FormatDateTimeZero/2=Value/FormatNonZero/2<=2' \
  --time 'Report/BuildFormatReport<2000'
echo "   (patterns: 0 \"%m%d%y %H%M%S\", 1 \"%m/%d/%Y %H:%M:%S\", 2 \"%A, %B %d, %Y\")"
echo

echo "== 4. the engine against glibc's strftime and wcsftime, {fmt}'s chrono formatting and the floor"
echo "   (goals: at most 0.40 of each peer's time, at most 1.5 times the floor, no heap request)"
echo "   format_fields_bench, pinned, medians of 12 interleaved repetitions; load average $(cut -d' ' -f1-3 /proc/loadavg)"
run_benchmark "$build/bench/format_fields_bench" "$engine_json"
engine_ratios=()
for i in 0 1 2; do
  for peer in GlibcStrftime GlibcWcsftime FmtChrono; do
    engine_ratios+=(--ratio "Pattern/Engine/$i=Pattern/$peer/$i<=0.40")
  done
  engine_ratios+=(--ratio "Pattern/Engine/$i=Pattern/NoCheckFloor/$i<=1.5")
done
python3 bench/benchmark_ratios.py "$engine_json" "${engine_ratios[@]}" \
  --time Scaling/Engine/10 --time Scaling/Engine/100 --time Scaling/Engine/1000
echo "   (patterns: 0 \"%m/%d/%Y %H:%M:%S\", 1 \"%A, %B %d, %Y\", 2 a 200-character pattern;"
echo "    Scaling/Engine/N: one call on a pattern of N conversions; heap requests per call are in the"
echo "    allocs/call column of the run's rows, Allocations/Engine/507 and /508 among them)"
echo "   instructions per call (callgrind):"
bench/instructions_per_call.sh "$build"

echo
echo "== 5. the Python package (bench/python_figures.py; goals: format_days at least 100 times pandas' path,"
echo "   peak memory at most 1.5 times the result, no wrong second)"
venv=$(cd "$build" && pwd)/python-bench  # absolute: the figures run from inside it
rm -rf "$venv"
/usr/bin/python3 -m venv --system-site-packages "$venv"
"$venv/bin/pip" install --quiet --no-build-isolation --no-index ./python
(cd "$venv" && "$venv/bin/python" -W ignore::DeprecationWarning "$OLDPWD/bench/python_figures.py")

echo
echo "== 6. the parser against glibc's strptime, the column parse against the column format"
echo "   (goals: at most 0.5 of strptime's time per call, the column parse at most 2 times the column"
echo "    format of the same pattern)"
echo "   parse_fields_bench, pinned, medians of 12 interleaved repetitions; load average $(cut -d' ' -f1-3 /proc/loadavg)"
run_benchmark "$build/bench/parse_fields_bench" "$parse_json"
parse_ratios=()
for i in 0 1 2; do
  parse_ratios+=(--ratio "Parse/Engine/$i=Parse/GlibcStrptime/$i<=0.5")
  parse_ratios+=(--ratio "Column/Parse/$i=Column/Format/$i<=2")
done
python3 bench/benchmark_ratios.py "$parse_json" "${parse_ratios[@]}"
echo "   (patterns: 0 \"%m/%d/%Y %H:%M:%S\", 1 \"%A, %B %d, %Y\", 2 the 200-character pattern; columns of"
echo "    4,096 values on one thread, UTF-16)"

echo
echo "== 7. columns (goals: the compiled pattern at most 0.7 of the engine's time per record; a column"
echo "   of 10,000,000 day counts by \"%m/%d/%Y %H:%M:%S\" into UTF-8 on one thread at most 0.08 of glibc's"
echo "   gmtime_r + strftime and at most 6 times a memcpy of its output, eight threads at least 5 times"
echo "   one; peak memory at most 1.2 times the output's size)"
echo "   the compiled pattern, from the run of section 4:"
python3 bench/benchmark_ratios.py "$engine_json" \
  --ratio 'Pattern/Compiled/0=Pattern/Engine/0<=0.7' \
  --ratio 'Pattern/Compiled/1=Pattern/Engine/1<=0.7' \
  --ratio 'Pattern/Compiled/2=Pattern/Engine/2<=0.7'
echo "   column_bench, wall-clock medians of 5 interleaved repetitions, not pinned (the eight-thread row"
echo "   needs eight processors); load average $(cut -d' ' -f1-3 /proc/loadavg)"
if ! "$build/bench/column_bench" --benchmark_repetitions=5 --benchmark_enable_random_interleaving=true \
  --benchmark_min_time=0.5 --benchmark_out="$column_json" --benchmark_out_format=json >/dev/null 2>&1; then
  echo "column_bench failed" >&2
  exit 1
fi
python3 bench/benchmark_ratios.py "$column_json" --clock real \
  --ratio 'Column/Quorvane/1/real_time=Column/GlibcPeer/real_time<=0.08' \
  --ratio 'Column/Quorvane/1/real_time=Column/Memcpy/real_time<=6' \
  --ratio 'Column/Quorvane/8/real_time=Column/Quorvane/1/real_time<=0.2'
"$build/bench/column_bench" --peak-memory 1
"$build/bench/column_bench" --peak-memory 8

# The web build's figures, when emscripten and Chromium are there (scripts/install-deps.sh web,
# chromium, chromium-driver).
if command -v em++ >/dev/null && command -v chromedriver >/dev/null; then
  echo
  echo "== 8. the web build: size, q.batch in node against qvfmt --batch, the page in Chromium"
  cmake --preset web >/dev/null
  cmake --build --preset web >/dev/null
  node bench/web_module_figures.mjs build/web/site "$build/qvfmt/qvfmt"
  node bench/web_page_figures.mjs build/web/site
  echo "   q.formatColumn in node against the native column call (goal: at least 1/3 of its rate), and the"
  echo "   page's column mode given 100,000 pasted lines (goal: shown in under 200 ms):"
  node bench/web_column_figures.mjs build/web/site "$build/bench/column_rate"
fi

echo
echo "== 9. qvfmt --file on 10,000,000 lines (goals: at least 2 times the C++ peer's lines per second,"
echo "   at least 5 times qvfmt --batch's on the same values), all pinned to the last processor"
python3 bench/file_filter_throughput.py "$build/qvfmt/qvfmt" "$build/bench/file_filter_peer" --lines 10000000 \
  --rounds 5 --pin $(($(nproc) - 1))
