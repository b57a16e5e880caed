#!/usr/bin/env bash
# Builds and runs every test: the native suite, the Python package (installed into a fresh virtual
# environment, its tests run there), clang-format and clang-tidy (scripts/lint.sh), the
# run command on a fresh copy, the same suite under AddressSanitizer and UndefinedBehaviorSanitizer,
# the Windows build's suite under Wine (the end-to-end dialog test included), the packages
# (lintian on the two .deb packages, which are installed in a clean Debian root made here, their
# programs run from PATH and examples/consumer built against them there; the Windows .zip), the web
# build (its module against native qvfmt in node, its calls' errors and types, its package, its page
# in headless Chromium), and
# the hardening stages: the fuzz targets for a bounded time, valgrind's memcheck on
# the programs and the suite under ThreadSanitizer. Installs whatever is missing first (as root).
set -euo pipefail
cd "$(dirname "$0")/.."

source scripts/build-jobs.sh
# Each stage is headed with the seconds since the start, so that a slow stage shows in CI's log.
stage() { printf '\n=== %s (at %d s)\n' "$*" "$SECONDS"; }

stage "dependencies"
scripts/install-deps.sh

stage "native build and tests"
cmake --preset default
cmake --build --preset default -j "$jobs"
ctest --preset default -j "$jobs"

stage "the Python package: pip install into a fresh venv, pytest and mypy on what it installed"
tests/python/package_test.sh build/python-test build/default/qvfmt/qvfmt

stage "clang-format and clang-tidy"
scripts/lint.sh build/default

stage "the run command on a fresh copy builds the report and qvfmt"
tests/qvfmt/run_command_test.sh

stage "AddressSanitizer and UndefinedBehaviorSanitizer"
cmake --preset asan
cmake --build --preset asan -j "$jobs"
ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
  ctest --preset asan -j "$jobs"

stage "Windows build, tests under Wine"
cmake --preset windows
cmake --build --preset windows -j "$jobs"
scripts/with-wine.sh ctest --preset windows -j "$jobs"

stage "packages: the two .deb, the .zip and the wheel, lintian, the .deb installed in a clean root"
scripts/package.sh
deb=(build/packages/quorvane_*.deb) dev_deb=(build/packages/libquorvane-dev_*.deb)
zip=(build/packages/Quorvane-*-win32.zip)
scripts/with-wine.sh tests/package/check_packages.sh "${deb[@]}" "${dev_deb[@]}" "${zip[@]}" build/release/qvfmt/qvfmt
tests/package/lintian_clean.sh "${deb[@]}" "${dev_deb[@]}"
tests/package/clean_root.sh "${deb[@]}" "${dev_deb[@]}" build/clean-root
tests/python/check_wheel.sh build/packages/quorvane-*.whl build/release/qvfmt/qvfmt

stage "web build: the module against qvfmt in node, its package, the page in headless Chromium"
cmake --preset web
cmake --build --preset web -j "$jobs"
tests/column/run_in_node.sh build/web
node tests/web/batch_matches_qvfmt.mjs build/web/site build/default/qvfmt/qvfmt 20000
node tests/web/zone_names_match_qvfmt.mjs build/web/site build/default/qvfmt/qvfmt
node tests/web/parse_call_test.mjs build/web/site
node tests/web/module_test.mjs build/web/site
node tests/web/format_column_matches.mjs build/web/site build/default/qvfmt/qvfmt
tests/web/package_test.sh build/web/site build/default/qvfmt/qvfmt
node tests/web/explorer_page_test.mjs build/web/site build/default/qvfmt/qvfmt build/web/explorer-page.png
node tests/web/parse_mode_page_test.mjs build/web/site build/default/qvfmt/qvfmt
node tests/web/column_mode_page_test.mjs build/web/site build/default/qvfmt/qvfmt

stage "hardening: fuzz targets, memcheck, ThreadSanitizer"
scripts/hardening.sh

echo
echo "All tests passed in $SECONDS s."
