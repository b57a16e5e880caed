#!/usr/bin/env bash
# Installs what the build and the tests need and a fresh Debian 12 machine lacks: the JSON and {fmt}
# libraries, the mingw-w64 cross compiler, Wine, Xvfb and the screenshot tools, the packaging tools
# and debootstrap for the clean root the .deb is installed in, emscripten, Chromium and ChromeDriver.
# Run as root it installs them with apt-get; otherwise it names what is missing and fails.
#   scripts/install-deps.sh           everything the tests need
#   scripts/install-deps.sh native    only what the native build needs
#   scripts/install-deps.sh package   what scripts/package.sh needs
#   scripts/install-deps.sh web       what the web build and its page need (scripts/web.sh)
set -euo pipefail

packages=(nlohmann-json3-dev libsimdjson-dev libfmt-dev pkg-config)
# The Windows build, and for the .deb the tools that turn the programs' libraries into Depends.
packaging=(g++-mingw-w64-i686-posix dpkg-dev file)
web=(emscripten python3)
case "${1:-}" in
native) ;;
package) packages+=("${packaging[@]}") ;;
web) packages+=("${web[@]}") ;;
*) packages+=("${packaging[@]}" python3 wine wine32:i386 xvfb x11-apps imagemagick valgrind clang
              libclang-rt-14-dev clang-format-14 clang-tidy-14 unzip debootstrap "${web[@]}" chromium chromium-driver) ;;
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
