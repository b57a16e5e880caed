#!/usr/bin/env bash
# Builds and runs every test: the native suite, the same suite under AddressSanitizer and
# UndefinedBehaviorSanitizer, the Windows build's suite under Wine (the end-to-end dialog test
# included), and the hardening stages: the fuzz targets for a bounded time, valgrind's memcheck on
# the programs and the suite under ThreadSanitizer. Installs whatever is missing first (as root).
set -euo pipefail
cd "$(dirname "$0")/.."

jobs=$(nproc)
stage() { printf '\n=== %s\n' "$*"; }

stage "dependencies"
scripts/install-deps.sh

stage "native build and tests"
cmake --preset default
cmake --build --preset default -j "$jobs"
ctest --preset default -j "$jobs"

stage "AddressSanitizer and UndefinedBehaviorSanitizer"
cmake --preset asan
cmake --build --preset asan -j "$jobs"
ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
  ctest --preset asan -j "$jobs"

stage "Windows build, tests under Wine"
cmake --preset windows
cmake --build --preset windows -j "$jobs"
scripts/with-wine.sh ctest --preset windows -j "$jobs"

stage "hardening: fuzz targets, memcheck, ThreadSanitizer"
scripts/hardening.sh

echo
echo "All tests passed."
