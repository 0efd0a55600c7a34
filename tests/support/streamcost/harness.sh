# What the hand-run measuring scripts beside this file share; sourced by them
# (POSIX sh), it runs nothing by itself.

# The six emulated devices the streaming figures are taken on, as the
# harness and the bed take them.
harness_six_devices="--device tarsis --device calder --device gt --device stand --device pad --device desk"

# harness_require FILE...: ends the script unless each is an executable file.
harness_require() {
    for f in "$@"; do
        [ -x "$f" ] || { echo "missing $f" >&2; exit 1; }
    done
}

# harness_header TEXT: the first line of a report: when, the machine's cores
# and load, then TEXT.
harness_header() {
    echo "# $(date -u '+%Y-%m-%d %H:%M:%S UTC'), $(nproc) cores, load $(cut -d' ' -f1-3 /proc/loadavg), $1"
}

# harness_start_x DISPLAY [LAUNCHER...]: a private Xvfb (1920x1080) on
# DISPLAY with openbox on it, each started through LAUNCHER when given (say
# "taskset -c 0-3").
harness_x_pids=""
harness_start_x() {
    harness_display=$1
    shift
    (exec "$@" Xvfb "$harness_display" -screen 0 1920x1080x24 -nolisten tcp >/dev/null 2>&1) &
    harness_x_pids="$!"
    sleep 1
    (export DISPLAY="$harness_display"; exec "$@" openbox >/dev/null 2>&1) &
    harness_x_pids="$! $harness_x_pids"
    sleep 1
}

# harness_stop [PID...]: ends those, then the window manager and the X
# server, and waits for each. Scripts set it as their exit trap.
harness_stop() {
    for pid in "$@" $harness_x_pids; do kill "$pid" 2>/dev/null || true; done
    for pid in "$@" $harness_x_pids; do wait "$pid" 2>/dev/null || true; done
}

# harness_find_window: sets `window` to the program's window on the display
# harness_start_x started, waiting up to 30 s; fails (saying so) without one.
harness_find_window() {
    window=""
    for _ in $(seq 60); do
        window=$(DISPLAY=$harness_display xdotool search --name "KV Pellix Engine" 2>/dev/null | head -1 || true)
        [ -n "$window" ] && return 0
        sleep 0.5
    done
    echo "no window within 30 s" >&2
    return 1
}
