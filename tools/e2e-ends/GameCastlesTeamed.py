# Teams instead of scores: the round ends when one team alone holds castles or armies, and the end
# message names that team's seats, each once, in seat order, between 1 and 12.
import re

message = dumps[-1].get("endMessage") or "" if dumps else ""
seats = [int(n) for n in re.findall(r"<color=#[0-9A-Fa-f]{8}>(\d+)</color>", message)]
if scores:
    problems.append(f"scores {scores}: teams have none")
if not seats:
    problems.append(f"end message {message!r} names no seat of a winning team")
elif seats != sorted(set(seats)) or seats[0] < 1 or seats[-1] > 12:
    problems.append(f"end message names seats {seats}: expected distinct seats 1..12 in order")
running = [d for d in dumps if d.get("gameState") == "RUNNING"]
if running and running[0].get("numPlayers", 0) < 2:
    problems.append(f"only {running[0].get('numPlayers')} seats took part: a round needs two teams")
