# Several players: the progress in percent, at most one car at the finish (100), which ends the
# round with the horn; a round the timer ends has no horn. Alone: the points left, below 100.
horns = sounds.count("racing_horn")
at_finish = scores.count(100)
if max(scores) > 100:
    problems.append(f"scores {scores}: progress above 100 %")
if players > 1 and at_finish > 1:
    problems.append(f"scores {scores}: more than one car at the finish")
if players > 1 and horns != at_finish:
    problems.append(f"{horns} horns for {at_finish} cars at the finish")
if players == 1 and (horns > 1 or scores[0] >= 100):
    problems.append(f"one player ended with {scores[0]} points and {horns} horns")
