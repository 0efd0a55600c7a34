#!/bin/sh
# What the key picture costs while it is watched: the program streams the
# pulse to the emulated Tarsis keyboard in a real X window (a private Xvfb
# with openbox) and its CPU share is read over the span with the keyboard's
# LIGHTING page shown, with its CUSTOMIZE page shown and with the window
# minimised, in turn, each state in a run of its own.
#
#   measure-picture-cost.sh BUILD_DIR [SECONDS [REPEATS]]
#
# BUILD_DIR is a Release build with the tests (-DKV_BUILD_TESTS=ON). With
# KV_STREAM_COST_BEFORE naming another build of the program, that one runs
# too, state by state next to this one, for a before and after pair; REPEATS
# (default 3) rounds of all runs give the spread on a shared machine.
# KV_STREAM_COST_CPUS (a taskset list, say "12-14") keeps the harness, the
# emulated device and the program on those cores, the X server and the window
# manager off them. KV_PICTURE_DISPLAY picks the display number (default 92).
# Each round ends with a line per build: LIGHTING over hidden for the whole
# program, its window thread, and the window thread with Qt's X connection
# thread. Needs Xvfb, openbox and xdotool. Nothing is asserted.
set -eu
. "$(dirname "$0")/harness.sh"
build=${1:?usage: measure-picture-cost.sh BUILD_DIR [SECONDS [REPEATS]]}
seconds=${2:-20}
repeats=${3:-3}
display=:${KV_PICTURE_DISPLAY:-92}
program=$build/bin/kv-pellix-engine
before=${KV_STREAM_COST_BEFORE:-}
cpus=${KV_STREAM_COST_CPUS:-}
harness=$build/bin/kv_stream_cost
harness_require "$program" "$harness" $before

# Both run in the background only: exec keeps $! the started program's pid.
pinned() {
    if [ -n "$cpus" ]; then exec taskset -c "$cpus" "$@"; else exec "$@"; fi
}
# The X server and the window manager on the cores the measured runs leave.
others=""
if [ -n "$cpus" ]; then
    others=$(python3 -c "
import os, sys
def cores(s):
    out = set()
    for part in s.split(','):
        a, _, b = part.partition('-')
        out.update(range(int(a), int(b or a) + 1))
    return out
rest = sorted(set(range(os.cpu_count())) - cores(sys.argv[1]))
print(','.join(map(str, rest)))" "$cpus")
fi

run_pid=""
round_lines=$(mktemp)
trap 'harness_stop $run_pid; rm -f "$round_lines"' EXIT INT TERM
# shellcheck disable=SC2086
harness_start_x "$display" ${others:+taskset -c $others}

# Brings the window to a state while the harness warms up: the Tarsis's
# LIGHTING page, its CUSTOMIZE page, or minimised.
settle() {
    harness_find_window || return 1
    sleep 4
    click() {
        DISPLAY=$display xdotool mousemove --window "$window" "$1" "$2" click 1
        sleep 1.5
    }
    # With the keyboard alone the window opens on its pages: CUSTOMIZE, MACROS, LIGHTING.
    case $1 in
    lighting) click 307 116 ;;
    customize) click 83 116 ;;
    hidden) click 307 116; DISPLAY=$display xdotool windowminimize "$window" ;;
    esac
    # The pointer leaves the picture, so no balloon or hover repaints.
    DISPLAY=$display xdotool mousemove 1900 1070
}

# run LABEL PROGRAM STATE: one measured run.
run() {
    (export DISPLAY=$display; pinned umockdev-wrapper "$harness" --seconds "$seconds" --warmup 14 --platform xcb \
        --label "$1 $3" --device tarsis -- "$2" | tee -a "$round_lines") &
    run_pid=$!
    settle "$3" || true
    wait "$run_pid" || true
    run_pid=""
}

harness_header "pinned to ${cpus:-no cores}, ${seconds} s per run"
for r in $(seq "$repeats"); do
    echo "# round $r"
    for state in lighting customize hidden; do
        [ -n "$before" ] && run before "$before" "$state"
        run program "$program" "$state"
    done
    # The round's LIGHTING over hidden, per build: the whole program, its
    # window thread, and the window thread with Qt's X connection thread
    # (the picture's own share, without the emulated transfers' spread).
    awk '
        / (lighting|hidden): cpu=/ {
            label = $1; state = $2; sub(":", "", state)
            for (i = 3; i <= NF; i++) {
                split($i, kv, "=")
                if (kv[1] == "cpu") cpu[label, state] = kv[2] + 0
                if (kv[1] == "window_thread_cpu") win[label, state] = kv[2] + 0
            }
            labels[label] = 1
        }
        / (lighting|hidden) threads:/ {
            label = $1; state = $2
            for (i = 4; i <= NF; i++) {
                split($i, kv, "=")
                if (kv[1] == "QXcbEventQueue") xq[label, state] = kv[2] + 0
            }
        }
        END {
            for (label in labels)
                printf "%s LIGHTING over hidden: program %+.2f, window thread %+.2f, window and X threads %+.2f\n", label,
                    cpu[label, "lighting"] - cpu[label, "hidden"], win[label, "lighting"] - win[label, "hidden"],
                    win[label, "lighting"] + xq[label, "lighting"] - win[label, "hidden"] - xq[label, "hidden"]
        }' "$round_lines"
    : >"$round_lines"
done
