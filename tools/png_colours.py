#!/usr/bin/env python3
"""Counts the colours of a PNG the game wrote (8-bit RGB or RGBA, not interlaced), with Python's
standard library only, so that a check can tell a drawn frame from a blank one.

    python3 tools/png_colours.py FILE.png   # exit 0 when the picture has more than one colour
"""
import struct
import sys
import zlib


def colours(path, step=8):
    """(width, height, number of distinct colours among every `step`-th pixel of each row)."""
    data = open(path, "rb").read()
    if data[:8] != b"\x89PNG\r\n\x1a\n":
        raise ValueError(f"{path} is not a PNG")
    pos, idat, header = 8, b"", None
    while pos < len(data):
        length, kind = struct.unpack(">I4s", data[pos:pos + 8])
        body = data[pos + 8:pos + 8 + length]
        if kind == b"IHDR":
            header = struct.unpack(">IIBBBBB", body)
        elif kind == b"IDAT":
            idat += body
        pos += 12 + length
    if header is None:
        raise ValueError(f"{path} has no header")
    width, height, depth, ctype, _, _, interlace = header
    channels = {2: 3, 6: 4}.get(ctype)
    if depth != 8 or channels is None or interlace:
        raise ValueError(f"unexpected PNG format in {path}")
    raw, stride = zlib.decompress(idat), width * channels
    prev, seen, i = bytearray(stride), set(), 0
    for _ in range(height):
        f, line = raw[i], bytearray(raw[i + 1:i + 1 + stride])
        i += 1 + stride
        for x in range(stride):
            a = line[x - channels] if x >= channels else 0
            b = prev[x]
            c = prev[x - channels] if x >= channels else 0
            if f == 1:
                line[x] = (line[x] + a) & 255
            elif f == 2:
                line[x] = (line[x] + b) & 255
            elif f == 3:
                line[x] = (line[x] + (a + b) // 2) & 255
            elif f == 4:
                p = a + b - c
                pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
                line[x] = (line[x] + (a if pa <= pb and pa <= pc else b if pb <= pc else c)) & 255
        for x in range(0, stride, channels * step):
            seen.add(bytes(line[x:x + 3]))
        prev = line
    return width, height, len(seen)


if __name__ == "__main__":
    try:
        w, h, n = colours(sys.argv[1])
    except (OSError, ValueError) as e:
        sys.exit(f"png: {e}")
    print(f"{sys.argv[1]} is {w}x{h} with {n} colours (sampled)")
    sys.exit(0 if n > 1 else f"png: {sys.argv[1]} is blank")
