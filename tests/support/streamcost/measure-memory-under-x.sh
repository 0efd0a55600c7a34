#!/bin/sh
# Runs the program in a real X window (a private Xvfb with openbox) on the six
# emulated devices (the three keyboards, the headset stand, the pad and the
# premium desk), shows every page of every device once with xdotool, and
# prints its resident memory (VmRSS, Pss, anonymous and file-backed parts)
# after the start and after the tour, and the largest mappings.
#
#   measure-memory-under-x.sh BUILD_DIR [SHOTS_DIR]
#
# BUILD_DIR is a Release build with the tests (-DKV_BUILD_TESTS=ON). With
# SHOTS_DIR, a screenshot of the window after each step lands there, to be
# compared with another build's. KV_MEMORY_DISPLAY picks the display number
# (default 91); KV_MEMORY_PROGRAM runs another build of the program (its
# folder needs the same pictures and style sheet beside it). Needs Xvfb,
# openbox, xdotool and, for screenshots, xwd and ImageMagick's convert (KV_CONVERT
# names another).
# Nothing is asserted: the figures are a benchmark.
set -eu
. "$(dirname "$0")/harness.sh"
build=${1:?usage: measure-memory-under-x.sh BUILD_DIR [SHOTS_DIR]}
shots=${2:-}
display=:${KV_MEMORY_DISPLAY:-91}
program=${KV_MEMORY_PROGRAM:-$build/bin/kv-pellix-engine}
harness=$build/bin/kv_stream_cost
harness_require "$program" "$harness"
[ -n "$shots" ] && mkdir -p "$shots"

bed=""
trap 'harness_stop $bed' EXIT INT TERM
harness_start_x "$display"

# The harness lays down the devices and a private home, and keeps the program
# running well past the tour; the program is ended once it is measured.
DISPLAY=$display umockdev-wrapper "$harness" --seconds 600 --warmup 1 --platform xcb --label memory \
    $harness_six_devices -- "$program" \
    >/dev/null 2>&1 &
bed=$!

harness_find_window || exit 1
pid=$(DISPLAY=$display xdotool getwindowpid "$window" 2>/dev/null || true)
[ -n "$pid" ] || pid=$(pgrep -n -f "^$program" || true)
[ -n "$pid" ] || { echo "no program process" >&2; exit 1; }
sleep 12

figures() {
    s=/proc/$pid/status
    printf '%s: rss_kb=%s pss_kb=%s anon_kb=%s file_kb=%s shmem_kb=%s threads=%s\n' "$1" \
        "$(awk '/^VmRSS:/ {print $2}' "$s")" "$(awk '/^Pss:/ {print $2}' "/proc/$pid/smaps_rollup")" \
        "$(awk '/^RssAnon:/ {print $2}' "$s")" "$(awk '/^RssFile:/ {print $2}' "$s")" \
        "$(awk '/^RssShmem:/ {print $2}' "$s")" "$(awk '/^Threads:/ {print $2}' "$s")"
}

shot() {
    [ -n "$shots" ] || return 0
    eval "$(DISPLAY=$display xdotool getwindowgeometry --shell "$window")"
    DISPLAY=$display xwd -root -silent | "${KV_CONVERT:-convert}" xwd:- -crop "${WIDTH}x${HEIGHT}+${X}+${Y}" +repage "$shots/$1.png"
}

# click X Y: a click at the window's point, then time to settle.
click() {
    DISPLAY=$display xdotool mousemove --window "$window" "$1" "$2" click 1
    sleep 1.5
}

figures started
shot start
# The keyboards: the group's list, a tile, then each of its four pages.
for k in 1 2 3; do
    click 80 40
    click $((75 + 80 * (k - 1))) 95
    for p in 1 2 3 4; do
        click $((83 + 112 * (p - 1))) 116
        shot "keyboard${k}_page${p}"
    done
done
# The desk, the stand and the pad: their lighting page.
for d in 185:desk 303:stand 428:pad; do
    click "${d%%:*}" 40
    click 83 116
    shot "${d##*:}"
done
# The settings page.
click 1071 31
shot settings
sleep 3
figures "every page shown"
printf 'largest mappings (kB resident):\n'
awk '/^[0-9a-f]+-[0-9a-f]+ / {name = (NF > 5 ? $6 : "[anon]")} /^Rss:/ {rss[name] += $2}
     END {for (n in rss) printf "%8d %s\n", rss[n], n}' "/proc/$pid/smaps" | sort -rn | head -15
kill "$pid"
