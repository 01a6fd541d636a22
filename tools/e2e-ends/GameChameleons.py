# Points come only from eaten insects: each is heard once as its eater's success and scores 3 (the
# eater's colour) or 1. Insects are caught by tongues: some stick on the way (heard), and a tongue
# was shot for every catch.
eaten = sum(1 for s in sounds if s.startswith("success_p"))
total = sum(scores)
if not eaten <= total <= 3 * eaten:
    problems.append(f"{eaten} insects were eaten but the scores {scores} add up to {total}")
if "chameleons_thrust" not in sounds:
    problems.append("no tongue was ever shot")
if eaten == 0:
    problems.append("the tongues caught no insect at all")
if "chameleons_glued" not in sounds:
    problems.append("no insect ever stuck to a tongue")
if sounds.count("round_end") != 1:
    problems.append(f"the round ended {sounds.count('round_end')} times, expected once")
