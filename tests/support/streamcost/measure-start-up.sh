#!/bin/sh
# A first start of the program (a fresh home) on the six emulated devices, and
# what it costs besides the stream:
#   - how soon the devices are opened and lit: a first start and a later one
#     in the same home, ROUNDS (3) times, each giving the time from the
#     program's start to the first report any device receives (opened) and to
#     the Tarsis keyboard's first LED frame (lit);
#   - under strace: how often the log file is opened and how often
#     system/z7_log.ini is written (each write is a rename of a scratch copy
#     over it);
#   - without strace: the threads of the program over its first 60 s (read
#     from /proc twice a second), with the Tarsis keyboard unplugged at 30 s
#     and plugged again at 33 s.
#
#   measure-start-up.sh BUILD_DIR [SECONDS_UNDER_STRACE [ROUNDS]]
#
# BUILD_DIR is a Release build with the tests (-DKV_BUILD_TESTS=ON). The
# program runs SECONDS_UNDER_STRACE (20 when not given; 0: only the first
# part) under strace, then is ended (SIGTERM, its ordinary exit path). With KV_STREAM_COST_BEFORE naming
# another build of the program, that one runs too, for a before and after
# pair. Nothing is asserted.
set -eu
. "$(dirname "$0")/harness.sh"
build=${1:?usage: measure-start-up.sh BUILD_DIR [SECONDS_UNDER_STRACE]}
traced=${2:-20}
rounds=${3:-3}
program=$build/bin/kv-pellix-engine
before=${KV_STREAM_COST_BEFORE:-}
bed=$build/bin/kv_device_bed
harness_require "$program" "$bed" $before
command -v strace >/dev/null || { echo "strace is needed" >&2; exit 1; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT INT TERM

# A fresh home for each run: the program's first start.
fresh_home() {
    rm -rf "$work/home"
    mkdir -p "$work/home/data" "$work/home/config" "$work/home/run"
    chmod 700 "$work/home/run"
}

in_home() {
    HOME=$work/home XDG_DATA_HOME=$work/home/data XDG_CONFIG_HOME=$work/home/config \
        XDG_RUNTIME_DIR=$work/home/run QT_QPA_PLATFORM=offscreen "$@"
}

files() {
    fresh_home
    # shellcheck disable=SC2086
    in_home umockdev-wrapper "$bed" --log /dev/null $harness_six_devices -- \
        strace -f -qq -e trace=openat,open,rename,renameat,renameat2 -o "$work/trace" \
        timeout -s TERM "$traced" "$2" </dev/null >/dev/null 2>&1 || true
    opens=$(grep -c 'open.*"[^"]*/KV Pellix Engine_Log.txt"' "$work/trace" || true)
    # The scratch copy's rename over the file (not the renames among scratch names).
    writes=$(grep -c 'rename.*, "[^"]*/system/z7_log.ini")' "$work/trace" || true)
    echo "$1: first start, ${traced} s: log file opened $opens times, z7_log.ini written $writes times"
}

# One start in the home as it is: "opened=MS lit=MS" (the bed's clock starts
# with the program).
one_start() {
    # shellcheck disable=SC2086
    in_home umockdev-wrapper "$bed" --log "$work/bed.log" $harness_six_devices -- \
        timeout -s TERM 5 "$1" </dev/null >/dev/null 2>&1 || true
    awk '$2 != "mark" && $2 != "ended" && opened == "" { opened = $1 }
         $2 == "tarsis" && substr($3, 1, 4) == "c001" && lit == "" { lit = $1 }
         END { printf "opened=%s lit=%s", opened == "" ? "-" : opened, lit == "" ? "-" : lit }' "$work/bed.log"
}

first_led() {
    for round in $(seq "$rounds"); do
        fresh_home
        first=$(one_start "$2")
        later=$(one_start "$2")
        echo "$1: round $round: first start $first ms, later start $later ms"
    done
}

threads() {
    fresh_home
    # The shell tells its pid, then becomes the program.
    # shellcheck disable=SC2086
    (sleep 30; echo "unplug tarsis"; sleep 3; echo "plug tarsis"; sleep 40) | in_home umockdev-wrapper "$bed" \
        --log /dev/null $harness_six_devices -- sh -c 'echo $$ > "$0"; exec timeout -s TERM 62 "$1"' "$work/pid" "$2" \
        >/dev/null 2>&1 &
    runner=$!
    pid=""
    for _ in $(seq 100); do
        [ -s "$work/pid" ] && pid=$(cat "$work/pid") && break
        sleep 0.1
    done
    rm -f "$work/pid"
    [ -n "$pid" ] || { echo "$1: the program did not start" >&2; wait "$runner" || true; return; }
    series=""
    most=0
    most_at=0
    for half in $(seq 1 120); do
        sleep 0.5
        # timeout is the process named; the program is its child.
        child=$(pgrep -P "$pid" | head -1 || true)
        [ -n "$child" ] || continue
        n=$(ls "/proc/$child/task" 2>/dev/null | wc -l)
        if [ "$n" -gt "$most" ]; then most=$n; most_at=$((half / 2)); fi
        case $half in
        2 | 4 | 10 | 20 | 40 | 50 | 56 | 60 | 64 | 70 | 76 | 80 | 100 | 120) series="$series $((half / 2))s=$n" ;;
        esac
    done
    wait "$runner" || true
    echo "$1: threads over the first 60 s (Tarsis re-plugged at 30-33 s):$series most=$most at ${most_at}s"
}

harness_header "six devices"
[ -n "$before" ] && first_led "before " "$before"
first_led "program" "$program"
[ "$traced" = 0 ] && exit 0
[ -n "$before" ] && files "before " "$before"
files "program" "$program"
[ -n "$before" ] && threads "before " "$before"
threads "program" "$program"
