# A point per castle held, ten castles at most; a round without a time limit ends when one seat
# alone is left.
if sum(scores) > 10 or (players > 1 and sum(1 for s in scores if s > 0) != 1):
    problems.append(f"scores {scores}: expected one player alone holding castles, ten at most")
