# Points come only from shot birds: each hit is heard once and scores 3 (the shooter's colour) or 1.
hits = sounds.count("hunt_bird_hit")
total = sum(scores)
if not hits <= total <= 3 * hits:
    problems.append(f"{hits} birds were hit but the scores {scores} add up to {total}")
if "hunt_shot" not in sounds:
    problems.append("no bullet was ever fired")
if hits == 0:
    problems.append("the taps hit no bird at all")
if sounds.count("round_end") != 1:
    problems.append(f"the round ended {sounds.count('round_end')} times, expected once")
