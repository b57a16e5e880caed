#!/usr/bin/env bash
# Makes docs/quorvane-dialog.png, the picture of the running dialog in the README: builds
# Quorvane.exe with the windows preset, runs it under Wine on a private Xvfb display (in a Wine
# desktop, which draws the caption), photographs the dialog with a margin of the desktop around
# it, and closes it with OK. Needs what the windows preset needs, plus Xvfb, xwd and ImageMagick.
set -euo pipefail
cd "$(dirname "$0")/.."

cmake --preset windows >/dev/null
cmake --build --preset windows --target Quorvane dialog_probe icon_hook >/dev/null
mkdir -p docs

photograph() {
  local program=$1 probe=$2 picture=$3 margin=16
  wine "$program" &
  local pid=$!
  local left top width height
  read -r left top width height < <(wine "$probe" rect | tr -d '\r')
  sleep 1  # the first paint
  xwd -root -silent |
    convert xwd:- -crop "$((width + 2 * margin))x$((height + 2 * margin))+$((left - margin))+$((top - margin))" \
            +repage "$picture"
  wine "$probe" close ok >/dev/null
  wait "$pid"
}
export -f photograph

tests/windows/with_display.sh bash -c 'photograph "$@"' photograph \
  build/windows/programs/windows/Quorvane.exe build/windows/tests/windows/dialog_probe.exe docs/quorvane-dialog.png
echo "wrote docs/quorvane-dialog.png"
