#!/usr/bin/env bash
# End-to-end check "the run command opens a window": the real windowed binary starts under a
# virtual X screen, draws frames into its window and writes one of them, which must not be blank.
# Exit 0 when it does, 1 otherwise.
#   tools/e2e-window.sh [BINARY]
set -uo pipefail
# A binary named on the command line is found from the caller's folder, the default from the repository.
BINARY=$(realpath -m "${1:-$(dirname "$0")/../build/vornask}")
cd "$(dirname "$0")/.."
SHOT=$(mktemp --suffix=.png)
trap 'rm -f "$SHOT"' EXIT

if bash tools/screenshot.sh "$BINARY" "$SHOT"; then
    echo "e2e-window: ok, the game opened a window and drew into it"
    exit 0
fi
echo "e2e-window: FAILED, no window picture from $BINARY" >&2
exit 1
