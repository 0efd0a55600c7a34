#!/bin/sh
# Runs the LED stream on the emulated Tarsis keyboard and reports its cost: the
# program streaming pulse and the minimal libusb sender, each for the given
# span, first on an idle machine and then with a busy loop on every core.
#
#   measure-stream-cost.sh BUILD_DIR [SECONDS]
#
# BUILD_DIR is a Release build with the tests (-DKV_BUILD_TESTS=ON) that has
# built kv-pellix-engine, kv_stream_cost and kv_usb_sender.
set -eu
build=${1:?usage: measure-stream-cost.sh BUILD_DIR [SECONDS]}
seconds=${2:-30}
program=$build/bin/kv-pellix-engine
harness=$build/bin/kv_stream_cost
sender=$build/bin/kv_usb_sender
for f in "$program" "$harness" "$sender"; do
    [ -x "$f" ] || { echo "missing $f" >&2; exit 1; }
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
    umockdev-wrapper "$harness" --seconds "$seconds" --warmup 10 --label "$1" -- "$2" $3
}

echo "# $(date -u '+%Y-%m-%d %H:%M:%S UTC'), $(nproc) cores, load $(cut -d' ' -f1-3 /proc/loadavg)"
run "idle program" "$program" ""
run "idle sender " "$sender" "$((seconds + 90))"

for _ in $(seq "$(nproc)"); do
    sh -c 'while :; do :; done' &
    busy="$busy $!"
done
sleep 2
echo "# every core busy ($(nproc) busy loops), load $(cut -d' ' -f1-3 /proc/loadavg)"
run "busy program" "$program" ""
run "busy sender " "$sender" "$((seconds + 90))"
stop_busy
