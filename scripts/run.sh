#!/usr/bin/env bash
# Builds Orvandel.exe and opens it under Wine in Wine's virtual desktop, on the current display
# or, when there is none, on an own Xvfb. Saves a screenshot of the running dialog to
# build/screenshots/orvandel.png. With its own Xvfb it then closes the program; on a real
# display the program stays open.
#
#   bash scripts/run.sh           the dialog as it starts (compact layout)
#   bash scripts/run.sh --full    unfolds the dialog to its full layout (button 1008 twice) and
#                                 takes a snapshot (button 1000) before the screenshot
#   bash scripts/run.sh --docs    as --full, and also saves the dialog alone, cut out of the
#                                 screen, as docs/orvandel.png (the picture of the README)
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
cd "$root"

full=0
docs=0
for arg in "$@"; do
  case "$arg" in
    --full) full=1 ;;
    --docs) full=1 docs=1 ;;
    *)
      echo "usage: $0 [--full | --docs]" >&2
      exit 2
      ;;
  esac
done

bash scripts/install-deps.sh
cmake --preset win64
cmake --build --preset win64 --target Orvandel orvandel_window_tool

# shellcheck source=scripts/wine-env.sh
source scripts/wine-env.sh
orvandel_ensure_display
orvandel_ensure_prefix

tool=build/win64/orvandel_window_tool.exe
shot=build/screenshots/orvandel.png
mkdir -p build/screenshots

if [ "$ORVANDEL_OWN_DISPLAY" -eq 1 ]; then
  timeout 120 wine build/win64/Orvandel.exe &
else
  setsid nohup wine build/win64/Orvandel.exe >/dev/null 2>&1 &
fi
app_pid=$!

if ! timeout 60 wine "$tool" wait 45000; then
  echo "run.sh: the dialog \"Orvandel V1.04a\" did not appear" >&2
  exit 1
fi

# Each command returns when its handler has ended: panel to settings, panel to full, capture.
if [ "$full" -eq 1 ]; then
  for id in 1008 1008 1000; do
    if ! timeout 30 wine "$tool" command "$id"; then
      echo "run.sh: the command of control $id did not run" >&2
      exit 1
    fi
  done
fi

# The dialog folds to its compact layout on the first repaint: take the picture once the
# screen has stopped changing (two equal shots in a row).
prev="$(mktemp --suffix=.png)"
next="$(mktemp --suffix=.png)"
import -window root "$prev"
deadline=$((SECONDS + 10))
while [ "$SECONDS" -lt "$deadline" ]; do
  sleep 0.3
  import -window root "$next"
  if cmp -s "$prev" "$next"; then break; fi
  mv "$next" "$prev"
done
mv "$prev" "$shot"
rm -f "$next"
echo "Orvandel is running on display $DISPLAY; screenshot: $root/$shot"

# The virtual desktop fills the screen from its origin, so the dialog's window rectangle in
# the desktop is its place in the screenshot.
if [ "$docs" -eq 1 ]; then
  rect="$(timeout 60 wine "$tool" wait 10000 | tr -d '\r' |
    sed -n 's/^dialog shown at (\(-\{0,1\}[0-9]*\),\(-\{0,1\}[0-9]*\))-(\([0-9]*\),\([0-9]*\))$/\1 \2 \3 \4/p')"
  if [ -z "$rect" ]; then
    echo "run.sh: could not read the dialog's rectangle" >&2
    exit 1
  fi
  read -r left top right bottom <<<"$rect"
  [ "$left" -lt 0 ] && left=0
  [ "$top" -lt 0 ] && top=0
  mkdir -p docs
  convert "$shot" -crop "$((right - left))x$((bottom - top))+$left+$top" +repage \
    -strip docs/orvandel.png
  echo "dialog ($left,$top)-($right,$bottom) saved as $root/docs/orvandel.png"
fi

if [ "$ORVANDEL_OWN_DISPLAY" -eq 1 ]; then
  timeout 30 wine "$tool" close || true
  if ! timeout 30 tail --pid="$app_pid" -f /dev/null; then
    kill "$app_pid" 2>/dev/null || true
  fi
  timeout 20 wineserver -w 2>/dev/null || timeout 10 wineserver -k 2>/dev/null || true
  echo "Closed (the display was this script's own Xvfb)."
fi
