#!/usr/bin/env bash
# Runs every fuzzer built in the fuzz build folder for $1 seconds each (60 by default), each on a
# working copy of its seed corpus; exits non-zero when any of them finds a crash, leak or timeout.
# FUZZ_BUILD_DIR picks another build folder (default build/fuzz).
set -euo pipefail
cd "$(dirname "$0")/.."
SECONDS_EACH="${1:-60}"
BUILD_DIR="${FUZZ_BUILD_DIR:-build/fuzz}"
shopt -s nullglob
fuzzers=()
for f in "$BUILD_DIR"/*_fuzz; do
  [[ -x "$f" && -f "$f" ]] && fuzzers+=("$f")
done
if ((${#fuzzers[@]} == 0)); then
  echo "fuzz: no fuzzers in $BUILD_DIR (build with: cmake --preset fuzz && cmake --build --preset fuzz)" >&2
  exit 1
fi
failed=()
for f in "${fuzzers[@]}"; do
  name="$(basename "$f" _fuzz)"
  work="$BUILD_DIR/corpus/$name"
  artifacts="$BUILD_DIR/artifacts/$name"
  mkdir -p "$work" "$artifacts"
  seeds=()
  [[ -d "fuzz/corpus/$name" ]] && seeds+=("fuzz/corpus/$name")
  echo "== fuzz $name for ${SECONDS_EACH}s"
  if ! "$f" -max_total_time="$SECONDS_EACH" -timeout=10 -rss_limit_mb=2048 -print_final_stats=1 \
       -artifact_prefix="$artifacts/" "$work" "${seeds[@]}" >"$BUILD_DIR/$name.fuzz.log" 2>&1; then
    echo "fuzz: $name found a problem; see $BUILD_DIR/$name.fuzz.log and $artifacts/" >&2
    tail -n 40 "$BUILD_DIR/$name.fuzz.log" >&2
    failed+=("$name")
  else
    grep -E "^stat::number_of_executed_units|^Done" "$BUILD_DIR/$name.fuzz.log" || true
  fi
done
if ((${#failed[@]} > 0)); then
  echo "fuzz: findings in ${failed[*]}" >&2
  exit 1
fi
echo "fuzz: ${#fuzzers[@]} fuzzer(s) ran ${SECONDS_EACH}s each without a finding"
