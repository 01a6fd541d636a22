#!/usr/bin/env bash
# End-to-end play check: the real windowed game, under a virtual X screen, plays the scripts of
# tests/e2e/ (--replay) and tools/e2e_check.py checks the states they dump and the screenshots they
# take. The start screen and Bombs session runs on a fresh data folder, then the game starts again
# on the same folder to find the settings kept. Parts whose scenes the binary lacks are skipped,
# and the check says so.
#   tools/e2e-play.sh [BINARY]
# Environment: E2E_KEEP=DIR keeps the screenshots in DIR (to look at them).
set -uo pipefail
BINARY=$(realpath -m "${1:-$(dirname "$0")/../build/vornask}")
cd "$(dirname "$0")/.."
ROOT=$(pwd)

[ -x "$BINARY" ] || { echo "e2e-play: no executable at $BINARY (build first)" >&2; exit 1; }
command -v xvfb-run >/dev/null || { echo "e2e-play: xvfb-run missing (run tools/setup.sh)" >&2; exit 1; }
WORK=$(mktemp -d)
trap 'rm -rf "$WORK"' EXIT
mkdir -p "$WORK/shots"
SCENES=$("$BINARY" --list-scenes) || { echo "e2e-play: $BINARY --list-scenes failed" >&2; exit 1; }
has_scene() { grep -qx "$1" <<<"$SCENES"; }

failed=0
# play SCRIPT DATA_FOLDER [SCENE]: one windowed run of tests/e2e/SCRIPT, then its check.
play() {
    local name=$1 data=$2 script="$ROOT/tests/e2e/$1"
    local args=(--replay "$script" --data-dir "$data" --seed 7 --size 1280x720)
    [ $# -ge 3 ] && args+=(--scene "$3")
    # Screenshots land in the run's working folder; the timeout only guards a hang.
    (cd "$WORK/shots" && timeout 300 xvfb-run -a -s "-screen 0 1280x720x24" "$BINARY" "${args[@]}" \
        >"$WORK/$name.out" 2>"$WORK/$name.err")
    local rc=$?
    if ! python3 "$ROOT/tools/e2e_check.py" "$script" "$WORK/$name.out" "$WORK/shots" || [ $rc -ne 0 ]; then
        [ $rc -ne 0 ] && echo "e2e-play: $name: the game exited with code $rc" >&2
        echo "e2e-play: $name: the end of its log:" >&2
        tail -n 15 "$WORK/$name.err" >&2
        failed=1
    fi
}

play fast-tappers.txt "$WORK/data-fast-tappers" GameFastTappers
if has_scene StartScreen && has_scene GameBombs; then
    play first-launch.txt "$WORK/data"
    play relaunch.txt "$WORK/data"
else
    echo "e2e-play: skipped the start screen and Bombs session: the binary has no StartScreen or GameBombs scene"
fi

if [ -n "${E2E_KEEP:-}" ]; then
    mkdir -p "$E2E_KEEP" && cp "$WORK"/shots/*.png "$E2E_KEEP"/ && echo "e2e-play: screenshots kept in $E2E_KEEP"
fi
[ $failed -eq 0 ] && echo "e2e-play: ok" || echo "e2e-play: FAILED" >&2
exit $failed
