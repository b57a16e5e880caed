#!/usr/bin/env bash
# qvfmt's options as its documents show them, against the usage lines of `qvfmt --help`, which the
# option table writes:
#   readme  QVFMT README                  the README's usage block is those lines, and every option
#                                         that the README or --help names is one of them
#   manual  QVFMT GENERATOR TEMPLATE      the manual page written from TEMPLATE holds those lines as
#                                         its synopsis, a paragraph for each option and one for each
#                                         conversion that --help lists; the writer
#                                         refuses a template that names an option qvfmt does not take
#                                         or has lost a placeholder
set -euo pipefail
fail() { echo "FAIL: $*" >&2; exit 1; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

qvfmt=$2
"$qvfmt" --help > "$work/help"
# The usage lines without their lead ("usage: ", then its width of spaces).
sed -n '/^usage: /,/^$/p' "$work/help" | sed -e '/^$/d' -e 's/^usage: //' -e 's/^       //' > "$work/usage"
[ -s "$work/usage" ] || fail "qvfmt --help prints no usage lines"
grep -oE -- '--[a-z][a-z-]*' "$work/usage" | LC_ALL=C sort -u > "$work/options"
[ -s "$work/options" ] || fail "the usage lines name no option"

# Every --name in the file is an option of the usage lines.
names_only_options() {
  local unknown
  unknown=$(grep -oE -- '--[a-z][a-z-]*' "$1" | LC_ALL=C sort -u | LC_ALL=C comm -23 - "$work/options")
  [ -z "$unknown" ] || fail "$2 names options that qvfmt does not take: $unknown"
}

case "$1" in
readme)
  readme=$3
  # qvfmt's section of the README, up to the next section of the same level.
  sed -n '/^## qvfmt/,/^## [^q]/p' "$readme" > "$work/section"
  [ -s "$work/section" ] || fail "$readme has no section on qvfmt"
  # Its first code block that begins with a usage line.
  awk '/^```/ { if (inside) exit; inside = 1; next } inside' "$work/section" > "$work/block"
  diff -u "$work/usage" "$work/block" || fail "the usage block of $readme is not the usage lines of qvfmt --help"
  names_only_options "$work/section" "the README's section on qvfmt"
  names_only_options "$work/help" "qvfmt --help"
  ;;
manual)
  generator=$3 template=$4
  page=$work/qvfmt.1
  "$generator" "$template" "$page" || fail "the manual page cannot be written from $template"
  # Its synopsis, read as text: the usage lines.
  sed -n '/^\.SH SYNOPSIS/,/^\.SH /p' "$page" | sed -e '1d' -e '$d' -e '/^\.br$/d' \
    | sed -e 's/\\f[BIR]//g' -e 's/\\-/-/g' -e 's/\\ / /g' > "$work/synopsis"
  diff -u "$work/usage" "$work/synopsis" || fail "the synopsis of the manual page is not the usage lines"
  # A paragraph for each option: ".TP", then a line that names it.
  while read -r option; do
    grep -A1 -x '\.TP' "$page" | grep -qE -- "^\.B[IR]? (.* )?${option//-/\\\\-}( |$)" \
      || fail "the manual page has no paragraph for $option"
  done < "$work/options"
  # The conversions that --help lists, each a paragraph of the page, in the same order.
  grep -oE '^    %.  ' "$work/help" | sed -e 's/^ *//' -e 's/ *$//' > "$work/conversions"
  [ -s "$work/conversions" ] || fail "qvfmt --help lists no conversion"
  grep -A1 -x '\.TP' "$page" | sed -n 's/^\.B \(%.\)$/\1/p' > "$work/page_conversions"
  diff -u "$work/conversions" "$work/page_conversions" || fail "the manual page's conversions are not those of --help"
  if command -v groff >/dev/null; then
    warnings=$(groff -man -ww -z "$page" 2>&1)
    [ -z "$warnings" ] || fail "groff warns of the manual page: $warnings"
  fi
  # A template whose prose names an option that qvfmt does not take, or without its options.
  sed 's/^\.SH DIAGNOSTICS$/&\nSee \\-\\-frobnicate./' "$template" > "$work/stale.1.in"
  if "$generator" "$work/stale.1.in" "$work/stale.1" 2> "$work/stale.err"; then
    fail "the manual page was written from a template that names --frobnicate"
  fi
  grep -qF -- '--frobnicate' "$work/stale.err" || fail "the refusal does not name --frobnicate: $(cat "$work/stale.err")"
  grep -vx '@OPTIONS@' "$template" > "$work/lost.1.in"
  if "$generator" "$work/lost.1.in" "$work/lost.1" 2> "$work/lost.err"; then
    fail "the manual page was written from a template without @OPTIONS@"
  fi
  ;;
*)
  echo "usage: $0 readme|manual ..." >&2; exit 2 ;;
esac
