#!/usr/bin/env bash
# npm pack in the site folder makes a package that node imports by its name: packed, installed
# into a fresh folder without the registry, and called; a TypeScript program against its types
# (tests/web/types_example.ts) compiles with tsc --strict. Its version is the one qvfmt reports in
# npm's three parts, a fourth part as build metadata (1.0.0.1 -> 1.0.0+1); it carries its README and
# the project's licence, which its package.json names.
#   tests/web/package_test.sh SITE_DIR QVFMT
set -euo pipefail
tests=$(cd "$(dirname "$0")" && pwd)
licence=$tests/../../LICENSE
site=$(cd "$1" && pwd)
qvfmt=$(cd "$(dirname "$2")" && pwd)/$(basename "$2")
work=$(mktemp -d "${TMPDIR:-/tmp}/qv-package.XXXXXX")
trap 'rm -rf "$work"' EXIT

(cd "$site" && npm pack --silent --pack-destination "$work" >/dev/null)
tarball=$(ls "$work"/quorvane-*.tgz)
listed=$(tar -tzf "$tarball" | sort | tr '\n' ' ')
expected="package/LICENSE package/README.md package/package.json package/quorvane-core.mjs package/quorvane-core.wasm package/quorvane.d.ts package/quorvane.mjs "
if [ "$listed" != "$expected" ]; then
  echo "the package holds: $listed" >&2
  echo "instead of:        $expected" >&2
  exit 1
fi

reported=$("$qvfmt" --version)
reported=${reported#qvfmt }
case "$reported" in
  *.*.*.*) npm_version=${reported%.*}+${reported##*.} ;;
  *) npm_version=$reported ;;
esac
packed=$(tar -xzOf "$tarball" package/package.json | node -e 'let t = ""; process.stdin.on("data", (c) => t += c).on("end", () => console.log(JSON.parse(t).version))')
if [ "$packed" != "$npm_version" ] || [ "$tarball" != "$work/quorvane-$npm_version.tgz" ]; then
  echo "the package's version is $packed ($(basename "$tarball")); qvfmt $reported makes it $npm_version" >&2
  exit 1
fi

tar -xzOf "$tarball" package/LICENSE | cmp - "$licence"
license=$(tar -xzOf "$tarball" package/package.json | node -e 'let t = ""; process.stdin.on("data", (c) => t += c).on("end", () => console.log(JSON.parse(t).license))')
if [ "$license" != MIT ]; then
  echo "the package's licence is '$license', not MIT" >&2
  exit 1
fi

mkdir "$work/user"
cd "$work/user"
echo '{"name": "user", "private": true, "type": "module"}' >package.json
npm install --silent --offline --no-audit --no-fund "$tarball"
cat >use.mjs <<'JS'
import { load } from 'quorvane';
import assert from 'node:assert/strict';
const q = await load();
// 2000-01-01 18:00 is day 36526.75; the zero value prints 1899 on the routine's zero path.
assert.equal(q.format({ days: 36526.75, pattern: '%A %d %B %Y %H:%M' }).text, 'Saturday 01 January 2000 18:00');
assert.equal(q.format({ days: 0, pattern: '%Y' }).text, '1899');
const refused = q.engine({ tm: [60, 0, 0, 1, 0, 100, 6, 0, 0], pattern: '%S' });
assert.deepEqual([refused.text, refused.result, refused.errno], ['', 0, 'EINVAL']);
assert.equal(q.report(), "Format for '%m%d%y %H%M%S' = 123099 000000\nFormat for '%m/%d/%Y %H:%M:%S' = 12/30/1899 00:00:00\n");
console.log('the packed module imports as "quorvane" and answers');
JS
node use.mjs
cp "$tests/types_example.ts" use.ts
tsc --strict --noEmit --module node16 --moduleResolution node16 --target es2022 --lib es2022,dom use.ts
echo 'a TypeScript program compiles against its types with tsc --strict'
