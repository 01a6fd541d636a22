# Several players play to the winning score of 100; the fingers of one frame can carry a player past
# it by up to 3 points each, and the scripts take shapes of nobody too, which score nothing. Alone,
# the round ends once, with the fail sound.
if players > 1:
    if not 100 <= max(scores) <= 109:
        problems.append(f"scores {scores}: a round to 100 points ends with a player at 100 or a few more")
    if "conveyer_no_score" not in sounds:
        problems.append("no shape of nobody was taken: the no-score sound never played")
elif sounds.count("fail") != 1:
    problems.append(f"the fail sound played {sounds.count('fail')} times, expected once at the end")
