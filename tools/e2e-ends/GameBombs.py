# 18 x 12 tiles shared out in equal territories. A player scores a point per safe tile of their own
# territory, and 10 more for uncovering every numbered tile of it, which ends the round for everyone;
# every territory hides a bomb at least, so no score passes its territory's tiles less one plus 10,
# and the bonus goes to one player at most. A bomb costs 10 (never below 0) and, alone, ends the round.
tiles = 18 * 12 // players
if max(scores) > tiles - 1 + 10:
    problems.append(f"scores {scores}: more than the {tiles - 1} safe tiles of a territory and its bonus")
if sum(scores) > 18 * 12 - players + 10:
    problems.append(f"scores {scores} add up to more than the field's safe tiles and one bonus")
for p, s in enumerate(scores):
    if s > 0 and not any(c.startswith(f"success_p{p + 1}_") for c in sounds):
        problems.append(f"player {p + 1} scored {s} without their success sound")
