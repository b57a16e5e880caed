#!/usr/bin/env bash
# The column tests in WebAssembly: the same sources as column_test, compiled by em++ against the web
# build's library (build/web, cmake --build --preset web) with GoogleTest from its sources, and run
# in node. The web build runs on one thread, so the threaded cases run there on the caller's thread.
#
#   tests/column/run_in_node.sh [WEB_BUILD_DIR]
set -euo pipefail
cd "$(dirname "$0")/../.."
web=${1:-build/web}
out=$web/column-test
mkdir -p "$out"
export NODE_PATH=${NODE_PATH:-/usr/share/nodejs}
gtest=/usr/src/googletest/googletest
em++ -std=c++20 -O2 -fwasm-exceptions -D_LIBCPP_DISABLE_EXTERN_TEMPLATE -I. -I"$gtest/include" -I"$gtest" \
  "$gtest/src/gtest-all.cc" "$gtest/src/gtest_main.cc" \
  tests/column/compiled_pattern_test.cpp tests/column/format_column_test.cpp tests/column/days_from_fields_test.cpp \
  "$web/quorvane/column/libquorvane_column.a" "$web/quorvane/datetime/libquorvane_value.a" \
  "$web/quorvane/datetime/libquorvane_engine.a" "$web/quorvane/platform/libquorvane_platform.a" \
  -sALLOW_MEMORY_GROWTH=1 -sENVIRONMENT=node -sSINGLE_FILE=1 -o "$out/column_test.js" 2>/dev/null
node "$out/column_test.js"
