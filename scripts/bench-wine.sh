#!/usr/bin/env bash
# Timed runs under Wine with hundreds of real windows (bench/wine): capture and restore of
# Orvandel.exe, the window census, and the grid's drawing.
#   scripts/bench-wine.sh [--windows=300] [--repeat=3]
# Builds the win64 preset, then prints capture and restore times of the program with the debug
# log on and off next to a bare loop making the same Win32 calls. The figures are printed only.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
cd "$root"

bash scripts/install-deps.sh
cmake --preset win64 >/dev/null
cmake --build --preset win64 --target Orvandel orvandel_wine_bench

exe="$root/build/win64/Orvandel.exe"
ORVANDEL_WINE_TIMEOUT=900 scripts/wine-run.sh build/win64/orvandel_wine_bench.exe \
  "--orvandel=Z:${exe//\//\\}" "$@"

# The census of a few hundred real windows, through the program's own Win32 services.
cmake --build --preset win64 --target orvandel_wine_census_bench
ORVANDEL_WINE_TIMEOUT=300 scripts/wine-run.sh build/win64/orvandel_wine_census_bench.exe \
  --windows=250 --repeat=5

# The grid's drawing on the 1920x1080 desktop, both ways, next to a bare loop of the plain steps.
cmake --build --preset win64 --target orvandel_wine_grid_bench
ORVANDEL_WINE_TIMEOUT=300 scripts/wine-run.sh build/win64/orvandel_wine_grid_bench.exe --repeat=50
