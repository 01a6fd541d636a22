# The round ends when the last runner dies, each of them once (unless a winning score came first).
# Points come only from coins: 3 for a coin of one's own colour, 1 for any other, and each collected
# coin plays the collector's success sound once, so a player's score lies between one and three
# points per such sound.
if max(scores) < 100 and sounds.count("tunnel_death") != players:
    problems.append(f"{sounds.count('tunnel_death')} runners died, expected {players}")
for p, score in enumerate(scores):
    coins = sum(1 for s in sounds if s.startswith(f"success_p{p + 1}_"))
    if not coins <= score <= 3 * coins:
        problems.append(f"player {p + 1} scored {score} from {coins} coins")
