#!/usr/bin/env bash
# Builds and runs every test: the unit tests on Linux (preset native), the end-to-end tests
# of the real Orvandel.exe under Wine (preset win64), and a short run of every fuzz target on
# its corpus (preset fuzz, ORVANDEL_FUZZ_SECONDS each, default 5). Installs what is missing
# first. Fails when any part fails or runs no test.
set -uo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
cd "$root"

bash scripts/install-deps.sh || exit 1
mkdir -p build

# Runs ctest for a preset; fails when a test fails or when no test ran.
run_ctest() {
  local preset="$1" log="build/ctest-$1.log"
  ctest --preset "$preset" 2>&1 | tee "$log"
  local rc=${PIPESTATUS[0]}
  if grep -q "No tests were found" "$log"; then
    echo "test.sh: the $preset tests found no test" >&2
    return 1
  fi
  local total
  total="$(sed -n 's/.*tests passed, [0-9]* tests\{0,1\} failed out of \([0-9]*\).*/\1/p' "$log" | tail -1)"
  if [ -z "$total" ] || [ "$total" -eq 0 ]; then
    echo "test.sh: the $preset tests ran no test" >&2
    return 1
  fi
  return "$rc"
}

phase() { # name, command...
  local name="$1" start=$SECONDS
  shift
  echo "=== $name"
  "$@"
  local rc=$?
  echo "=== $name: $([ $rc -eq 0 ] && echo ok || echo FAILED) in $((SECONDS - start)) s"
  return $rc
}

native() {
  cmake --preset native && cmake --build --preset native && run_ctest native
}

win64() {
  # One display and one initialised prefix for all end-to-end tests.
  # shellcheck source=scripts/wine-env.sh
  source scripts/wine-env.sh
  orvandel_ensure_display && orvandel_ensure_prefix || return 1
  cmake --preset win64 && cmake --build --preset win64 && run_ctest win64
}

# A regression that a fuzz target finds within seconds shows here; longer runs: scripts/fuzz.sh.
fuzz() {
  bash scripts/fuzz.sh "${ORVANDEL_FUZZ_SECONDS:-5}"
}

phase "unit tests (native)" native
native_rc=$?
phase "end-to-end tests under Wine (win64)" win64
win64_rc=$?
phase "fuzz targets (fuzz)" fuzz
fuzz_rc=$?

echo "unit tests: $([ $native_rc -eq 0 ] && echo passed || echo FAILED)," \
     "end-to-end tests: $([ $win64_rc -eq 0 ] && echo passed || echo FAILED)," \
     "fuzz targets: $([ $fuzz_rc -eq 0 ] && echo passed || echo FAILED)"
[ "$native_rc" -eq 0 ] && [ "$win64_rc" -eq 0 ] && [ "$fuzz_rc" -eq 0 ]
