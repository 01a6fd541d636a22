# Several players play to the winning score of 100, a point per animal: one grab can carry a player
# to 100, not past it. Alone, a point per animal collected; the round ends once.
if players > 1 and max(scores) != 100:
    problems.append(f"scores {scores}: a round to 100 points ends with a player at exactly 100")
if "zoo_new_shape" not in sounds:
    problems.append("no new shape was ever shown: the new-shape sound never played")
