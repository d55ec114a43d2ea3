#!/usr/bin/env bash
# Runs the end-to-end scenes on three monitors (tests/e2e_monitors) under Wine: builds the
# win64 preset, sets up the layout of scripts/monitors-env.sh on an own Xvfb, runs
# `ctest --preset monitors` with any further arguments, and stops everything it started.
#   bash scripts/test-monitors.sh [ctest arguments, e.g. -R Grid]
# With ORVANDEL_E2E_SHOTS naming a folder (Windows path) the scenes save screens there.
set -uo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
cd "$root" || exit 1

cmake --preset win64 >/dev/null && cmake --build --preset win64 || exit 1
# shellcheck source=scripts/monitors-env.sh
source scripts/monitors-env.sh
orvandel_monitors_start || exit 1
trap orvandel_monitors_stop EXIT
ctest --preset monitors "$@"
