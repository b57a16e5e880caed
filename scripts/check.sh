#!/usr/bin/env bash
# The quick check before a commit: the native build (default preset, build/default) and its whole
# suite, in about a minute from nothing on a machine of 15 processors, seconds when little has
# changed. scripts/test.sh is the full test command: sanitizers, Windows, packages, web, hardening.
# As root it first installs what the native build lacks.
set -euo pipefail
cd "$(dirname "$0")/.."

source scripts/build-jobs.sh
scripts/install-deps.sh native
cmake --preset default >/dev/null
cmake --build --preset default -j "$jobs"
ctest --preset default -j "$jobs"
