# The round ends when the last switcher dies, each of them once.
if sounds.count("switchers_death") != players:
    problems.append(f"{sounds.count('switchers_death')} switchers died, expected {players}")
