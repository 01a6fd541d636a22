# The round ends when the last jumper falls into the lava, each of them once. Every living player
# scores the same points, so the last one standing has at least as many as anyone.
if sounds.count("jumpers_death") != players:
    problems.append(f"{sounds.count('jumpers_death')} jumpers died, expected {players}")
