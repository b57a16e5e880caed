#!/usr/bin/env bash
# The end-to-end test of Quorvane.exe under Wine, on an X display and a Wine prefix of its own.
#
#   dialog_end_to_end.sh PROGRAM RAISING_PROGRAM PROBE
#
# Runs the program four times, ending it with Enter, Esc, a click on OK and a click on Cancel;
# the first time the probe inspects the dialog in full. Each time the process must end. Then runs
# the build whose report raises and checks the failure box and the dialog behind it. A copy of
# $WINEPREFIX is used when it names a booted prefix; otherwise a new prefix is booted.
set -uo pipefail
program=$1 raising=$2 probe=$3

scratch=$(mktemp -d)
xvfb_pid=""
prefix="$scratch/prefix"
cleanup() {
  WINEPREFIX="$prefix" wineserver -k >/dev/null 2>&1
  if [ -n "$xvfb_pid" ]; then
    kill "$xvfb_pid" 2>/dev/null
    wait "$xvfb_pid" 2>/dev/null
  fi
  rm -rf "$scratch"
}
trap cleanup EXIT

failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

# Xvfb picks a free display number itself and writes it once it accepts clients.
Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3>"$scratch/display" 2>"$scratch/xvfb.log" &
xvfb_pid=$!
for _ in $(seq 100); do [ -s "$scratch/display" ] && break; sleep 0.1; done
if [ ! -s "$scratch/display" ]; then
  cat "$scratch/xvfb.log"
  echo "FAIL: Xvfb did not start"
  exit 1
fi
export DISPLAY=":$(cat "$scratch/display")"

export WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
if [ -n "${WINEPREFIX:-}" ] && [ -f "$WINEPREFIX/system.reg" ]; then
  cp -a "$WINEPREFIX" "$prefix"
  export WINEPREFIX="$prefix"
else
  export WINEPREFIX="$prefix"
  wineboot -i >/dev/null 2>&1
fi
# Every program of the prefix runs in a Wine desktop, which draws captions and has a work area.
wine reg add 'HKCU\Software\Wine\Explorer' /v Desktop /d Default /f >/dev/null 2>&1
wine reg add 'HKCU\Software\Wine\Explorer\Desktops' /v Default /d 1024x768 /f >/dev/null 2>&1

# Waits up to 20 s for the process to end.
expect_end() {
  local pid=$1 what=$2
  for _ in $(seq 200); do
    kill -0 "$pid" 2>/dev/null || break
    sleep 0.1
  done
  if kill -0 "$pid" 2>/dev/null; then
    fail "$what: the process is still running"
    kill "$pid" 2>/dev/null
  else
    wait "$pid"
    echo "ok: $what: the process ended (status $?)"
  fi
}

# run LABEL EXECUTABLE PROBE-COMMAND... [--then PROBE-COMMAND...]
run() {
  local label=$1 exe=$2
  shift 2
  echo "--- $label"
  wine "$exe" &
  local pid=$!
  local step=()
  for word in "$@" --then; do
    if [ "$word" = "--then" ]; then
      wine "$probe" "${step[@]}" || fail "$label: probe ${step[*]}"
      step=()
    else
      step+=("$word")
    fi
  done
  expect_end "$pid" "$label"
}

run "Enter" "$program" inspect --then close enter
run "Esc" "$program" close esc
run "OK button" "$program" close ok
run "Cancel button" "$program" close cancel
run "report raises" "$raising" raised --then close ok

if [ "$failures" -ne 0 ]; then
  echo "$failures failure(s)"
  exit 1
fi
echo "all end-to-end checks held"
