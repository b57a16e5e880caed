#!/usr/bin/env bash
# Checks the wheel that scripts/package.sh makes: named for the project's version (the one qvfmt
# --version prints), carrying the licence as LICENSE's own words and MIT in its record, and
# installing offline into a fresh virtual environment, where it imports and formats.
#   tests/python/check_wheel.sh WHEEL QVFMT
set -euo pipefail
wheel=$(realpath "$1") qvfmt=$2
here=$(cd "$(dirname "$0")" && pwd)
fail() { echo "FAIL: $*" >&2; exit 1; }
work=$(mktemp -d); trap 'rm -rf "$work"' EXIT

version=$("$qvfmt" --version | sed 's/^qvfmt //')
[[ $(basename "$wheel") == quorvane-"$version"-cp311-cp311-linux_x86_64.whl ]] \
  || fail "$wheel is not named for version $version"
info=quorvane-$version.dist-info
unzip -q "$wheel" -d "$work/wheel"
cmp -s "$work/wheel/$info/LICENSE" "$here/../../LICENSE" || fail "the LICENSE in $wheel is not the project's"
grep -qx "License: MIT" "$work/wheel/$info/METADATA" || fail "$wheel's METADATA names no MIT licence"
grep -qx "Version: $version" "$work/wheel/$info/METADATA" || fail "$wheel's METADATA is not of version $version"
[ -f "$work/wheel/quorvane/py.typed" ] || fail "$wheel has no py.typed"

/usr/bin/python3 -m venv --system-site-packages "$work/venv"
"$work/venv/bin/pip" install --quiet --no-index "$wheel"
cd "$work"
text=$("$work/venv/bin/python" -c 'import quorvane; print(quorvane.__version__, quorvane.format_date_time("%m/%d/%Y %H:%M:%S", 0.0))')
[ "$text" = "$version 12/30/1899 00:00:00" ] || fail "the installed wheel printed '$text'"
echo "wheel: $(basename "$wheel") holds the licence, version $version, installs and formats"
