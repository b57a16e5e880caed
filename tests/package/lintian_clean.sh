#!/usr/bin/env bash
# Debian's policy as lintian checks it, on the .deb packages: no error, and every warning left is
# one that docs/decisions.md explains in an item headed by its tag (**`tag-name`** ...).
#   lintian_clean.sh DEB...
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
decisions=$here/../../docs/decisions.md
fail() { echo "FAIL: $*" >&2; exit 1; }
command -v lintian >/dev/null || fail "lintian is missing (scripts/install-deps.sh installs it)"

# Errors and warnings only (lintian's default), each once, however many files it names.
# It exits with 0, or 1 when it reports an error; 1 without an error, or any other status, means
# that it could not check a package.
status=0
report=$(lintian --tag-display-limit 0 "$@" 2>"${TMPDIR:-/tmp}/lintian.$$.err") || status=$?
complaints=$(grep -v 'running with root privileges' "${TMPDIR:-/tmp}/lintian.$$.err" || true)
rm -f "${TMPDIR:-/tmp}/lintian.$$.err"
echo "$report"
errors=$(echo "$report" | grep '^E: ' || true)
[ -z "$errors" ] || fail "lintian reports errors:
$errors"
[ "$status" -eq 0 ] || fail "lintian could not check $* (status $status): $complaints"
for tag in $(echo "$report" | sed -n 's/^W: [^:]*: \([^ ]*\).*/\1/p' | sort -u); do
  grep -qF "**\`$tag\`" "$decisions" || fail "lintian warns $tag, which docs/decisions.md does not explain"
done
echo "lintian: $(echo "$report" | grep -c '^W: ' || true) warnings left, each explained in docs/decisions.md; no error"
