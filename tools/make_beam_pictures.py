#!/usr/bin/env python3
"""Draws the beam editor's pictures: the pointer of the structure picture (DRIVERS/cur.png, 32 x 32) and the ten
section pictures a rectangular span can carry (DRIVERS/BEAMSECT/SEC01.png .. SEC10.png, 36 x 36: the beam's
section with the slab beside it at the top, the bottom or the middle, on both sides, the left or the right).
Run from the source root: python3 tools/make_beam_pictures.py"""
import os
import struct
import zlib

INK = (0, 0, 0, 255)
SLAB = (150, 150, 150, 255)
BEAM = (255, 255, 255, 255)
CLEAR = (0, 0, 0, 0)
BACK = (255, 255, 255, 255)


def write_png(path, w, h, px):
    raw = b''.join(b'\x00' + b''.join(bytes(px[y][x]) for x in range(w)) for y in range(h))

    def chunk(kind, data):
        c = struct.pack('>I', len(data)) + kind + data
        return c + struct.pack('>I', zlib.crc32(kind + data) & 0xffffffff)

    png = b'\x89PNG\r\n\x1a\n' + chunk(b'IHDR', struct.pack('>IIBBBBB', w, h, 8, 6, 0, 0, 0))
    png += chunk(b'IDAT', zlib.compress(raw, 9)) + chunk(b'IEND', b'')
    with open(path, 'wb') as f:
        f.write(png)


def rect(px, x0, y0, x1, y1, fill, outline=INK):
    for y in range(y0, y1 + 1):
        for x in range(x0, x1 + 1):
            edge = x in (x0, x1) or y in (y0, y1)
            px[y][x] = outline if edge else fill


def section(level, sides):
    w = h = 36
    px = [[BACK] * w for _ in range(h)]
    # The slab: 6 pixels thick at the top, the middle or the bottom of the beam (rows 6..29).
    top = {'top': 6, 'mid': 15, 'bottom': 24}[level] if level else None
    if top is not None:
        if 'L' in sides:
            rect(px, 1, top, 13, top + 5, SLAB)
        if 'R' in sides:
            rect(px, 22, top, 34, top + 5, SLAB)
    rect(px, 13, 6, 22, 29, BEAM)
    return px


def cursor():
    w = h = 32
    px = [[CLEAR] * w for _ in range(h)]
    for k in range(w):
        if abs(k - 16) > 3:
            px[16][k] = INK
            px[k][16] = INK
    for y in range(13, 20):
        for x in range(13, 20):
            if (x in (13, 19) or y in (13, 19)):
                px[y][x] = (128, 0, 128, 255)
    return px


def main():
    drivers = os.path.join('data', 'DRIVERS')
    folder = os.path.join(drivers, 'BEAMSECT')
    os.makedirs(folder, exist_ok=True)
    kinds = [(None, ''), ('top', 'LR'), ('top', 'L'), ('top', 'R'), ('bottom', 'LR'), ('bottom', 'L'),
             ('bottom', 'R'), ('mid', 'LR'), ('mid', 'L'), ('mid', 'R')]
    for k, (level, sides) in enumerate(kinds, start=1):
        write_png(os.path.join(folder, 'SEC%02d.png' % k), 36, 36, section(level, sides))
    write_png(os.path.join(drivers, 'cur.png'), 32, 32, cursor())


if __name__ == '__main__':
    main()
