# The round ends when the last bird dies, each of them once.
if sounds.count("flappers_death") != players:
    problems.append(f"{sounds.count('flappers_death')} birds died, expected {players}")
