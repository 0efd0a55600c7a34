#!/bin/sh
# Phone-app peers flooding the program with effect changes, and what the
# flood costs: the program runs on the emulated Tarsis keyboard (its first
# start done), then PEERS peers (kv_phone_flood) each send RATE effect changes
# a second (pulse and flash in turn) for SECONDS. Two runs per build and
# round, ROUNDS (3) rounds, the builds in turn within each round:
#   - plain: the program's CPU share of a core in the 5 s before the flood
#     (the keys streaming the pulse, set by one change) and during it, and
#     what its lighting record went through meanwhile
#     (light_apply.ini opened, read, stored; inotify);
#   - with the debug lines on (their time stamps): how many changes the
#     lighting page applied during the flood, and the shortest time between
#     two applies.
#
#   measure-phone-flood.sh BUILD_DIR [SECONDS [PEERS [RATE [ROUNDS]]]]
#
# BUILD_DIR is a Release build with the tests (-DKV_BUILD_TESTS=ON). The
# program listens on its fixed port: run as root, the script runs in a
# network namespace of its own, so that no other program on the machine
# holds the port or takes the peers. With KV_STREAM_COST_BEFORE naming
# another build of the program, that one runs too, for a before and after
# pair. Nothing is asserted.
set -eu
if [ "$(id -u)" = 0 ] && [ -z "${KV_FLOOD_NETNS:-}" ] && command -v unshare >/dev/null && command -v ip >/dev/null; then
    KV_FLOOD_NETNS=1 exec unshare -n sh -c 'ip link set lo up && exec "$0" "$@"' "$0" "$@"
fi
. "$(dirname "$0")/harness.sh"
build=${1:?usage: measure-phone-flood.sh BUILD_DIR [SECONDS [PEERS [RATE [ROUNDS]]]]}
seconds=${2:-10}
peers=${3:-8}
rate=${4:-200}
rounds=${5:-3}
program=$build/bin/kv-pellix-engine
before=${KV_STREAM_COST_BEFORE:-}
bed=$build/bin/kv_device_bed
flood=$build/bin/kv_phone_flood
harness_require "$program" "$bed" "$flood" $before
tick=$(getconf CLK_TCK)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT INT TERM

in_home() {
    HOME=$work/home XDG_DATA_HOME=$work/home/data XDG_CONFIG_HOME=$work/home/config \
        XDG_RUNTIME_DIR=$work/home/run QT_QPA_PLATFORM=offscreen "$@"
}

# The CPU ticks (user and system) the process has used.
ticks() {
    awk '{ print $14 + $15 }' "/proc/$1/stat"
}

# run LABEL PROGRAM DEBUG: one run; sets `pid` while the program runs.
start_program() {
    rm -rf "$work/home"
    mkdir -p "$work/home/data" "$work/home/config" "$work/home/run"
    chmod 700 "$work/home/run"
    : >"$work/bed.err"
    if [ "$2" = debug ]; then
        in_home env QT_LOGGING_RULES="default.debug=true" QT_MESSAGE_PATTERN="%{time process} %{message}" \
            umockdev-wrapper "$bed" --log /dev/null --device tarsis -- "$1" </dev/null >/dev/null 2>"$work/bed.err" &
    else
        in_home umockdev-wrapper "$bed" --log /dev/null --device tarsis -- "$1" </dev/null >/dev/null 2>"$work/bed.err" &
    fi
    runner=$!
    pid=""
    for _ in $(seq 100); do
        pid=$(sed -n 's/^kv_device_bed: pid \([0-9]*\)$/\1/p' "$work/bed.err" | head -1)
        [ -n "$pid" ] && break
        sleep 0.1
    done
    [ -n "$pid" ] || { echo "the program did not start" >&2; exit 1; }
    # Its first start, the keyboard opened and lit.
    sleep 8
}

stop_program() {
    kill -TERM "$pid" 2>/dev/null || true
    wait "$runner" 2>/dev/null || true
}

measure() {
    start_program "$2" plain
    # The keys run the pulse before the flood: its frames are the cost of
    # the stream, not of the flood.
    "$flood" --peers 1 --rate 1 --seconds 1 --ids 1 >/dev/null
    sleep 1
    a=$(ticks "$pid")
    sleep 5
    b=$(ticks "$pid")
    files=$("$flood" --peers "$peers" --rate "$rate" --seconds "$seconds" --ids 1,2 \
        --watch "$work/home/data/Kv/KV_PREMIUM_Z7/KVR_Tarsis")
    c=$(ticks "$pid")
    stop_program
    idle=$(echo "$a $b $tick" | awk '{ printf "%.1f", ($2 - $1) * 100 / $3 / 5 }')
    busy=$(echo "$b $c $tick $seconds" | awk '{ printf "%.1f", ($2 - $1) * 100 / $3 / $4 }')

    start_program "$2" debug
    "$flood" --peers "$peers" --rate "$rate" --seconds "$seconds" --ids 1,2 >/dev/null
    sleep 1
    stop_program
    # The applies from the first peer's connection on.
    applies=$(awk '
        / SocketHelper: accepted / && from == "" { from = $1 }
        / light_control_view_socke_change_mode\(\) / && from != "" && $1 >= from {
            n++
            if (last != "" && (gap == "" || $1 - last < gap)) gap = $1 - last
            last = $1
        }
        END { printf "applies=%d shortest_ms=%s", n, gap == "" ? "-" : sprintf("%.0f", gap * 1000) }' "$work/bed.err")
    echo "$1: cpu_idle=${idle}% cpu_flood=${busy}% $files $applies"
}

harness_header "Tarsis, $peers peers x $rate changes/s x ${seconds} s, $rounds rounds"
for round in $(seq "$rounds"); do
    [ -n "$before" ] && measure "round $round before " "$before"
    measure "round $round program" "$program"
done
