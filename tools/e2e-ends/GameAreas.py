# Alone the round ends at a wrong colour or when the turn runs out, with the points taken before;
# together it runs to the winning score of 100, which the last area taken may overshoot by at most
# the grid's 63 tiles.
if players == 1:
    if sounds.count("areas_wrong") != 1:
        problems.append(f"the one-player round should end once, by a timeout or a wrong colour: {sounds.count('areas_wrong')} ends heard")
elif not 100 <= max(scores) < 100 + 63:
    problems.append(f"scores {scores}: the round ends when the first player reaches 100")
if "areas_take" not in sounds:
    problems.append("no area was taken")
