# Sourced by the scripts that run Windows programs under Wine. Sets up a project-local prefix
# (build/wineprefix) with Japanese fonts and a black 1920x1080 virtual desktop, and an X display.
#
#   source scripts/wine-env.sh
#   orvandel_ensure_display   # $DISPLAY if it answers, else an own Xvfb (stopped on exit)
#   orvandel_ensure_prefix    # initialises the prefix once (stamp file), quick afterwards
#
# shellcheck shell=bash

ORVANDEL_ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
export ORVANDEL_ROOT
export WINEPREFIX="${ORVANDEL_WINEPREFIX:-$ORVANDEL_ROOT/build/wineprefix}"
export WINEARCH=win64
export WINEDEBUG=-all
export LANG=ja_JP.UTF-8
export LC_ALL=ja_JP.UTF-8
# Never ask to download Mono or Gecko: nothing here needs them, and the question would block.
export WINEDLLOVERRIDES="${WINEDLLOVERRIDES:-mscoree,mshtml=}"

ORVANDEL_WINE_STAMP="$WINEPREFIX/.orvandel-ready-3"
ORVANDEL_XVFB_PID=""

# True when the X display named by $DISPLAY answers.
orvandel_display_answers() {
  [ -n "${DISPLAY:-}" ] && timeout 10 xdpyinfo >/dev/null 2>&1
}

orvandel_stop_own_display() {
  if [ -n "$ORVANDEL_XVFB_PID" ]; then
    kill "$ORVANDEL_XVFB_PID" 2>/dev/null || true
    wait "$ORVANDEL_XVFB_PID" 2>/dev/null || true
    ORVANDEL_XVFB_PID=""
  fi
}

# Uses $DISPLAY when it answers; otherwise starts an Xvfb of 1920x1080x24 on the first free
# display of :90..:99 and stops it when the sourcing shell exits. Sets ORVANDEL_OWN_DISPLAY=1
# in that case.
orvandel_ensure_display() {
  ORVANDEL_OWN_DISPLAY=0
  if orvandel_display_answers; then
    return 0
  fi
  local n
  for n in 90 91 92 93 94 95 96 97 98 99; do
    if [ -e "/tmp/.X$n-lock" ] || [ -e "/tmp/.X11-unix/X$n" ]; then
      continue
    fi
    Xvfb ":$n" -screen 0 1920x1080x24 -nolisten tcp >/dev/null 2>&1 &
    ORVANDEL_XVFB_PID=$!
    export DISPLAY=":$n"
    local deadline=$((SECONDS + 15))
    while [ "$SECONDS" -lt "$deadline" ]; do
      if ! kill -0 "$ORVANDEL_XVFB_PID" 2>/dev/null; then
        break # lost the race for this number; try the next
      fi
      if orvandel_display_answers; then
        ORVANDEL_OWN_DISPLAY=1
        trap orvandel_stop_own_display EXIT
        return 0
      fi
      sleep 0.2
    done
    orvandel_stop_own_display
  done
  echo "wine-env: could not start an X display on :90..:99" >&2
  return 1
}

# The name of this prefix's wineserver directory, the working directory of the server while it
# runs. Its parent differs between builds of Wine (/tmp/.wine-UID, or a random /tmp/wine-XXXXXX
# on Debian), the name does not: server-DEVICE-INODE of the prefix, in hexadecimal.
orvandel_wineserver_dir_name() {
  local devino
  devino="$(stat -c '%d %i' "$WINEPREFIX" 2>/dev/null)" || return 1
  # shellcheck disable=SC2086
  printf 'server-%x-%x\n' $devino
}

# True when a wineserver of this prefix is running.
orvandel_wineserver_running() {
  local name pid cwd
  name="$(orvandel_wineserver_dir_name)" || return 1
  for pid in $(pgrep -x wineserver 2>/dev/null; pgrep -x wineserver64 2>/dev/null); do
    cwd="$(readlink "/proc/$pid/cwd" 2>/dev/null)" || continue
    if [ "${cwd##*/}" = "$name" ]; then
      return 0
    fi
  done
  return 1
}

# Waits (bounded) until this prefix's wineserver has ended; kills it when it does not end.
orvandel_wineserver_stop() {
  timeout 20 wineserver -w 2>/dev/null || timeout 10 wineserver -k 2>/dev/null || true
}

orvandel_write_prefix_reg() {
  local reg="$WINEPREFIX/orvandel-setup.reg"
  # regedit reads UTF-16 files with a BOM; the Japanese font name needs it.
  {
    printf '\xef\xbb\xbf'
    printf 'REGEDIT4\r\n\r\n'
    printf '[HKEY_CURRENT_USER\\Software\\Wine\\Fonts\\Replacements]\r\n'
    printf '"ＭＳ ゴシック"="Noto Sans Mono CJK JP"\r\n'
    printf '"MS UI Gothic"="Noto Sans CJK JP"\r\n'
    printf '"MS Shell Dlg"="Noto Sans CJK JP"\r\n'
    printf '\r\n'
    # A black desktop: the grid's dotted lines are ORed onto the screen and keep their own
    # colour, (32, 240, 32), only over black.
    printf '[HKEY_CURRENT_USER\\Control Panel\\Colors]\r\n'
    printf '"Background"="0 0 0"\r\n'
    printf '\r\n'
    printf '[HKEY_CURRENT_USER\\Software\\Wine\\Explorer]\r\n'
    printf '"Desktop"="Default"\r\n'
    printf '\r\n'
    printf '[HKEY_CURRENT_USER\\Software\\Wine\\Explorer\\Desktops]\r\n'
    printf '"Default"="1920x1080"\r\n'
    printf '\r\n'
  } | iconv -f UTF-8 -t UTF-16LE >"$reg"
  printf '%s\n' "$reg"
}

# Initialises the prefix once: wineboot, the font replacements and the virtual desktop, so that
# a plain `wine prog.exe` runs inside the 1920x1080 desktop and returns the program's exit code.
orvandel_ensure_prefix() {
  if [ -f "$ORVANDEL_WINE_STAMP" ]; then
    return 0
  fi
  echo "wine-env: initialising the Wine prefix $WINEPREFIX (once, about 20 s)" >&2
  mkdir -p "$WINEPREFIX"
  timeout 180 wineboot -i >/dev/null 2>&1 || {
    echo "wine-env: wineboot -i failed" >&2
    return 1
  }
  timeout 120 wineserver -w || true
  local reg
  reg="$(orvandel_write_prefix_reg)"
  timeout 60 wine regedit /S "$(winepath -w "$reg" 2>/dev/null)" >/dev/null 2>&1 || {
    echo "wine-env: importing $reg failed" >&2
    return 1
  }
  timeout 60 wineserver -w || true
  if ! grep -q '"Desktop"="Default"' "$WINEPREFIX/user.reg"; then
    echo "wine-env: the virtual desktop setting did not reach $WINEPREFIX/user.reg" >&2
    return 1
  fi
  touch "$ORVANDEL_WINE_STAMP"
}
