#!/usr/bin/env bash
# Runs the windowed game under a virtual X screen, lets it write one of its own frames as PNG
# (read back from the window's renderer) and checks the picture is not blank.
#   tools/screenshot.sh [BINARY] [OUT.png] [game flags...]
# Environment: FRAME (frame to capture, default 60), SCREEN (Xvfb screen, default 1280x720x24).
set -euo pipefail

BINARY=${1:-build/vornask}
OUT=${2:-screenshot.png}
shift $(( $# > 2 ? 2 : $# ))
FRAME=${FRAME:-60}
SCREEN=${SCREEN:-1280x720x24}

[ -x "$BINARY" ] || { echo "screenshot: no executable at $BINARY (build first)" >&2; exit 1; }
command -v xvfb-run >/dev/null || { echo "screenshot: xvfb-run missing (run tools/setup.sh)" >&2; exit 1; }
rm -f "$OUT"
DATA=$(mktemp -d)
trap 'rm -rf "$DATA"' EXIT

# The game ends by itself a little after the captured frame; the timeout only guards a hang.
if ! timeout 120 xvfb-run -a -s "-screen 0 $SCREEN" \
        "$BINARY" --frames $((FRAME + 10)) --screenshot-after-frames "$FRAME" "$OUT" --data-dir "$DATA" "$@"; then
    echo "screenshot: the game did not run to its end" >&2
    exit 1
fi
[ -s "$OUT" ] || { echo "screenshot: no picture was written to $OUT" >&2; exit 1; }

# Counts the colours of the PNG (8-bit RGB or RGBA, as the game writes them) with Python's
# standard library only.
python3 - "$OUT" <<'PY'
import struct, sys, zlib
path = sys.argv[1]
data = open(path, "rb").read()
if data[:8] != b"\x89PNG\r\n\x1a\n":
    sys.exit(f"screenshot: {path} is not a PNG")
pos, idat, header = 8, b"", None
while pos < len(data):
    length, kind = struct.unpack(">I4s", data[pos:pos + 8])
    body = data[pos + 8:pos + 8 + length]
    if kind == b"IHDR":
        header = struct.unpack(">IIBBBBB", body)
    elif kind == b"IDAT":
        idat += body
    pos += 12 + length
width, height, depth, ctype, _, _, interlace = header
channels = {2: 3, 6: 4}.get(ctype)
if depth != 8 or channels is None or interlace:
    sys.exit(f"screenshot: unexpected PNG format in {path}")
raw, stride = zlib.decompress(idat), width * channels
prev, colours, i = bytearray(stride), set(), 0
for _ in range(height):
    f, line = raw[i], bytearray(raw[i + 1:i + 1 + stride])
    i += 1 + stride
    for x in range(stride):
        a = line[x - channels] if x >= channels else 0
        b = prev[x]
        c = prev[x - channels] if x >= channels else 0
        if f == 1: line[x] = (line[x] + a) & 255
        elif f == 2: line[x] = (line[x] + b) & 255
        elif f == 3: line[x] = (line[x] + (a + b) // 2) & 255
        elif f == 4:
            p = a + b - c
            pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
            line[x] = (line[x] + (a if pa <= pb and pa <= pc else b if pb <= pc else c)) & 255
    for x in range(0, stride, channels * 8):
        colours.add(bytes(line[x:x + 3]))
    prev = line
print(f"screenshot: {path} is {width}x{height} with {len(colours)} colours (sampled)")
sys.exit(0 if len(colours) > 1 else f"screenshot: {path} is blank")
PY
