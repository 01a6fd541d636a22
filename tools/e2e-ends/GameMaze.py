# A point per corn eaten, and corn lies only in dead ends: fewer than half of the 121 tiles of the
# 11 x 11 maze (61 at most, in a maze that is one long comb). Each caught mouse plays the fail sound
# once, so no more of them than mice ran.
caught = sounds.count("fail")
if sum(scores) > 61:
    problems.append(f"scores {scores}: more corn than the maze's dead ends can hold")
if caught > players:
    problems.append(f"{caught} mice caught, but only {players} ran")
