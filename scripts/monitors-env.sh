# Sourced by the scripts that run Windows programs under Wine on three monitors. Wine 8 reads its
# monitors through libXinerama.so.1; a stand-in of that name (tests/e2e_monitors/
# xinerama_standin.c, built here with the system compiler) reports the heads of the layout on
# one big Xvfb root. Wine shifts the coordinates so that the first head, the primary, starts at
# (0,0):
#
#   primary 1920x1080 (0,0)-(1920,1080), a 40-pixel taskbar at the bottom
#   left    1280x1024 (-1280,0)-(0,1024), its work area 24 pixels shorter at the top
#   top     1024x768  (448,-768)-(1472,0), its work area the whole monitor
#
# Conditions (all met here): UseXRandR="N" (Xvfb's RandR shows one output and Wine would prefer
# it), Managed="N" (no window manager runs), no virtual desktop (it hides Xinerama), Xvfb with
# -noreset, the work areas in the root property _GTK_WORKAREAS_D0 before Wine starts, and the
# wineserver started with the variables set. A separate prefix (a copy of the initialised one)
# keeps the one-monitor tests as they are.
#
#   source scripts/monitors-env.sh
#   orvandel_monitors_start    # builds the stand-in, starts Xvfb, prepares the prefix, exports
#   ...                        # wine programs now see three monitors
#   orvandel_monitors_stop     # stops the wineserver of that prefix and the Xvfb (by its pid)
#
# shellcheck shell=bash

ORVANDEL_MONITORS_ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
ORVANDEL_MONITORS_DIR="$ORVANDEL_MONITORS_ROOT/build/monitors"
# Root 3200x1848: the left monitor at x 0, the primary right of it, the top one above the
# primary; heads in root coordinates, the primary first.
ORVANDEL_MONITORS_ROOT_SIZE="3200x1848"
ORVANDEL_MONITORS_HEADS="1920x1080+1280+768,1280x1024+0+768,1024x768+1728+0"
# Work areas (x,y,w,h in root coordinates), in the order of the heads.
ORVANDEL_MONITORS_WORKAREAS="1280,768,1920,1040,0,792,1280,1000,1728,0,1024,768"
ORVANDEL_MONITORS_XVFB_PID=""

# The stand-in library, built when missing or older than its source.
orvandel_monitors_build_standin() {
  local source="$ORVANDEL_MONITORS_ROOT/tests/e2e_monitors/xinerama_standin.c"
  local lib="$ORVANDEL_MONITORS_DIR/lib/libXinerama.so.1"
  mkdir -p "$ORVANDEL_MONITORS_DIR/lib"
  if [ ! -f "$lib" ] || [ "$source" -nt "$lib" ]; then
    gcc -shared -fPIC -O2 -Wall -Wextra -Werror -o "$lib" "$source" || {
      echo "monitors-env: could not build $lib" >&2
      return 1
    }
  fi
}

# Starts an Xvfb with the big root on the first free display of :80..:89 and sets DISPLAY.
orvandel_monitors_start_xvfb() {
  local n
  for n in 80 81 82 83 84 85 86 87 88 89; do
    if [ -e "/tmp/.X$n-lock" ] || [ -e "/tmp/.X11-unix/X$n" ]; then
      continue
    fi
    Xvfb ":$n" -screen 0 "${ORVANDEL_MONITORS_ROOT_SIZE}x24" -noreset -nolisten tcp \
      >/dev/null 2>&1 &
    ORVANDEL_MONITORS_XVFB_PID=$!
    export DISPLAY=":$n"
    local deadline=$((SECONDS + 15))
    while [ "$SECONDS" -lt "$deadline" ]; do
      if ! kill -0 "$ORVANDEL_MONITORS_XVFB_PID" 2>/dev/null; then
        break # lost the race for this number; try the next
      fi
      if timeout 10 xdpyinfo >/dev/null 2>&1; then
        return 0
      fi
      sleep 0.2
    done
    orvandel_monitors_stop_xvfb
  done
  echo "monitors-env: could not start an Xvfb on :80..:89" >&2
  return 1
}

orvandel_monitors_stop_xvfb() {
  if [ -n "$ORVANDEL_MONITORS_XVFB_PID" ]; then
    kill "$ORVANDEL_MONITORS_XVFB_PID" 2>/dev/null || true
    wait "$ORVANDEL_MONITORS_XVFB_PID" 2>/dev/null || true
    ORVANDEL_MONITORS_XVFB_PID=""
  fi
}

# The work areas, as a desktop environment with docked bars publishes them.
orvandel_monitors_set_workareas() {
  xprop -root -f _GTK_WORKAREAS_D0 32c -set _GTK_WORKAREAS_D0 "$1" || {
    echo "monitors-env: could not set _GTK_WORKAREAS_D0" >&2
    return 1
  }
}

# The prefix of the three-monitor runs: a copy of the initialised one (scripts/wine-env.sh),
# without the virtual desktop and with UseXRandR="N". Made again when the template is newer.
# With ORVANDEL_MONITORS_DPI set (for example 144), a prefix of its own with that system DPI
# (LogPixels); Wine 8 gives every monitor the same DPI.
orvandel_monitors_prefix() {
  if [ -n "${ORVANDEL_MONITORS_DPI:-}" ]; then
    printf '%s\n' "$ORVANDEL_MONITORS_DIR/wineprefix-dpi$ORVANDEL_MONITORS_DPI"
  else
    printf '%s\n' "$ORVANDEL_MONITORS_DIR/wineprefix"
  fi
}

orvandel_monitors_prepare_prefix() {
  local template="$ORVANDEL_MONITORS_ROOT/build/wineprefix"
  local prefix
  prefix="$(orvandel_monitors_prefix)"
  local stamp="$prefix/.orvandel-monitors-ready-2"
  (
    unset ORVANDEL_WINEPREFIX
    # shellcheck source=scripts/wine-env.sh
    source "$ORVANDEL_MONITORS_ROOT/scripts/wine-env.sh"
    orvandel_ensure_display && orvandel_ensure_prefix
  ) || return 1
  if [ -f "$stamp" ] && [ ! "$template/.orvandel-ready-3" -nt "$stamp" ]; then
    return 0
  fi
  rm -rf "$prefix"
  cp -a "$template" "$prefix" || return 1
  (
    export WINEPREFIX="$prefix" WINEDEBUG=-all WINEARCH=win64
    export WINEDLLOVERRIDES="${WINEDLLOVERRIDES:-mscoree,mshtml=}"
    timeout 60 wine reg delete 'HKCU\Software\Wine\Explorer' /v Desktop /f >/dev/null 2>&1
    timeout 60 wine reg add 'HKCU\Software\Wine\X11 Driver' /v UseXRandR /t REG_SZ /d N /f \
      >/dev/null 2>&1 || exit 1
    # Windows that no window manager manages: with no window manager running, Wine would take
    # a maximised window's state away again at the next configure event of its X window.
    timeout 60 wine reg add 'HKCU\Software\Wine\X11 Driver' /v Managed /t REG_SZ /d N /f \
      >/dev/null 2>&1 || exit 1
    if [ -n "${ORVANDEL_MONITORS_DPI:-}" ]; then
      timeout 60 wine reg add 'HKCU\Control Panel\Desktop' /v LogPixels /t REG_DWORD \
        /d "$ORVANDEL_MONITORS_DPI" /f >/dev/null 2>&1 || exit 1
    fi
    timeout 60 wineserver -w || true
  ) || {
    echo "monitors-env: could not prepare $prefix" >&2
    return 1
  }
  if grep -q '"Desktop"="Default"' "$prefix/user.reg" || ! grep -q '"UseXRandR"="N"' "$prefix/user.reg" ||
    ! grep -q '"Managed"="N"' "$prefix/user.reg"; then
    echo "monitors-env: the settings did not reach $prefix/user.reg" >&2
    return 1
  fi
  touch "$stamp"
}

# Everything for a three-monitor run; exports what scripts/wine-run.sh and the programs need.
orvandel_monitors_start() {
  orvandel_monitors_build_standin || return 1
  orvandel_monitors_start_xvfb || return 1
  if ! orvandel_monitors_set_workareas "$ORVANDEL_MONITORS_WORKAREAS" ||
    ! orvandel_monitors_prepare_prefix; then
    orvandel_monitors_stop_xvfb
    return 1
  fi
  ORVANDEL_WINEPREFIX="$(orvandel_monitors_prefix)"
  export ORVANDEL_WINEPREFIX
  export ORVANDEL_XINERAMA_HEADS="$ORVANDEL_MONITORS_HEADS"
  # The scenes that change the layout while Wine runs write other heads into this file.
  export ORVANDEL_XINERAMA_HEADS_FILE="$ORVANDEL_MONITORS_DIR/heads"
  printf '%s\n' "$ORVANDEL_MONITORS_HEADS" >"$ORVANDEL_XINERAMA_HEADS_FILE"
  export LD_LIBRARY_PATH="$ORVANDEL_MONITORS_DIR/lib${LD_LIBRARY_PATH:+:$LD_LIBRARY_PATH}"
  # The test program knows from this that it runs on the three monitors.
  export ORVANDEL_E2E_MONITORS=3
}

# Stops the wineserver of the three-monitor prefix (and with it every program left) and the
# Xvfb started by orvandel_monitors_start.
orvandel_monitors_stop() {
  if [ -n "${ORVANDEL_WINEPREFIX:-}" ] && [ -d "$ORVANDEL_WINEPREFIX" ]; then
    WINEPREFIX="$ORVANDEL_WINEPREFIX" timeout 15 wineserver -k 2>/dev/null || true
  fi
  orvandel_monitors_stop_xvfb
}
