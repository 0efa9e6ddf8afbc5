#!/usr/bin/python3
"""Prints the tap outline of every map territory, traced from its picture.

The pictures are the truth of where a region lies, so the outline follows the
picture's opaque pixels: the outer boundary is traced on a coarse grid, then
thinned (Douglas-Peucker) until it has at most MAX_POINTS corners. Points are
in world units relative to the centre of the territory's picture, y upwards,
with the land picture drawn WORLD_WIDTH wide and centred at the origin.

    tools/territory_outlines.py            # one JSON line per territory
"""
import json
import math
import sys
from pathlib import Path

from PIL import Image

ROOT = Path(__file__).resolve().parent.parent
MAP = ROOT / "assets" / "sprites" / "map"
WORLD_WIDTH = 19.2
CELL = 8  # pixels per grid cell when tracing
MAX_POINTS = 18


def trace(mask, w, h):
    """Outer boundary of the largest blob, as grid-corner points (Moore tracing)."""
    inside = lambda x, y: 0 <= x < w and 0 <= y < h and mask[y * w + x]
    start = next((x, y) for y in range(h) for x in range(w) if mask[y * w + x])
    dirs = [(1, 0), (1, 1), (0, 1), (-1, 1), (-1, 0), (-1, -1), (0, -1), (1, -1)]
    pts, cur, back = [start], start, 4
    for _ in range(w * h * 4):
        for i in range(8):
            d = (back + 1 + i) % 8
            nx, ny = cur[0] + dirs[d][0], cur[1] + dirs[d][1]
            if inside(nx, ny):
                back = (d + 4) % 8
                cur = (nx, ny)
                break
        if cur == start:
            break
        pts.append(cur)
    return pts


def simplify(pts, tol):
    def dist(p, a, b):
        if a == b:
            return math.dist(p, a)
        (x, y), (x1, y1), (x2, y2) = p, a, b
        return abs((y2 - y1) * x - (x2 - x1) * y + x2 * y1 - y2 * x1) / math.dist(a, b)

    def rdp(seq):
        if len(seq) < 3:
            return seq
        i, dmax = max(((i, dist(seq[i], seq[0], seq[-1])) for i in range(1, len(seq) - 1)), key=lambda t: t[1])
        if dmax <= tol:
            return [seq[0], seq[-1]]
        return rdp(seq[: i + 1])[:-1] + rdp(seq[i:])

    # Split the closed ring at its farthest point so both halves are open paths.
    far = max(range(len(pts)), key=lambda i: math.dist(pts[i], pts[0]))
    return rdp(pts[: far + 1])[:-1] + rdp(pts[far:] + [pts[0]])[:-1]


def outline(entry, scale):
    img = Image.open(MAP / (Path(entry["sprite"]).name + ".png")).getchannel("A")
    w, h = img.size
    gw, gh = math.ceil(w / CELL), math.ceil(h / CELL)
    small = img.resize((gw, gh), Image.BOX)
    mask = [1 if v >= 100 else 0 for v in small.getdata()]
    ring = [((x + 0.5) * CELL, (y + 0.5) * CELL) for x, y in trace(mask, gw, gh)]
    tol = 2.0
    pts = simplify(ring, tol)
    while len(pts) > MAX_POINTS:
        tol *= 1.25
        pts = simplify(ring, tol)
    return [[round((x - w / 2) * scale, 2), round((h / 2 - y) * scale, 2)] for x, y in pts]


def main():
    doc = json.loads((MAP / "territories.json").read_text())
    scale = WORLD_WIDTH / doc["landSize"][0]
    lw, lh = doc["landSize"]
    for t in doc["territories"]:
        x, y, w, h = t["rect"]
        centre = [round((x + w / 2 - lw / 2) * scale, 3), round((lh / 2 - y - h / 2) * scale, 3)]
        size = [round(w * scale, 3), round(h * scale, 3)]
        print(json.dumps({"id": t["id"], "position": centre, "size": size, "points": outline(t, scale)}))


if __name__ == "__main__":
    sys.exit(main())
