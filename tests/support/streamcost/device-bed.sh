#!/usr/bin/env bash
# Emulated devices for a program run by hand: builds the device bed and the
# program in Release (in build/bed, or $KV_BED_BUILD) with the files it reads
# beside it, then runs the program among the named emulated devices, with the
# caller's display and home.
#
#   tests/support/streamcost/device-bed.sh [NAME...] [-- PROGRAM [ARGS...]]
#
# NAMEs: tarsis calder gt stand pad desk wirrapro calderdesk (default: all eight). Every report the
# devices receive goes to $KV_BED_LOG (default: <build>/device-bed.log) as
# "<ms since start> <device> <hex>", in time order. Lines typed on standard
# input: "unplug NAME", "plug NAME", "mark TEXT". Needs the test packages
# (./packaging/install-deps.sh --tests installs them).
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/../../.." && pwd)"
build="${KV_BED_BUILD:-$root/build/bed}"
log="${KV_BED_LOG:-$build/device-bed.log}"
devices=()
while [ $# -gt 0 ] && [ "$1" != "--" ]; do
  devices+=(--device "$1")
  shift
done
[ "${1:-}" = "--" ] && shift
[ ${#devices[@]} -gt 0 ] || for d in tarsis calder gt stand pad desk wirrapro calderdesk; do devices+=(--device "$d"); done
# The program's target builds what the program reads from its own folder
# beside it (pictures, style sheet, resource file, device libraries).
targets=(kv_device_bed kv_pellix_engine)
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DKV_BUILD_TESTS=ON >/dev/null
cmake --build "$build" --target "${targets[@]}"
program=("$@")
[ ${#program[@]} -gt 0 ] || program=("$build/bin/kv-pellix-engine")
exec umockdev-wrapper "$build/bin/kv_device_bed" --log "$log" "${devices[@]}" -- "${program[@]}"
