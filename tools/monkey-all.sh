#!/usr/bin/env bash
# Monkey run on every registered scene: random fingers, broken touch sequences and control presses
# (vornask --monkey), headless, each scene on a fresh data folder. A run passes when the game ends
# normally and logs its summary; under a sanitizer build any fault ends it with an error.
#   tools/monkey-all.sh [BINARY]
# Environment: MONKEY_FRAMES (per scene, default 300), MONKEY_SEED (the first scene's seed, the next
# ones count up from it, so that no two scenes get the same run; default 1), MONKEY_SIZE
# (default 640x360: a small screen, and cheaper to draw under the sanitizers).
set -uo pipefail
BINARY=$(realpath -m "${1:-$(dirname "$0")/../build/vornask}")
FRAMES=${MONKEY_FRAMES:-300}
SEED=${MONKEY_SEED:-1}
SIZE=${MONKEY_SIZE:-640x360}

[ -x "$BINARY" ] || { echo "monkey: no executable at $BINARY (build first)" >&2; exit 1; }
WORK=$(mktemp -d)
trap 'rm -rf "$WORK"' EXIT
SCENES=$("$BINARY" --list-scenes) || { echo "monkey: $BINARY --list-scenes failed" >&2; exit 1; }

failed=0
seed=$SEED
for scene in $SCENES; do
    log="$WORK/$scene.log"
    start=$(date +%s)
    timeout 600 "$BINARY" --headless --scene "$scene" --monkey "$FRAMES" --seed "$seed" --size "$SIZE" \
        --data-dir "$WORK/data-$scene" >"$WORK/$scene.out" 2>"$log"
    rc=$?
    summary=$(grep -m1 "Monkey done" "$log" | sed 's/^\[info\] //')
    if [ $rc -ne 0 ] || [ -z "$summary" ]; then
        echo "monkey: $scene FAILED (exit code $rc, seed $seed, size $SIZE); the end of its log:" >&2
        tail -n 30 "$log" >&2
        failed=1
    else
        echo "monkey: $scene ok in $(( $(date +%s) - start )) s, seed $seed: ${summary#Monkey done: }"
    fi
    seed=$((seed + 1))
done
exit $failed
