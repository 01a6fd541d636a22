# A match scores 1 for its colour's player; a tile resting against two neighbours can match both.
# 6 x 6 tiles have 60 joints, so all players together score 60 at most.
if sum(scores) > 60:
    problems.append(f"scores {scores} add up to more than the 60 joints of the field")
if not any(s == "jigsawpuzzle_rotate" for s in sounds):
    problems.append("no tile turned: the turning sound never played")
