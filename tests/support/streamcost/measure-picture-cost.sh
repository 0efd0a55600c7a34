#!/bin/sh
# What the key picture costs while it is watched: the program streams the
# pulse to the emulated Tarsis keyboard in a real X window (a private Xvfb
# with openbox) and its CPU share is read with the keyboard's LIGHTING page
# shown, with the window minimised and with its CUSTOMIZE page shown. Each
# round runs each build once and takes the states in turn within that run,
# LIGHTING and minimised three times each (LIGHTING, minimised, minimised,
# LIGHTING, ...), then CUSTOMIZE, SECONDS each: the
# emulated transfers' share moves by up to a point from one run of the
# program to the next, and states side by side in one run share it.
#
#   measure-picture-cost.sh BUILD_DIR [SECONDS [REPEATS]]
#
# BUILD_DIR is a Release build with the tests (-DKV_BUILD_TESTS=ON). With
# KV_STREAM_COST_BEFORE naming another build of the program, that one runs
# too, next to this one in each round, for a before and after pair; REPEATS
# (default 3) rounds give the spread on a shared machine. KV_STREAM_COST_CPUS
# (a taskset list, say "12-14") keeps the harness, the emulated device and
# the program on those cores, the X server and the window manager off them.
# KV_PICTURE_DISPLAY picks the display number (default 92).
# Each run prints per state the program's share of a core and its window
# thread's (the main thread, which runs the window), each state's spans
# summed; each round ends with lines per build: LIGHTING over hidden for the
# whole program and its window thread, and by thread name for every thread
# that moved by 0.05 points or more. Needs Xvfb, openbox and xdotool.
# Nothing is asserted.
set -eu
. "$(dirname "$0")/harness.sh"
build=${1:?usage: measure-picture-cost.sh BUILD_DIR [SECONDS [REPEATS]]}
seconds=${2:-8}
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

# The CPU ticks (user and system) of a process, or of its thread $2.
ticks() {
    f=/proc/$1/stat
    [ -n "${2:-}" ] && f=/proc/$1/task/$2/stat
    sed 's/^.*) //' "$f" | awk '{ print $12 + $13 }'
}
# The CPU ticks of a process's threads by name (threads of one name summed),
# as name=ticks,name=ticks,...
thread_ticks() {
    for t in /proc/"$1"/task/*; do
        name=$(tr ' ' '_' <"$t/comm" 2>/dev/null) || continue
        sed 's/^.*) //' "$t/stat" 2>/dev/null | awk -v n="$name" '{ print n, $12 + $13 }'
    done | awk '{ s[$1] += $2 } END { for (k in s) printf "%s=%d,", k, s[k] }'
}

# state NAME: brings the window to it (the Tarsis's LIGHTING page, its
# CUSTOMIZE page, or minimised) and lets it settle.
state() {
    click() {
        DISPLAY=$display xdotool mousemove --window "$window" "$1" "$2" click 1
        sleep 1
    }
    # With the keyboard alone the window opens on its pages: CUSTOMIZE, MACROS, LIGHTING.
    case $1 in
    lighting) DISPLAY=$display xdotool windowactivate --sync "$window" 2>/dev/null || true; sleep 1; click 307 116 ;;
    customize) DISPLAY=$display xdotool windowactivate --sync "$window" 2>/dev/null || true; sleep 1; click 83 116 ;;
    hidden) DISPLAY=$display xdotool windowminimize "$window"; sleep 1 ;;
    esac
    # The pointer leaves the picture, so no balloon or hover repaints.
    DISPLAY=$display xdotool mousemove 1900 1070
    sleep 1
}

# run LABEL PROGRAM: one run of the program through the states.
# Three of each in the order LIGHTING, minimised, minimised, LIGHTING, ...,
# so a drift over the run weighs on both alike.
sequence="lighting hidden hidden lighting lighting hidden customize"
run() {
    span=$((7 * (seconds + 4) + 10))
    (export DISPLAY=$display; pinned umockdev-wrapper "$harness" --seconds "$span" --warmup 14 --platform xcb \
        --label "$1" --device tarsis -- "$2" >/dev/null) &
    run_pid=$!
    if harness_find_window; then
        pid=$(DISPLAY=$display xdotool getwindowpid "$window" 2>/dev/null || true)
        [ -n "$pid" ] || pid=$(pgrep -n -f "^$2" || true)
        sleep 12
        for s in $sequence; do
            [ -n "$pid" ] && [ -r "/proc/$pid/stat" ] || break
            state "$s"
            p0=$(ticks "$pid"); w0=$(ticks "$pid" "$pid"); h0=$(thread_ticks "$pid"); t0=$(date +%s.%N)
            sleep "$seconds"
            p1=$(ticks "$pid"); w1=$(ticks "$pid" "$pid"); h1=$(thread_ticks "$pid"); t1=$(date +%s.%N)
            echo "$1 $s $p0 $p1 $w0 $w1 $t0 $t1 $h0 $h1" >>"$round_lines"
        done
    fi
    wait "$run_pid" || true
    run_pid=""
}

hz=$(getconf CLK_TCK)
harness_header "pinned to ${cpus:-no cores}, ${seconds} s per state"
for r in $(seq "$repeats"); do
    echo "# round $r"
    [ -n "$before" ] && run before "$before"
    run program "$program"
    # Per build and state the spans summed; then LIGHTING over hidden.
    awk -v hz="$hz" '
        {
            key = $1 " " $2
            prog[key] += $4 - $3; win[key] += $6 - $5; secs[key] += $8 - $7; labels[$1] = 1
            n0 = split($9, a, ","); split($10, b, ",")
            for (i = 1; i <= n0; i++) {
                if (split(a[i], x, "=") < 2) continue
                before[x[1]] = x[2]
            }
            for (i in b) {
                if (split(b[i], y, "=") < 2 || !(y[1] in before)) continue
                thr[key, y[1]] += y[2] - before[y[1]]; names[y[1]] = 1
            }
            delete before
        }
        function share(t, k) { return secs[k] > 0 ? 100 * t[k] / hz / secs[k] : 0 }
        END {
            for (label in labels) {
                n = split("lighting customize hidden", st, " ")
                for (i = 1; i <= n; i++) {
                    k = label " " st[i]
                    if (secs[k] > 0)
                        printf "%s %s: program %.2f%%, window thread %.2f%% (%.0f s)\n", label, st[i],
                            share(prog, k), share(win, k), secs[k]
                }
                printf "%s LIGHTING over hidden: program %+.2f, window thread %+.2f\n", label,
                    share(prog, label " lighting") - share(prog, label " hidden"),
                    share(win, label " lighting") - share(win, label " hidden")
                # Thread by thread, those that moved by a twentieth of a point or more.
                line = ""
                for (name in names) {
                    l = label " lighting"; h = label " hidden"
                    d = (secs[l] > 0 ? 100 * thr[l, name] / hz / secs[l] : 0) - (secs[h] > 0 ? 100 * thr[h, name] / hz / secs[h] : 0)
                    if (d >= 0.05 || d <= -0.05)
                        line = line sprintf(" %s %+.2f", name, d)
                }
                printf "%s LIGHTING over hidden by thread:%s\n", label, line == "" ? " none" : line
            }
        }' "$round_lines"
    : >"$round_lines"
done
