#!/usr/bin/env python3
"""Draws the choice icons of the Tovik story and the outcome marks (a check is
in sprites/ui; the cross is here). Coloured shapes with soft edges, 128 x 128.
Usage: tools/story-pages/icons.py [output folder]   (default: content/sprites/story)
The PNGs are committed; run this again only to change them."""
import math
import os
import struct
import sys
import zlib

N = 128


def png(path, pixels):
    raw = b"".join(b"\x00" + bytes(row) for row in pixels)
    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF)
    with open(path, "wb") as f:
        f.write(b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", N, N, 8, 6, 0, 0, 0))
                + chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b""))


def draw(layers):
    """layers: (colour (r,g,b), inside(x, y) -> bool) painted in order, x/y in 0..1, y up."""
    rows = []
    for py in range(N):
        row = []
        for px in range(N):
            r = g = b = a = 0.0
            for colour, inside in layers:
                hits = 0
                for sy in range(3):
                    for sx in range(3):
                        x = (px + (sx + 0.5) / 3) / N
                        y = 1 - (py + (sy + 0.5) / 3) / N
                        hits += inside(x, y)
                c = hits / 9
                if c == 0:
                    continue
                r, g, b = (r * (1 - c) + colour[0] * c, g * (1 - c) + colour[1] * c, b * (1 - c) + colour[2] * c)
                a = a + c * (1 - a)
            row += [int(r), int(g), int(b), int(a * 255 + 0.5)]
        rows.append(row)
    return rows


def circle(cx, cy, rad):
    return lambda x, y: (x - cx) ** 2 + (y - cy) ** 2 <= rad * rad


def box(x0, y0, x1, y1):
    return lambda x, y: x0 <= x <= x1 and y0 <= y <= y1


def segment(x0, y0, x1, y1, w):
    def inside(x, y):
        dx, dy = x1 - x0, y1 - y0
        t = max(0.0, min(1.0, ((x - x0) * dx + (y - y0) * dy) / (dx * dx + dy * dy)))
        ex, ey = x - (x0 + t * dx), y - (y0 + t * dy)
        return ex * ex + ey * ey <= w * w
    return inside


def star(cx, cy, r0, r1, points=5):
    def inside(x, y):
        ang = math.atan2(y - cy, x - cx) + math.pi / 2
        d = math.hypot(x - cx, y - cy)
        k = (ang % (2 * math.pi / points)) / (2 * math.pi / points)
        edge = r1 + (r0 - r1) * abs(1 - 2 * k)
        return d <= edge
    return inside


def union(*fs):
    return lambda x, y: any(f(x, y) for f in fs)


WHITE = (255, 255, 255)
ICONS = {
    # Ask Bobo: his round head and antenna.
    "icon_friend": [((120, 92, 214), circle(0.5, 0.42, 0.27)), ((120, 92, 214), segment(0.5, 0.66, 0.62, 0.86, 0.03)),
                    ((255, 210, 90), circle(0.63, 0.87, 0.07)), (WHITE, circle(0.41, 0.46, 0.07)), (WHITE, circle(0.59, 0.46, 0.07)),
                    ((40, 30, 70), circle(0.42, 0.45, 0.035)), ((40, 30, 70), circle(0.6, 0.45, 0.035))],
    # Jump in the pond: blue water and a splash.
    "icon_pond": [((70, 150, 230), lambda x, y: ((x - 0.5) / 0.4) ** 2 + ((y - 0.3) / 0.16) ** 2 <= 1),
                  ((160, 215, 255), circle(0.5, 0.62, 0.09)), ((160, 215, 255), circle(0.33, 0.55, 0.06)),
                  ((160, 215, 255), circle(0.67, 0.55, 0.06)), ((160, 215, 255), circle(0.5, 0.8, 0.05))],
    # The moon ladder: a golden ladder up to a crescent.
    "icon_ladder": [((255, 214, 102), lambda x, y: circle(0.62, 0.74, 0.2)(x, y) and not circle(0.7, 0.8, 0.17)(x, y)),
                    ((170, 110, 60), segment(0.3, 0.1, 0.42, 0.6, 0.03)), ((170, 110, 60), segment(0.5, 0.1, 0.62, 0.6, 0.03))]
                   + [((170, 110, 60), segment(0.31 + 0.024 * i * 4.0 / 4, 0.16 + 0.11 * i, 0.51 + 0.024 * i, 0.16 + 0.11 * i, 0.022)) for i in range(5)],
    # Sing: a musical note.
    "icon_song": [((240, 96, 140), lambda x, y: ((x - 0.38) / 0.13) ** 2 + ((y - 0.28) / 0.1) ** 2 <= 1),
                  ((240, 96, 140), box(0.47, 0.28, 0.53, 0.8)), ((240, 96, 140), segment(0.5, 0.78, 0.72, 0.64, 0.05))],
    # Poke with a stick.
    "icon_stick": [((150, 100, 55), segment(0.2, 0.2, 0.78, 0.74, 0.045)), ((110, 160, 70), circle(0.6, 0.5, 0.07)),
                   ((110, 160, 70), circle(0.67, 0.45, 0.05))],
    # A kite on its string.
    "icon_kite": [((250, 120, 70), lambda x, y: abs(x - 0.58) / 0.2 + abs(y - 0.66) / 0.26 <= 1),
                  ((255, 200, 90), lambda x, y: abs(x - 0.58) / 0.2 + abs(y - 0.66) / 0.26 <= 1 and x < 0.58 and y > 0.66),
                  ((90, 90, 110), segment(0.58, 0.4, 0.3, 0.1, 0.012))],
    # Wait for the wind: three gusts.
    "icon_wind": [((120, 190, 220), segment(0.15, 0.7, 0.7, 0.7, 0.035)), ((120, 190, 220), segment(0.25, 0.5, 0.85, 0.5, 0.035)),
                  ((120, 190, 220), segment(0.15, 0.3, 0.6, 0.3, 0.035)), ((120, 190, 220), circle(0.72, 0.76, 0.06))],
    # Climb the tree.
    "icon_tree": [((130, 85, 50), box(0.44, 0.1, 0.56, 0.5)), ((80, 170, 90), circle(0.5, 0.62, 0.26)),
                  ((110, 200, 110), circle(0.4, 0.7, 0.1))],
    # A lantern's warm light.
    "icon_lantern": [((255, 236, 150), circle(0.5, 0.45, 0.3)), ((255, 190, 70), lambda x, y: ((x - 0.5) / 0.16) ** 2 + ((y - 0.45) / 0.22) ** 2 <= 1),
                     ((120, 80, 60), box(0.42, 0.68, 0.58, 0.74)), ((120, 80, 60), segment(0.5, 0.74, 0.5, 0.88, 0.015))],
    # Run into the dark.
    "icon_dark": [((60, 50, 100), circle(0.5, 0.5, 0.36)), ((250, 250, 255), circle(0.4, 0.55, 0.05)), ((250, 250, 255), circle(0.6, 0.55, 0.05))],
    # A wish on a star (the rewarded special).
    "icon_wish": [((255, 214, 80), star(0.5, 0.5, 0.4, 0.18)), ((255, 246, 200), star(0.5, 0.52, 0.18, 0.08))],
    # The outcome marks: a cross for bad picks.
    # The outcome marks, stamped over the picked button: good, bad, special.
    "mark_check": [(WHITE, circle(0.5, 0.5, 0.46)), ((70, 190, 90), circle(0.5, 0.5, 0.4)),
                   (WHITE, union(segment(0.3, 0.52, 0.45, 0.36, 0.055), segment(0.45, 0.36, 0.72, 0.66, 0.055)))],
    "mark_cross": [(WHITE, circle(0.5, 0.5, 0.46)), ((230, 70, 70), circle(0.5, 0.5, 0.4)),
                   (WHITE, union(segment(0.33, 0.33, 0.67, 0.67, 0.055), segment(0.33, 0.67, 0.67, 0.33, 0.055)))],
    "mark_star": [(WHITE, circle(0.5, 0.5, 0.46)), ((245, 180, 40), circle(0.5, 0.5, 0.4)), (WHITE, star(0.5, 0.49, 0.3, 0.13))],
}


def main():
    root = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
    out = sys.argv[1] if len(sys.argv) > 1 else os.path.join(root, "content", "sprites", "story")
    os.makedirs(out, exist_ok=True)
    for name, layers in ICONS.items():
        png(os.path.join(out, name + ".png"), draw(layers))
        print("wrote", os.path.join(out, name + ".png"))


if __name__ == "__main__":
    main()
