#!/usr/bin/env bash
# Installs everything the build and the tests rely on, from Debian 12's archive: the compilers and
# build tools, GoogleTest, Google Benchmark, the JSON and {fmt} libraries, clang-format and
# clang-tidy, the mingw-w64 cross compiler, Wine, Xvfb and the screenshot tools, the packaging
# tools, debootstrap for the clean root the .deb packages are installed in and lintian to check
# them, emscripten, node and npm, Chromium and ChromeDriver. What is installed already is left as
# it is. Run as root it installs the rest with apt-get; otherwise it names what is missing and fails.
#   scripts/install-deps.sh           everything the tests need (scripts/test.sh)
#   scripts/install-deps.sh native    only what the native build and its suite need (scripts/run.sh,
#                                     scripts/check.sh)
#   scripts/install-deps.sh package   what scripts/package.sh needs
#   scripts/install-deps.sh web       what the web build and its page need (scripts/web.sh)
#   scripts/install-deps.sh python    what the Python package needs to build, install and test
set -euo pipefail

# Every build: CMake with Ninja (the presets' generator), g++, pkg-config, git (the lint stage lists
# the tracked files; the run command's test clones the checkout).
packages=(cmake ninja-build g++ binutils pkg-config git)
# The native suite and benchmarks of the default preset: GoogleTest, nlohmann-json (the tests' own
# reader of the replies), Google Benchmark and its peers; python3 writes and runs test tables.
native=(libgtest-dev libgmock-dev nlohmann-json3-dev libbenchmark-dev libfmt-dev libsimdjson-dev python3)
# The Windows build, and for the .deb the tools that turn the programs' libraries into Depends.
packaging=(g++-mingw-w64-i686-posix dpkg-dev file)
# The Windows build's tests compile GoogleTest from its sources (/usr/src/googletest).
windows_tests=(googletest nlohmann-json3-dev)
# emscripten runs on node and loads Debian's acorn; terser minifies the JavaScript module;
# TypeScript checks a program against its types (the package's test); python3 serves the page
# (scripts/web.sh).
web=(emscripten nodejs node-acorn node-terser node-typescript python3)
# The Python package, for Debian's own interpreter: pybind11, NumPy, pandas and Dask (with its
# distributed scheduler), pytest and mypy, and what builds a wheel and a virtual environment offline.
python=(python3-dev python3-pybind11 pybind11-dev python3-numpy python3-pandas python3-dask
        python3-distributed python3-pytest python3-mypy python3-venv python3-pip python3-setuptools
        python3-wheel python3-build)
case "${1:-}" in
native) packages+=("${native[@]}") ;;
package) packages+=("${packaging[@]}" "${windows_tests[@]}" "${python[@]}") ;;
web) packages+=("${web[@]}") ;;
python) packages+=("${python[@]}") ;;
*) packages+=("${native[@]}" "${packaging[@]}" "${windows_tests[@]}" wine wine32:i386 xvfb x11-apps
              imagemagick valgrind clang libclang-rt-14-dev clang-format-14 clang-tidy-14 unzip
              debootstrap lintian "${web[@]}" "${python[@]}" chromium chromium-driver)
   # npm packs and installs the web package; a node that carries its own npm needs no other.
   command -v npm >/dev/null || packages+=(npm) ;;
esac

missing=()
for package in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$package")
  fi
done
[ ${#missing[@]} -eq 0 ] && exit 0

if [ "$(id -u)" -ne 0 ]; then
  echo "Missing packages: ${missing[*]}" >&2
  echo "Install them as root with:" >&2
  echo "  dpkg --add-architecture i386 && apt-get update && apt-get install -y --no-install-recommends ${missing[*]}" >&2
  exit 1
fi

echo "Installing: ${missing[*]}"
if [[ " ${missing[*]} " == *":i386 "* ]] && ! dpkg --print-foreign-architectures | grep -qx i386; then
  dpkg --add-architecture i386
fi
export DEBIAN_FRONTEND=noninteractive
apt-get update -qq
apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
