#!/usr/bin/env bash
# End-to-end rounds of the minigames: every play script in tests/e2e/ with a "# run:" line plays
# one whole round headless (fixed frame time, its own seed and window size, the number of players
# stored in a fresh data folder). Each run is checked by tools/e2e_check.py (the states its dumps
# expect, no error lines, screenshots written and not blank) and then for its end: the last dump
# shows the end dialog with a result, one score per player, and scores the minigame can give.
# Scripts whose scene the binary lacks are skipped, and the check says so.
#   tools/e2e-minigames.sh [BINARY]
# A "# run:" line names scene=, players=, seed= and size=, and may name duration= (the stored round
# length, 0..4 for 30 s to 120 s; without it rounds play to the winning score).
# Environment: E2E_KEEP=DIR keeps the screenshots in DIR (to look at them); E2E_JOBS=N runs N
# rounds at a time (default: the number of processors).
set -uo pipefail
BINARY=$(realpath -m "${1:-$(dirname "$0")/../build/vornask}")
cd "$(dirname "$0")/.." || exit 1
ROOT=$(pwd)

[ -x "$BINARY" ] || { echo "e2e-minigames: no executable at $BINARY (build first)" >&2; exit 1; }
WORK=$(mktemp -d)
trap 'rm -rf "$WORK"' EXIT
SCENES=$("$BINARY" --list-scenes) || { echo "e2e-minigames: $BINARY --list-scenes failed" >&2; exit 1; }

# The end of a round, from the dump lines of one run: RUN_OUT SCENE PLAYERS. Prints what is wrong.
check_end() {
    python3 - "$@" <<'PY'
import json, os, sys

out, scene, players = sys.argv[1], sys.argv[2], int(sys.argv[3])
dumps = [json.loads(l) for l in open(out) if l.startswith("{")]
problems = []
if not any(d.get("gameState") == "RUNNING" for d in dumps):
    problems.append("no dump shows the round running")
last = dumps[-1] if dumps else {}
if last.get("gameState") != "ENDED" or "RoundEndDialog" not in last.get("dialogs", []):
    problems.append(f"the round did not reach its end dialog: the last dump (line {last.get('line')}) shows "
                    f"gameState {last.get('gameState')} and dialogs {last.get('dialogs')}")
if not last.get("endMessage"):
    problems.append("the end dialog shows no result message")
scores = last.get("scores", [])
# A teamed minigame has seats instead of scores: its end file judges the result.
teamed = "Teamed" in (last.get("controller") or "")
if not teamed and (last.get("numPlayers") != players or len(scores) != players):
    problems.append(f"expected {players} players with a score each, got numPlayers {last.get('numPlayers')} "
                    f"and scores {scores}")
elif not teamed and (min(scores) < 0 or max(scores) == 0):
    problems.append(f"implausible scores {scores}: a round played through has none below 0 and one above")
else:
    # What a minigame's round can end with: tools/e2e-ends/SCENE.py, given scene, players, scores,
    # dumps and the sounds played, appends what is wrong to problems.
    ends = os.path.join(os.path.dirname(os.path.abspath(sys.argv[4])), "e2e-ends", scene + ".py")
    if os.path.exists(ends):
        sounds = [s for d in dumps for s in d.get("sounds", [])]
        exec(open(ends, encoding="utf-8").read(),
             {"scene": scene, "players": players, "scores": scores, "dumps": dumps, "sounds": sounds,
              "problems": problems})
for p in problems:
    print(p)
PY
}

# play SCRIPT: one headless round of tests/e2e/SCRIPT; writes its verdict to $WORK/NAME.result.
play() {
    local script=$1 name run scene="" players="" seed="" size="" duration=""
    name=$(basename "$script" .txt)
    run=$(grep -m1 '^# run:' "$script")
    for pair in ${run#\# run:}; do
        case $pair in
            scene=*) scene=${pair#*=} ;; players=*) players=${pair#*=} ;;
            seed=*) seed=${pair#*=} ;; size=*) size=${pair#*=} ;;
            duration=*) duration=${pair#*=} ;;
        esac
    done
    local dir="$WORK/$name" result="$WORK/$name.result"
    if [ -z "$scene" ] || [ -z "$players" ] || [ -z "$seed" ] || [ -z "$size" ]; then
        echo "FAILED its '# run:' line needs scene=, players=, seed= and size=: '$run'" >"$result"
        return
    fi
    if ! grep -qx "$scene" <<<"$SCENES"; then
        echo "skipped: the binary has no $scene scene" >"$result"
        return
    fi
    local started=$SECONDS
    mkdir -p "$dir/data" "$dir/shots"
    # The round length stored, when the script names one (0..4: 30 s to 120 s; 5, the default, none).
    if [ -n "$duration" ]; then
        echo "{\"num_players\": $players, \"round_duration\": $duration}" >"$dir/data/settings.json"
    else
        echo "{\"num_players\": $players}" >"$dir/data/settings.json"
    fi
    # Screenshots land in the run's working folder; the timeout only guards a hang.
    (cd "$dir/shots" && timeout 120 "$BINARY" --headless --seed "$seed" --size "$size" --scene "$scene" \
        --data-dir "$dir/data" --replay "$ROOT/$script" >"$dir/out" 2>"$dir/err")
    local rc=$? failures
    failures=$(
        [ $rc -ne 0 ] && echo "the game exited with code $rc"
        python3 "$ROOT/tools/e2e_check.py" "$ROOT/$script" "$dir/out" "$dir/shots" 2>&1 >/dev/null |
            sed "s/^e2e-play: $name.txt: FAILED //"
        check_end "$dir/out" "$scene" "$players" "$ROOT/tools/e2e-minigames.sh"
    )
    if [ -n "$failures" ]; then
        { sed 's/^/FAILED /' <<<"$failures"; echo "the end of its log:"; tail -n 10 "$dir/err"; } >"$result"
    else
        local shots=("$dir"/shots/*.png)
        echo "ok, scores $(grep '^{' "$dir/out" | tail -n 1 | grep -o '"scores":\[[^]]*\]' | cut -d: -f2) at the end," \
             "$(grep -c '^{' "$dir/out") states and ${#shots[@]} screenshots checked ($((SECONDS - started)) s)" >"$result"
    fi
}

scripts=()
for f in tests/e2e/*.txt; do grep -q '^# run:' "$f" && scripts+=("$f"); done
[ ${#scripts[@]} -gt 0 ] || { echo "e2e-minigames: no script in tests/e2e/ has a '# run:' line" >&2; exit 1; }
parallel=${E2E_JOBS:-$(nproc)}
for script in "${scripts[@]}"; do
    while [ "$(jobs -rp | wc -l)" -ge "$parallel" ]; do wait -n; done
    play "$script" &
done
wait

failed=0
for script in "${scripts[@]}"; do
    name=$(basename "$script" .txt)
    if grep -q '^FAILED' "$WORK/$name.result"; then
        failed=1
        sed "s/^/e2e-minigames: $name: /" "$WORK/$name.result" >&2
    else
        echo "e2e-minigames: $name: $(cat "$WORK/$name.result")"
    fi
done
if [ -n "${E2E_KEEP:-}" ]; then
    mkdir -p "$E2E_KEEP" && cp "$WORK"/*/shots/*.png "$E2E_KEEP"/ 2>/dev/null
    echo "e2e-minigames: screenshots kept in $E2E_KEEP"
fi
[ $failed -eq 0 ] && echo "e2e-minigames: ok" || echo "e2e-minigames: FAILED" >&2
exit $failed
