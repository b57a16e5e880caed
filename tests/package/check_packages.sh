#!/usr/bin/env bash
# Checks the two packages that scripts/package.sh makes: what each holds, that the executables in
# them are stripped, and that both carry the version that `qvfmt --version` prints. The Windows
# executables run under Wine (give the command a prefix, as scripts/with-wine.sh does).
#   check_packages.sh DEB ZIP QVFMT      QVFMT: the native qvfmt the .deb was built with
set -euo pipefail
deb=$1 zip=$2 qvfmt=$3
here=$(cd "$(dirname "$0")" && pwd)
fail() { echo "FAIL: $*" >&2; exit 1; }
work=$(mktemp -d); trap 'rm -rf "$work"' EXIT

version=$("$qvfmt" --version) || fail "$qvfmt --version failed"
[[ $version =~ ^qvfmt\ ([0-9]+(\.[0-9]+){1,3})$ ]] || fail "qvfmt --version printed '$version'"
version=${BASH_REMATCH[1]}

# The .deb: its record, then exactly these files (dpkg -c), the programs stripped.
[ "$(dpkg-deb -f "$deb" Package)" = quorvane ] || fail "$deb is not the package quorvane"
[ "$(dpkg-deb -f "$deb" Version)" = "$version" ] \
  || fail "$deb has version $(dpkg-deb -f "$deb" Version), qvfmt --version says $version"
[ "$(basename "$deb")" = "quorvane_${version}_$(dpkg --print-architecture).deb" ] \
  || fail "$deb is not named for version $version"
libdir=usr/lib/$(dpkg-architecture -qDEB_HOST_MULTIARCH)
expected="usr/bin/quorvane
usr/bin/qvfmt
usr/include/quorvane/datetime/automation_date.h
usr/include/quorvane/datetime/format_fields.h
usr/include/quorvane/datetime/invalid_argument_report.h
usr/include/quorvane/datetime/zero_date.h
usr/include/quorvane/platform/failure.h
usr/include/quorvane/platform/ole_date.h
usr/include/quorvane/platform/wide_text.h
usr/include/quorvane/report/format_report.h
$libdir/cmake/Quorvane/QuorvaneConfig.cmake
$libdir/cmake/Quorvane/QuorvaneConfigVersion.cmake
$libdir/cmake/Quorvane/QuorvaneTargets-release.cmake
$libdir/cmake/Quorvane/QuorvaneTargets.cmake
$libdir/libquorvane_datetime.a
$libdir/libquorvane_engine.a
$libdir/libquorvane_platform.a
$libdir/libquorvane_report.a
$libdir/pkgconfig/quorvane.pc
usr/share/doc/quorvane/README.md
usr/share/man/man1/qvfmt.1"
dpkg -c "$deb"
held=$(dpkg -c "$deb" | awk '$1 !~ /^d/ { print $NF }' | sed 's|^\./||' | LC_ALL=C sort)
[ "$held" = "$expected" ] || fail "$deb holds other files than expected:
$(diff <(echo "$expected") <(echo "$held"))"
dpkg-deb -x "$deb" "$work/deb"
for program in qvfmt quorvane; do
  [ -x "$work/deb/usr/bin/$program" ] || fail "usr/bin/$program in $deb is not executable"
  cmake -DOBJDUMP=objdump -DPROGRAM="$work/deb/usr/bin/$program" -P "$here/check_stripped.cmake"
done
[ "$("$work/deb/usr/bin/qvfmt" --version)" = "qvfmt $version" ] || fail "the .deb's qvfmt is not version $version"
grep -qx "Version: $version" "$work/deb/$libdir/pkgconfig/quorvane.pc" || fail "the .deb's quorvane.pc is not version $version"
grep -qF "set(PACKAGE_VERSION \"$version\")" "$work/deb/$libdir/cmake/Quorvane/QuorvaneConfigVersion.cmake" \
  || fail "the .deb's QuorvaneConfigVersion.cmake is not version $version"

# The .zip: named for the version, exactly the two executables and the README (unzip -l), stripped.
top=Quorvane-$version-win32
[ "$(basename "$zip")" = "$top.zip" ] || fail "$zip is not named for version $version"
held=$(unzip -Z1 "$zip" | grep -v '/$' | LC_ALL=C sort)
[ "$held" = "$(printf '%s\n' "$top/Quorvane.exe" "$top/README.md" "$top/qvfmt.exe")" ] \
  || fail "$zip holds other files than Quorvane.exe, qvfmt.exe and README.md: $held"
unzip -l "$zip"
unzip -q "$zip" -d "$work/zip"
cmp -s "$work/zip/$top/README.md" "$here/../../README.md" || fail "the README in $zip is not the project's"
for program in Quorvane.exe qvfmt.exe; do
  cmake -DOBJDUMP=i686-w64-mingw32-objdump -DPROGRAM="$work/zip/$top/$program" -P "$here/check_stripped.cmake"
done
# Quorvane.exe's version record (VS_FIXEDFILEINFO: file version, then product version).
record=$(python3 - "$work/zip/$top/Quorvane.exe" <<'EOF'
import struct, sys
data = open(sys.argv[1], 'rb').read()
at = data.find(struct.pack('<I', 0xFEEF04BD))
if at < 0:
    sys.exit('no version record')
ms, ls, pms, pls = struct.unpack_from('<4I', data, at + 8)
print(f'{ms >> 16}.{ms & 0xFFFF}.{ls >> 16}.{ls & 0xFFFF} {pms >> 16}.{pms & 0xFFFF}.{pls >> 16}.{pls & 0xFFFF}')
EOF
) || fail "Quorvane.exe in $zip has no version record"
[ "$record" = "$version $version" ] || fail "Quorvane.exe's version record is '$record', qvfmt --version says $version"
windows=$(wine "$work/zip/$top/qvfmt.exe" --version | tr -d '\r') || fail "qvfmt.exe --version failed under Wine"
[ "$windows" = "qvfmt $version" ] || fail "qvfmt.exe from $zip prints '$windows', not 'qvfmt $version'"

echo "packages: $(basename "$deb") and $(basename "$zip") hold what they should, stripped, version $version"
