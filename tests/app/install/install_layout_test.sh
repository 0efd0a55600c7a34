#!/usr/bin/env bash
# Installs the build into a temporary prefix and checks what lands where.
# usage: install_layout_test.sh <cmake> <build dir>
set -uo pipefail
cmake="$1"
build="$2"
tmp="$(mktemp -d)"
trap 'rm -rf -- "$tmp"' EXIT
prefix="$tmp/prefix"
failed=0
passed=0
check() {  # check <description> <command...>
  local what="$1"; shift
  if "$@"; then passed=$((passed + 1)); else echo "FAILED: $what"; failed=$((failed + 1)); fi
}

if ! "$cmake" --install "$build" --prefix "$prefix" > "$tmp/install.log" 2>&1; then
  cat "$tmp/install.log"
  echo "0 passed, 1 failed"
  exit 1
fi

app="$prefix/lib/kv-pellix-engine"
for f in kv-pellix-engine FlashMate FlashMateOlder; do
  check "$f is an executable in the program's folder" test -x "$app/$f" -a -f "$app/$f"
done
for f in libTARSISSRE.so libMoravel_Wired.so libIfVantyx.so; do
  check "$f beside the program" test -f "$app/$f"
done
check "the picture resource file" test -s "$app/quelmar.rcc"
check "the style sheet" test -s "$app/quel_qss.qss"
check "the tray picture" test -s "$app/Image/QVN.ico"
check "the device tiles" test -d "$app/Image/base"
check "bin/kv-pellix-engine links to the program" \
  test "$(readlink -f "$prefix/bin/kv-pellix-engine")" = "$(readlink -f "$app/kv-pellix-engine")"
check "the link is relative, so the prefix can move" \
  test "$(readlink "$prefix/bin/kv-pellix-engine")" = "../lib/kv-pellix-engine/kv-pellix-engine"
check "the udev rule" cmp -s "$prefix/lib/udev/rules.d/60-kv-pellix.rules" "$(dirname "$0")/../../../packaging/60-kv-pellix.rules"
desktop="$prefix/share/applications/kv-pellix-engine.desktop"
check "the desktop entry" test -f "$desktop"
check "its categories" grep -qx 'Categories=Utility;Settings;HardwareSettings;' "$desktop"
check "its icon name" grep -qx 'Icon=kv-pellix-engine' "$desktop"
check "the icon under hicolor" test -s "$prefix/share/icons/hicolor/scalable/apps/kv-pellix-engine.svg"
if command -v desktop-file-validate > /dev/null; then
  # Hints are advice; errors and warnings fail.
  check "desktop-file-validate" bash -c "! desktop-file-validate '$desktop' | grep -E ': (error|warning):'"
else
  echo "FAILED: desktop-file-validate is missing (Debian package desktop-file-utils)"
  failed=$((failed + 1))
fi
check "nothing outside the prefix's folders" \
  test -z "$(cd "$prefix" && ls -A | grep -vx -e bin -e lib -e share)"

# Started through the link, the program takes its folder from its real path.
runtime="$tmp/run"; mkdir -m 700 "$runtime"
QT_QPA_PLATFORM=offscreen XDG_RUNTIME_DIR="$runtime" XDG_DATA_HOME="$tmp/data" ASAN_OPTIONS=detect_leaks=0 \
  "$prefix/bin/kv-pellix-engine" > "$tmp/program.log" 2>&1 &
pid=$!
log="$tmp/data/Kv/KV_PREMIUM_Z7/KV Pellix Engine_Log.txt"
for _ in $(seq 1 300); do
  grep -q "SOFTWARE OPEN SUCCESS\|START SOFTWARE" "$log" 2>/dev/null && [ -S "$runtime/KV Pellix Engine" ] && break
  sleep 0.1
done
check "the installed program reads its files from its own folder" grep -qF "app_location :  \"$app/\"" "$log"
kill -TERM "$pid" 2>/dev/null
wait "$pid"
check "it ends with 0 on SIGTERM" test $? -eq 0
[ "$failed" -eq 0 ] || { cat "$tmp/program.log"; cat "$log" 2>/dev/null | head -20; }

echo "$passed passed, $failed failed"
[ "$failed" -eq 0 ]
