# Several players play to the winning score of 100; the touches of one frame can carry a player
# past it by a point or two at most. Alone, a point per tile tapped, and the round ends once.
fails = sounds.count("fail")
if players > 1 and not 100 <= max(scores) <= 103:
    problems.append(f"scores {scores}: a round to 100 points ends with a player at 100")
if players == 1 and fails > 1:
    problems.append(f"the fail sound played {fails} times in a round that ends at the first mistake")
