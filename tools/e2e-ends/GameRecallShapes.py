# A correct piece scores 1 for its owner, a wrong one takes 1 (never below 0). With one player the
# round ends at the first wrong piece or timeout; with several (playing to a score here) when one
# player reaches 100, and a turn holds at most six correct pieces a player.
if players > 1 and max(scores) > 100 + 5:
    problems.append(f"scores {scores} run past the winning score of 100")
if players == 1 and not any(s in ("fail", "recallshapes_timeout") for s in sounds):
    problems.append("a one-player round ended with neither a wrong piece nor a timeout")
