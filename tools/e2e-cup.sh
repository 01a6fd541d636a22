#!/usr/bin/env bash
# A scripted cup of three minigames to its podium (tests/e2e/cup-3.txt), headless on a fresh data
# folder, checked by tools/e2e_check.py; then the data folder must hold no cup any more.
#   tools/e2e-cup.sh [BINARY]     E2E_KEEP=DIR keeps the screenshots in DIR.
set -uo pipefail
BINARY=$(realpath -m "${1:-$(dirname "$0")/../build/vornask}")
cd "$(dirname "$0")/.."
ROOT=$(pwd)
[ -x "$BINARY" ] || { echo "e2e-cup: no executable at $BINARY (build first)" >&2; exit 1; }
SCENES=$("$BINARY" --list-scenes) || exit 1
if ! grep -qx CupStandings <<<"$SCENES" || ! grep -qx StartScreen <<<"$SCENES"; then
    echo "e2e-cup: skipped: the binary has no StartScreen or CupStandings scene"
    exit 0
fi
WORK=$(mktemp -d)
trap 'rm -rf "$WORK"' EXIT
mkdir -p "$WORK/shots" "$WORK/data"
(cd "$WORK/shots" && timeout 300 "$BINARY" --headless --seed 7 --size 1280x720 --data-dir "$WORK/data" \
    --replay "$ROOT/tests/e2e/cup-3.txt" >"$WORK/out" 2>"$WORK/err")
rc=$?
failed=0
python3 "$ROOT/tools/e2e_check.py" "$ROOT/tests/e2e/cup-3.txt" "$WORK/out" "$WORK/shots" || failed=1
[ $rc -ne 0 ] && { echo "e2e-cup: the game exited with code $rc" >&2; failed=1; }
grep -q "Cup finished" "$WORK/err" || { echo "e2e-cup: the cup did not reach its podium" >&2; failed=1; }
[ -e "$WORK/data/cup.txt" ] && { echo "e2e-cup: a finished cup was left in the data folder" >&2; failed=1; }
[ $failed -ne 0 ] && tail -n 15 "$WORK/err" >&2
if [ -n "${E2E_KEEP:-}" ]; then mkdir -p "$E2E_KEEP" && cp "$WORK"/shots/*.png "$E2E_KEEP"/; fi
[ $failed -eq 0 ] && echo "e2e-cup: ok" || echo "e2e-cup: FAILED" >&2
exit $failed
