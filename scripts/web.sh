#!/usr/bin/env bash
# Builds the web preset (the explorer page, quorvane.mjs and its WebAssembly module, all in
# build/web/site) and serves the page on 127.0.0.1 with python3's http.server until interrupted.
#   scripts/web.sh [PORT]      (default 8000)
# CMAKE_BUILD_PARALLEL_LEVEL bounds the build.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/build-jobs.sh

port="${1:-8000}"
case "$port" in
'' | *[!0-9]*) echo "usage: scripts/web.sh [PORT]   (PORT a number, default 8000)" >&2; exit 2 ;;
esac
scripts/install-deps.sh web
# The native qvfmt is not needed here; the web build compiles the same sources with emscripten.
echo "Building the web preset (build/web) with $jobs jobs..."
cmake --preset web >/dev/null
cmake --build --preset web
site=build/web/site
echo
echo "The Quorvane explorer: http://127.0.0.1:${port}/   (Ctrl-C stops it)"
exec python3 -m http.server --bind 127.0.0.1 --directory "$site" "$port"
