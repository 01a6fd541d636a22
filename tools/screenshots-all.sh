#!/usr/bin/env bash
# Writes a screenshot of every scene into a folder, headless, at two window sizes, plus the
# screenshots of the scripted rounds (tests/e2e), so that two builds can be compared picture by
# picture with tools/png_compare.py:
#   tools/screenshots-all.sh BINARY DIR
# e.g. before and after a change to the draw path:
#   tools/screenshots-all.sh old/vornask /tmp/before; tools/screenshots-all.sh build/vornask /tmp/after
#   python3 tools/png_compare.py /tmp/before /tmp/after
set -uo pipefail
BINARY=$(realpath -m "${1:?binary}")
OUT=$(realpath -m "${2:?folder}")
cd "$(dirname "$0")/.." || exit 1
mkdir -p "$OUT"
DATA=$(mktemp -d)
trap 'rm -rf "$DATA"' EXIT
for scene in $("$BINARY" --list-scenes); do
    for size in 1280x720 1920x1080 720x1280; do
        rm -rf "$DATA"/*
        "$BINARY" --headless --scene "$scene" --size "$size" --frames 120 --data-dir "$DATA" \
            --screenshot "$OUT/$scene-$size.png" >/dev/null 2>&1 || echo "screenshots: $scene at $size failed" >&2
    done
done
E2E_KEEP="$OUT" E2E_JOBS=${E2E_JOBS:-4} bash tools/e2e-minigames.sh "$BINARY" >/dev/null
ls "$OUT"/*.png | wc -l
