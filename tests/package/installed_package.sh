#!/usr/bin/env bash
# Checks of the library as another project takes it: the install, in a staging folder, and the
# source tree as a sub-project. examples/consumer prints EXPECTED each way.
#   installed_package.sh stage BUILD STAGING               installs BUILD into STAGING afresh
#   installed_package.sh headers STAGING SOURCE CXX STD [LEFT_OUT...]
#                                                          only the public headers, each compiling
#                                                          alone at C++ standard STD; LEFT_OUT: the
#                                                          public headers this build does not install
#   installed_package.sh cmake STAGING WORK EXPECTED       examples/consumer through find_package
#   installed_package.sh pkg-config STAGING WORK CXX EXPECTED   the same program through pkg-config
#   installed_package.sh subdirectory SOURCE WORK EXPECTED      through add_subdirectory of the tree
#   installed_package.sh fetchcontent SOURCE WORK EXPECTED      through FetchContent of an archive of it
#   installed_package.sh man-pages STAGING                 a man page for each program, compressed
# The consumer asks for C++17 and gets it: the targets ask no more of it. CXX and CMAKE_GENERATOR
# come from the environment for the CMake ways.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
consumer=$here/../../examples/consumer
fail() { echo "FAIL: $*" >&2; exit 1; }

# The consumer's own standard; the library's headers must do with it.
consumer_standard=17

# Configures and builds examples/consumer in WORK with the given settings (consumer_targets.cmake
# checks that every target of the library is there), and compares its output.
build_consumer() {
  local work=$1 expected=$2 way=$3; shift 3
  rm -rf "$work"
  cmake -S "$consumer" -B "$work" -DCMAKE_BUILD_TYPE=Release -DCMAKE_EXPORT_COMPILE_COMMANDS=ON \
    -DCMAKE_CXX_STANDARD=$consumer_standard -DCMAKE_CXX_EXTENSIONS=OFF \
    -DCMAKE_PROJECT_INCLUDE="$here/consumer_targets.cmake" "$@" >"$work.log" 2>&1 \
    || { cat "$work.log" >&2; fail "the consumer through $way does not configure"; }
  cmake --build "$work" >>"$work.log" 2>&1 || { cat "$work.log" >&2; fail "the consumer through $way does not build"; }
  diff -u "$expected" <("$work/consumer") || fail "the consumer built through $way printed otherwise"
}

# The compile command of the first source in WORK's compile_commands.json whose path ends in NAME.
compile_command() {
  python3 - "$1/compile_commands.json" "$2" <<'PY'
import json, sys
for entry in json.load(open(sys.argv[1])):
    if entry['file'].endswith(sys.argv[2]):
        print(entry.get('command') or ' '.join(entry['arguments']))
        break
else:
    sys.exit(f'no source ending in {sys.argv[2]} in {sys.argv[1]}')
PY
}

# The consumer's own source is compiled at its own standard, with none of the library's flags,
# and every folder the library adds to its include path holds quorvane/ alone.
check_consumer_flags() {
  local work=$1 way=$2 command folder
  command=$(compile_command "$work" /main.cpp)
  for folder in $(echo "$command" | grep -oE -- '(-I|-isystem )[^ ]+' | sed -E 's/^(-I|-isystem )//'); do
    [ "$(ls -A "$folder")" = quorvane ] \
      || fail "through $way the consumer's include path has $folder, which holds more than quorvane/: $(ls -A "$folder" | head -5 | paste -sd' ')"
  done
  [[ " $command " == *" -std=c++$consumer_standard "* ]] \
    || fail "through $way the consumer is not compiled at the C++$consumer_standard it asks for: $command"
  for flag in -Werror -Wshadow -Wold-style-cast; do
    [[ " $command " != *" $flag "* ]] || fail "through $way the consumer is compiled with the library's $flag: $command"
  done
}

# Taken as a sub-project, the tree builds the library's five archives and nothing else, with its
# own warnings on its own sources and never as errors, registers no test and installs nothing.
# LIBRARY_BUILD: where the tree's build went inside WORK.
check_subproject() {
  local work=$1 library_build=$2 way=$3 command built archives
  check_consumer_flags "$work" "$way"
  command=$(compile_command "$work" quorvane/datetime/format_fields.cpp)
  [[ " $command " == *" -std=c++20 "* ]] || fail "through $way the library is not compiled as C++20: $command"
  [[ " $command " == *" -Wshadow "* ]] || fail "through $way the library is compiled without its own warnings: $command"
  [[ " $command " != *" -Werror "* ]] || fail "through $way the library's warnings are errors in another project: $command"
  built=$(cd "$work" && find . \( -name CMakeFiles -o -name '*-src' -o -name '*-subbuild' \) -prune -o -type f -perm -u+x -print | sed 's|^\./||' | LC_ALL=C sort)
  [ "$built" = consumer ] || fail "through $way other programs than the consumer were built: $built"
  archives=$(cd "$work/$library_build" && find . -name '*.a' -printf '%f\n' | LC_ALL=C sort)
  [ "$archives" = "$(printf 'libquorvane_%s.a\n' column engine platform report value)" ] \
    || fail "through $way the tree built other archives than the library's five: $archives"
  ctest --test-dir "$work" -N | grep -qx 'Total Tests: 0' || fail "through $way the tree registers tests: $(ctest --test-dir "$work" -N)"
  cmake --install "$work" --prefix "$work/installed" >/dev/null
  [ -z "$(find "$work/installed" -type f 2>/dev/null)" ] \
    || fail "through $way the tree installs files with the consumer: $(cd "$work/installed" && find . -type f)"
}

case "$1" in
stage)
  rm -rf "$3"
  cmake --install "$2" --prefix "$3" >/dev/null
  ;;
headers)
  staging=$2 source=$3 cxx=$4 standard=$5; shift 5
  outside=$(cd "$staging/include" && find . ! -type d ! -path './quorvane/*' | sed 's|^\./||')
  [ -z "$outside" ] || fail "installed headers outside include/quorvane/: $outside"
  internal=$(cd "$staging/include" && find . -path '*/internal/*' | sed 's|^\./||')
  [ -z "$internal" ] || fail "internal headers installed: $internal"
  installed=$(cd "$staging/include" && find . -type f | sed 's|^\./||' | LC_ALL=C sort)
  # Every header of the library outside its internal/ folders is public and installed.
  public=$(cd "$source" && find quorvane -name '*.h' ! -path '*/internal/*' | LC_ALL=C sort)
  for header in $public; do
    [[ $'\n'$installed$'\n' == *$'\n'$header$'\n'* || " $* " == *" $header "* ]] \
      || fail "$header is a public header of the library but is not installed"
  done
  work=$(mktemp -d); trap 'rm -rf "$work"' EXIT
  for header in $installed; do
    # Alone in a translation unit, with only the installed tree to find what it includes.
    printf '#include <%s>\n' "$header" > "$work/alone.cpp"
    "$cxx" -std=c++$standard -Wall -Wextra -Wpedantic -Werror -fsyntax-only -I "$staging/include" \
      "$work/alone.cpp" || fail "$header does not compile on its own as C++$standard"
  done
  ;;
cmake)
  staging=$2 work=$3 expected=$4
  build_consumer "$work" "$expected" find_package -DCMAKE_PREFIX_PATH="$staging"
  check_consumer_flags "$work" find_package
  ;;
pkg-config)
  staging=$2 work=$3 cxx=$4 expected=$5
  rm -rf "$work"; mkdir -p "$work"
  pc_dir=$(dirname "$(find "$staging" -name quorvane.pc)")
  # Only the staged package: never a quorvane.pc of the machine's own.
  flags=$(PKG_CONFIG_LIBDIR=$pc_dir pkg-config --cflags --libs quorvane)
  # shellcheck disable=SC2086  # the flags are words
  "$cxx" -std=c++$consumer_standard -o "$work/consumer" "$consumer/main.cpp" $flags
  diff -u "$expected" <("$work/consumer") || fail "the consumer built through pkg-config printed otherwise"
  [ "$(PKG_CONFIG_LIBDIR=$pc_dir pkg-config --modversion quorvane)" = "$("$staging/bin/qvfmt" --version | cut -d' ' -f2)" ] \
    || fail "quorvane.pc and qvfmt --version give different versions"
  ;;
subdirectory)
  source=$2 work=$3 expected=$4
  build_consumer "$work" "$expected" add_subdirectory -DQUORVANE_SOURCE_DIR="$source"
  check_subproject "$work" quorvane add_subdirectory
  ;;
fetchcontent)
  source=$2 work=$3 expected=$4
  # An archive of the tree as it stands (its build folders and Git's data left out), fetched from
  # a file: no network.
  rm -rf "$work.tar.gz"
  tar -C "$source" --exclude=./build --exclude=./.git -czf "$work.tar.gz" .
  build_consumer "$work" "$expected" FetchContent -DQUORVANE_URL="file://$work.tar.gz"
  check_subproject "$work" _deps/quorvane-build FetchContent
  ;;
man-pages)
  staging=$2
  version=$("$staging/bin/qvfmt" --version | cut -d' ' -f2)
  for program in $(cd "$staging/bin" && ls); do
    page=$staging/share/man/man1/$program.1.gz
    [ -f "$page" ] || fail "$program has no man page at $page"
    # Its header names the program and the version that qvfmt prints.
    zcat "$page" | grep -qxF ".TH ${program^^} 1 \"\" \"Quorvane $version\" \"User Commands\"" \
      || fail "the man page of $program does not carry its name and the version $version: $(zcat "$page" | grep '^\.TH')"
  done
  page=$staging/share/man/man1/qvfmt.1.gz
  options=$("$staging/bin/qvfmt" --help | grep -oE -- '--[a-z][a-z-]*' | sort -u)
  [ -n "$options" ] || fail "qvfmt --help names no option"
  for option in $options; do
    zcat "$page" | grep -qF -- "${option//-/\\-}" || fail "the man page of qvfmt does not describe $option"
  done
  # quorvane's page shows what it prints.
  "$staging/bin/quorvane" | while IFS= read -r line; do
    zcat "$staging/share/man/man1/quorvane.1.gz" | sed "s/\\\\(aq/'/g" | grep -qxF -- "$line" \
      || fail "the man page of quorvane does not show the line it prints: $line"
  done
  ;;
*)
  echo "usage: $0 stage|headers|cmake|pkg-config|subdirectory|fetchcontent|man-pages ..." >&2; exit 2 ;;
esac
