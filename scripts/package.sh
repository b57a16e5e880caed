#!/usr/bin/env bash
# Makes the packages in build/packages, all of the version set in CMakeLists.txt:
#   quorvane_VERSION_ARCH.deb         qvfmt and quorvane with their man pages (the native
#                                     Release build, installed under /usr)
#   libquorvane-dev_VERSION_ARCH.deb  the headers, the static libraries, the CMake package and
#                                     quorvane.pc, from the same build
#   Quorvane-VERSION-win32.zip        Quorvane.exe, qvfmt.exe, the README and the licence (the
#                                     Windows build)
#   quorvane-VERSION-cp311-...whl     the Python package for Debian's /usr/bin/python3, with the
#                                     licence (python/, built by the python preset's settings)
# The executables in both are stripped. As root it first installs what the builds lack.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/build-jobs.sh

scripts/install-deps.sh package
rm -rf build/packages

cmake --preset release >/dev/null
cmake --build --preset release -j "$jobs"
cpack --preset deb

cmake --preset windows >/dev/null
cmake --build --preset windows -j "$jobs"
cpack --preset windows-zip

/usr/bin/python3 -m build --no-isolation --wheel --outdir build/packages python

ls -l build/packages/*.deb build/packages/*.zip build/packages/*.whl
