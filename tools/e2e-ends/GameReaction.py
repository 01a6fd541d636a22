# A point per correct tap: alone the round ends by a wrong tap or a timeout; with several players
# the 30 s of the scripted rounds hold a few dozen taps at most.
total = sum(scores)
if players == 1 and sounds.count("reaction_timeout") + sounds.count("reaction_incorrect") > 1:
    problems.append("a one-player round ended more than once")
if total > 120:
    problems.append(f"scores {scores}: more points than a 30 s round can hold")
