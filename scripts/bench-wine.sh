#!/usr/bin/env bash
# Timed runs under Wine with hundreds and thousands of real windows (bench/wine): capture and
# restore of Orvandel.exe, its start-up, store and apply, the window census and the grid's drawing.
#   scripts/bench-wine.sh [--sizes=300,1000,3000] [--repeat=3] [--startup-runs=15]
# Builds the win64 preset, then prints, for each number of windows, capture, restore, store and
# apply and the time until the windows have settled, with the debug log on and off, next to bare
# loops making the same Win32 calls, and the start-up against a minimal dialog. The walk limit is
# raised for the run. The figures are printed only.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
cd "$root"

bash scripts/install-deps.sh
cmake --preset win64 >/dev/null
cmake --build --preset win64 --target Orvandel orvandel_wine_bench orvandel_minimal_dialog \
  orvandel_bare_dialog

exe="$root/build/win64/Orvandel.exe"
ORVANDEL_WINE_TIMEOUT=3600 scripts/wine-run.sh build/win64/orvandel_wine_bench.exe \
  "--orvandel=Z:${exe//\//\\}" "$@"

# The census of a few hundred real windows, through the program's own Win32 services.
cmake --build --preset win64 --target orvandel_wine_census_bench
ORVANDEL_WINE_TIMEOUT=300 scripts/wine-run.sh build/win64/orvandel_wine_census_bench.exe \
  --windows=250 --repeat=5

# The grid's drawing on the 1920x1080 desktop, both ways, next to a bare loop of the plain steps.
cmake --build --preset win64 --target orvandel_wine_grid_bench
ORVANDEL_WINE_TIMEOUT=300 scripts/wine-run.sh build/win64/orvandel_wine_grid_bench.exe --repeat=50
