#!/usr/bin/env python3
"""Draws the Vexal icon and writes it as vexal.ico: one 32x32 image with a
256-colour palette.

The picture: a rounded blue-to-teal tile holding a "V" whose left stroke is
white and whose right stroke is an orange arrow pointing up and out, the name
turning into a new one. Every pixel is sampled 4x4 times for smooth edges;
the colours are then rounded onto a grid until they fit the palette.

Run from anywhere: python3 make_icon.py [output path]
"""
import math
import os
import struct
import sys

SIZE = 32
SAMPLES = 4
TILE_RADIUS = 6.0
TILE_MIN, TILE_MAX = 1.0, 31.0
TOP_COLOUR = (31, 78, 156)
BOTTOM_COLOUR = (26, 143, 158)
WHITE = (255, 255, 255)
ORANGE = (255, 154, 31)
STROKE_HALF_WIDTH = 2.3
LEFT_STROKE = ((7.0, 8.0), (14.0, 25.5))
RIGHT_STROKE = ((14.0, 25.5), (22.0, 10.0))
ARROW_HEAD = ((26.5, 3.5), (17.0, 8.5), (25.0, 14.0))


def inside_tile(x, y):
    cx = min(max(x, TILE_MIN + TILE_RADIUS), TILE_MAX - TILE_RADIUS)
    cy = min(max(y, TILE_MIN + TILE_RADIUS), TILE_MAX - TILE_RADIUS)
    return (x - cx) ** 2 + (y - cy) ** 2 <= TILE_RADIUS ** 2


def distance_to_segment(px, py, a, b):
    ax, ay = a
    bx, by = b
    dx, dy = bx - ax, by - ay
    t = ((px - ax) * dx + (py - ay) * dy) / (dx * dx + dy * dy)
    t = min(max(t, 0.0), 1.0)
    return math.hypot(px - (ax + t * dx), py - (ay + t * dy))


def inside_triangle(px, py, triangle):
    (x1, y1), (x2, y2), (x3, y3) = triangle

    def side(ax, ay, bx, by):
        return (px - bx) * (ay - by) - (ax - bx) * (py - by)

    d1 = side(x1, y1, x2, y2)
    d2 = side(x2, y2, x3, y3)
    d3 = side(x3, y3, x1, y1)
    negative = d1 < 0 or d2 < 0 or d3 < 0
    positive = d1 > 0 or d2 > 0 or d3 > 0
    return not (negative and positive)


def sample(x, y):
    """Colour of one sample point, or None outside the tile."""
    if not inside_tile(x, y):
        return None
    if distance_to_segment(x, y, *RIGHT_STROKE) <= STROKE_HALF_WIDTH:
        return ORANGE
    if inside_triangle(x, y, ARROW_HEAD):
        return ORANGE
    if distance_to_segment(x, y, *LEFT_STROKE) <= STROKE_HALF_WIDTH:
        return WHITE
    t = (y - TILE_MIN) / (TILE_MAX - TILE_MIN)
    return tuple(round(a + (b - a) * t) for a, b in zip(TOP_COLOUR, BOTTOM_COLOUR))


def render():
    """Rows top to bottom of (colour, opaque) pairs."""
    rows = []
    for py in range(SIZE):
        row = []
        for px in range(SIZE):
            colours = []
            for sy in range(SAMPLES):
                for sx in range(SAMPLES):
                    c = sample(px + (sx + 0.5) / SAMPLES, py + (sy + 0.5) / SAMPLES)
                    if c is not None:
                        colours.append(c)
            opaque = len(colours) * 2 >= SAMPLES * SAMPLES
            if colours:
                colour = tuple(round(sum(c[i] for c in colours) / len(colours)) for i in range(3))
            else:
                colour = (0, 0, 0)
            row.append((colour if opaque else (0, 0, 0), opaque))
        rows.append(row)
    return rows


def quantize(rows):
    """Rounds the colours onto a coarser grid until at most 256 remain."""
    step = 1
    while True:
        snapped = [[(tuple(min(255, round(v / step) * step) for v in c), o) for c, o in row]
                   for row in rows]
        palette = sorted({c for row in snapped for c, _ in row})
        if len(palette) <= 256:
            return snapped, palette
        step += 1


def ico_bytes(rows, palette):
    index = {c: i for i, c in enumerate(palette)}
    palette_bytes = b"".join(struct.pack("<BBBB", c[2], c[1], c[0], 0) for c in palette)
    palette_bytes += b"\0" * (4 * (256 - len(palette)))
    pixels = b"".join(bytes(index[c] for c, _ in row) for row in reversed(rows))
    mask = b""
    for row in reversed(rows):
        bits = 0
        for c, opaque in row:
            bits = (bits << 1) | (0 if opaque else 1)
        mask += struct.pack(">I", bits)
    header = struct.pack("<IiiHHIIiiII", 40, SIZE, SIZE * 2, 1, 8, 0, len(pixels) + len(mask),
                         0, 0, 256, 0)
    image = header + palette_bytes + pixels + mask
    directory = struct.pack("<HHH", 0, 1, 1)
    entry = struct.pack("<BBBBHHII", SIZE, SIZE, 0, 0, 1, 8, len(image), 6 + 16)
    return directory + entry + image


def main():
    out = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "vexal.ico")
    rows, palette = quantize(render())
    with open(out, "wb") as f:
        f.write(ico_bytes(rows, palette))


if __name__ == "__main__":
    main()
