#!/usr/bin/env bash
# Checks the packages that scripts/package.sh makes: what each holds, that the executables in them
# are stripped, and that all carry the version that `qvfmt --version` prints. The Windows
# executables run under Wine (give the command a prefix, as scripts/with-wine.sh does).
#   check_packages.sh DEB DEV_DEB ZIP QVFMT   QVFMT: the native qvfmt the .debs were built with
set -euo pipefail
deb=$1 dev_deb=$2 zip=$3 qvfmt=$4
here=$(cd "$(dirname "$0")" && pwd)
licence=$here/../../LICENSE
fail() { echo "FAIL: $*" >&2; exit 1; }
work=$(mktemp -d); trap 'rm -rf "$work"' EXIT

version=$("$qvfmt" --version) || fail "$qvfmt --version failed"
[[ $version =~ ^qvfmt\ ([0-9]+(\.[0-9]+){1,3})$ ]] || fail "qvfmt --version printed '$version'"
version=${BASH_REMATCH[1]}
libdir=usr/lib/$(dpkg-architecture -qDEB_HOST_MULTIARCH)

# A .deb's record (name, version, section), its file name, and the documents Debian asks of every
# package: the copyright file, which names the licence and carries LICENSE's words, and the
# changelog, whose latest entry is this version.
check_deb() {
  local file=$1 package=$2 section=$3 doc copyright
  [ "$(dpkg-deb -f "$file" Package)" = "$package" ] || fail "$file is not the package $package"
  [ "$(dpkg-deb -f "$file" Version)" = "$version" ] \
    || fail "$file has version $(dpkg-deb -f "$file" Version), qvfmt --version says $version"
  [ "$(basename "$file")" = "${package}_${version}_$(dpkg --print-architecture).deb" ] \
    || fail "$file is not named for $package and version $version"
  [ "$(dpkg-deb -f "$file" Section)" = "$section" ] || fail "$package is not in section $section"
  dpkg-deb -x "$file" "$work/$package"
  doc=$work/$package/usr/share/doc/$package
  copyright=$doc/copyright
  [ -f "$copyright" ] || fail "$package has no usr/share/doc/$package/copyright"
  head -n 1 "$copyright" | grep -qx 'Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/' \
    || fail "the copyright file of $package is not in the machine-readable format"
  grep -qx "Copyright: $(sed -n 's/^Copyright (c) //p' "$licence")" "$copyright" \
    || fail "the copyright file of $package does not carry LICENSE's copyright line"
  grep -qx 'License: Expat' "$copyright" || fail "the copyright file of $package does not name the MIT (Expat) licence"
  # The licence's paragraph, unindented, is LICENSE from its first line after the copyright line.
  diff -u <(sed -n '/^Copyright (c)/,$p' "$licence" | tail -n +2 | sed '/./,$!d') \
          <(awk 'text; prev == "" && /^License: Expat$/ { text = 1 } { prev = $0 }' "$copyright" | sed 's/^ //; s/^\.$//') \
    || fail "the licence in the copyright file of $package is not LICENSE's"
  zcat "$doc/changelog.gz" > "$work/changelog" || fail "$package has no compressed changelog"
  [ "$(dpkg-parsechangelog -l "$work/changelog" -S Version)" = "$version" ] \
    || fail "the latest entry of the changelog of $package is not version $version"
}

# The files a .deb holds (dpkg -c), sorted.
held() { dpkg -c "$1" | awk '$1 !~ /^d/ { print $NF }' | sed 's|^\./||' | LC_ALL=C sort; }

# The programs: exactly these files, the programs stripped and of this version.
check_deb "$deb" quorvane utils
dpkg -c "$deb"
expected="usr/bin/quorvane
usr/bin/qvfmt
usr/share/doc/quorvane/README.md
usr/share/doc/quorvane/changelog.gz
usr/share/doc/quorvane/copyright
usr/share/man/man1/quorvane.1.gz
usr/share/man/man1/qvfmt.1.gz"
[ "$(held "$deb")" = "$expected" ] || fail "$deb holds other files than expected:
$(diff <(echo "$expected") <(held "$deb"))"
for program in qvfmt quorvane; do
  [ -x "$work/quorvane/usr/bin/$program" ] || fail "usr/bin/$program in $deb is not executable"
  cmake -DOBJDUMP=objdump -DPROGRAM="$work/quorvane/usr/bin/$program" -P "$here/check_stripped.cmake"
done
[ "$("$work/quorvane/usr/bin/qvfmt" --version)" = "qvfmt $version" ] || fail "the .deb's qvfmt is not version $version"

# The development files: headers under usr/include/quorvane only (none of the internal ones),
# then exactly these files.
check_deb "$dev_deb" libquorvane-dev libdevel
dpkg -c "$dev_deb"
headers=$(held "$dev_deb" | grep '^usr/include/' || true)
[ -n "$headers" ] || fail "$dev_deb holds no header"
stray=$(echo "$headers" | grep -v '^usr/include/quorvane/.*\.h$' || true)
[ -z "$stray" ] || fail "$dev_deb holds files in usr/include outside quorvane/ or other than headers: $stray"
internal=$(echo "$headers" | grep '/internal/' || true)
[ -z "$internal" ] || fail "$dev_deb holds internal headers: $internal"
expected="$libdir/cmake/Quorvane/QuorvaneConfig.cmake
$libdir/cmake/Quorvane/QuorvaneConfigVersion.cmake
$libdir/cmake/Quorvane/QuorvaneTargets-release.cmake
$libdir/cmake/Quorvane/QuorvaneTargets.cmake
$libdir/libquorvane_column.a
$libdir/libquorvane_engine.a
$libdir/libquorvane_platform.a
$libdir/libquorvane_report.a
$libdir/libquorvane_value.a
$libdir/pkgconfig/quorvane.pc
usr/share/doc/libquorvane-dev/changelog.gz
usr/share/doc/libquorvane-dev/copyright"
[ "$(held "$dev_deb" | grep -v '^usr/include/')" = "$expected" ] || fail "$dev_deb holds other files than expected:
$(diff <(echo "$expected") <(held "$dev_deb" | grep -v '^usr/include/'))"
grep -qx "Version: $version" "$work/libquorvane-dev/$libdir/pkgconfig/quorvane.pc" \
  || fail "the .deb's quorvane.pc is not version $version"
grep -qF "set(PACKAGE_VERSION \"$version\")" "$work/libquorvane-dev/$libdir/cmake/Quorvane/QuorvaneConfigVersion.cmake" \
  || fail "the .deb's QuorvaneConfigVersion.cmake is not version $version"

# The .zip: named for the version, exactly the two executables, the README and the licence
# (unzip -l), stripped.
top=Quorvane-$version-win32
[ "$(basename "$zip")" = "$top.zip" ] || fail "$zip is not named for version $version"
held=$(unzip -Z1 "$zip" | grep -v '/$' | LC_ALL=C sort)
[ "$held" = "$(printf '%s\n' "$top/LICENSE" "$top/Quorvane.exe" "$top/README.md" "$top/qvfmt.exe")" ] \
  || fail "$zip holds other files than Quorvane.exe, qvfmt.exe, README.md and LICENSE: $held"
unzip -l "$zip"
unzip -q "$zip" -d "$work/zip"
cmp -s "$work/zip/$top/README.md" "$here/../../README.md" || fail "the README in $zip is not the project's"
cmp -s "$work/zip/$top/LICENSE" "$licence" || fail "the LICENSE in $zip is not the project's"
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

echo "packages: $(basename "$deb"), $(basename "$dev_deb") and $(basename "$zip") hold what they should, stripped, version $version"
