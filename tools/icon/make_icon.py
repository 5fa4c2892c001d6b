#!/usr/bin/env python3
"""Draws the window icon, assets/icon.png: a ringed planet with a crescent shadow and a few stars
on a night-sky tile with rounded corners. 256 by 256 pixels, 8-bit RGBA, no dependencies beyond
the standard library. Each pixel is the mean of a 4 by 4 grid of samples, so edges are smooth.

    python3 tools/icon/make_icon.py [output path]
"""
import math
import struct
import sys
import zlib

SIZE = 256
SUB = 4  # samples per pixel along each axis

SKY_TOP = (38, 26, 64)
SKY_BOTTOM = (12, 10, 24)
PLANET_LIT = (255, 122, 160)
PLANET_DARK = (150, 28, 78)
RING = (255, 214, 228)
STAR = (255, 250, 235)

PLANET_CENTRE = (128.0, 134.0)
PLANET_RADIUS = 62.0
RING_TILT = math.radians(-22.0)
RING_OUTER = (112.0, 30.0)  # semi-axes of the outer ring edge
RING_INNER = (84.0, 21.0)
STARS = [(48, 52, 5.0), (206, 42, 3.5), (214, 204, 4.5), (40, 196, 3.0), (178, 70, 2.2), (70, 112, 2.0)]
CORNER = 48.0


def mix(a, b, t):
    return tuple(a[i] + (b[i] - a[i]) * t for i in range(3))


def inside_rounded_square(x, y):
    cx = min(max(x, CORNER), SIZE - CORNER)
    cy = min(max(y, CORNER), SIZE - CORNER)
    return (x - cx) ** 2 + (y - cy) ** 2 <= CORNER ** 2


def ring_coords(x, y):
    """The point in the ring's own frame: u along the ring, v across it."""
    dx, dy = x - PLANET_CENTRE[0], y - PLANET_CENTRE[1]
    c, s = math.cos(RING_TILT), math.sin(RING_TILT)
    return dx * c + dy * s, -dx * s + dy * c


def in_ellipse(u, v, axes):
    return (u / axes[0]) ** 2 + (v / axes[1]) ** 2 <= 1.0


def sample(x, y):
    """Colour and alpha of one sample point."""
    if not inside_rounded_square(x, y):
        return (0.0, 0.0, 0.0), 0.0
    colour = mix(SKY_TOP, SKY_BOTTOM, y / SIZE)

    for sx, sy, r in STARS:
        d = math.hypot(x - sx, y - sy)
        # a four-pointed sparkle: bright core, thin cross
        if d <= r * 0.45 or (abs(x - sx) <= 0.6 and abs(y - sy) <= r * 1.6) or (
                abs(y - sy) <= 0.6 and abs(x - sx) <= r * 1.6):
            colour = STAR

    u, v = ring_coords(x, y)
    in_ring = in_ellipse(u, v, RING_OUTER) and not in_ellipse(u, v, RING_INNER)
    dx, dy = x - PLANET_CENTRE[0], y - PLANET_CENTRE[1]
    in_planet = dx * dx + dy * dy <= PLANET_RADIUS ** 2

    if in_ring and v < 0:  # the far half of the ring, behind the planet
        colour = mix(RING, colour, 0.35)
    if in_planet:
        # lit from the upper left; the terminator is a soft crescent
        light = (-dx * 0.6 - dy * 0.8) / PLANET_RADIUS
        t = min(max(0.5 + light * 0.9, 0.0), 1.0)
        colour = mix(PLANET_DARK, PLANET_LIT, t)
        band = math.sin((dy + dx * 0.35) / PLANET_RADIUS * 7.0)
        if band > 0.75:
            colour = mix(colour, (255, 255, 255), 0.12)
    if in_ring and v >= 0:  # the near half, in front of the planet
        colour = RING
    return colour, 1.0


def render():
    rows = []
    for py in range(SIZE):
        row = bytearray([0])  # filter type 0
        for px in range(SIZE):
            acc = [0.0, 0.0, 0.0]
            alpha = 0.0
            for j in range(SUB):
                for i in range(SUB):
                    c, a = sample(px + (i + 0.5) / SUB, py + (j + 0.5) / SUB)
                    alpha += a
                    for k in range(3):
                        acc[k] += c[k] * a
            n = SUB * SUB
            a = alpha / n
            if a > 0:
                rgb = [acc[k] / alpha for k in range(3)]
            else:
                rgb = [0.0, 0.0, 0.0]
            row += bytes(int(round(min(max(v, 0.0), 255.0))) for v in rgb)
            row.append(int(round(a * 255)))
        rows.append(bytes(row))
    return b"".join(rows)


def chunk(kind, data):
    body = kind + data
    return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)


def png(raw):
    header = struct.pack(">IIBBBBB", SIZE, SIZE, 8, 6, 0, 0, 0)  # 8-bit RGBA
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(raw, 9)) +
            chunk(b"IEND", b""))


def main():
    out = sys.argv[1] if len(sys.argv) > 1 else "assets/icon.png"
    with open(out, "wb") as f:
        f.write(png(render()))


if __name__ == "__main__":
    main()
