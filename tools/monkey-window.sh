#!/usr/bin/env bash
# A short monkey run in a real window under a virtual X screen, for the sanitizer build: the start
# screen and a minigame, each must exit 0 with no finding. The graphics driver that SDL loads and
# unloads again is loaded for the whole run, so that its allocations are attributed to it (and
# suppressed by library in tools/lsan.supp) instead of to an unknown, unloaded module.
#   tools/monkey-window.sh [BINARY]
set -uo pipefail
BINARY=$(realpath -m "${1:-$(dirname "$0")/../build-asan/vornask}")
FRAMES=${MONKEY_FRAMES:-150}
[ -x "$BINARY" ] || { echo "monkey-window: no executable at $BINARY (build first)" >&2; exit 1; }
command -v xvfb-run >/dev/null || { echo "monkey-window: xvfb-run is missing (tools/setup.sh installs it)" >&2; exit 1; }
WORK=$(mktemp -d)
trap 'rm -rf "$WORK"' EXIT
driver=$(ls /usr/lib/*/dri/swrast_dri.so 2>/dev/null | head -n 1)
export ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}verify_asan_link_order=0"
failed=0
for scene in StartScreen GameBombs; do
    LD_PRELOAD="$driver" timeout 300 xvfb-run -a -s "-screen 0 1280x720x24" \
        "$BINARY" --scene "$scene" --monkey "$FRAMES" --seed 5 --data-dir "$WORK/data-$scene" \
        >"$WORK/$scene.out" 2>"$WORK/$scene.log"
    rc=$?
    if [ $rc -ne 0 ] || ! grep -q "Monkey done" "$WORK/$scene.log"; then
        echo "monkey-window: $scene FAILED (exit code $rc); the end of its log:" >&2
        tail -n 40 "$WORK/$scene.log" >&2
        failed=1
    else
        echo "monkey-window: $scene ok in a window: $(grep -m1 'Monkey done' "$WORK/$scene.log" | sed 's/^\[info\] Monkey done: //')"
    fi
done
exit $failed
