# The round ends when the last pedestrian is out, each of them once; a point per hop, and a hop
# takes a tap, so no score passes the taps the script made.
if sounds.count("crossing_death") != players:
    problems.append(f"{sounds.count('crossing_death')} pedestrians died, expected {players}")
if sum(scores) > sounds.count("crossing_hop"):
    problems.append(f"scores {scores}: more points than hops")
