# A point per pair of the 6 x 6 grid. Alone the score starts at the 36 cards, gains one per pair and
# loses one per miss (never below 0): 54 at most. With several players every pair goes to someone.
total = sum(scores)
if players == 1 and total > 54:
    problems.append(f"score {scores} is above 54, the 36 cards and 18 pairs")
if players > 1 and total != 18:
    problems.append(f"scores {scores} do not share out the 18 pairs")
if "pairs_flip_card" not in sounds:
    problems.append("no card was heard turning")
