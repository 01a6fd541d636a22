# Points are bullets survived: a hit human scores no more, so the last one standing leads, and a
# round that ended before its timer lost every human.
deaths = sounds.count("dodgers_death")
if deaths > players:
    problems.append(f"{deaths} humans were hit but only {players} play")
if "dodgers_shot" not in sounds:
    problems.append("no bullet was ever sent")
if players == 1 and deaths != 1:
    problems.append(f"alone the round ended with {deaths} hits, expected exactly one")
if sounds.count("round_end") != 1:
    problems.append(f"the round ended {sounds.count('round_end')} times, expected once")
