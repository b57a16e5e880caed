#!/usr/bin/env bash
# The Python package as a user installs it: a fresh virtual environment that sees Debian's NumPy,
# pandas and Dask, `pip install` of python/ offline, then the tests (pytest, against qvfmt for the
# expected values) and mypy's strict check of the package and of a program that uses its API, both
# run on the installed package from outside the checkout.
#   tests/python/package_test.sh WORK_DIR QVFMT
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
work=$(realpath -m "$1")
qvfmt=$(realpath "$2")

rm -rf "$work"
mkdir -p "$work"
/usr/bin/python3 -m venv --system-site-packages "$work/venv"
"$work/venv/bin/pip" install --quiet --no-build-isolation --no-index "$root/python"
cd "$work"
"$work/venv/bin/python" -c 'import quorvane, sys; print("quorvane", quorvane.__version__, "from", quorvane.__file__)'
QV_QVFMT=$qvfmt "$work/venv/bin/python" -m pytest -q -p no:cacheprovider "$root/tests/python"
"$work/venv/bin/python" -m mypy --config-file "$root/tests/python/mypy.ini" --no-incremental -p quorvane
"$work/venv/bin/python" -m mypy --config-file "$root/tests/python/mypy.ini" --no-incremental "$root/tests/python/typing_sample.py"
