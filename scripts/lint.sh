#!/usr/bin/env bash
# The style and static checks, run by scripts/test.sh after the native build:
#   1. clang-format 14 (the root's .clang-format) in check mode over every tracked .cpp and .h file;
#   2. clang-tidy 14 (the root's .clang-tidy) over the product's sources, in parallel, with the
#      native build's compile_commands.json (the default preset writes it).
# Only files the native build compiles are in that database: the Windows-only sources
# (programs/windows, *_win32.cpp) and those built only by emscripten (web/module_exports.cpp, the
# EM_JS files *_js.cpp) are formatted but not analysed here. Any finding fails the script.
#
#   scripts/lint.sh [BUILD_DIR]     BUILD_DIR defaults to build/default
set -euo pipefail
cd "$(dirname "$0")/.."

build=${1:-build/default}
jobs=$(nproc)
for tool in clang-format-14 clang-tidy-14 python3 git; do
  command -v "$tool" >/dev/null || { echo "lint: $tool is missing (scripts/install-deps.sh installs it)" >&2; exit 1; }
done

echo "clang-format: every tracked .cpp and .h file"
git ls-files -z '*.cpp' '*.h' | xargs -0 -P "$jobs" -n 16 clang-format-14 --dry-run -Werror

if [ ! -f "$build/compile_commands.json" ]; then
  echo "lint: $build/compile_commands.json is missing: configure the default preset first" >&2
  exit 1
fi

# clang does not take some of g++'s optimisation flags (the engine's loop alignment): a copy of
# the database without them, and the list of the product's sources in it.
database=$(mktemp -d "${TMPDIR:-/tmp}/qv-lint.XXXXXX")
trap 'rm -rf "$database"' EXIT
python3 - "$PWD" "$build/compile_commands.json" "$database" <<'EOF'
import json, re, sys
root, source, target = sys.argv[1], sys.argv[2], sys.argv[3]
gcc_only = re.compile(r"^-f(no-)?(crossjumping|align-(loops|jumps|functions|labels)(=\d+)?)$")
product = re.compile(re.escape(root) + r"/(quorvane|explorer|qvfmt|programs|web)/")
entries = []
for entry in json.load(open(source)):
    if "arguments" in entry:
        entry["arguments"] = [a for a in entry["arguments"] if not gcc_only.match(a)]
    else:
        entry["command"] = " ".join(a for a in entry["command"].split(" ") if not gcc_only.match(a))
    entries.append(entry)
json.dump(entries, open(target + "/compile_commands.json", "w"))
with open(target + "/files", "w") as files:
    for name in sorted({e["file"] for e in entries if product.match(e["file"])}):
        files.write(name + "\n")
EOF

echo "clang-tidy: $(wc -l < "$database/files") sources of quorvane/, explorer/, qvfmt/, programs/"
# One process per file; its output is kept whole, so that findings of files checked at once do not
# interleave. Any warning is an error (.clang-tidy's WarningsAsErrors).
xargs -P "$jobs" -n 1 -a "$database/files" sh -c '
  if ! out=$(clang-tidy-14 --quiet -p "$0" "$1" 2>&1); then printf "%s\n" "$out"; exit 1; fi
' "$database"
echo "lint: clean"
