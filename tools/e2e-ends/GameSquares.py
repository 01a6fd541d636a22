# A point per cell of the 6 x 6 grid; without a computer seat every cell goes to a player.
total = sum(scores)
if total > 36 or (players > 1 and total != 36):
    problems.append(f"scores {scores} do not share out the 36 cells")
