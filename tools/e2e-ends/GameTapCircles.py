# A point per tapped circle. Alone the round ends by the first missed circle, which explodes once;
# with several players nothing explodes, and the 30 s of the scripted rounds pop fewer than a
# hundred circles in all.
total = sum(scores)
explosions = sounds.count("tapcircles_explode")
if players == 1 and explosions != 1:
    problems.append(f"a one-player round ended with {explosions} explosions, expected exactly 1")
if players > 1 and explosions:
    problems.append(f"{explosions} circles exploded with {players} players")
if total > sounds.count("tapcircles_pop"):
    problems.append(f"scores {scores}: more points than circles popped")
