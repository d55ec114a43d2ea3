#!/usr/bin/env bash
# Builds and runs every test: the unit tests on Linux (preset native), the end-to-end tests
# of the real Orvandel.exe under Wine (preset win64), the same on three monitors (preset
# monitors, scripts/monitors-env.sh), the release checks of the built exe, and a
# short run of every fuzz target on its corpus (preset fuzz, ORVANDEL_FUZZ_SECONDS each, default
# 5). Installs what is missing first. Fails when any part fails or runs no test.
set -uo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
cd "$root" || exit 1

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

# The scenes on three monitors: an own Xvfb, prefix and wineserver, all stopped at the end.
monitors() {
  (
    # shellcheck source=scripts/monitors-env.sh
    source scripts/monitors-env.sh
    orvandel_monitors_start || exit 1
    trap orvandel_monitors_stop EXIT
    cmake --preset win64 && cmake --build --preset win64 && run_ctest monitors
  )
}

# The file a user gets: its version resource, the manifest's compatibility section, no debug
# sections or symbols, and imports of system DLLs only (no MinGW runtime, nothing optional).
release_dlls=(advapi32.dll comctl32.dll gdi32.dll kernel32.dll msvcrt.dll ole32.dll oleaut32.dll
  shell32.dll user32.dll wtsapi32.dll)

release_checks() {
  local exe="${1:-build/win64/Orvandel.exe}" failures=0
  fail() {
    echo "release check: $*" >&2
    failures=$((failures + 1))
  }
  if [ ! -f "$exe" ]; then
    echo "release check: $exe was not built" >&2
    return 1
  fi
  echo "$exe: $(stat -c %s "$exe") bytes"

  local resources
  resources="$(x86_64-w64-mingw32-windres -J coff -O rc -i "$exe" 2>&1)" ||
    fail "windres could not read the resources of $exe"
  local want
  for want in ' FILEVERSION 1, 4, 0, 0' ' PRODUCTVERSION 1, 4, 0, 0' \
    'VALUE "FileVersion", "1.4.0.0"' 'VALUE "ProductVersion", "1.4.0.0"' \
    'VALUE "ProductName", "Orvandel"' 'VALUE "OriginalFilename", "Orvandel.exe"' \
    'VALUE "CompanyName", "Pelmark"' 'VALUE "FileDescription", "' \
    'compatibility xmlns=""urn:schemas-microsoft-com:compatibility.v1""' \
    'supportedOS Id=""{35138b9a-5d96-4fbd-8e2d-a2440225f93a}""' \
    'supportedOS Id=""{4a2f28e3-53b9-4441-ba9c-d69d4a4a6e38}""' \
    'supportedOS Id=""{1f676c76-80e1-4239-95bb-83d0f6d0da78}""' \
    'supportedOS Id=""{8e0f7a12-bfb3-4fe8-b9a5-48fd50a15a9a}""' \
    'name=""Microsoft.Windows.Common-Controls""' 'version=""6.0.0.0""' \
    '<dpiAwareness xmlns=""http://schemas.microsoft.com/SMI/2016/WindowsSettings"">'; do
    grep -qF -- "$want" <<<"$resources" || fail "the resources lack: $want"
  done
  grep -q '^1 VERSIONINFO' <<<"$resources" || fail "no version resource VS_VERSION_INFO (1)"
  grep -q '^1 24 /\* RT_MANIFEST \*/' <<<"$resources" || fail "no manifest resource (1)"

  local headers sections
  headers="$(x86_64-w64-mingw32-objdump -p "$exe")" || fail "objdump could not read $exe"
  sections="$(x86_64-w64-mingw32-objdump -h "$exe" | awk '$1 ~ /^[0-9]+$/ {print $2}' |
    tr '\n' ' ')"
  echo "sections: $sections"
  grep -qE '(^| )\.(debug|zdebug|stab)' <<<"$sections" && fail "debug sections left: $sections"
  grep -q 'symbols stripped' <<<"$headers" || fail "the symbol table was not stripped"

  local dll name allowed imports=""
  while read -r dll; do
    imports="$imports $dll"
    allowed=0
    for name in "${release_dlls[@]}"; do
      [ "$name" = "${dll,,}" ] && allowed=1
    done
    [ "$allowed" -eq 1 ] || fail "imports a DLL outside the allow-list: $dll"
  done < <(sed -n 's/^[[:space:]]*DLL Name: //p' <<<"$headers" | tr -d '\r')
  echo "imports:$imports"
  [ -n "$imports" ] || fail "no DLL imports found"
  [ "$failures" -eq 0 ]
}

# A regression that a fuzz target finds within seconds shows here; longer runs: scripts/fuzz.sh.
fuzz() {
  bash scripts/fuzz.sh "${ORVANDEL_FUZZ_SECONDS:-5}"
}

phase "unit tests (native)" native
native_rc=$?
phase "end-to-end tests under Wine (win64)" win64
win64_rc=$?
phase "end-to-end tests on three monitors (monitors)" monitors
monitors_rc=$?
phase "release checks of Orvandel.exe" release_checks
release_rc=$?
phase "fuzz targets (fuzz)" fuzz
fuzz_rc=$?

echo "unit tests: $([ $native_rc -eq 0 ] && echo passed || echo FAILED)," \
     "end-to-end tests: $([ $win64_rc -eq 0 ] && echo passed || echo FAILED)," \
     "three monitors: $([ $monitors_rc -eq 0 ] && echo passed || echo FAILED)," \
     "release checks: $([ $release_rc -eq 0 ] && echo passed || echo FAILED)," \
     "fuzz targets: $([ $fuzz_rc -eq 0 ] && echo passed || echo FAILED)"
[ "$native_rc" -eq 0 ] && [ "$win64_rc" -eq 0 ] && [ "$monitors_rc" -eq 0 ] &&
  [ "$release_rc" -eq 0 ] && [ "$fuzz_rc" -eq 0 ]
