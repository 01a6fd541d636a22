# Points come only from fish, 3 or 1 each. Alone the round ends when the cat starves (the fail
# sound, once); with more players it ends with the first to 100, a fish of 3 taking them to 102 at
# most.
if players == 1:
    if sounds.count("fail") != 1:
        problems.append(f"the cat starved {sounds.count('fail')} times, expected once")
elif not 100 <= max(scores) <= 102:
    problems.append(f"scores {scores}: a round without a time limit ends when a player reaches 100")
