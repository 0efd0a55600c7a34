#!/bin/sh
# Runs the program streaming on each emulated model alone (the Tarsis, Calder
# and GT keyboards, the headset stand, the mouse pad, the premium desk and the
# motorised desk), then on the six of measure-stream-cost.sh together, and
# prints each device's beat (kv_stream_cost's "beat" line): frames a second,
# the median, shortest and longest frame period, and the reports a second that
# are no LED report (the motorised desk's height read-back requests).
#
#   measure-beat.sh BUILD_DIR [SECONDS [ROUNDS]]
#
# BUILD_DIR is a Release build with the tests (-DKV_BUILD_TESTS=ON); each run
# measures SECONDS (20) after a 10 s warm-up, ROUNDS times (1). With
# KV_STREAM_COST_BEFORE naming another build of the program, that one runs
# before each run of this one, for a before and after pair on the same
# machine; KV_STREAM_COST_CPUS (a taskset list, say "12-14") keeps the harness
# and the program on those cores. Nothing is asserted.
set -eu
. "$(dirname "$0")/harness.sh"
build=${1:?usage: measure-beat.sh BUILD_DIR [SECONDS [ROUNDS]]}
seconds=${2:-20}
rounds=${3:-1}
program=$build/bin/kv-pellix-engine
before=${KV_STREAM_COST_BEFORE:-}
harness=$build/bin/kv_stream_cost
cpus=${KV_STREAM_COST_CPUS:-}
harness_require "$program" "$harness" $before

pinned() {
    if [ -n "$cpus" ]; then taskset -c "$cpus" "$@"; else "$@"; fi
}

# run LABEL PROGRAM DEVICE_ARGS...
run() {
    label=$1
    shift
    prog=$1
    shift
    # shellcheck disable=SC2086
    pinned umockdev-wrapper "$harness" --seconds "$seconds" --warmup 10 --label "$label" "$@" -- "$prog" 2>/dev/null |
        grep " beat:"
}

harness_header "beat of each model alone and of six together${cpus:+, on cores $cpus}"
for r in $(seq "$rounds"); do
    for d in tarsis calder gt stand pad desk calderdesk; do
        [ -n "$before" ] && run "before $r $d" "$before" --device "$d"
        run "program $r $d" "$program" --device "$d"
    done
    # shellcheck disable=SC2086
    [ -n "$before" ] && run "before $r six" "$before" $harness_six_devices
    # shellcheck disable=SC2086
    run "program $r six" "$program" $harness_six_devices
    echo "# load $(cut -d' ' -f1-3 /proc/loadavg)"
done
