# A point per smashed insect of a player's colour; decoys and insects of absent colours give none.
smashes = sounds.count("smasher_smash")
total = sum(scores)
if total > smashes:
    problems.append(f"{smashes} insects were smashed but the scores {scores} add up to {total}")
if smashes == 0:
    problems.append("no insect was ever smashed")
if players == 1 and sounds.count("smasher_round_lost") != 1:
    problems.append(f"alone the round was lost {sounds.count('smasher_round_lost')} times, expected once")
if sounds.count("round_end") != 1:
    problems.append(f"the round ended {sounds.count('round_end')} times, expected once")
