#!/usr/bin/env python3
"""Draws the pictures of the sheet editor's tool buttons (24 x 24 Windows bitmaps, DRIVERS/TOOLS/<key>.bmp)
and its cursor icon (DRIVERS/CUR1.ico, 32 x 32). Run from the source root: python3 tools/make_tool_pictures.py"""
import math
import os
import struct

W = H = 24
INK = (0, 0, 0)
BLUE = (0, 0, 160)
RED = (192, 0, 0)
GREEN = (0, 128, 0)
GREY = (128, 128, 128)

DIGITS = {  # 3 x 5 digits
    '0': ["111", "101", "101", "101", "111"], '1': ["010", "110", "010", "010", "111"],
    '2': ["111", "001", "111", "100", "111"], '3': ["111", "001", "111", "001", "111"],
    '4': ["101", "101", "111", "001", "001"], '5': ["111", "100", "111", "001", "111"],
    '6': ["111", "100", "111", "101", "111"], '7': ["111", "001", "010", "010", "010"],
    '8': ["111", "101", "111", "101", "111"], '9': ["111", "101", "111", "001", "111"],
}


class Canvas:
    def __init__(self, w=W, h=H, back=(212, 208, 200)):
        self.w, self.h = w, h
        self.px = [[back] * w for _ in range(h)]

    def dot(self, x, y, c=INK):
        x, y = int(round(x)), int(round(y))
        if 0 <= x < self.w and 0 <= y < self.h:
            self.px[y][x] = c

    def line(self, x0, y0, x1, y1, c=INK):
        n = int(max(abs(x1 - x0), abs(y1 - y0))) + 1
        for i in range(n + 1):
            t = i / n
            self.dot(x0 + (x1 - x0) * t, y0 + (y1 - y0) * t, c)

    def poly(self, pts, c=INK):
        for a, b in zip(pts, pts[1:]):
            self.line(*a, *b, c)

    def arc(self, cx, cy, r, a0, a1, c=INK):
        steps = max(8, int(abs(a1 - a0) / 4))
        pts = [(cx + r * math.cos(math.radians(a0 + (a1 - a0) * i / steps)),
                cy - r * math.sin(math.radians(a0 + (a1 - a0) * i / steps))) for i in range(steps + 1)]
        self.poly(pts, c)

    def circle(self, cx, cy, r, c=INK):
        self.arc(cx, cy, r, 0, 360, c)

    def box(self, x0, y0, x1, y1, c=INK, fill=None):
        if fill:
            for y in range(y0, y1 + 1):
                for x in range(x0, x1 + 1):
                    self.dot(x, y, fill)
        self.poly([(x0, y0), (x1, y0), (x1, y1), (x0, y1), (x0, y0)], c)

    def number(self, text, x, y, c=INK):
        for ch in text:
            for j, row in enumerate(DIGITS[ch]):
                for i, bit in enumerate(row):
                    if bit == '1':
                        self.dot(x + i, y + j, c)
            x += 4

    def arrow(self, x0, y0, x1, y1, c=INK):
        self.line(x0, y0, x1, y1, c)
        a = math.atan2(y1 - y0, x1 - x0)
        for s in (2.6, -2.6):
            self.line(x1, y1, x1 - 4 * math.cos(a + s / 6), y1 - 4 * math.sin(a + s / 6), c)
        for s in (0.5, -0.5):
            self.line(x1, y1, x1 - 4 * math.cos(a + s), y1 - 4 * math.sin(a + s), c)

    def bmp(self):
        row = ((self.w * 3 + 3) // 4) * 4
        data = b''
        for y in range(self.h - 1, -1, -1):
            line = b''.join(bytes((b, g, r)) for (r, g, b) in self.px[y])
            data += line + b'\0' * (row - len(line))
        head = struct.pack('<2sIHHI', b'BM', 54 + len(data), 0, 0, 54)
        info = struct.pack('<IiiHHIIiiII', 40, self.w, self.h, 1, 24, 0, len(data), 2835, 2835, 0, 0)
        return head + info + data


def generic(c, code):
    c.box(3, 3, 20, 20, GREY)
    c.number(str(code), 12 - 2 * len(str(code)), 9)


def draw(key, c):
    k = key
    if k == 'S7':  # undo
        c.arc(12, 13, 6, 200, -60, BLUE); c.arrow(6, 9, 5, 14, BLUE)
    elif k == 'S11':  # move or copy an item
        c.box(4, 4, 11, 11); c.box(12, 12, 19, 19, BLUE); c.arrow(8, 15, 15, 8, RED)
    elif k == 'S12':  # point
        c.box(10, 10, 13, 13, INK, INK); c.line(4, 12, 8, 12); c.line(16, 12, 20, 12)
    elif k == 'S13':  # polyline
        c.poly([(3, 19), (8, 6), (14, 15), (20, 4)])
    elif k == 'S14':  # circle by centre and radius
        c.circle(12, 12, 8); c.line(12, 12, 20, 12, RED); c.dot(12, 12, RED)
    elif k == 'S15':  # circle through three points
        c.circle(12, 12, 8)
        for a in (90, 210, 330):
            c.box(int(12 + 8 * math.cos(math.radians(a))) - 1, int(12 - 8 * math.sin(math.radians(a))) - 1,
                  int(12 + 8 * math.cos(math.radians(a))) + 1, int(12 - 8 * math.sin(math.radians(a))) + 1, RED)
    elif k == 'S16':  # arc through three points
        c.arc(12, 16, 9, 10, 170)
        for x, y in ((3, 14), (12, 7), (21, 14)):
            c.box(x - 1, y - 1, x + 1, y + 1, RED)
    elif k == 'S17':  # end the polyline
        c.poly([(3, 18), (9, 8), (15, 14)]); c.box(15, 4, 20, 9, RED, RED)
    elif k == 'S18':  # close the polyline
        c.poly([(4, 18), (10, 5), (20, 12), (4, 18)]); c.dot(4, 18, RED)
    elif k == 'S19':  # curve
        c.arc(8, 12, 5, 180, 0); c.arc(18, 12, 5, 180, 360)
    elif k == 'S20':  # pen, line width and sizes
        c.poly([(5, 19), (17, 7), (20, 10), (8, 22), (5, 19)], BLUE); c.line(5, 19, 3, 21, INK)
    elif k == 'S25':  # rotate
        c.arc(12, 12, 7, 30, 300, BLUE); c.arrow(15, 18, 18, 15, BLUE)
    elif k == 'S26':  # scale
        c.box(4, 12, 11, 19); c.box(4, 4, 19, 19, BLUE)
    elif k == 'S27':  # mirror
        c.line(12, 2, 12, 22, RED); c.poly([(4, 6), (10, 12), (4, 18)]); c.poly([(20, 6), (14, 12), (20, 18)], BLUE)
    elif k == 'S28':  # parallel
        c.line(3, 16, 18, 4); c.line(6, 20, 21, 8, BLUE)
    elif k == 'S29':  # parallel, limited length
        c.line(3, 16, 18, 4); c.line(9, 17, 17, 11, BLUE); c.box(8, 16, 10, 18, RED)
    elif k == 'S30':  # hatch
        c.box(4, 4, 19, 19)
        for i in range(4, 30, 5):
            x0, y0, x1, y1 = 4, 4 + i, 4 + i, 4
            while y0 > 19:
                x0 += 1; y0 -= 1
            while x1 > 19:
                x1 -= 1; y1 += 1
            c.line(x0, y0, x1, y1, BLUE)
    elif k == 'S31':  # symbols along a path
        c.arc(12, 20, 12, 30, 150, GREY)
        for x in (4, 12, 20):
            c.box(x - 2, 9 if x == 12 else 12, x + 2, (9 if x == 12 else 12) + 4, BLUE, BLUE)
    elif k == 'S32':  # mark places along a path
        c.line(3, 16, 21, 8, GREY)
        for x in (5, 12, 19):
            y = 16 - (x - 3) * 8 / 18
            c.line(x - 2, y - 2, x + 2, y + 2, RED); c.line(x - 2, y + 2, x + 2, y - 2, RED)
    elif k == 'S38':  # circle round the text
        c.circle(12, 12, 9); c.number('42', 8, 10)
    elif k == 'S45':  # delete all
        c.box(5, 5, 18, 18, GREY); c.line(4, 4, 19, 19, RED); c.line(4, 19, 19, 4, RED)
    elif k == 'S55':  # keep the old figure
        c.box(3, 3, 12, 12, GREY); c.box(10, 10, 20, 20, BLUE)
    elif k == 'S57':  # centre as reference point
        c.circle(12, 12, 8, GREY); c.line(8, 12, 16, 12, RED); c.line(12, 8, 12, 16, RED)
    elif k == 'S62':  # texts
        c.poly([(5, 19), (12, 4), (19, 19)]); c.line(8, 13, 16, 13)
    elif k == 'S69':  # choose another symbol
        c.box(3, 6, 11, 14, BLUE); c.circle(17, 10, 4); c.arrow(7, 20, 17, 20, RED)
    elif k == 'S71':  # font
        c.poly([(4, 4), (20, 4)]); c.line(12, 4, 12, 20); c.line(8, 20, 16, 20)
    elif k == 'S76':  # perpendicular
        c.line(3, 19, 21, 19); c.line(12, 19, 12, 4, BLUE); c.poly([(12, 15), (16, 15), (16, 19)], RED)
    elif k == 'S84':  # line type
        for x in range(3, 21, 5):
            c.line(x, 7, x + 2, 7)
        for x in range(3, 21, 3):
            c.dot(x, 12)
        for x in range(3, 21, 7):
            c.line(x, 17, x + 3, 17); c.dot(x + 5, 17)
    elif k == 'S74':  # snap to the grid
        for x in range(4, 21, 4):
            for y in range(4, 21, 4):
                c.dot(x, y, GREY)
        c.box(11, 11, 13, 13, RED, RED)
    elif k == 'S59':  # auxiliary switch
        c.circle(12, 12, 7); c.line(12, 3, 12, 12, BLUE)
    elif k == 'S8':  # free point
        c.line(12, 4, 12, 20); c.line(4, 12, 20, 12)
    elif k == 'S9':  # nearest point
        c.box(4, 4, 10, 10, BLUE); c.arrow(20, 20, 8, 8, RED)
    elif k == 'S10':  # nearest point on a line
        c.line(3, 8, 21, 8, BLUE); c.arrow(16, 20, 12, 9, RED)
    elif k == 'S40':  # stop
        c.poly([(8, 3), (16, 3), (21, 8), (21, 16), (16, 21), (8, 21), (3, 16), (3, 8), (8, 3)], RED)
        c.box(7, 11, 17, 13, RED, RED)
    elif k == 'ZOOMW':  # zoom window
        c.box(3, 3, 15, 12, GREY); c.circle(15, 14, 5, BLUE); c.line(18, 18, 22, 22, BLUE)
    elif k == 'ZOOMD':  # dynamic zoom
        c.arrow(4, 12, 20, 12, BLUE); c.arrow(12, 20, 12, 4, BLUE)
    elif k == 'ZOOMALL':  # redraw all
        c.box(3, 5, 20, 18); c.arc(12, 12, 4, 60, 330, BLUE)
    else:
        generic(c, int(k[1:]))


def main():
    out = os.path.join('data', 'DRIVERS', 'TOOLS')
    os.makedirs(out, exist_ok=True)
    codes = [7, 12, 13, 14, 15, 16, 17, 18, 19, 84, 20, 71, 62, 25, 26, 27, 28, 29, 76, 30, 31, 32, 24, 90, 36, 21,
             22, 23, 37, 79, 58, 91, 92, 38, 70, 46, 69, 55, 57, 45, 11, 94]
    keys = ['S%d' % c for c in codes] + ['S74', 'S59', 'S8', 'S9', 'S10', 'S40', 'ZOOMW', 'ZOOMD', 'ZOOMALL']
    for key in keys:
        c = Canvas()
        draw(key, c)
        with open(os.path.join(out, key + '.bmp'), 'wb') as f:
            f.write(c.bmp())
    # The cursor: a small cross with a pick box, black on a transparent ground (32 x 32, 24 bits, AND mask).
    size = 32
    c = Canvas(size, size, back=(255, 255, 255))
    mask = [[1] * size for _ in range(size)]
    def ink(x, y):
        c.dot(x, y, INK)
        mask[y][x] = 0
    for i in range(4, 28):
        if not 13 <= i <= 18:
            ink(i, 16); ink(16, i)
    for i in range(13, 20):
        ink(i, 13); ink(i, 19); ink(13, i); ink(19, i)
    xor = b''
    for y in range(size - 1, -1, -1):
        xor += b''.join(bytes((b, g, r)) for (r, g, b) in c.px[y])
    andm = b''
    for y in range(size - 1, -1, -1):
        bits = 0
        for x in range(size):
            bits = (bits << 1) | mask[y][x]
        andm += bits.to_bytes(4, 'big')
    info = struct.pack('<IiiHHIIiiII', 40, size, size * 2, 1, 24, 0, len(xor) + len(andm), 0, 0, 0, 0)
    image = info + xor + andm
    header = struct.pack('<HHH', 0, 1, 1) + struct.pack('<BBBBHHII', size, size, 0, 0, 1, 24, len(image), 22)
    with open(os.path.join('data', 'DRIVERS', 'CUR1.ico'), 'wb') as f:
        f.write(header + image)


if __name__ == '__main__':
    main()
