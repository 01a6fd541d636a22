#!/usr/bin/env python3
"""Compares two folders of PNGs the game wrote, picture by picture (standard library only), so that
a change to the draw path can show it leaves every screen as it was.

    python3 tools/png_compare.py BEFORE_DIR AFTER_DIR   # exit 0 when every picture is identical

For each picture that differs it prints how many pixels do, the largest difference of a channel
and the bounding box of the changed pixels.
"""
import os
import struct
import sys
import zlib


def pixels(path):
    """(width, height, channels, rows as bytearrays) of an 8-bit RGB/RGBA non-interlaced PNG."""
    data = open(path, "rb").read()
    if data[:8] != b"\x89PNG\r\n\x1a\n":
        raise ValueError(f"{path} is not a PNG")
    pos, idat, header = 8, [], None
    while pos < len(data):
        length, kind = struct.unpack(">I4s", data[pos:pos + 8])
        body = data[pos + 8:pos + 8 + length]
        if kind == b"IHDR":
            header = struct.unpack(">IIBBBBB", body)
        elif kind == b"IDAT":
            idat.append(body)
        pos += 12 + length
    width, height, depth, ctype, _, _, interlace = header
    ch = {2: 3, 6: 4}.get(ctype)
    if depth != 8 or ch is None or interlace:
        raise ValueError(f"unexpected PNG format in {path}")
    raw, stride = zlib.decompress(b"".join(idat)), width * ch
    prev, rows, i = bytearray(stride), [], 0
    for _ in range(height):
        f, line = raw[i], bytearray(raw[i + 1:i + 1 + stride])
        i += 1 + stride
        if f == 1:
            for x in range(ch, stride):
                line[x] = (line[x] + line[x - ch]) & 255
        elif f == 2:
            line = bytearray((a + b) & 255 for a, b in zip(line, prev))
        elif f == 3:
            for x in range(stride):
                a = line[x - ch] if x >= ch else 0
                line[x] = (line[x] + (a + prev[x]) // 2) & 255
        elif f == 4:
            for x in range(stride):
                a = line[x - ch] if x >= ch else 0
                b = prev[x]
                c = prev[x - ch] if x >= ch else 0
                p = a + b - c
                pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
                line[x] = (line[x] + (a if pa <= pb and pa <= pc else b if pb <= pc else c)) & 255
        rows.append(line)
        prev = line
    return width, height, ch, rows


def compare(a, b):
    """None when identical, else a line describing the difference."""
    if open(a, "rb").read() == open(b, "rb").read():
        return None
    wa, ha, ca, ra = pixels(a)
    wb, hb, cb, rb = pixels(b)
    if (wa, ha) != (wb, hb):
        return f"size {wa}x{ha} against {wb}x{hb}"
    count, worst, box = 0, 0, [wa, ha, -1, -1]
    for y in range(ha):
        if ra[y] == rb[y]:
            continue
        for x in range(wa):
            pa, pb = ra[y][x * ca:x * ca + 3], rb[y][x * cb:x * cb + 3]
            if pa != pb:
                count += 1
                worst = max(worst, max(abs(p - q) for p, q in zip(pa, pb)))
                box = [min(box[0], x), min(box[1], y), max(box[2], x), max(box[3], y)]
    if count == 0:
        return None
    return (f"{count} pixels differ ({100.0 * count / (wa * ha):.3f} %), at most {worst} in a channel, "
            f"within x {box[0]}..{box[2]}, y {box[1]}..{box[3]}")


def main(before, after):
    names = sorted(n for n in os.listdir(before) if n.endswith(".png"))
    missing = sorted(set(n for n in os.listdir(after) if n.endswith(".png")) ^ set(names))
    differing = 0
    for n in missing:
        print(f"{n}: only in one folder")
    for n in names:
        if not os.path.exists(os.path.join(after, n)):
            continue
        d = compare(os.path.join(before, n), os.path.join(after, n))
        if d:
            differing += 1
            print(f"{n}: {d}")
    print(f"{len(names) - differing - len(missing)} of {len(names)} pictures identical")
    return 1 if differing or missing else 0


if __name__ == "__main__":
    if len(sys.argv) != 3:
        sys.exit(__doc__)
    sys.exit(main(sys.argv[1], sys.argv[2]))
