# The round ends when the last pair touches the line, each pair once (one death sound for both of
# its floaters).
if sounds.count("floaters_death") != players:
    problems.append(f"{sounds.count('floaters_death')} pairs died, expected {players}")
