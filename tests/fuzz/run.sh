#!/usr/bin/env bash
# Builds the libFuzzer targets with clang in a build folder of their own and
# runs every target at once, each for a bounded time on its corpus. A crash, a
# leak, a time-out or any sanitizer report fails the run; the input that caused
# it is kept in <build>/artifacts and the target's log is shown.
#   KV_FUZZ_BUILD_DIR (build/fuzz), KV_FUZZ_SECONDS (20 per target)
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/../.."
build="${KV_FUZZ_BUILD_DIR:-build/fuzz}"
seconds="${KV_FUZZ_SECONDS:-20}"
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Debug -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ \
  -DKV_SANITIZE=ON -DKV_FUZZ=ON -DKV_BUILD_TESTS=OFF -DKV_BUILD_BENCHMARKS=OFF >/dev/null
cmake --build "$build" --target kv_fuzzers
mkdir -p "$build/artifacts"
names=() pids=()
for seeds in tests/fuzz/corpus/*/; do
  name=$(basename "$seeds")
  # New inputs go to the first folder; the kept seeds are only read.
  mkdir -p "$build/corpus/$name"
  ASAN_OPTIONS="detect_leaks=1:abort_on_error=0" UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1" \
  QT_QPA_PLATFORM=offscreen \
    "$build/bin/fuzz_$name" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -print_final_stats=1 \
    -artifact_prefix="$build/artifacts/$name-" "$build/corpus/$name" "$seeds" >"$build/$name.log" 2>&1 &
  names+=("$name") pids+=($!)
done
failed=0
for i in "${!names[@]}"; do
  log="$build/${names[$i]}.log"
  if wait "${pids[$i]}"; then status=passed; else status=FAILED; failed=1; fi
  runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log")
  time=$(sed -n 's/.*Done [0-9]* runs in \([0-9]*\) second.*/\1/p' "$log")
  echo "fuzz ${names[$i]}: $status, ${runs:-?} runs in ${time:-?} s"
  if [ "$status" = FAILED ]; then tail -n 60 "$log"; fi
done
exit "$failed"
