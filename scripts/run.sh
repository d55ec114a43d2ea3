#!/usr/bin/env bash
# Builds Orvandel.exe and opens it under Wine in Wine's virtual desktop, on the current display
# or, when there is none, on an own Xvfb. Saves a screenshot of the running dialog to
# build/screenshots/orvandel.png. With its own Xvfb it then closes the program; on a real
# display the program stays open.
#
#   bash scripts/run.sh           the dialog as it starts (compact layout)
#   bash scripts/run.sh --full    unfolds the dialog to its full layout (button 1008 twice) and
#                                 takes a snapshot (button 1000) before the screenshot
#   bash scripts/run.sh --docs    the pictures of the README: the prefix set to 96 DPI and the
#                                 program's profile deleted first (so it starts with the
#                                 defaults, the log on), then the dialog alone, cut out of the
#                                 screen, in each of its three layouts: docs/orvandel-compact.png
#                                 as it starts, docs/orvandel-settings.png after button 1008,
#                                 docs/orvandel-full.png after 1008 again and a snapshot (1000)
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
cd "$root"

full=0
docs=0
for arg in "$@"; do
  case "$arg" in
    --full) full=1 ;;
    --docs) docs=1 ;;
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

if [ "$docs" -eq 1 ]; then
  # The pictures show the dialog as a new user meets it, at the system DPI of 96 (Wine's own
  # default, set here in case the prefix was changed).
  timeout 60 wine reg add 'HKCU\Control Panel\Desktop' /v LogPixels /t REG_DWORD /d 96 /f \
    >/dev/null 2>&1
  timeout 60 wine reg delete 'HKCU\Software\Pelmark\Orvandel' /f >/dev/null 2>&1 || true
fi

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

# Runs the commands of the controls given; each returns when its handler has ended.
run_commands() {
  local id
  for id in "$@"; do
    if ! timeout 30 wine "$tool" command "$id"; then
      echo "run.sh: the command of control $id did not run" >&2
      exit 1
    fi
  done
}

# The screen once it has stopped changing (two equal shots in a row), into $shot: the dialog
# folds to its compact layout on the first repaint, and a layout change repaints it.
take_settled_shot() {
  local prev next deadline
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
}

# Cuts the dialog out of $shot into the file given. The virtual desktop fills the screen from
# its origin, so the dialog's window rectangle in the desktop is its place in the screenshot.
save_dialog_picture() {
  local out="$1" rect left top right bottom
  rect="$(timeout 60 wine "$tool" wait 10000 | tr -d '\r' |
    sed -n 's/^dialog shown at (\(-\{0,1\}[0-9]*\),\(-\{0,1\}[0-9]*\))-(\([0-9]*\),\([0-9]*\))$/\1 \2 \3 \4/p')"
  if [ -z "$rect" ]; then
    echo "run.sh: could not read the dialog's rectangle" >&2
    exit 1
  fi
  read -r left top right bottom <<<"$rect"
  [ "$left" -lt 0 ] && left=0
  [ "$top" -lt 0 ] && top=0
  mkdir -p "$(dirname "$out")"
  convert "$shot" -crop "$((right - left))x$((bottom - top))+$left+$top" +repage -strip "$out"
  echo "dialog ($left,$top)-($right,$bottom), $((right - left))x$((bottom - top)), saved as $root/$out"
}

if [ "$docs" -eq 1 ]; then
  take_settled_shot
  save_dialog_picture docs/orvandel-compact.png
  run_commands 1008
  take_settled_shot
  save_dialog_picture docs/orvandel-settings.png
  run_commands 1008 1000
  take_settled_shot
  save_dialog_picture docs/orvandel-full.png
elif [ "$full" -eq 1 ]; then
  run_commands 1008 1008 1000
  take_settled_shot
else
  take_settled_shot
fi
echo "Orvandel is running on display $DISPLAY; screenshot: $root/$shot"

if [ "$ORVANDEL_OWN_DISPLAY" -eq 1 ]; then
  timeout 30 wine "$tool" close || true
  if ! timeout 30 tail --pid="$app_pid" -f /dev/null; then
    kill "$app_pid" 2>/dev/null || true
  fi
  timeout 20 wineserver -w 2>/dev/null || timeout 10 wineserver -k 2>/dev/null || true
  echo "Closed (the display was this script's own Xvfb)."
fi
