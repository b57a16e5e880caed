#!/usr/bin/env bash
# Builds the native program and qvfmt, and shows the format report. With --windows (and a display and Wine),
# builds Quorvane.exe and shows the real dialog instead.
set -euo pipefail
cd "$(dirname "$0")/.."

if [ "${1:-}" = "--windows" ]; then
  scripts/install-deps.sh
  cmake --preset windows >/dev/null
  cmake --build --preset windows --target Quorvane
  : "${DISPLAY:?--windows needs a display (DISPLAY), for instance an X server or Xvfb}"
  export WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
  exec wine build/windows/programs/windows/Quorvane.exe
fi

scripts/install-deps.sh native
cmake --preset default >/dev/null
# qvfmt, the explorer that the README shows next, is built too: build/default/qvfmt/qvfmt.
cmake --build --preset default --target quorvane qvfmt >/dev/null
exec build/default/programs/console/quorvane
