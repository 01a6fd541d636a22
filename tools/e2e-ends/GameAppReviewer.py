# Alone the round ends when a bug is not rejected in time or a good app is touched; together it
# runs to the winning score of 100, which one rejection or acceptance can only just reach.
if players == 1:
    if sounds.count("appreviewer_timeout") + sounds.count("appreviewer_good_rejected") != 1:
        problems.append("the one-player round should end once, by a timeout or a touched good app")
elif max(scores) != 100:
    problems.append(f"scores {scores}: the round ends when the first player reaches 100, a point at a time")
