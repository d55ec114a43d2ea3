#!/usr/bin/env bash
# Timed runs under Wine with hundreds and thousands of real windows (bench/wine): capture and
# restore of Orvandel.exe, its start-up, store and apply, the window census and the grid's drawing.
#   scripts/bench-wine.sh [--sizes=300,1000,3000] [--repeat=3] [--startup-runs=15]
#   scripts/bench-wine.sh --monitors [--sizes=1000] [--repeat=3] [--startup-runs=1]
# Builds the win64 preset, then prints, for each number of windows, capture, restore, store and
# apply and the time until the windows have settled, with the debug log on and off, next to bare
# loops making the same Win32 calls, and the start-up against a minimal dialog. The walk limit is
# raised for the run. The figures are printed only. With --monitors, the same runs on the three
# monitors of scripts/monitors-env.sh, the windows spread over all of them, and the grid's
# drawing over the three (the census is left out).
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
cd "$root"

monitors=0
if [ "${1:-}" = "--monitors" ]; then
  monitors=1
  shift
fi

bash scripts/install-deps.sh
cmake --preset win64 >/dev/null
cmake --build --preset win64 --target Orvandel orvandel_wine_bench orvandel_minimal_dialog \
  orvandel_bare_dialog

exe="$root/build/win64/Orvandel.exe"
if [ "$monitors" -eq 1 ]; then
  cmake --build --preset win64 --target orvandel_wine_grid_bench
  # shellcheck source=scripts/monitors-env.sh
  source scripts/monitors-env.sh
  orvandel_monitors_start
  trap orvandel_monitors_stop EXIT
  ORVANDEL_WINE_TIMEOUT=3600 scripts/wine-run.sh build/win64/orvandel_wine_bench.exe \
    "--orvandel=Z:${exe//\//\\}" --spread=monitors --sizes=1000 --startup-runs=1 "$@"
  ORVANDEL_WINE_TIMEOUT=300 scripts/wine-run.sh build/win64/orvandel_wine_grid_bench.exe \
    --repeat=50
  # The restore when the left monitor comes back, against the settle time.
  cmake --build --preset win64 --target orvandel_wine_return_bench
  ORVANDEL_WINE_TIMEOUT=1200 scripts/wine-run.sh build/win64/orvandel_wine_return_bench.exe \
    "--orvandel=Z:${exe//\//\\}" --windows=1000 --settle=0,1000,3000,5000 --repeat=3
  exit 0
fi
ORVANDEL_WINE_TIMEOUT=3600 scripts/wine-run.sh build/win64/orvandel_wine_bench.exe \
  "--orvandel=Z:${exe//\//\\}" "$@"

# The census of a few hundred real windows, through the program's own Win32 services.
cmake --build --preset win64 --target orvandel_wine_census_bench
ORVANDEL_WINE_TIMEOUT=300 scripts/wine-run.sh build/win64/orvandel_wine_census_bench.exe \
  --windows=250 --repeat=5

# The grid's drawing on the 1920x1080 desktop, both ways, next to a bare loop of the plain steps.
cmake --build --preset win64 --target orvandel_wine_grid_bench
ORVANDEL_WINE_TIMEOUT=300 scripts/wine-run.sh build/win64/orvandel_wine_grid_bench.exe --repeat=50
