# A point per line of three completed. The 6 x 6 grid holds 80 such lines (24 across, 24 down,
# 32 diagonal) and each scores at most once, for the player whose piece completed it.
if sum(scores) > 80:
    problems.append(f"scores {scores} exceed the 80 lines of three of the grid")
if "rows_put_piece" not in sounds:
    problems.append("no piece was heard being placed")
