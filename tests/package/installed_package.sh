#!/usr/bin/env bash
# Checks of the install, in a staging folder, as another project sees it.
#   installed_package.sh stage BUILD STAGING              installs BUILD into STAGING afresh
#   installed_package.sh headers STAGING CXX              only the public headers, each compiling alone
#   installed_package.sh cmake STAGING WORK EXPECTED      examples/consumer through find_package
#   installed_package.sh pkg-config STAGING WORK CXX EXPECTED   the same program through pkg-config
#   installed_package.sh man-page STAGING                 the man page names every option of --help
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
consumer=$here/../../examples/consumer
fail() { echo "FAIL: $*" >&2; exit 1; }

# The headers a consumer includes, and the platform headers they include in turn.
public_headers="quorvane/datetime/automation_date.h
quorvane/datetime/format_fields.h
quorvane/datetime/invalid_argument_report.h
quorvane/datetime/zero_date.h
quorvane/platform/failure.h
quorvane/platform/ole_date.h
quorvane/platform/wide_text.h
quorvane/report/format_report.h"

case "$1" in
stage)
  rm -rf "$3"
  cmake --install "$2" --prefix "$3" >/dev/null
  ;;
headers)
  staging=$2 cxx=$3
  installed=$(cd "$staging/include" && find . -type f | sed 's|^\./||' | LC_ALL=C sort)
  [ "$installed" = "$public_headers" ] || fail "installed headers differ from the public ones:
$(diff <(echo "$public_headers") <(echo "$installed"))"
  work=$(mktemp -d); trap 'rm -rf "$work"' EXIT
  for header in $installed; do
    # Alone in a translation unit, with only the installed tree to find what it includes.
    printf '#include <%s>\n' "$header" > "$work/alone.cpp"
    "$cxx" -std=c++20 -Wall -Wextra -Wpedantic -Werror -fsyntax-only -I "$staging/include" \
      "$work/alone.cpp" || fail "$header does not compile on its own"
  done
  ;;
cmake)
  staging=$2 work=$3 expected=$4
  rm -rf "$work"
  cmake -S "$consumer" -B "$work" -DCMAKE_PREFIX_PATH="$staging" -DCMAKE_BUILD_TYPE=Release >/dev/null
  cmake --build "$work" >/dev/null
  diff -u "$expected" <("$work/consumer") || fail "the consumer built through find_package printed otherwise"
  ;;
pkg-config)
  staging=$2 work=$3 cxx=$4 expected=$5
  rm -rf "$work"; mkdir -p "$work"
  pc_dir=$(dirname "$(find "$staging" -name quorvane.pc)")
  # Only the staged package: never a quorvane.pc of the machine's own.
  flags=$(PKG_CONFIG_LIBDIR=$pc_dir pkg-config --cflags --libs quorvane)
  # shellcheck disable=SC2086  # the flags are words
  "$cxx" -std=c++20 -o "$work/consumer" "$consumer/main.cpp" $flags
  diff -u "$expected" <("$work/consumer") || fail "the consumer built through pkg-config printed otherwise"
  [ "$(PKG_CONFIG_LIBDIR=$pc_dir pkg-config --modversion quorvane)" = "$("$staging/bin/qvfmt" --version | cut -d' ' -f2)" ] \
    || fail "quorvane.pc and qvfmt --version give different versions"
  ;;
man-page)
  staging=$2
  page=$staging/share/man/man1/qvfmt.1
  [ -f "$page" ] || fail "no man page at $page"
  options=$("$staging/bin/qvfmt" --help | grep -oE -- '--[a-z][a-z-]*' | sort -u)
  [ -n "$options" ] || fail "qvfmt --help names no option"
  for option in $options; do
    grep -qF -- "${option//-/\\-}" "$page" || fail "the man page does not describe $option"
  done
  # Its header names the version that the program prints.
  version=$("$staging/bin/qvfmt" --version | cut -d' ' -f2)
  grep -qxF ".TH QVFMT 1 \"\" \"Quorvane $version\" \"User Commands\"" "$page" \
    || fail "the man page's header does not carry the version $version: $(grep '^\.TH' "$page")"
  ;;
*)
  echo "usage: $0 stage|headers|cmake|pkg-config|man-page ..." >&2; exit 2 ;;
esac
