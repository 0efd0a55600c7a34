#!/usr/bin/env bash
# Installs what is missing, builds the test configuration (AddressSanitizer and
# UndefinedBehaviorSanitizer) and runs every test, widgets offscreen.
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")"
./packaging/install-deps.sh --tests
build="${KV_TEST_BUILD_DIR:-build/test}"
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Debug -DKV_SANITIZE=ON -DKV_BUILD_TESTS=ON
cmake --build "$build"
./tests/fuzz/run.sh # the libFuzzer targets: a clang build of their own, about 20 s each, all at once
export QT_QPA_PLATFORM=offscreen
if [ -z "${XDG_RUNTIME_DIR:-}" ]; then
  # A runtime folder of this run's own, removed again however the run ends.
  XDG_RUNTIME_DIR="$(mktemp -d /tmp/kv-runtime.XXXXXX)"
  trap 'rm -rf -- "$XDG_RUNTIME_DIR"' EXIT
fi
export XDG_RUNTIME_DIR
chmod 700 "$XDG_RUNTIME_DIR"
export ASAN_OPTIONS="${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=0:strict_string_checks=1}"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
cd "$build"
ctest --output-on-failure -j"$(nproc)" "$@"
