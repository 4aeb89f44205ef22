#!/usr/bin/env bash
# Runs every fuzzer built in the fuzz build folder for $1 seconds each (60 by default), each on a
# working copy of its seed corpus; exits non-zero when any of them finds a crash, leak or timeout.
# FUZZ_BUILD_DIR picks another build folder (default build/fuzz); FUZZ_WORKERS runs that many
# processes of each fuzzer side by side on the shared corpus (default 1); FUZZ_ONLY names the fuzzers
# to run (default all), e.g. FUZZ_ONLY="store_loader launch_options".
set -euo pipefail
cd "$(dirname "$0")/.."
SECONDS_EACH="${1:-60}"
BUILD_DIR="$(realpath "${FUZZ_BUILD_DIR:-build/fuzz}")"
WORKERS="${FUZZ_WORKERS:-1}"
ONLY="${FUZZ_ONLY:-}"
shopt -s nullglob
fuzzers=()
for f in "$BUILD_DIR"/*_fuzz; do
  [[ -x "$f" && -f "$f" ]] || continue
  [[ -z "$ONLY" || " $ONLY " == *" $(basename "$f" _fuzz) "* ]] && fuzzers+=("$f")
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
  [[ -d "fuzz/corpus/$name" ]] && seeds+=("$PWD/fuzz/corpus/$name")
  log="$BUILD_DIR/$name.fuzz.log"
  flags=(-max_total_time="$SECONDS_EACH" -timeout=10 -rss_limit_mb=2048 -print_final_stats=1
         -artifact_prefix="$artifacts/")
  echo "== fuzz $name for ${SECONDS_EACH}s with $WORKERS worker(s)"
  if ((WORKERS > 1)); then
    # Each worker is a process of its own writing <log folder>/fuzz-<n>.log; they share the corpus
    # folder and pick up one another's finds as they go.
    logs="$BUILD_DIR/logs/$name"
    rm -rf "$logs" && mkdir -p "$logs"
    ok=true
    (cd "$logs" && "$f" -jobs="$WORKERS" -workers="$WORKERS" -reload=1 "${flags[@]}" "$work" "${seeds[@]}") \
      >"$log" 2>&1 || ok=false
    cat "$logs"/fuzz-*.log >>"$log" 2>/dev/null || true
    grep -q "^==[0-9]*== ERROR\|^SUMMARY: \|Test unit written to" "$logs"/fuzz-*.log && ok=false
  else
    ok=true
    "$f" "${flags[@]}" "$work" "${seeds[@]}" >"$log" 2>&1 || ok=false
  fi
  if ! $ok; then
    echo "fuzz: $name found a problem; see $log and $artifacts/" >&2
    grep -h -A 30 "ERROR\|Test unit written to" "$log" | head -n 60 >&2 || tail -n 40 "$log" >&2
    failed+=("$name")
  else
    # With workers, libFuzzer repeats each worker's log in its own: count the workers' logs only.
    counted=("$log")
    ((WORKERS > 1)) && counted=("$logs"/fuzz-*.log)
    runs=$(grep -h "^stat::number_of_executed_units" "${counted[@]}" | awk '{n += $2} END {print n + 0}')
    echo "$name: $runs runs without a finding"
  fi
done
if ((${#failed[@]} > 0)); then
  echo "fuzz: findings in ${failed[*]}" >&2
  exit 1
fi
echo "fuzz: ${#fuzzers[@]} fuzzer(s) ran ${SECONDS_EACH}s each without a finding"
