# The round ends when the last stepper is out, each of them once (in a pit or caught by the police);
# a point per step, and a step takes a tap, so no score passes the steps the script made.
if sounds.count("steps_fall") != players:
    problems.append(f"{sounds.count('steps_fall')} steppers fell, expected {players}")
if sum(scores) > sounds.count("steps_step"):
    problems.append(f"scores {scores}: more points than steps")
