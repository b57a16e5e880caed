#!/usr/bin/env bash
# The end-to-end test of Quorvane.exe under Wine; run it inside with_display.sh, which gives it an
# X display and a Wine prefix of its own.
#
#   dialog_end_to_end.sh PROGRAM RAISING_PROGRAM PROBE
#
# Runs the program four times, ending it with Enter, Esc, a click on OK and a click on Cancel;
# the first time the probe inspects the dialog in full. Each time the process must end. Then runs
# the build whose report raises and checks the failure box and the dialog behind it.
set -uo pipefail
program=$1 raising=$2 probe=$3

failures=0
fail() {
  echo "FAIL: $*"
  failures=$((failures + 1))
}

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

# run LABEL EXECUTABLE PROBE-ARGUMENTS... [--then PROBE-ARGUMENTS...]: starts the executable, runs
# the probe once per group of arguments, then expects the process to end.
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
run "Esc, after F1" "$program" help --then close esc
run "OK button" "$program" close ok
run "Cancel button" "$program" close cancel
run "report raises" "$raising" raised --then close ok

if [ "$failures" -ne 0 ]; then
  echo "$failures failure(s)"
  exit 1
fi
echo "all end-to-end checks held"
