# Sourced by the scripts that build or test: how many jobs at once, one rule for all of them.
# CMAKE_BUILD_PARALLEL_LEVEL, as CMake itself reads it, when it is set; else the processors online.
# It is exported for every cmake --build (and the builds of pip and npm) that a script starts, and
# CTEST_PARALLEL_LEVEL, unless set, follows it, so that a shared machine can bound them all:
#   CMAKE_BUILD_PARALLEL_LEVEL=4 scripts/test.sh
jobs=${CMAKE_BUILD_PARALLEL_LEVEL:-$(getconf _NPROCESSORS_ONLN)}
case "$jobs" in
'' | *[!0-9]* | 0*)
  echo "CMAKE_BUILD_PARALLEL_LEVEL must be a whole number of jobs from 1, not '$jobs'" >&2
  exit 2 ;;
esac
export CMAKE_BUILD_PARALLEL_LEVEL=$jobs
export CTEST_PARALLEL_LEVEL=${CTEST_PARALLEL_LEVEL:-$jobs}
