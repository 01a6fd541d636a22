# Every goal is one point, heard as its scorer's success sound; the ball bounced on the way.
goals = sum(1 for s in sounds if s.startswith("success_"))
if goals != sum(scores):
    problems.append(f"{goals} goals were heard but the scores {scores} add up to {sum(scores)}")
if "football_bounce" not in sounds:
    problems.append("the ball never bounced")
if sounds.count("round_end") != 1:
    problems.append(f"the round ended {sounds.count('round_end')} times, expected once")
