# The round ends when the last runner dies, each of them once.
if sounds.count("runners_death") != players:
    problems.append(f"{sounds.count('runners_death')} runners died, expected {players}")
