#!/usr/bin/env bash
# Runs every fuzz target of a fuzz build for SECONDS each, from the committed seeds in fuzz/corpus
# plus what earlier runs found (kept in the build folder). A crash, a failed check, a leak or a
# time-out stops with exit 1 and leaves the input in <build>/artifacts.
# Usage: scripts/fuzz.sh BUILD_DIR SECONDS [TARGET...]
set -euo pipefail
build=$1
seconds=$2
shift 2
targets=("$@")
if [ ${#targets[@]} -eq 0 ]; then
  targets=(GameDataFile LevelProgressFile VehicleProgressFile Content Console)
fi
mkdir -p "$build/artifacts"
for target in "${targets[@]}"; do
  found="$build/corpus/$target"
  mkdir -p "$found"
  echo "fuzz: $target for ${seconds} s"
  if ! ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1 \
      "$build/fuzz/fuzz_$target" "$found" "fuzz/corpus/$target" -max_total_time="$seconds" -timeout=25 \
      -rss_limit_mb=2048 -artifact_prefix="$build/artifacts/$target-" >"$build/fuzz-$target.log" 2>&1; then
    tail -n 60 "$build/fuzz-$target.log"
    echo "fuzz: $target failed; the input is in $build/artifacts (log: $build/fuzz-$target.log)"
    exit 1
  fi
  grep -E '^Done ' "$build/fuzz-$target.log" || true
done
