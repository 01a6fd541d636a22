# A point per crossed shape: together the round ends at the first full card of six, and nobody
# has more; alone a full card brings a new one, so any score can end it.
if players > 1 and max(scores) != 6:
    problems.append(f"scores {scores}: the round ends when the first card of 6 shapes is full")
if players > 1 and "bingo_timeout" not in sounds:
    problems.append("the shown shape never timed out")
