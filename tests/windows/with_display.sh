#!/usr/bin/env bash
# Runs a command with an X display and a Wine prefix of its own, both removed afterwards:
#
#   with_display.sh COMMAND [ARGUMENTS...]
#
# The display is a private Xvfb (1024 x 768), which picks a free display number itself; it is
# stopped by its pid. The prefix is a copy of $WINEPREFIX when that names a booted prefix, else a
# freshly booted one, and every program in it runs inside a Wine desktop of the screen's size,
# which draws captions and gives a work area. At the end the prefix's processes are ended with
# `wineserver -k`. The command's exit status is the script's.
set -uo pipefail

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

# Xvfb writes the display number to descriptor 3 once it accepts clients.
Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3>"$scratch/display" 2>"$scratch/xvfb.log" &
xvfb_pid=$!
for _ in $(seq 100); do
  [ -s "$scratch/display" ] && break
  sleep 0.1
done
if [ ! -s "$scratch/display" ]; then
  cat "$scratch/xvfb.log" >&2
  echo "with_display.sh: Xvfb did not start" >&2
  exit 1
fi
export DISPLAY=":$(cat "$scratch/display")"

export WINEDEBUG="${WINEDEBUG:--all}" WINEDLLOVERRIDES="${WINEDLLOVERRIDES:-mscoree,mshtml=}"
if [ -n "${WINEPREFIX:-}" ] && [ -f "$WINEPREFIX/system.reg" ]; then
  cp -a "$WINEPREFIX" "$prefix"
  export WINEPREFIX="$prefix"
else
  export WINEPREFIX="$prefix"
  wineboot -i >/dev/null 2>&1
fi
wine reg add 'HKCU\Software\Wine\Explorer' /v Desktop /d Default /f >/dev/null 2>&1
wine reg add 'HKCU\Software\Wine\Explorer\Desktops' /v Default /d 1024x768 /f >/dev/null 2>&1
# A desktop that booting already opened would keep running without the setting: end it, so that
# the first program opens the Wine desktop.
wineserver -k >/dev/null 2>&1

"$@"
