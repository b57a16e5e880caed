#!/usr/bin/env bash
# Builds the native program and qvfmt, and shows the format report. With --windows (and a display and Wine),
# builds Quorvane.exe and shows the real dialog instead.
# The report is the only text on standard output; the build's progress and the closing words (where
# qvfmt is, and a command to try) go to standard error. CMAKE_BUILD_PARALLEL_LEVEL bounds the build.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/build-jobs.sh

if [ "${1:-}" = "--windows" ]; then
  scripts/install-deps.sh
  echo "Building Quorvane.exe (the windows preset, build/windows) with $jobs jobs..." >&2
  cmake --preset windows >/dev/null
  cmake --build --preset windows --target Quorvane >&2
  : "${DISPLAY:?--windows needs a display (DISPLAY), for instance an X server or Xvfb}"
  export WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
  exec wine build/windows/programs/windows/Quorvane.exe
fi

scripts/install-deps.sh native
echo "Building the program and qvfmt (the default preset, build/default) with $jobs jobs..." >&2
cmake --preset default >/dev/null
# qvfmt, the explorer that the README shows next, is built too: build/default/qvfmt/qvfmt.
cmake --build --preset default --target quorvane qvfmt >&2
echo "The format report of build/default/programs/console/quorvane:" >&2
status=0
build/default/programs/console/quorvane || status=$?
cat >&2 <<'EOF'

qvfmt, the explorer, is build/default/qvfmt/qvfmt (--help lists its options and every conversion).
One to try, every stage of the zero date's formatting:
  build/default/qvfmt/qvfmt --trace "%m/%d/%Y %H:%M:%S"
EOF
exit "$status"
