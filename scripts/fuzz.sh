#!/usr/bin/env bash
# Builds the fuzz targets (preset fuzz: clang, libFuzzer, ASan, UBSan) and runs each for the
# given number of seconds (default 60) from its seed corpus in fuzz/corpus/<target>/. Fails when
# a target crashes, leaks, hangs (an input running longer than ORVANDEL_FUZZ_TIMEOUT seconds,
# default 10), runs out of memory or prints a sanitizer report. The inputs a target finds go to
# build/fuzz/corpus/<target>/, its findings to build/fuzz/findings/<target>/, its output to
# build/fuzz/logs/<target>.log.
#
#   bash scripts/fuzz.sh [seconds] [target...]
set -uo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
cd "$root"

seconds="${1:-60}"
shift || true
if ! [[ "$seconds" =~ ^[0-9]+$ ]] || [ "$seconds" -lt 1 ]; then
  echo "usage: $0 [seconds] [target...]" >&2
  exit 2
fi
timeout_s="${ORVANDEL_FUZZ_TIMEOUT:-10}"

bash scripts/install-deps.sh || exit 1
cmake --preset fuzz >/dev/null && cmake --build --preset fuzz || exit 1

targets=("$@")
if [ "${#targets[@]}" -eq 0 ]; then
  for source in fuzz/*.cpp; do
    targets+=("$(basename "$source" .cpp)")
  done
fi
if [ "${#targets[@]}" -eq 0 ]; then
  echo "fuzz.sh: no fuzz target in fuzz/" >&2
  exit 1
fi

# Readable stacks in the reports; a leak fails the run as a crash does.
symbolizer="$(command -v llvm-symbolizer-14 || command -v llvm-symbolizer || true)"
if [ -n "$symbolizer" ]; then
  export ASAN_SYMBOLIZER_PATH="$symbolizer"
fi
export ASAN_OPTIONS="${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=1:symbolize=1}"
export UBSAN_OPTIONS="${UBSAN_OPTIONS:-halt_on_error=1:print_stacktrace=1}"

failed=()
summary=()
for target in "${targets[@]}"; do
  binary="build/fuzz/fuzz_$target"
  seeds="fuzz/corpus/$target"
  corpus="build/fuzz/corpus/$target"
  findings="build/fuzz/findings/$target"
  log="build/fuzz/logs/$target.log"
  if [ ! -x "$binary" ]; then
    echo "fuzz.sh: no fuzz target $binary" >&2
    failed+=("$target")
    continue
  fi
  if [ ! -d "$seeds" ]; then
    echo "fuzz.sh: no seed corpus $seeds" >&2
    failed+=("$target")
    continue
  fi
  mkdir -p "$corpus" "$findings" "$(dirname "$log")"
  rm -f "$findings"/*
  echo "=== fuzz $target for $seconds s"
  start=$SECONDS
  # New inputs go to the first directory only: the checked-in seeds stay as they are. The outer
  # timeout is a safety net for a target that stops answering altogether.
  timeout --kill-after=10 $((seconds + timeout_s + 60)) \
    "$binary" -max_total_time="$seconds" -timeout="$timeout_s" -rss_limit_mb=2048 \
    -max_len=8192 -print_final_stats=1 -artifact_prefix="$findings/" "$corpus" "$seeds" \
    >"$log" 2>&1
  rc=$?
  runs="$(sed -n 's/^stat::number_of_executed_units: *//p' "$log" | tail -1)"
  found="$(find "$findings" -type f | wc -l)"
  reported=0
  if grep -qE 'ERROR: (AddressSanitizer|LeakSanitizer|UndefinedBehaviorSanitizer|libFuzzer)|runtime error:|check failed:|ALARM: working on the last Unit' "$log"; then
    reported=1
  fi
  line="$target: $((SECONDS - start)) s, ${runs:-?} runs, corpus $(find "$corpus" -type f | wc -l) inputs, findings $found"
  if [ "$rc" -ne 0 ] || [ "$found" -ne 0 ] || [ "$reported" -ne 0 ] || [ -z "$runs" ]; then
    echo "fuzz.sh: $target FAILED (exit $rc); the report:" >&2
    grep -E -A30 'ERROR:|runtime error:|check failed:|ALARM:' "$log" | head -60 >&2
    echo "fuzz.sh: findings in $findings, whole output in $log" >&2
    failed+=("$target")
    line="$line: FAILED"
  fi
  summary+=("$line")
done

echo "=== fuzz summary"
printf '%s\n' "${summary[@]}"
if [ "${#failed[@]}" -gt 0 ]; then
  echo "fuzz.sh: failed: ${failed[*]}" >&2
  exit 1
fi
