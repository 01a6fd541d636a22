#!/usr/bin/env python3
"""Checks one scripted run of the game: every `dump  # expect ...` line of the script against the
JSON line the run printed for it, no error lines in any dump, and every screenshot the script
took written and not blank.

    python3 tools/e2e_check.py SCRIPT STDOUT_FILE SHOT_FOLDER

Expectations: key=value, key!=value (value as JSON, else a word), key+=item and key-=item (the
list under key holds / does not hold item). Exit 0 when all hold, 1 otherwise.
"""
import json
import os
import re
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import png_colours  # noqa: E402

CONDITION = re.compile(r"^([A-Za-z]+)(!=|\+=|-=|=)(.+)$")


def value(text):
    try:
        return json.loads(text)
    except ValueError:
        return text


def expectations(script_lines):
    """{line number: [(key, op, value)]} and [screenshot file names], from the script."""
    expect, shots = {}, []
    for number, line in enumerate(script_lines, start=1):
        words = line.split()
        if words[:1] == ["screenshot"]:
            shots.append(line.split(None, 1)[1].split(" #")[0].strip())
        if words[:1] != ["dump"] or "# expect" not in line:
            continue
        conditions = []
        for item in line.split("# expect", 1)[1].split():
            m = CONDITION.match(item)
            if not m:
                raise ValueError(f"line {number}: cannot read the expectation '{item}'")
            conditions.append((m.group(1), m.group(2), value(m.group(3))))
        expect[number] = conditions
    return expect, shots


def holds(dump, key, op, wanted):
    got = dump.get(key)
    if op == "=":
        return got == wanted
    if op == "!=":
        return got != wanted
    if not isinstance(got, list):
        return False
    return (wanted in got) if op == "+=" else (wanted not in got)


def main(script, stdout_file, shot_folder):
    name = os.path.basename(script)
    expect, shots = expectations(open(script).read().splitlines())
    dumps = {}
    for line in open(stdout_file).read().splitlines():
        if line.startswith("{"):
            d = json.loads(line)
            dumps[d.get("line")] = d
    failures = []
    for number, conditions in sorted(expect.items()):
        d = dumps.get(number)
        if d is None:
            failures.append(f"line {number}: no dump was printed (the run ended before it?)")
            continue
        for key, op, wanted in conditions:
            if not holds(d, key, op, wanted):
                failures.append(f"line {number}: expected {key}{op}{json.dumps(wanted)}, got {json.dumps(d.get(key))}")
    for number, d in sorted(dumps.items(), key=lambda kv: kv[0] or 0):
        for entry in d.get("log", []):
            if entry.get("level") == "error":
                failures.append(f"line {number}: error logged: {entry.get('text')}")
    for shot in shots:
        path = os.path.join(shot_folder, shot)
        try:
            w, h, n = png_colours.colours(path)
        except (OSError, ValueError) as e:
            failures.append(f"screenshot {shot}: {e}")
            continue
        if n <= 1:
            failures.append(f"screenshot {shot}: blank ({w}x{h}, one colour)")
    for f in failures:
        print(f"e2e-play: {name}: FAILED {f}", file=sys.stderr)
    if not failures:
        print(f"e2e-play: {name}: ok, {len(expect)} states and {len(shots)} screenshots as expected")
    return 1 if failures else 0


if __name__ == "__main__":
    if len(sys.argv) != 4:
        sys.exit(__doc__)
    sys.exit(main(*sys.argv[1:]))
