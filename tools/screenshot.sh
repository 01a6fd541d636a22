#!/usr/bin/env bash
# Runs the windowed game under a virtual X screen, lets it write one of its own frames as PNG
# (read back from the window's renderer) and checks the picture is not blank.
#   tools/screenshot.sh [BINARY] [OUT.png] [game flags...]
# Environment: FRAME (frame to capture, default 60), SCREEN (Xvfb screen, default 1280x720x24).
set -euo pipefail

BINARY=${1:-build/vornask}
OUT=${2:-screenshot.png}
shift $(( $# > 2 ? 2 : $# ))
FRAME=${FRAME:-60}
SCREEN=${SCREEN:-1280x720x24}

[ -x "$BINARY" ] || { echo "screenshot: no executable at $BINARY (build first)" >&2; exit 1; }
command -v xvfb-run >/dev/null || { echo "screenshot: xvfb-run missing (run tools/setup.sh)" >&2; exit 1; }
rm -f "$OUT"
DATA=$(mktemp -d)
trap 'rm -rf "$DATA"' EXIT

# The game ends by itself a little after the captured frame; the timeout only guards a hang.
if ! timeout 120 xvfb-run -a -s "-screen 0 $SCREEN" \
        "$BINARY" --frames $((FRAME + 10)) --screenshot-after-frames "$FRAME" "$OUT" --data-dir "$DATA" "$@"; then
    echo "screenshot: the game did not run to its end" >&2
    exit 1
fi
[ -s "$OUT" ] || { echo "screenshot: no picture was written to $OUT" >&2; exit 1; }

python3 "$(dirname "$0")/png_colours.py" "$OUT"
