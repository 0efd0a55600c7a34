#!/bin/sh
# Runs the program on the six emulated devices from its start and reports, for
# each device that already streamed when another one arrived (was opened,
# claimed and taken over), its longest frame interval around that arrival.
#
#   measure-arrivals.sh BUILD_DIR [RUNS]
#
# BUILD_DIR is a Release build with the tests (-DKV_BUILD_TESTS=ON). Each of
# RUNS rounds (3 when not given) runs the program once; with
# KV_STREAM_COST_BEFORE naming another build of the program, that one runs in
# each round too, before this one, for a before and after pair on the same
# machine. Nothing is asserted.
set -eu
build=${1:?usage: measure-arrivals.sh BUILD_DIR [RUNS]}
runs=${2:-3}
program=$build/bin/kv-pellix-engine
before=${KV_STREAM_COST_BEFORE:-}
harness=$build/bin/kv_stream_cost
for f in "$program" "$harness" $before; do
    [ -x "$f" ] || { echo "missing $f" >&2; exit 1; }
done
devices="--device tarsis --device calder --device gt --device stand --device pad --device desk"

run() {
    # Every device arrives within the first seconds; the short span after the
    # warm-up only ends the run.
    # shellcheck disable=SC2086
    umockdev-wrapper "$harness" --seconds 2 --warmup 8 --arrivals --label "$1" $devices -- "$2" | grep arrivals
}

echo "# $(date -u '+%Y-%m-%d %H:%M:%S UTC'), $(nproc) cores, load $(cut -d' ' -f1-3 /proc/loadavg), six devices"
for i in $(seq "$runs"); do
    [ -n "$before" ] && run "before $i" "$before"
    run "program $i" "$program"
done
