#!/usr/bin/env bash
# Installs the .deb packages in a clean Debian root, made here with debootstrap from the archive apt
# uses: runs qvfmt and quorvane from PATH there, and builds examples/consumer against
# libquorvane-dev, through its CMake package and through pkg-config, as a user of the packages
# would. The root has only the minimal base, what the packages' Depends name and the tools the
# consumer is built with (g++, make, cmake, pkg-config); every shared library the programs load
# must belong to a package that Depends names. As root.
#   clean_root.sh DEB DEV_DEB ROOT
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
deb=$(realpath "$1") dev_deb=$(realpath "$2") root=$3
fail() { echo "FAIL: $*" >&2; exit 1; }
[ "$(id -u)" -eq 0 ] || fail "the clean root needs root (debootstrap, chroot)"
command -v debootstrap >/dev/null || fail "debootstrap is missing (scripts/install-deps.sh installs it)"

# Removes the root, never through a mount left inside it (debootstrap mounts /proc and /sys there
# while it works; one that was cut off may leave them).
remove_root() {
  [ -e "$root" ] || return 0
  local full mounts
  full=$(realpath "$root")
  mounts=$(awk -v r="$full/" 'index($2, r) == 1 { print $2 }' /proc/mounts | sort -r)
  for mount in $mounts; do umount -l "$mount" || true; done
  if awk -v r="$full/" 'index($2, r) == 1 { found = 1 } END { exit !found }' /proc/mounts; then
    fail "mounts remain under $full; not removing it"
  fi
  rm -rf --one-file-system "$full"
}

# The release and the mirror this machine's apt uses: the package was built against its libraries.
suite=$(. /etc/os-release && echo "${VERSION_CODENAME:?no release codename in /etc/os-release}")
mirror=$(awk '/^URIs:/ { print $2; exit }' /etc/apt/sources.list.d/debian.sources 2>/dev/null || true)
if [ -z "$mirror" ]; then
  mirror=$(awk '$1 == "deb" && $2 !~ /^\[/ { print $2; exit }' /etc/apt/sources.list 2>/dev/null || true)
fi
mirror=${mirror:-http://deb.debian.org/debian}

# A package's Depends, by name (the first of any alternatives), separated by commas.
depends_of() {
  dpkg-deb -f "$1" Depends | tr ',' '\n' | sed -E 's/\|.*//; s/\(.*\)//; s/[[:space:]]//g' \
    | { grep -v '^$' || true; } | paste -sd, -
}
depends=$(depends_of "$deb")
[ -n "$depends" ] || fail "$deb names no dependency"
dev_depends=$(depends_of "$dev_deb")
tools=g++,make,cmake,pkg-config

remove_root
mkdir -p "$(dirname "$root")"
started=$(date +%s)
log=$root.debootstrap.log
if ! debootstrap --variant=minbase --include="$depends${dev_depends:+,$dev_depends},$tools" "$suite" "$root" "$mirror" >"$log" 2>&1; then
  tail -n 20 "$log" >&2
  fail "debootstrap of $suite from $mirror failed (the whole log: $log)"
fi
echo "clean root: $suite minbase with $depends${dev_depends:+,$dev_depends} and $tools, made in $(( $(date +%s) - started )) s"

in_root() { chroot "$root" /usr/bin/env -i PATH=/usr/local/sbin:/usr/local/bin:/usr/sbin:/usr/bin:/sbin:/bin LANG=C.UTF-8 "$@"; }

cp "$deb" "$root/tmp/"
in_root dpkg -i "/tmp/$(basename "$deb")" >/dev/null || fail "dpkg -i of $(basename "$deb") in the clean root failed"
in_root dpkg -s quorvane | grep -qx 'Status: install ok installed' || fail "quorvane is not installed in the clean root"

# Every shared library the programs load belongs to a package that Depends names: the minimal base
# has the C++ runtime too, so a missing dependency on it would not show as a program that fails.
for program in /usr/bin/qvfmt /usr/bin/quorvane; do
  libraries=$(in_root ldd "$program" 2>/dev/null | awk '$2 == "=>" && $3 ~ /^\// { print $3 } $1 ~ /^\// { print $1 }' || true)
  for library in $libraries; do
    owner=$(in_root dpkg -S "$library" 2>/dev/null || in_root dpkg -S "$(in_root readlink -f "$library")" 2>/dev/null) \
      || fail "no package in the clean root holds $library, which $program loads"
    owner=${owner%%:*}
    [[ ,$depends, == *,$owner,* ]] || fail "$program loads $library of $owner, which the package's Depends does not name"
  done
done

# The programs from PATH, as a user who installed the package would start them.
[ "$(in_root sh -c 'command -v qvfmt')" = /usr/bin/qvfmt ] || fail "qvfmt is not on PATH in the clean root"
[ "$(in_root sh -c 'command -v quorvane')" = /usr/bin/quorvane ] || fail "quorvane is not on PATH in the clean root"
version=$(dpkg-deb -f "$deb" Version)
[ "$(in_root qvfmt --version)" = "qvfmt $version" ] || fail "qvfmt --version in the clean root is not 'qvfmt $version'"
diff -u - <(in_root quorvane) <<'EOF' || fail "quorvane in the clean root printed otherwise"
Format for '%m%d%y %H%M%S' = 123099 000000
Format for '%m/%d/%Y %H:%M:%S' = 12/30/1899 00:00:00
EOF
diff -u - <(in_root qvfmt --date "1900-12-29 23:59:59" --direct "%#c" "%m/%d/%Y") <<'EOF' \
  || fail "qvfmt in the clean root formatted otherwise"
Saturday, December 29, 1900 23:59:59
12/29/1900
EOF
# Batch mode: a JSON line in, its reply out.
diff -u - <(echo '{"tm": [59,59,23,29,11,0,6,362,0], "pattern": "%A, %B %d, %Y"}' | in_root qvfmt --batch) <<'EOF' \
  || fail "qvfmt --batch in the clean root answered otherwise"
{"text":"Saturday, December 29, 1900","result":27,"errno":null,"reports":0}
EOF
# The development package: examples/consumer built against it as a user would, through the CMake
# package that find_package finds in /usr and through pkg-config, at C++17.
cp "$dev_deb" "$root/tmp/"
in_root dpkg -i "/tmp/$(basename "$dev_deb")" >/dev/null || fail "dpkg -i of $(basename "$dev_deb") in the clean root failed"
rm -rf "$root/tmp/consumer" && cp -r "$here/../../examples/consumer" "$root/tmp/consumer"
in_root cmake -S /tmp/consumer -B /tmp/consumer/build -DCMAKE_CXX_STANDARD=17 >/dev/null \
  || fail "examples/consumer does not configure against libquorvane-dev in the clean root"
in_root cmake --build /tmp/consumer/build -j 4 >/dev/null || fail "examples/consumer does not build against libquorvane-dev in the clean root"
diff -u "$here/consumer_output.txt" <(in_root /tmp/consumer/build/consumer) \
  || fail "examples/consumer built through find_package in the clean root printed otherwise"
in_root sh -c 'g++ -std=c++17 -o /tmp/consumer/by-pkg-config /tmp/consumer/main.cpp $(pkg-config --cflags --libs quorvane)' \
  || fail "examples/consumer does not build through pkg-config in the clean root"
diff -u "$here/consumer_output.txt" <(in_root /tmp/consumer/by-pkg-config) \
  || fail "examples/consumer built through pkg-config in the clean root printed otherwise"
in_root dpkg -r libquorvane-dev >/dev/null || fail "dpkg -r libquorvane-dev in the clean root failed"
[ ! -e "$root/usr/include/quorvane" ] || fail "dpkg -r left /usr/include/quorvane behind"

in_root dpkg -r quorvane >/dev/null || fail "dpkg -r quorvane in the clean root failed"
[ ! -e "$root/usr/bin/qvfmt" ] || fail "dpkg -r left /usr/bin/qvfmt behind"

remove_root
rm -f "$log"
echo "clean root: $(basename "$deb") and $(basename "$dev_deb") installed, qvfmt and quorvane ran from PATH, examples/consumer built against them, both removed again"
