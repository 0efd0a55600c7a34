#!/bin/sh
# Runs the LED stream on the emulated Tarsis keyboard (or on the emulated
# devices named) and reports its cost: the program streaming pulse and the
# minimal libusb sender doing the same traffic to the same devices, each for
# the given span, first on an idle machine and then with a busy loop on every
# core.
#
#   measure-stream-cost.sh BUILD_DIR [SECONDS [DEVICES]]
#
# BUILD_DIR is a Release build with the tests (-DKV_BUILD_TESTS=ON) that has
# built kv-pellix-engine, kv_stream_cost and kv_usb_sender. DEVICES is a list
# of tarsis, calder, gt, stand, pad and desk ("tarsis" when not given; "six"
# for all of them). The sender sends each device the traffic the program sends
# it (the reports of a frame, their length and the pause after each). With
# KV_STREAM_COST_BEFORE naming another build of the program, that one runs too,
# next to this one, for a before and after pair.
set -eu
. "$(dirname "$0")/harness.sh"
build=${1:?usage: measure-stream-cost.sh BUILD_DIR [SECONDS [DEVICES]]}
seconds=${2:-30}
devices=${3:-tarsis}
[ "$devices" = six ] && devices="tarsis calder gt stand pad desk"
program=$build/bin/kv-pellix-engine
before=${KV_STREAM_COST_BEFORE:-}
harness=$build/bin/kv_stream_cost
sender=$build/bin/kv_usb_sender
harness_require "$program" "$harness" "$sender" $before

# What the sender sends to each, the traffic the program sends it:
# VID:PID:INTERFACE:ENDPOINT:REPORTS:BYTES:PAUSE_US, each frame REPORTS reports
# of BYTES bytes with a pause of PAUSE_US after each (the per-device figures of
# a program run show its reports per second and their length).
device_args=""
targets=""
for d in $devices; do
    case $d in
    tarsis) t=264a:3017:1:04:11:64:1500 ;;
    calder) t=264a:3033:1:04:11:64:1500 ;;
    gt) t=264a:3023:1:04:8:64:2000 ;;
    stand) t=264a:8002:1:04:2:64:1500 ;;
    pad) t=264a:9005:1:04:1:64:0 ;;
    desk) t=264a:07d1:0:01:1:838:1500 ;;
    *) echo "unknown device $d" >&2; exit 1 ;;
    esac
    device_args="$device_args --device $d"
    targets="$targets $t"
done

busy=""
stop_busy() {
    for pid in $busy; do kill "$pid" 2>/dev/null || true; done
    for pid in $busy; do wait "$pid" 2>/dev/null || true; done
    busy=""
}
trap stop_busy EXIT INT TERM

run() {
    # The program settles some seconds after its first frame (the version
    # request times out, the profile is restored): the warm-up covers that.
    # shellcheck disable=SC2086
    umockdev-wrapper "$harness" --seconds "$seconds" --warmup 10 --label "$1" $device_args -- "$2" $3
}

runs() {
    [ -n "$before" ] && run "$1 before" "$before" ""
    run "$1 program" "$program" ""
    run "$1 sender " "$sender" "$((seconds + 90))$targets"
}

harness_header "devices: $devices"
runs idle

for _ in $(seq "$(nproc)"); do
    sh -c 'while :; do :; done' &
    busy="$busy $!"
done
sleep 2
echo "# every core busy ($(nproc) busy loops), load $(cut -d' ' -f1-3 /proc/loadavg)"
runs busy
stop_busy
