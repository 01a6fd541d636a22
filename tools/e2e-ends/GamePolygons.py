# Merges score 1, 2, 4, 8 and 16 (square to octagon) for the player on turn. A round ends when no
# cell is left for new triangles, when an octagon is made, or (several players) at the winning score.
if not any(s == "polygons_thump" for s in sounds):
    problems.append("no polygon slid: the thump of a slide never played")
if players > 1 and max(scores) > 100 + 16 * 2:
    problems.append(f"scores {scores} run far past the winning score of 100")
