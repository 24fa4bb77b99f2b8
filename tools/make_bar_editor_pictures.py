#!/usr/bin/env python3
"""Draws the pictures of the bar editor's toolbar buttons as 24 x 24 PNG files (DRIVERS/BAREDIT/<key>.png): the
snap toggle S74, the second toggle S59, the zoom window ZOOMW (button S86), the pick modes S8, S9, S10, undo S7 and
stop S40, with the same figures as the sheet editor's buttons. Run from the source root:
python3 tools/make_bar_editor_pictures.py"""
import os
import struct
import sys
import zlib

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from make_tool_pictures import Canvas, draw  # noqa: E402

KEYS = ['S74', 'S59', 'ZOOMW', 'S8', 'S9', 'S10', 'S7', 'S40']


def png(c):
    raw = b''.join(b'\x00' + b''.join(bytes(p) for p in row) for row in c.px)

    def chunk(kind, data):
        body = kind + data
        return struct.pack('>I', len(data)) + body + struct.pack('>I', zlib.crc32(body) & 0xffffffff)

    return (b'\x89PNG\r\n\x1a\n' + chunk(b'IHDR', struct.pack('>IIBBBBB', c.w, c.h, 8, 2, 0, 0, 0)) +
            chunk(b'IDAT', zlib.compress(raw, 9)) + chunk(b'IEND', b''))


def main():
    out = os.path.join('data', 'DRIVERS', 'BAREDIT')
    os.makedirs(out, exist_ok=True)
    for key in KEYS:
        c = Canvas()
        draw(key, c)
        with open(os.path.join(out, key + '.png'), 'wb') as f:
            f.write(png(c))


if __name__ == '__main__':
    main()
