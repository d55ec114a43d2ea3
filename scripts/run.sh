#!/usr/bin/env bash
# Builds Orvandel.exe and opens it under Wine in Wine's virtual desktop, on the current display
# or, when there is none, on an own Xvfb. Saves a screenshot of the running dialog to
# build/screenshots/orvandel.png. With its own Xvfb it then closes the program; on a real
# display the program stays open.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
cd "$root"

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

if [ "$ORVANDEL_OWN_DISPLAY" -eq 1 ]; then
  timeout 30 wine "$tool" close || true
  if ! timeout 30 tail --pid="$app_pid" -f /dev/null; then
    kill "$app_pid" 2>/dev/null || true
  fi
  timeout 20 wineserver -w 2>/dev/null || timeout 10 wineserver -k 2>/dev/null || true
  echo "Closed (the display was this script's own Xvfb)."
fi
