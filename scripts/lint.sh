#!/usr/bin/env bash
# The style and static checks, run by scripts/test.sh after the native build:
#   1. clang-format 14 (the root's .clang-format) in check mode over every tracked .cpp and .h file;
#   2. clang-tidy 14 (the root's .clang-tidy) over the product's sources and the library's public
#      headers, in parallel, with the native build's compile_commands.json (the default preset
#      writes it).
# Only files the native build compiles are in that database: the Windows-only sources
# (programs/windows, *_win32.cpp) and those built only by emscripten (web/module_exports.cpp, the
# EM_JS files *_js.cpp) are formatted but not analysed here. Any finding fails the script.
#
#   scripts/lint.sh [BUILD_DIR]     BUILD_DIR defaults to build/default
set -euo pipefail
cd "$(dirname "$0")/.."

build=${1:-build/default}
source scripts/build-jobs.sh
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
# the database without them, and the list of the product's sources in it. The library's public
# headers are also checked together in a source of their own, so that one no product source
# includes (quorvane/fmt.h, where {fmt} is installed) is checked too.
database=$(mktemp -d "${TMPDIR:-/tmp}/qv-lint.XXXXXX")
trap 'rm -rf "$database"' EXIT
git ls-files 'quorvane/*.h' > "$database/library_headers"
# In the build folder, within the tree, so that clang-tidy finds the root's .clang-tidy above it.
mkdir -p "$build/lint"
python3 - "$PWD" "$build/compile_commands.json" "$database" "$(cd "$build/lint" && pwd)" <<'EOF'
import json, os, re, sys
root, source, target, generated = sys.argv[1:5]
gcc_only = re.compile(r"^-f(no-)?(crossjumping|align-(loops|jumps|functions|labels)(=\d+)?)$")
product = re.compile(re.escape(root) + r"/(quorvane|explorer|qvfmt|programs|web)/")
entries = []
for entry in json.load(open(source)):
    if "arguments" in entry:
        entry["arguments"] = [a for a in entry["arguments"] if not gcc_only.match(a)]
    else:
        entry["command"] = " ".join(a for a in entry["command"].split(" ") if not gcc_only.match(a))
    entries.append(entry)
library = next(e for e in entries if e["file"].startswith(root + "/quorvane/") and e["file"].endswith(".cpp"))
headers = generated + "/public_headers.cpp"
with open(headers, "w") as out:
    for name in open(target + "/library_headers").read().split():
        if "/internal/" in name:
            continue
        line = "#include <%s>\n" % name
        if "#include <fmt/" in open(root + "/" + name).read():
            line = "#if __has_include(<fmt/format.h>)\n" + line + "#endif\n"
        out.write(line)
entry = dict(library, file=headers)
if "arguments" in entry:
    entry["arguments"] = [headers if a == library["file"] else a for a in entry["arguments"]]
    entry["arguments"] = [a for a in entry["arguments"] if a not in ("-o",) and not a.endswith(".o")]
else:
    entry["command"] = entry["command"].replace(library["file"], headers)
    entry["command"] = re.sub(r" -o \S+", "", entry["command"])
entries.append(entry)
json.dump(entries, open(target + "/compile_commands.json", "w"))
with open(target + "/files", "w") as files:
    # The largest first, so that the slowest are not the last to start.
    names = {e["file"] for e in entries if product.match(e["file"])} | {headers}
    for name in sorted(names, key=lambda name: (-os.path.getsize(name), name)):
        files.write(name + "\n")
EOF

echo "clang-tidy: $(($(wc -l < "$database/files") - 1)) sources of quorvane/, explorer/, qvfmt/, programs/ and the library's public headers"
# One process per file; its output is kept whole, so that findings of files checked at once do not
# interleave. Any warning is an error (.clang-tidy's WarningsAsErrors).
xargs -P "$jobs" -n 1 -a "$database/files" sh -c '
  if ! out=$(clang-tidy-14 --quiet -p "$0" "$1" 2>&1); then printf "%s\n" "$out"; exit 1; fi
' "$database"
echo "lint: clean"
