# A point per correct step. Alone the round ends at the first wrong step, with the fail sound once;
# with several players the 30 s of the scripted rounds hold a few dozen steps at most.
fails = sounds.count("fail")
if players == 1 and fails != 1:
    problems.append(f"a one-player round ended with {fails} fail sounds, expected exactly 1")
if sum(scores) > 150:
    problems.append(f"scores {scores}: more correct steps than a 30 s round can hold")
