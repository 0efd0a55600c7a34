#!/bin/sh
# Runs the program streaming on the six emulated devices, unplugs the pad (and,
# in a second run, the desk) two seconds into the stream and plugs it again a
# second later, and reports each other device's longest and shortest frame
# interval while the program opens, claims and takes the device over, and the
# frames that repeat the one before them exactly (counts and a second), beside
# the same in as long a stretch of calm streaming (kv_stream_cost --arrival).
#
#   measure-arrivals.sh BUILD_DIR [RUNS]
#
# BUILD_DIR is a Release build with the tests (-DKV_BUILD_TESTS=ON). Each of
# RUNS rounds (3 when not given) runs the program once per arriving device;
# with KV_STREAM_COST_BEFORE naming another build of the program, that one runs
# in each round too, before this one, for a before and after pair on the same
# machine. Nothing is asserted.
set -eu
. "$(dirname "$0")/harness.sh"
build=${1:?usage: measure-arrivals.sh BUILD_DIR [RUNS]}
runs=${2:-3}
program=$build/bin/kv-pellix-engine
before=${KV_STREAM_COST_BEFORE:-}
harness=$build/bin/kv_stream_cost
harness_require "$program" "$harness" $before

run() {
    # The span after the warm-up is the calm stretch the arrival is set beside.
    # shellcheck disable=SC2086
    umockdev-wrapper "$harness" --seconds 4 --warmup 5 --arrival "$3" --label "$1" $harness_six_devices -- "$2" 2>/dev/null | grep arrival
}

harness_header "six devices"
for i in $(seq "$runs"); do
    for arriving in pad desk; do
        [ -n "$before" ] && run "before $i" "$before" "$arriving"
        run "program $i" "$program" "$arriving"
    done
done
