# A point per number pressed in order: the round ends when a player presses their last number
# (36 // players of them), so nobody has more, and alone a whole grid is 36.
last = 36 // players
if max(scores) > last or (players > 1 and max(scores) != last):
    problems.append(f"scores {scores}: the round ends when a player presses their number {last}")
