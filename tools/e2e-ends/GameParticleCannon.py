# Every bounce off a reflector scores 1 or 3 points with one success sound; the cannon kept shooting.
bounces = sum(1 for s in sounds if s.startswith("success_"))
if not bounces <= sum(scores) <= 3 * bounces:
    problems.append(f"{bounces} scoring bounces cannot make the scores {scores}")
if "particlecannon_shot" not in sounds:
    problems.append("the cannon never shot")
if sounds.count("round_end") != 1:
    problems.append(f"the round ended {sounds.count('round_end')} times, expected once")
# Alone, the round ends when the first particle reaches the gate: one explosion.
if players == 1 and sounds.count("particlecannon_explosion") != 1:
    problems.append(f"{sounds.count('particlecannon_explosion')} explosions in the one-player round, expected one")
if players > 1 and "particlecannon_explosion" in sounds:
    problems.append("a particle exploded in a game of several players")
