#!/usr/bin/env bash
# Runs a Windows program under Wine inside the project's virtual desktop and passes its exit
# code through. ctest uses it as the emulator of the win64 build:
#   scripts/wine-run.sh build/win64/orvandel_e2e_tests.exe --gtest_filter=...
# The run is bounded by ORVANDEL_WINE_TIMEOUT seconds (default 600). When this script started
# the prefix's wineserver, it makes sure that server and every program of the run have ended
# before it returns (also when it is interrupted or killed by ctest's timeout), so that
# nothing stale is left for the next run.
set -uo pipefail

if [ "$#" -lt 1 ]; then
  echo "usage: $0 program.exe [arguments...]" >&2
  exit 2
fi

# shellcheck source=scripts/wine-env.sh
source "$(dirname "${BASH_SOURCE[0]}")/wine-env.sh"

orvandel_ensure_display || exit 1
orvandel_ensure_prefix || exit 1

started_server=0
if ! orvandel_wineserver_running; then
  started_server=1
fi
wine_pid=""

finish() {
  if [ -n "$wine_pid" ] && kill -0 "$wine_pid" 2>/dev/null; then
    kill "$wine_pid" 2>/dev/null || true
  fi
  if [ "$started_server" -eq 1 ]; then
    # Everything of this run ends with the server: programs the test left behind included.
    timeout 15 wineserver -w 2>/dev/null || timeout 10 wineserver -k 2>/dev/null || true
  fi
  orvandel_stop_own_display
}
trap 'finish; exit 130' INT
trap 'finish; exit 143' TERM
trap 'finish' EXIT

# --foreground: stay in our process group, so that whoever stops us stops wine as well.
timeout --foreground --kill-after=10 "${ORVANDEL_WINE_TIMEOUT:-600}" wine "$@" &
wine_pid=$!
wait "$wine_pid"
rc=$?
wine_pid=""
if [ "$rc" -eq 124 ] || [ "$rc" -eq 137 ]; then
  echo "wine-run: $1 did not end within ${ORVANDEL_WINE_TIMEOUT:-600} s" >&2
fi
exit "$rc"
