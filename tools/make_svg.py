#!/usr/bin/env python3
"""Draws the game's pictures as SVG into assets/sprites/<group>/<name>.svg.

Everything shares one flat look: a small palette, 3 px ink outlines, simple
shapes, and at most one soft shadow per object. Only plain elements with fill
and stroke attributes are written (no CSS, text, masks, filters or <use>), so
the small SVG rasteriser inside SDL2_image draws them exactly as a browser
does. The output is deterministic: rerunning without changes gives the same
files.

    tools/make_svg.py                  # every picture
    tools/make_svg.py 'units/*' ui/victory   # only the named ones (shell-style patterns)
    tools/make_svg.py --list           # print the picture names
    tools/make_svg.py --out /tmp/svg   # write somewhere else to review them

A picture name resolves to <name>.png before <name>.svg at run time, so a PNG
left behind under the same name would hide the drawing: it is removed.
"""

import argparse
import fnmatch
import math
import os
import sys

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..")
OUT = os.path.join(ROOT, "assets", "sprites")

# ---------------------------------------------------------------------------
# Palette. Everything below picks from these, plus shade() of them.

INK = "#0E1626"
NAVY = "#14213D"
NAVY2 = "#1F3A5F"
GOLD = "#F2C14E"
CREAM = "#F4E9D0"
GREEN = "#5B8C3A"
GREEN_DK = "#3F6B2A"
EARTH = "#8C6A43"
RED = "#B23A48"
SKY = "#6FA8DC"
STEEL = "#A7B1BC"
WHITE = "#FFFFFF"

LINE = 3  # outline width in picture pixels


def shade(colour, amount):
    """Mixes #RRGGBB toward white (amount > 0) or black (amount < 0)."""
    r, g, b = (int(colour[i:i + 2], 16) for i in (1, 3, 5))
    target = 255 if amount > 0 else 0
    a = abs(amount)
    return "#%02X%02X%02X" % tuple(round(c + (target - c) * a) for c in (r, g, b))


GOLD_DK = shade(GOLD, -0.22)
CREAM_DK = shade(CREAM, -0.14)
NAVY_LT = shade(NAVY2, 0.18)
GREEN_LT = shade(GREEN, 0.25)
EARTH_DK = shade(EARTH, -0.25)
EARTH_LT = shade(EARTH, 0.3)
RED_DK = shade(RED, -0.3)
SKY_LT = shade(SKY, 0.35)
WATER = shade(SKY, -0.25)
STEEL_DK = shade(STEEL, -0.35)
OLIVE = shade(GREEN_DK, 0.08)

# ---------------------------------------------------------------------------
# Elements. Every shape takes fill and an outline (ink, LINE wide) unless told
# stroke=None.


def num(v):
    if isinstance(v, float):
        v = round(v, 2)
        if v == int(v):
            v = int(v)
    return str(v)


def attrs(kw):
    out = []
    for key, value in kw.items():
        if value is None:
            continue
        out.append(f'{key.rstrip("_").replace("_", "-")}="{num(value)}"')
    return " ".join(out)


def shape(tag, geometry, fill, stroke, sw, extra):
    kw = dict(geometry)
    kw["fill"] = fill if fill else "none"
    if stroke:
        kw["stroke"] = stroke
        kw["stroke_width"] = sw
        kw["stroke_linejoin"] = "round"
        kw["stroke_linecap"] = "round"
    kw.update(extra)
    return f"<{tag} {attrs(kw)}/>"


def rect(x, y, w, h, fill, rx=0, stroke=INK, sw=LINE, **extra):
    return shape("rect", {"x": x, "y": y, "width": w, "height": h, "rx": rx or None}, fill, stroke, sw, extra)


def circle(cx, cy, r, fill, stroke=INK, sw=LINE, **extra):
    return shape("circle", {"cx": cx, "cy": cy, "r": r}, fill, stroke, sw, extra)


def ellipse(cx, cy, rx, ry, fill, stroke=INK, sw=LINE, **extra):
    return shape("ellipse", {"cx": cx, "cy": cy, "rx": rx, "ry": ry}, fill, stroke, sw, extra)


def path(d, fill, stroke=INK, sw=LINE, **extra):
    return shape("path", {"d": d}, fill, stroke, sw, extra)


def poly(points, fill, stroke=INK, sw=LINE, **extra):
    pts = " ".join(f"{num(float(x))},{num(float(y))}" for x, y in points)
    return shape("polygon", {"points": pts}, fill, stroke, sw, extra)


def line(x1, y1, x2, y2, stroke=INK, sw=LINE, **extra):
    return shape("line", {"x1": x1, "y1": y1, "x2": x2, "y2": y2}, None, stroke, sw, extra)


def stroke_path(d, stroke=INK, sw=LINE, **extra):
    return path(d, None, stroke, sw, **extra)


def group(children, transform=None, **extra):
    kw = {"transform": transform}
    kw.update(extra)
    a = attrs(kw)
    return f"<g{' ' + a if a else ''}>" + "".join(flatten(children)) + "</g>"


def flatten(items):
    for item in items:
        if isinstance(item, (list, tuple)):
            yield from flatten(item)
        elif item:
            yield item


def shadow(cx, cy, rx, ry):
    """The one soft shadow an object may cast."""
    return ellipse(cx, cy, rx, ry, INK, stroke=None, fill_opacity=0.22)


def document(w, h, children):
    body = "\n  ".join(flatten(children))
    return (f'<svg xmlns="http://www.w3.org/2000/svg" width="{w}" height="{h}" viewBox="0 0 {w} {h}">\n'
            f"  {body}\n</svg>\n")


# ---------------------------------------------------------------------------
# Small reusable drawings.


def star_points(cx, cy, r_out, r_in=None, n=5, rot=-90):
    r_in = r_in if r_in is not None else r_out * 0.45
    pts = []
    for i in range(n * 2):
        r = r_out if i % 2 == 0 else r_in
        t = math.radians(rot + i * 180 / n)
        pts.append((cx + r * math.cos(t), cy + r * math.sin(t)))
    return pts


def star(cx, cy, r, fill=GOLD, **kw):
    return poly(star_points(cx, cy, r), fill, **kw)


def coin(cx, cy, r, face=GOLD):
    return [circle(cx, cy, r, face), circle(cx, cy, r * 0.62, None, stroke=GOLD_DK, sw=max(2, r * 0.12))]


def coin_edge(cx, cy, rx, ry, face=GOLD):
    """A coin lying flat, seen from the side, for stacks and piles."""
    return [ellipse(cx, cy + ry * 0.5, rx, ry, GOLD_DK), ellipse(cx, cy, rx, ry, face)]


def coin_stack(cx, base, rx, count):
    ry = rx * 0.38
    return [coin_edge(cx, base - i * ry * 0.9, rx, ry) for i in range(count)]


def cloud(cx, cy, s=1.0, fill=CREAM):
    d = (f"M{cx - 40 * s} {cy + 12 * s} Q{cx - 44 * s} {cy - 8 * s} {cx - 22 * s} {cy - 6 * s} "
         f"Q{cx - 14 * s} {cy - 26 * s} {cx + 6 * s} {cy - 18 * s} Q{cx + 26 * s} {cy - 28 * s} {cx + 32 * s} {cy - 4 * s} "
         f"Q{cx + 48 * s} {cy} {cx + 40 * s} {cy + 12 * s} Z")
    return path(d, fill)


def smoke(x, y, s=1.0, puffs=3):
    out = []
    for i in range(puffs):
        out.append(circle(x + i * 9 * s, y - i * 16 * s, (9 + i * 4) * s, CREAM_DK, sw=2.5))
    return out


def tree(x, y, s=1.0, crown=GREEN):
    return [rect(x - 3 * s, y - 14 * s, 6 * s, 16 * s, EARTH_DK, sw=2.5),
            circle(x, y - 22 * s, 13 * s, crown, sw=2.5)]


def pine(x, y, s=1.0):
    return [rect(x - 3 * s, y - 8 * s, 6 * s, 10 * s, EARTH_DK, sw=2.5),
            poly([(x, y - 44 * s), (x + 14 * s, y - 8 * s), (x - 14 * s, y - 8 * s)], GREEN_DK, sw=2.5)]


def house(x, y, w, h, wall=CREAM, roof=RED, door=EARTH_DK):
    """A cottage whose bottom centre is (x, y)."""
    return [rect(x - w / 2, y - h, w, h, wall),
            poly([(x - w / 2 - 6, y - h), (x, y - h - h * 0.75), (x + w / 2 + 6, y - h)], roof),
            rect(x - w * 0.12, y - h * 0.55, w * 0.24, h * 0.55, door, sw=2.5)]


def windmill(x, y, s=1.0):
    body = poly([(x - 12 * s, y), (x - 7 * s, y - 52 * s), (x + 7 * s, y - 52 * s), (x + 12 * s, y)], CREAM)
    hub = (x, y - 48 * s)
    blades = []
    for angle in (20, 110, 200, 290):
        t = math.radians(angle)
        ex, ey = hub[0] + 40 * s * math.cos(t), hub[1] + 40 * s * math.sin(t)
        nx, ny = -math.sin(t) * 7 * s, math.cos(t) * 7 * s
        mx, my = hub[0] + 14 * s * math.cos(t), hub[1] + 14 * s * math.sin(t)
        blades.append(line(hub[0], hub[1], ex, ey, EARTH_DK, 3))
        blades.append(poly([(mx, my), (ex, ey), (ex + nx, ey + ny), (mx + nx, my + ny)], CREAM_DK, sw=2.5))
    return [body, blades, circle(hub[0], hub[1], 5 * s, EARTH_DK, sw=2.5)]


def flag(x, y, h, colour, w=None):
    """A pennant on a pole standing at (x, y)."""
    w = w or h * 0.6
    return [line(x, y, x, y - h, INK, 3.5),
            path(f"M{x} {y - h} L{x + w} {y - h + h * 0.16} L{x} {y - h + h * 0.32} Z", colour)]


def person(x, y, s=1.0, body=NAVY2, skin="#E0B48C", hair=INK, arm_up=False):
    """A simple standing figure whose feet are at (x, y)."""
    out = [path(f"M{x - 14 * s} {y} V{y - 22 * s} Q{x - 14 * s} {y - 36 * s} {x} {y - 36 * s} "
                f"Q{x + 14 * s} {y - 36 * s} {x + 14 * s} {y - 22 * s} V{y} Z", body)]
    if arm_up:
        out.append(stroke_path(f"M{x + 10 * s} {y - 30 * s} L{x + 20 * s} {y - 54 * s}", INK, 8 * s))
        out.append(stroke_path(f"M{x + 10 * s} {y - 30 * s} L{x + 20 * s} {y - 54 * s}", body, 4 * s))
    out.append(circle(x, y - 46 * s, 10 * s, skin))
    out.append(path(f"M{x - 10 * s} {y - 47 * s} Q{x - 10 * s} {y - 58 * s} {x} {y - 58 * s} "
                    f"Q{x + 10 * s} {y - 58 * s} {x + 10 * s} {y - 47 * s} Z", hair, sw=2))
    return out


CROWD = [(NAVY2, "#E0B48C", INK), (EARTH, "#8A5A3A", INK), (GREEN, "#F1C7A1", EARTH_DK),
         (RED, "#C68E62", "#3A2A1E"), (STEEL_DK, "#F1C7A1", GOLD_DK)]


def crowd(x0, x1, y, s=1.0, raised=()):
    n = int((x1 - x0) // (30 * s)) + 1
    out = []
    for i in range(n):
        body, skin, hair = CROWD[i % len(CROWD)]
        out.append(person(x0 + i * (x1 - x0) / max(1, n - 1), y + (i % 2) * 6 * s, s, body, skin, hair, i in raised))
    return out


def gear(cx, cy, r, teeth, fill=GOLD, hole=NAVY):
    pts = []
    for i in range(teeth * 4):
        t = 2 * math.pi * i / (teeth * 4)
        rr = r if (i % 4) in (1, 2) else r * 0.8
        pts.append((cx + rr * math.cos(t), cy + rr * math.sin(t)))
    return [poly(pts, fill), circle(cx, cy, r * 0.32, hole)]


# ---------------------------------------------------------------------------
# Cards: framed pictures (portraits, scenes). The frame is an ink edge with a
# gold line inside it; content keeps inside the rounded corners by itself
# (the rasteriser has no clipping), which band() helps with.


def band(w, h, r, top):
    """A ground band from the path `top` (from x=0 to x=w) down to the card's rounded bottom."""
    return (f"{top} L{w} {h - r} A{r} {r} 0 0 1 {w - r} {h} L{r} {h} A{r} {r} 0 0 1 0 {h - r} Z")


def hills(w, h, r, y, amp, fill, waves=2, phase=0.0):
    steps = 24
    pts = []
    for i in range(steps + 1):
        x = w * i / steps
        pts.append((x, y - amp * math.sin(phase + waves * math.pi * i / steps)))
    top = f"M0 {num(pts[0][1])} " + " ".join(f"L{num(x)} {num(yy)}" for x, yy in pts[1:])
    return path(band(w, h, r, top), fill)


def flat_ground(w, h, r, y, fill):
    return path(band(w, h, r, f"M0 {y} L{w} {y}"), fill)


def card(w, h, background, children, r=None):
    r = r if r is not None else round(min(w, h) * 0.08)
    frame = [rect(1.5, 1.5, w - 3, h - 3, None, rx=r - 1, stroke=INK, sw=3),
             rect(6, 6, w - 12, h - 12, None, rx=max(2, r - 5), stroke=GOLD, sw=3)]
    return document(w, h, [rect(0, 0, w, h, background, rx=r, stroke=None), children, frame])


# ---------------------------------------------------------------------------
# Portraits: one bust, told apart by the person's parameters.

HEAD_X, HEAD_Y = 128, 114


class Person:
    def __init__(self, ground, skin, hair, style, suit, shirt, tie=None, extras=(), face=46, mouth="smile",
                 brow="flat", collar="suit"):
        self.ground, self.skin, self.hair, self.style = ground, skin, hair, style
        self.suit, self.shirt, self.tie, self.extras = suit, shirt, tie, tuple(extras)
        self.face, self.mouth, self.brow, self.collar = face, mouth, brow, collar


def hair_back(p):
    cx, cy, rx = HEAD_X, HEAD_Y, p.face
    if p.style == "long":
        return path(f"M{cx - rx - 10} {cy - 10} Q{cx - rx - 12} {cy - 66} {cx} {cy - 66} Q{cx + rx + 12} {cy - 66} "
                    f"{cx + rx + 10} {cy - 10} L{cx + rx + 16} {cy + 78} Q{cx} {cy + 92} {cx - rx - 16} {cy + 78} Z", p.hair)
    if p.style == "bob":
        return path(f"M{cx - rx - 10} {cy - 6} Q{cx - rx - 10} {cy - 66} {cx} {cy - 66} Q{cx + rx + 10} {cy - 66} "
                    f"{cx + rx + 10} {cy - 6} L{cx + rx + 8} {cy + 40} L{cx - rx - 8} {cy + 40} Z", p.hair)
    if p.style == "bun":
        return circle(cx, cy - 68, 22, p.hair)
    if p.style == "afro":
        return circle(cx, cy - 18, rx + 30, p.hair)
    if p.style == "ponytail":
        return path(f"M{cx + rx - 6} {cy - 40} Q{cx + rx + 40} {cy - 30} {cx + rx + 22} {cy + 50} "
                    f"Q{cx + rx + 4} {cy + 10} {cx + rx - 10} {cy - 20} Z", p.hair)
    if p.style == "scarf":
        return path(f"M{cx - rx - 14} {cy + 6} Q{cx - rx - 16} {cy - 72} {cx} {cy - 72} Q{cx + rx + 16} {cy - 72} "
                    f"{cx + rx + 14} {cy + 6} L{cx + rx + 20} {cy + 86} L{cx - rx - 20} {cy + 86} Z", p.hair)
    return None


def hair_front(p):
    cx, cy, rx = HEAD_X, HEAD_Y, p.face
    top = cy - 56
    h = p.hair
    if p.style in ("short", "bun", "ponytail"):
        return path(f"M{cx - rx - 2} {cy - 6} Q{cx - rx - 6} {top - 8} {cx} {top - 8} Q{cx + rx + 6} {top - 8} "
                    f"{cx + rx + 2} {cy - 6} Q{cx + rx - 6} {cy - 30} {cx + rx - 18} {cy - 32} "
                    f"Q{cx} {cy - 24} {cx - rx + 16} {cy - 34} Q{cx - rx + 4} {cy - 28} {cx - rx - 2} {cy - 6} Z", h)
    if p.style == "side":
        return path(f"M{cx - rx - 2} {cy - 4} Q{cx - rx - 6} {top - 8} {cx} {top - 8} Q{cx + rx + 6} {top - 8} "
                    f"{cx + rx + 2} {cy - 4} Q{cx + rx - 4} {cy - 30} {cx + rx - 10} {cy - 34} "
                    f"Q{cx - 6} {cy - 40} {cx - 16} {cy - 54} Q{cx - rx + 6} {cy - 30} {cx - rx - 2} {cy - 4} Z", h)
    if p.style == "slick":
        return [path(f"M{cx - rx - 1} {cy - 10} Q{cx - rx - 4} {top - 6} {cx} {top - 6} Q{cx + rx + 4} {top - 6} "
                     f"{cx + rx + 1} {cy - 10} Q{cx + rx - 4} {cy - 36} {cx} {cy - 40} "
                     f"Q{cx - rx + 4} {cy - 36} {cx - rx - 1} {cy - 10} Z", h),
                stroke_path(f"M{cx - 20} {top + 4} Q{cx} {top - 2} {cx + 22} {top + 6}", shade(h, 0.35), 3)]
    if p.style == "buzz":
        return path(f"M{cx - rx + 1} {cy - 14} Q{cx - rx} {top - 2} {cx} {top - 2} Q{cx + rx} {top - 2} "
                    f"{cx + rx - 1} {cy - 14} Q{cx} {cy - 36} {cx - rx + 1} {cy - 14} Z", h)
    if p.style == "bald":
        return [path(f"M{cx - rx - 3} {cy + 4} Q{cx - rx - 6} {cy - 26} {cx - rx + 8} {cy - 34} L{cx - rx + 10} {cy - 6} Z", h),
                path(f"M{cx + rx + 3} {cy + 4} Q{cx + rx + 6} {cy - 26} {cx + rx - 8} {cy - 34} L{cx + rx - 10} {cy - 6} Z", h)]
    if p.style == "curly":
        out = []
        for i in range(9):
            t = math.pi * (1.08 + 0.84 * i / 8)
            out.append(circle(cx + (rx + 2) * math.cos(t), cy - 14 + 48 * math.sin(t), 13, h, sw=2.5))
        return out
    if p.style == "afro":
        return path(f"M{cx - rx} {cy - 16} Q{cx} {cy - 44} {cx + rx} {cy - 16} Q{cx + rx} {top - 4} {cx} {top - 4} "
                    f"Q{cx - rx} {top - 4} {cx - rx} {cy - 16} Z", h, stroke=None)
    if p.style in ("long", "bob"):
        return path(f"M{cx - rx - 4} {cy + 10} Q{cx - rx - 8} {top - 10} {cx} {top - 10} Q{cx + rx + 8} {top - 10} "
                    f"{cx + rx + 4} {cy + 10} Q{cx + rx - 8} {cy - 26} {cx + 4} {cy - 36} "
                    f"Q{cx - rx + 6} {cy - 26} {cx - rx - 4} {cy + 10} Z", h)
    if p.style == "scarf":
        return path(f"M{cx - rx - 6} {cy + 30} Q{cx - rx - 10} {top - 14} {cx} {top - 14} Q{cx + rx + 10} {top - 14} "
                    f"{cx + rx + 6} {cy + 30} Q{cx + rx - 2} {cy - 30} {cx} {cy - 36} "
                    f"Q{cx - rx + 2} {cy - 30} {cx - rx - 6} {cy + 30} Z", h)
    return None


def body(p):
    cx = HEAD_X
    skin_dk = shade(p.skin, -0.18)
    suit_dk = shade(p.suit, -0.25)
    out = [rect(cx - 17, HEAD_Y + 30, 34, 56, skin_dk),
           path(f"M34 256 V238 Q34 196 84 188 L{cx} 206 L172 188 Q222 196 222 238 V256 Z", p.suit)]
    if p.collar == "suit":
        out += [poly([(cx - 26, 186), (cx + 26, 186), (cx, 234)], p.shirt),
                poly([(cx - 30, 184), (cx, 232), (cx - 20, 254), (cx - 52, 196)], suit_dk),
                poly([(cx + 30, 184), (cx, 232), (cx + 20, 254), (cx + 52, 196)], suit_dk)]
        if p.tie:
            out.append(poly([(cx - 6, 192), (cx + 6, 192), (cx + 10, 232), (cx, 246), (cx - 10, 232)], p.tie, sw=2.5))
    elif p.collar == "round":
        out.append(path(f"M{cx - 30} 187 Q{cx} 214 {cx + 30} 187 Z", p.shirt))
    elif p.collar == "uniform":
        out += [poly([(cx - 20, 186), (cx + 20, 186), (cx, 206)], p.shirt),
                line(cx, 206, cx, 256, INK, 2.5),
                circle(cx - 0, 222, 3.5, GOLD, sw=2), circle(cx, 242, 3.5, GOLD, sw=2)]
    return out


def face(p):
    cx, cy, rx = HEAD_X, HEAD_Y, p.face
    skin_dk = shade(p.skin, -0.2)
    brow = shade(p.hair, -0.3) if p.style != "bald" else shade(p.skin, -0.5)
    out = [ellipse(cx - rx, cy + 6, 9, 13, p.skin), ellipse(cx + rx, cy + 6, 9, 13, p.skin),
           ellipse(cx, cy, rx, 54, p.skin)]
    for side in (-1, 1):
        ex = cx + side * 18
        out += [ellipse(ex, cy + 2, 8, 6.5, WHITE, sw=2), circle(ex + 1, cy + 2.5, 4, INK, stroke=None),
                circle(ex + 2.4, cy + 1, 1.4, WHITE, stroke=None)]
        if p.brow == "flat":
            out.append(stroke_path(f"M{ex - 10} {cy - 12} L{ex + 10} {cy - 13}", brow, 4))
        elif p.brow == "stern":
            out.append(stroke_path(f"M{ex - 10 * side} {cy - 16} L{ex + 10 * side} {cy - 10}", brow, 4.5))
        else:  # raised
            out.append(stroke_path(f"M{ex - 10} {cy - 11} Q{ex} {cy - 19} {ex + 10} {cy - 12}", brow, 4))
        out.append(circle(cx + side * 28, cy + 20, 7, shade(p.skin, -0.08), stroke=None))
    out.append(stroke_path(f"M{cx} {cy + 4} L{cx - 5} {cy + 20} L{cx + 3} {cy + 22}", skin_dk, 3))
    if p.mouth == "smile":
        out.append(stroke_path(f"M{cx - 14} {cy + 32} Q{cx} {cy + 42} {cx + 14} {cy + 32}", INK, 3))
    elif p.mouth == "grin":
        out.append(path(f"M{cx - 15} {cy + 31} Q{cx} {cy + 46} {cx + 15} {cy + 31} Z", WHITE, sw=2.5))
    elif p.mouth == "smirk":
        out.append(stroke_path(f"M{cx - 12} {cy + 35} Q{cx + 4} {cy + 37} {cx + 14} {cy + 30}", INK, 3))
    else:  # flat
        out.append(stroke_path(f"M{cx - 11} {cy + 35} L{cx + 11} {cy + 35}", INK, 3))
    return out


def extra(name, p):
    cx, cy, rx = HEAD_X, HEAD_Y, p.face
    if name == "glasses":
        return [circle(cx - 18, cy + 2, 12, None, INK, 3), circle(cx + 18, cy + 2, 12, None, INK, 3),
                stroke_path(f"M{cx - 6} {cy} Q{cx} {cy - 4} {cx + 6} {cy}", INK, 3)]
    if name == "monocle":
        return [circle(cx + 18, cy + 2, 12, None, GOLD, 3.5), stroke_path(f"M{cx + 28} {cy + 10} Q{cx + 40} {cy + 50} {cx + 20} {cy + 76}", GOLD, 2)]
    if name == "goggles":
        return [rect(cx - rx + 2, cy - 40, 2 * rx - 4, 16, EARTH_DK, rx=8),
                circle(cx - 18, cy - 32, 10, SKY_LT), circle(cx + 18, cy - 32, 10, SKY_LT)]
    if name == "beard":
        return path(f"M{cx - rx + 2} {cy + 8} Q{cx - rx + 6} {cy + 70} {cx} {cy + 72} Q{cx + rx - 6} {cy + 70} "
                    f"{cx + rx - 2} {cy + 8} Q{cx + rx - 10} {cy + 30} {cx + 16} {cy + 28} Q{cx} {cy + 24} {cx - 16} {cy + 28} "
                    f"Q{cx - rx + 10} {cy + 30} {cx - rx + 2} {cy + 8} Z", p.hair)
    if name == "moustache":
        return path(f"M{cx - 20} {cy + 30} Q{cx - 10} {cy + 20} {cx} {cy + 26} Q{cx + 10} {cy + 20} {cx + 20} {cy + 30} "
                    f"Q{cx + 8} {cy + 30} {cx} {cy + 30} Q{cx - 8} {cy + 30} {cx - 20} {cy + 30} Z", shade(p.hair, -0.2), sw=2)
    if name == "scar":
        return [stroke_path(f"M{cx + 24} {cy - 8} L{cx + 32} {cy + 22}", RED_DK, 3),
                stroke_path(f"M{cx + 23} {cy + 4} L{cx + 33} {cy + 2}", RED_DK, 2),
                stroke_path(f"M{cx + 26} {cy + 14} L{cx + 35} {cy + 12}", RED_DK, 2)]
    if name == "beret":
        return [path(f"M{cx - rx - 6} {cy - 30} Q{cx - rx} {cy - 70} {cx + 10} {cy - 66} Q{cx + rx + 14} {cy - 62} "
                     f"{cx + rx + 4} {cy - 34} Z", RED), circle(cx + 20, cy - 46, 5, GOLD, sw=2)]
    if name == "cap":
        return [path(f"M{cx - rx - 2} {cy - 24} Q{cx - rx} {cy - 68} {cx} {cy - 68} Q{cx + rx} {cy - 68} {cx + rx + 2} {cy - 24} Z", p.tie or NAVY2),
                path(f"M{cx - rx - 4} {cy - 24} L{cx + rx + 26} {cy - 24} Q{cx + rx + 20} {cy - 14} {cx + rx - 2} {cy - 16} L{cx - rx - 4} {cy - 18} Z", shade(p.tie or NAVY2, -0.3))]
    if name == "captain":
        return [rect(cx - rx - 8, cy - 44, 2 * rx + 16, 18, NAVY, rx=4),
                path(f"M{cx - rx - 14} {cy - 44} Q{cx - rx} {cy - 82} {cx} {cy - 80} Q{cx + rx} {cy - 82} {cx + rx + 14} {cy - 44} Z", CREAM),
                path(f"M{cx - rx} {cy - 26} L{cx + rx} {cy - 26} L{cx + rx - 8} {cy - 16} L{cx - rx + 8} {cy - 16} Z", INK, sw=2),
                circle(cx, cy - 36, 7, GOLD, sw=2)]
    if name == "pearls":
        return [circle(cx + 30 * math.cos(t), 186 + 16 * math.sin(t), 4.5, CREAM, sw=1.5)
                for t in (math.pi * (0.1 + 0.8 * i / 8) for i in range(9))]
    if name == "earrings":
        return [circle(cx - rx - 2, cy + 24, 5, GOLD, sw=2), circle(cx + rx + 2, cy + 24, 5, GOLD, sw=2)]
    if name == "stethoscope":
        return [stroke_path(f"M{cx - 26} 188 Q{cx - 30} 226 {cx - 8} 236", INK, 4), stroke_path(f"M{cx + 26} 188 Q{cx + 30} 220 {cx + 14} 230", INK, 4),
                circle(cx + 12, 234, 7, STEEL)]
    if name == "scarf":
        return [path(f"M{cx - 34} 180 Q{cx} 198 {cx + 34} 180 L{cx + 38} 196 Q{cx} 214 {cx - 38} 196 Z", GOLD),
                poly([(cx + 14, 200), (cx + 30, 200), (cx + 36, 240), (cx + 20, 244)], GOLD)]
    if name == "stars":
        return [star(x, y, r, CREAM, sw=1.5) for x, y, r in ((40, 48, 7), (214, 40, 6), (222, 120, 5), (30, 140, 5), (196, 70, 4))]
    if name == "epaulettes":
        return [rect(44, 194, 44, 14, GOLD, rx=6), rect(168, 194, 44, 14, GOLD, rx=6),
                rect(150, 222, 10, 14, RED, sw=2), rect(162, 222, 10, 14, SKY, sw=2), star(166, 246, 7, GOLD, sw=2)]
    if name == "bowtie":
        return [poly([(cx, 194), (cx - 16, 186), (cx - 16, 202)], p.tie or RED, sw=2.5),
                poly([(cx, 194), (cx + 16, 186), (cx + 16, 202)], p.tie or RED, sw=2.5), circle(cx, 194, 4, p.tie or RED, sw=2)]
    if name == "pin":
        return [circle(78, 214, 7, GOLD, sw=2.5)]
    if name == "headset":
        return [stroke_path(f"M{cx - rx - 4} {cy} Q{cx - rx - 4} {cy - 70} {cx} {cy - 70} Q{cx + rx + 4} {cy - 70} {cx + rx + 4} {cy}", INK, 5),
                rect(cx + rx - 2, cy - 6, 12, 22, STEEL_DK, rx=5), stroke_path(f"M{cx + rx + 4} {cy + 14} Q{cx + rx} {cy + 36} {cx + 14} {cy + 38}", INK, 3)]
    raise ValueError(f"unknown portrait extra {name}")


OVER_HAIR = {"beret", "cap", "captain", "headset", "goggles"}
ON_BODY = {"pearls", "stethoscope", "scarf", "epaulettes", "bowtie", "pin"}
BACKDROP = {"stars"}


def portrait(p):
    w = h = 256
    parts = [circle(128, 108, 96, shade(p.ground, 0.12), stroke=None)]
    parts += [extra(e, p) for e in p.extras if e in BACKDROP]
    parts += [hair_back(p), body(p)]
    parts += [extra(e, p) for e in p.extras if e in ON_BODY]
    parts += [face(p), hair_front(p)]
    parts += [extra(e, p) for e in p.extras if e not in OVER_HAIR | ON_BODY | BACKDROP]
    parts += [extra(e, p) for e in p.extras if e in OVER_HAIR]
    return card(w, h, p.ground, parts, r=20)


SKIN = {"pale": "#F3D3B5", "light": "#EDC09A", "tan": "#D9A57A", "brown": "#B57E55", "deep": "#8A5A3A", "dark": "#6B4429"}

LEADERS = {
    "leaders/leader_0": Person(NAVY2, SKIN["light"], "#3A2A1E", "side", "#3B4658", WHITE, RED, mouth="smile"),
    "leaders/leader_1": Person(GREEN_DK, SKIN["pale"], "#A8502A", "bun", GREEN, CREAM, None, ("pin",), face=43, collar="round", brow="raised"),
    "leaders/leader_2": Person(RED_DK, SKIN["tan"], "#D8D4CC", "bald", OLIVE, CREAM, INK, ("beard", "epaulettes"), face=48, mouth="flat", brow="stern", collar="uniform"),
    "leaders/leader_3": Person("#4B3A6E", SKIN["deep"], "#1A1414", "long", RED_DK, CREAM, None, ("earrings",), face=43, collar="round"),
}

POLITICIANS = {
    "miro": Person(GREEN_DK, SKIN["light"], "#2B1D14", "short", EARTH_DK, CREAM, RED, ("goggles",)),
    "olvey": Person(NAVY2, SKIN["pale"], "#9A9A9A", "side", NAVY, WHITE, GOLD, ("glasses",), face=48, mouth="flat"),
    "ronsa": Person(SKY, SKIN["tan"], "#5A2E1A", "bob", NAVY2, CREAM, None, ("headset",), face=43, collar="round", mouth="grin"),
    "venn": Person(EARTH, SKIN["brown"], "#1A1414", "curly", EARTH_DK, CREAM, GREEN_DK, face=47),
    "ulvane": Person(RED_DK, SKIN["light"], "#1A1010", "slick", INK, CREAM_DK, INK, ("scar",), mouth="smirk", brow="stern"),
    "kestrin": Person(GREEN, SKIN["deep"], "#141010", "buzz", OLIVE, CREAM, None, ("beret",), face=48, mouth="flat", brow="stern", collar="uniform"),
    "bram": Person(EARTH_DK, SKIN["pale"], "#C8C2B6", "bald", shade(GREEN_DK, -0.2), CREAM, INK, ("beard",), face=50, mouth="flat"),
    "harrow": Person(NAVY, SKIN["light"], "#E8E4DA", "side", NAVY2, WHITE, None, ("captain",), mouth="smirk", brow="stern", collar="uniform"),
    "dravik": Person(RED, SKIN["tan"], "#2A1A10", "slick", "#3A2A22", CREAM, RED_DK, ("moustache",), face=49, brow="stern", mouth="flat"),
    "quenby": Person(GOLD_DK, SKIN["pale"], "#B5651D", "bun", "#5A4A1E", CREAM, None, ("pearls",), face=43, collar="round", brow="raised"),
    "tobrin": Person(EARTH_LT, SKIN["brown"], "#3A2A1E", "short", EARTH, CREAM, SKY, ("cap",), mouth="grin"),
    "fennick": Person(shade(SKY, -0.35), SKIN["pale"], "#6A5A4A", "side", WHITE, SKY_LT, None, ("stethoscope", "glasses"), face=44, collar="round"),
    "corvish": Person("#3A2A5A", SKIN["light"], "#101010", "slick", INK, WHITE, GOLD, ("monocle",), face=44, mouth="smirk", brow="raised"),
    "pellam": Person("#6A3F9A", SKIN["tan"], "#7A3A1E", "ponytail", "#4A2A6A", CREAM, None, ("scarf",), face=43, collar="round"),
    "zelva": Person(shade(GREEN, -0.1), SKIN["dark"], "#1A1414", "afro", shade(GREEN_DK, -0.25), CREAM, None, ("earrings",), face=43, collar="round", mouth="grin"),
    "nerith": Person(NAVY, SKIN["pale"], "#6B4E8A", "scarf", "#2A2A5A", CREAM, None, ("stars",), face=42, collar="round", mouth="flat", brow="raised"),
    "fosk": Person(STEEL_DK, SKIN["light"], "#E8E4DA", "bald", "#3A3A34", CREAM, RED_DK, ("glasses", "bowtie"), face=47, mouth="flat"),
}
POLITICIANS = {f"politicians/{k}": v for k, v in POLITICIANS.items()}

# ---------------------------------------------------------------------------
# Rival territories (256 x 200): each land by what it is known for.


def rival(sky, parts):
    return card(256, 200, sky, parts, r=18)


def rival_brightfield():
    return rival(SKY, [circle(204, 50, 20, GOLD), hills(256, 200, 18, 132, 10, GREEN, 1),
                                      path(band(256, 200, 18, "M0 156 Q128 146 256 158"), GOLD),
                                      [stroke_path(f"M{x} 168 L{x + 10} 196", GOLD_DK, 3) for x in range(20, 240, 26)],
                                      windmill(96, 142, 1.1)])


def rival_coldbrook():
    return rival(SKY_LT, [poly([(10, 130), (70, 60), (120, 130)], STEEL), poly([(52, 82), (70, 60), (88, 82), (70, 92)], WHITE, sw=2.5),
                                       poly([(96, 130), (170, 48), (246, 130)], STEEL_DK), poly([(148, 72), (170, 48), (192, 72), (170, 84)], WHITE, sw=2.5),
                                       flat_ground(256, 200, 18, 128, CREAM),
                                       path("M96 200 Q120 164 112 128 L144 128 Q140 164 170 200 Z", WATER),
                                       path("M78 150 Q128 112 190 150 L190 160 L78 160 Z", EARTH), rect(78, 158, 112, 8, EARTH_DK, sw=2.5),
                                       pine(40, 170, 0.9), pine(222, 176, 0.9)])


def rival_dunhollow():
    return rival("#E7C98C", [circle(60, 54, 18, CREAM),
                                          hills(256, 200, 18, 140, 16, EARTH_LT, 2), hills(256, 200, 18, 164, 10, EARTH, 1, 1.0),
                                          rect(150, 62, 38, 92, CREAM_DK), rect(144, 50, 50, 16, CREAM), [rect(x, 40, 10, 12, CREAM, sw=2.5) for x in (144, 164, 184)],
                                          path("M160 154 V130 Q169 118 178 130 V154 Z", INK), rect(160, 84, 8, 14, NAVY, sw=2), flag(169, 40, 30, RED)])


def rival_elmshore():
    return rival(SKY, [cloud(70, 44, 0.8), path(band(256, 200, 18, "M0 118 L256 118"), WATER),
                                   path(band(256, 200, 18, "M0 150 Q60 138 120 150 Q170 160 256 146"), CREAM_DK),
                                   path("M150 110 L196 110 L186 124 L160 124 Z", EARTH), line(172, 110, 172, 52, INK, 3),
                                   poly([(175, 56), (206, 104), (175, 104)], CREAM), poly([(169, 62), (140, 104), (169, 104)], RED),
                                   tree(40, 164, 1.3, GREEN_DK), tree(76, 160, 1.0, GREEN)])


def rival_farcrest():
    return rival(SKY_LT, [poly([(0, 150), (0, 96), (60, 70), (110, 150)], STEEL_DK), poly([(70, 150), (150, 40), (236, 150)], STEEL),
                                      poly([(128, 70), (150, 40), (172, 70), (160, 64), (150, 76), (140, 64)], WHITE, sw=2.5),
                                      poly([(180, 150), (222, 92), (256, 132), (256, 150)], STEEL_DK), flag(150, 42, 30, GOLD),
                                      hills(256, 200, 18, 152, 6, GREEN_DK, 1)])


def rival_greyfen():
    return rival(shade(STEEL, 0.2), [cloud(190, 40, 0.9, CREAM_DK), flat_ground(256, 200, 18, 120, GREEN_DK),
                                                ellipse(128, 150, 100, 18, shade(WATER, 0.1)),
                                                [[line(x, 146, x, 112, EARTH_DK, 3), ellipse(x, 110, 4.5, 11, EARTH)] for x in (48, 68, 92, 160, 184, 206)],
                                                house(128, 124, 34, 22, CREAM_DK, EARTH_DK)])


def rival_hollowmere():
    return rival(SKY, [poly([(0, 120), (50, 70), (110, 120)], GREEN_DK), poly([(150, 120), (210, 62), (256, 102), (256, 120)], GREEN_DK),
                                     flat_ground(256, 200, 18, 118, GREEN), ellipse(128, 152, 104, 30, WATER),
                                     ellipse(128, 148, 34, 10, GREEN_LT), tree(124, 146, 0.9, GREEN_DK), flag(140, 146, 26, RED)])


def rival_ironvale():
    return rival(shade(STEEL, -0.1), [poly([(0, 140), (0, 110), (50, 40), (150, 140)], STEEL_DK), poly([(110, 140), (190, 56), (256, 116), (256, 140)], shade(STEEL_DK, -0.15)),
                                                  flat_ground(256, 200, 18, 138, EARTH),
                                                  path("M50 140 V112 Q70 86 90 112 V140 Z", INK), rect(46, 104, 48, 8, EARTH_DK, sw=2.5),
                                                  line(30, 170, 230, 170, STEEL_DK, 4), line(30, 180, 230, 180, STEEL_DK, 4),
                                                  path("M140 150 L196 150 L188 172 L148 172 Z", STEEL_DK), circle(154, 176, 7, INK, sw=2), circle(182, 176, 7, INK, sw=2),
                                                  [circle(x, 148, 8, STEEL, sw=2.5) for x in (156, 170, 182)], flag(210, 140, 28, RED)])


def capital_castle():
    """The capital's crowned castle, in rival-card coordinates (the story reuses it)."""
    return [rect(64, 86, 30, 76, CREAM), rect(162, 86, 30, 76, CREAM), rect(90, 104, 76, 58, CREAM_DK),
            [rect(x, 76, 10, 12, CREAM, sw=2.5) for x in (64, 84, 162, 182)],
            [rect(x, 94, 10, 12, CREAM_DK, sw=2.5) for x in (92, 110, 128, 146)],
            path("M114 162 V136 Q128 120 142 136 V162 Z", INK),
            poly([(66, 76), (79, 52), (92, 76)], RED), poly([(164, 76), (177, 52), (190, 76)], RED),
            poly([(108, 60), (114, 40), (122, 52), (128, 34), (134, 52), (142, 40), (148, 60)], GOLD, sw=2.5),
            star(128, 74, 10, NAVY, sw=2)]


def rival_riasmark():
    # The capital: the one land with a crowned castle on gold.
    return rival(GOLD, [circle(128, 92, 78, shade(GOLD, 0.3), stroke=None),
                                    hills(256, 200, 18, 160, 8, GREEN_DK, 1), capital_castle()])


def rival_westmoor():
    return rival(SKY, [cloud(190, 46, 0.9), hills(256, 200, 18, 130, 14, "#8A7A4A", 1, 0.3),
                                   hills(256, 200, 18, 160, 8, "#6A6A3A", 2, 1.2),
                                   house(100, 140, 60, 34, CREAM, EARTH_DK), rect(124, 92, 10, 22, CREAM_DK, sw=2.5), smoke(130, 84, 0.6),
                                   [poly([(x - 8, 176), (x, 160), (x + 8, 176)], GREEN_DK, sw=2.5) for x in (30, 190, 214)]])


RIVALS = {f"rivals/{n}": globals()[f"rival_{n}"] for n in
          ("brightfield", "coldbrook", "dunhollow", "elmshore", "farcrest", "greyfen", "hollowmere", "ironvale", "riasmark", "westmoor")}

# ---------------------------------------------------------------------------
# Flags of the three foreign countries (256 x 160), on a pole, gently waving.


def waving(x0, y0, x1, y1, dy):
    return (f"M{x0} {y0} Q{(x0 + x1) / 2} {y0 - dy} {x1} {y0 + dy * 0.4} L{x1} {y1 + dy * 0.4} "
            f"Q{(x0 + x1) / 2} {y1 - dy} {x0} {y1} Z")


def flag_picture(design):
    x0, y0, x1, y1 = 30, 20, 244, 140
    parts = [rect(12, 8, 10, 150, STEEL_DK, rx=3), circle(17, 10, 8, GOLD)]
    parts += design(x0, y0, x1, y1)
    return document(256, 160, parts)


def flag_1_design(x0, y0, x1, y1):
    # Navy hoist with a gold sun, red field, a gold stripe along the bottom.
    return [path(waving(x0, y0, x1, y1, 10), RED),
            path(f"M{x0} {y0} Q{x0 + 40} {y0 - 5} {x0 + 80} {y0 - 6} L{x0 + 80} {y1 - 6} Q{x0 + 40} {y1 - 5} {x0} {y1} Z", NAVY),
            path(f"M{x0 + 80} {y1 - 32} Q{x0 + 140} {y1 - 38} {x1} {y1 - 24} L{x1} {y1 - 10} Q{x0 + 140} {y1 - 24} {x0 + 80} {y1 - 18} Z", GOLD, sw=2.5),
            poly(star_points(x0 + 40, 78, 26, 16, 12), GOLD, sw=2.5), circle(x0 + 40, 78, 11, GOLD_DK, sw=2.5)]


def flag_2_design(x0, y0, x1, y1):
    # Green with a gold-edged diagonal and a gold tower in the hoist.
    return [path(waving(x0, y0, x1, y1, 10), GREEN_DK),
            path(f"M{x0} {y1} L{x1} {y0 + 14} L{x1} {y0 + 44} L{x0 + 40} {y1} Z", GOLD, sw=2.5),
            path(f"M{x0 + 20} {y1} L{x1} {y0 + 28} L{x1} {y0 + 36} L{x0 + 30} {y1} Z", CREAM, sw=2),
            rect(x0 + 22, 46, 30, 40, GOLD, sw=2.5), [rect(x, 36, 8, 12, GOLD, sw=2.5) for x in (x0 + 22, x0 + 33, x0 + 44)],
            path(f"M{x0 + 31} 86 V74 Q{x0 + 37} 66 {x0 + 43} 74 V86 Z", GREEN_DK, sw=2)]


def flag_3_design(x0, y0, x1, y1):
    # Navy over sky on a diagonal, a white star, three gold bars in the fly.
    return [path(waving(x0, y0, x1, y1, 10), NAVY2),
            path(f"M{x0} {y1} L{x1} {y0 + 60} L{x1} {y1 + 4} Q{(x0 + x1) / 2} {y1 - 10} {x0} {y1} Z", SKY, sw=2.5),
            star(x0 + 44, 64, 24, WHITE, sw=2.5),
            [rect(x0 + 120, y, 84, 9, GOLD, rx=4, sw=2) for y in (36, 54, 72)]]


FLAGS = {"ui/flag_1": lambda: flag_picture(flag_1_design), "ui/flag_2": lambda: flag_picture(flag_2_design),
         "ui/flag_3": lambda: flag_picture(flag_3_design)}

# ---------------------------------------------------------------------------
# Units (384 x 256, no background): shown on panels and the production line.


def wheels(xs, y, r, fill=STEEL_DK):
    return [[circle(x, y, r, fill), circle(x, y, r * 0.35, INK, stroke=None)] for x in xs]


def unit_tank():
    return [
        shadow(192, 214, 160, 14),
        rect(44, 160, 296, 52, INK, rx=26), rect(52, 166, 280, 40, shade(INK, 0.2), rx=20, stroke=None),
        wheels(range(76, 320, 38), 186, 14),
        path("M34 162 L60 124 L324 124 L350 162 Z", GREEN),
        path("M60 124 L324 124 L334 138 L50 138 Z", GREEN_LT, sw=2.5),
        path("M120 124 L136 84 Q150 72 200 72 L248 76 Q264 84 266 124 Z", GREEN_DK),
        rect(262, 88, 110, 14, GREEN_DK, rx=4), rect(360, 84, 18, 22, OLIVE, rx=3),
        circle(188, 68, 10, OLIVE), star(196, 102, 14, GOLD, sw=2.5)]


def unit_ship():
    return [
        path("M0 206 Q48 196 96 206 T192 206 T288 206 T384 206 L384 244 L0 244 Z", WATER, stroke=None),
        path("M24 168 L360 168 L330 212 L58 212 Z", STEEL),
        path("M30 176 L354 176 L348 186 L36 186 Z", RED_DK, sw=2),
        rect(120, 128, 120, 40, CREAM), rect(150, 96, 70, 32, CREAM_DK), rect(176, 70, 22, 26, STEEL_DK),
        [rect(x, 140, 14, 12, SKY, sw=2) for x in (134, 158, 182, 206)],
        line(187, 70, 187, 30, INK, 3), path("M187 30 L214 38 L187 46 Z", RED, sw=2.5),
        rect(60, 150, 40, 18, STEEL_DK, rx=6), rect(96, 154, 40, 8, STEEL_DK, rx=3),
        rect(270, 150, 40, 18, STEEL_DK, rx=6), rect(306, 154, 44, 8, STEEL_DK, rx=3),
        path("M20 222 Q60 214 100 222", None, CREAM, 3), path("M260 226 Q300 218 344 226", None, CREAM, 3)]


def unit_plane():
    return [
        shadow(200, 232, 130, 10),
        poly([(150, 120), (222, 120), (150, 36), (122, 36)], STEEL_DK),
        path("M30 132 Q40 104 80 104 L300 104 Q352 106 370 124 Q352 144 300 146 L80 146 Q40 146 30 132 Z", STEEL),
        path("M300 108 Q340 110 358 124 L306 124 Z", SKY),
        poly([(40, 110), (28, 52), (52, 52), (92, 108)], STEEL_DK), star(46, 74, 10, GOLD, sw=2),
        poly([(150, 132), (226, 132), (160, 214), (128, 214)], STEEL_DK),
        path("M80 134 L300 134", None, NAVY2, 4),
        path("M30 118 L6 110 L6 154 L30 146 Z", GOLD)]


def atom_badge(cx, cy, r):
    blades = []
    for i in range(3):
        a0 = math.radians(-90 + i * 120 - 30)
        a1 = math.radians(-90 + i * 120 + 30)
        blades.append(path(f"M{cx + r * 0.3 * math.cos(a0)} {cy + r * 0.3 * math.sin(a0)} L{cx + r * math.cos(a0)} {cy + r * math.sin(a0)} "
                           f"A{r} {r} 0 0 1 {cx + r * math.cos(a1)} {cy + r * math.sin(a1)} L{cx + r * 0.3 * math.cos(a1)} {cy + r * 0.3 * math.sin(a1)} Z",
                           INK, stroke=None))
    return [circle(cx, cy, r + 4, GOLD, sw=2.5), blades, circle(cx, cy, r * 0.18, INK, stroke=None)]


def missile(tilt):
    return group([path("M60 0 L290 0 Q340 0 360 16 Q340 32 290 32 L60 32 Z", CREAM),
                  path("M290 0 Q340 0 360 16 Q340 32 290 32 Z", RED), rect(240, 0, 14, 32, GOLD, sw=2.5),
                  poly([(60, 0), (30, -22), (96, 0)], RED), poly([(60, 32), (30, 54), (96, 32)], RED),
                  atom_badge(176, 16, 12)], transform=f"translate(14 {tilt})")


def unit_atomic():
    return [
        shadow(192, 226, 150, 12),
        group([missile(0)], transform="rotate(-14 192 128) translate(0 92)"),
        path("M110 156 L150 118 L172 124 L146 170 Z", STEEL_DK),
        rect(46, 168, 290, 34, GREEN_DK, rx=8), rect(290, 144, 58, 58, GREEN, rx=6), rect(304, 152, 32, 22, SKY, sw=2.5),
        wheels((90, 150, 210, 300), 206, 16)]


def unit_punishment():
    # The price of betrayal: a judge's gavel before barred windows.
    w, h = 384, 256
    return card(w, h, NAVY2, [
        rect(40, 36, 140, 150, NAVY, rx=8), [line(x, 40, x, 182, STEEL, 7) for x in (66, 94, 122, 150)],
        line(44, 92, 176, 92, STEEL, 7),
        flat_ground(w, h, 20, 186, EARTH_DK),
        rect(200, 176, 150, 22, EARTH, rx=4), rect(234, 160, 82, 18, EARTH_LT, rx=4),
        group([rect(236, 70, 96, 44, EARTH, rx=10), rect(226, 76, 16, 32, GOLD, rx=4), rect(326, 76, 16, 32, GOLD, rx=4),
               rect(278, 112, 14, 90, EARTH_DK, rx=5)], transform="rotate(-28 284 112)"),
        [line(214 + dx, 150 + dy, 206 + dx * 2, 142 + dy * 2, GOLD, 4) for dx, dy in ((0, 0), (10, -10), (-6, 10))]], r=20)


UNITS = {f"units/{n}": (lambda fn: lambda: document(384, 256, fn()))(globals()[f"unit_{n}"]) for n in ("tank", "ship", "plane", "atomic")}
UNITS["units/punishment"] = unit_punishment

# ---------------------------------------------------------------------------
# Victory and defeat (384 x 256).


def laurel(cx, cy, r, side):
    """One branch of a wreath, from the bottom up one side (side -1 left, 1 right)."""
    a0, a1 = (110, 250) if side < 0 else (70, -70)
    stem = [(cx + r * math.cos(math.radians(a)), cy + r * math.sin(math.radians(a))) for a in (a0, (a0 + a1) / 2, a1)]
    out = [stroke_path(f"M{num(stem[0][0])} {num(stem[0][1])} A{r} {r} 0 0 {1 if side < 0 else 0} {num(stem[2][0])} {num(stem[2][1])}", GREEN_DK, 4)]
    for i in range(8):
        a = a0 + (a1 - a0) * (i + 0.5) / 8
        x, y = cx + r * math.cos(math.radians(a)), cy + r * math.sin(math.radians(a))
        tangent = a + (90 if side < 0 else -90)
        for flare in (-35, 35):
            out.append(group([ellipse(0, -9, 5.5, 11, GREEN, sw=2.5)],
                             transform=f"translate({num(x)} {num(y)}) rotate({num(tangent - 90 + flare)})"))
    return out


def victory():
    w, h = 384, 256
    return card(w, h, NAVY2, [
        circle(192, 118, 92, NAVY_LT, stroke=None),
        [star(x, y, r, GOLD, sw=2) for x, y, r in ((60, 50, 9), (326, 60, 8), (300, 34, 5), (88, 86, 5))],
        hills(w, h, 20, 206, 14, GREEN, 1),
        laurel(192, 120, 86, -1), laurel(192, 120, 86, 1),
        line(192, 200, 192, 60, INK, 5), path("M192 62 L262 76 L192 90 Z".replace("L192 90", "Q226 96 192 104"), GOLD),
        star(218, 82, 9, NAVY, sw=2), circle(192, 58, 6, GOLD, sw=2.5)], r=20)


def defeat():
    w, h = 384, 256
    left = "M192 50 L140 64 Q136 150 192 200 L196 200 L186 162 L202 136 L184 112 L200 88 Z"
    right = "M198 50 L250 64 Q254 150 198 200 L206 200 L196 162 L212 136 L194 112 L210 88 Z"
    return card(w, h, shade(RED_DK, -0.45), [
        circle(192, 122, 92, shade(RED_DK, -0.25), stroke=None),
        smoke(86, 118, 1.3), smoke(292, 104, 1.1),
        hills(w, h, 20, 210, 8, EARTH_DK, 1),
        group([poly([(0, -64), (7, -54), (7, 10), (-7, 10), (-7, -54)], STEEL), rect(-20, 10, 40, 9, GOLD, rx=4), rect(-5, 19, 10, 20, EARTH_DK, rx=3)],
              transform="translate(120 206) rotate(-70)"),
        poly([(250, 214), (290, 204), (296, 214), (256, 222)], STEEL),
        group([path(left, GOLD), star(170, 112, 14, NAVY, sw=2)], transform="translate(-10 0) rotate(-6 166 126)"),
        group([path(right, GOLD_DK)], transform="translate(10 6) rotate(8 224 126)")], r=20)


UI_SCENES = {"ui/victory": victory, "ui/defeat": defeat}

# ---------------------------------------------------------------------------
# The tax chest (256 x 256, no background).


def chest(full):
    out = [shadow(128, 232, 104, 12)]
    # Open lid behind the box.
    out += [path("M38 112 L54 46 Q128 30 202 46 L218 112 Z", EARTH_DK), path("M58 104 L68 58 Q128 46 188 58 L198 104 Z", INK, sw=2)]
    if full:
        out += [path("M40 118 Q60 76 96 84 Q128 62 160 84 Q196 76 216 118 Z", GOLD)]
        out += coin_edge(88, 92, 20, 8) + coin_edge(132, 78, 20, 8) + coin_edge(172, 94, 20, 8)
        out += [poly([(104, 100), (116, 88), (128, 100), (116, 112)], RED, sw=2), poly([(150, 104), (160, 94), (170, 104), (160, 114)], SKY, sw=2)]
        out += [star(x, y, r, CREAM, sw=2) for x, y, r in ((70, 60, 9), (190, 52, 8), (130, 40, 6))]
    out += [rect(34, 112, 188, 112, EARTH, rx=10),
            rect(34, 112, 188, 26, EARTH_LT, rx=8),
            rect(54, 112, 16, 112, GOLD, sw=2.5), rect(186, 112, 16, 112, GOLD, sw=2.5),
            rect(110, 130, 36, 42, GOLD, rx=6), path("M128 144 m-6 0 a6 6 0 1 0 12 0 a6 6 0 1 0 -12 0 M125 148 L122 162 L134 162 L131 148 Z", INK, stroke=None)]
    return out


def our_flag():
    """Our flag on our own land: a blue banner with a white ring, outlined in ink so it reads in grey too."""
    blue = "#1A73D1"
    return document(256, 256, [
        shadow(78, 238, 46, 10),
        rect(66, 26, 12, 214, STEEL_DK, rx=4), circle(72, 26, 11, GOLD),
        path(waving(78, 40, 232, 148, 14), blue, sw=5),
        circle(155, 94, 30, WHITE, sw=4), circle(155, 94, 13, blue, sw=3)])


MAP_MARKS = {"map/our_flag": our_flag}

CHESTS = {"map/chest_empty": lambda: document(256, 256, chest(False)), "map/chest_full": lambda: document(256, 256, chest(True))}

# ---------------------------------------------------------------------------
# Policies (512 x 384, framed) and their map ambiences (512 x 256, on a patch
# of land, no background).


def policy_agriculture():
    w, h = 512, 384
    return card(w, h, SKY, [
        circle(420, 80, 38, GOLD), cloud(120, 70, 1.2), cloud(300, 56, 0.9),
        hills(w, h, 30, 200, 22, GREEN, 2), hills(w, h, 30, 240, 12, GREEN_DK, 1, 0.5),
        path(band(w, h, 30, "M0 268 Q256 252 512 268"), GOLD),
        [stroke_path(f"M{x} 290 Q{x + 30} 330 {x + 20 * (1 if x > 256 else -1) + 40} 384", GOLD_DK, 4) for x in range(10, 500, 44)],
        house(150, 240, 70, 50, RED, EARTH_DK, CREAM), rect(194, 196, 26, 44, STEEL), path("M194 196 Q207 180 220 196 Z", STEEL_DK),
        windmill(380, 244, 1.3), tree(60, 244, 1.2, GREEN_DK), tree(270, 238, 1.0, GREEN_DK)], r=30)


def factory(x, y, s=1.0, wall=EARTH, roof=STEEL_DK):
    """A saw-tooth roofed hall whose bottom-left corner is (x, y)."""
    w = 150 * s
    teeth = [(x, y - 60 * s)]
    for i in range(3):
        teeth += [(x + (i * 50 + 0) * s, y - 60 * s), (x + (i * 50 + 40) * s, y - 90 * s), (x + (i * 50 + 50) * s, y - 60 * s)]
    return [poly([(x, y)] + teeth + [(x + w, y)], wall),
            [rect(x + (14 + i * 34) * s, y - 44 * s, 20 * s, 16 * s, GOLD, sw=2.5) for i in range(4)],
            rect(x + 60 * s, y - 26 * s, 30 * s, 26 * s, roof, sw=2.5)]


def chimney(x, y, height, s=1.0):
    return [rect(x, y - height, 18 * s, height, RED_DK), rect(x - 3 * s, y - height, 24 * s, 8 * s, STEEL_DK, sw=2.5),
            smoke(x + 9 * s, y - height - 14 * s, s)]


def policy_industry():
    w, h = 512, 384
    return card(w, h, shade(RED, 0.35), [
        circle(110, 100, 44, GOLD), flat_ground(w, h, 30, 270, STEEL_DK),
        chimney(170, 200, 110, 1.2), chimney(226, 200, 80), chimney(410, 210, 120, 1.1),
        factory(40, 270, 1.4), factory(270, 270, 1.2, EARTH_LT), rect(0, 270, 512, 0, None),
        rect(20, 300, 400, 22, INK, rx=11), [circle(x, 311, 7, STEEL, sw=2) for x in range(40, 410, 30)],
        rect(60, 278, 30, 22, RED, sw=2.5), rect(150, 278, 30, 22, SKY, sw=2.5), rect(250, 278, 30, 22, GOLD, sw=2.5),
        gear(430, 300, 52, 10), gear(362, 340, 26, 8, STEEL, NAVY)], r=30)


def policy_technology():
    w, h = 512, 384
    return card(w, h, NAVY, [
        circle(420, 96, 64, NAVY2, stroke=None), circle(400, 80, 14, NAVY_LT, stroke=None), [star(x, y, r, CREAM, sw=1.5) for x, y, r in ((60, 50, 6), (180, 34, 5), (300, 70, 6), (250, 130, 4), (90, 140, 4))],
        group([rect(-40, -8, 28, 16, SKY, sw=2.5), rect(12, -8, 28, 16, SKY, sw=2.5), rect(-12, -12, 24, 24, GOLD, rx=4)], transform="translate(170 96) rotate(-20)"),
        [rect(x, y, bw, 190 - y + 150, NAVY2) for x, y, bw in ((20, 200, 60), (90, 160, 50), (300, 180, 56), (420, 150, 70))],
        [rect(x + 10, yy, 10, 10, GOLD, sw=2) for x, y, bw in ((20, 200, 60), (300, 180, 56), (420, 150, 70)) for yy in range(y + 14, 300, 24)],
        flat_ground(w, h, 30, 300, NAVY2),
        [stroke_path(f"M{x} 384 V{330 - (x % 3) * 10} H{x + 30} V{316 - (x % 2) * 10}", GOLD, 3) for x in range(30, 480, 60)],
        [circle(x + 30, 316 - (x % 2) * 10, 5, GOLD, sw=2) for x in range(30, 480, 60)],
        rect(218, 240, 20, 60, STEEL_DK), path("M180 250 Q200 170 290 170 Q260 250 180 250 Z", CREAM),
        line(236, 212, 274, 180, INK, 3), circle(276, 178, 7, RED),
        stroke_path("M290 150 Q306 164 300 184", CREAM, 3), stroke_path("M300 136 Q326 160 316 194", CREAM, 3)], r=30)


def ground_patch(w, h, fill=GREEN):
    return [shadow(w / 2, h - 26, w * 0.46, 18), path(f"M20 {h - 40} Q40 {h - 80} {w / 2} {h - 84} Q{w - 40} {h - 80} {w - 20} {h - 40} "
                                                       f"Q{w - 40} {h - 18} {w / 2} {h - 16} Q40 {h - 18} 20 {h - 40} Z", fill)]


def ambience_fields():
    w, h = 512, 256
    return document(w, h, [
        ground_patch(w, h),
        path("M60 212 L180 190 L240 214 L120 236 Z", GOLD, sw=2.5), path("M250 214 L330 190 L420 206 L350 232 Z", GREEN_LT, sw=2.5),
        [stroke_path(f"M{x} {222 - (x - 80) * 0.18} L{x + 40} {206 - (x - 80) * 0.18}", GOLD_DK, 2.5) for x in (90, 120, 150)],
        house(140, 186, 48, 36, CREAM, RED), house(212, 178, 40, 30, CREAM, RED_DK),
        windmill(330, 186, 1.5), tree(410, 196, 1.2, GREEN_DK), tree(80, 196, 1.0, GREEN_DK), tree(446, 204, 0.9)])


def ambience_factory():
    w, h = 512, 256
    return document(w, h, [
        ground_patch(w, h, shade(GREEN, -0.1)),
        chimney(150, 160, 90), chimney(196, 160, 60, 0.9), chimney(368, 170, 96),
        factory(90, 210, 1.2), factory(280, 214, 1.0, EARTH_LT),
        tree(452, 206, 1.0, GREEN_DK), tree(62, 210, 0.9, GREEN_DK)])


def ambience_city():
    w, h = 512, 256
    towers = [(86, 150, 46, NAVY2), (136, 96, 52, NAVY_LT), (192, 124, 40, STEEL_DK), (236, 60, 56, NAVY2),
              (296, 110, 46, NAVY_LT), (346, 140, 44, STEEL_DK), (394, 160, 40, NAVY2)]
    out = [ground_patch(w, h)]
    for x, top, tw, colour in towers:
        out.append(rect(x, top, tw, 216 - top, colour))
        out += [rect(x + 8 + c * ((tw - 26) / 1), yy, 9, 10, GOLD, sw=1.5) for c in (0, 1) for yy in range(int(top) + 12, 200, 22)]
    out += [line(264, 60, 264, 30, INK, 3), circle(264, 28, 4, RED, sw=2), tree(60, 214, 1.0, GREEN_DK), tree(452, 214, 1.0, GREEN_DK)]
    return document(w, h, out)


POLICIES = {"policies/agriculture": policy_agriculture, "policies/industry": policy_industry, "policies/technology": policy_technology,
            "map/ambience_fields": ambience_fields, "map/ambience_factory": ambience_factory, "map/ambience_city": ambience_city}

# ---------------------------------------------------------------------------
# Events (384 x 256, framed) and the empty event slot (128 x 128).


def event(parts, background=NAVY2):
    return card(384, 256, background, parts, r=20)


def virus(cx, cy, r, fill=GREEN_LT):
    spikes = []
    for i in range(10):
        t = 2 * math.pi * i / 10
        spikes.append(line(cx + r * math.cos(t), cy + r * math.sin(t), cx + (r + 14) * math.cos(t), cy + (r + 14) * math.sin(t), INK, 3))
        spikes.append(circle(cx + (r + 16) * math.cos(t), cy + (r + 16) * math.sin(t), 6, fill, sw=2.5))
    return [spikes, circle(cx, cy, r, fill), circle(cx - r * 0.3, cy - r * 0.2, r * 0.18, GREEN, sw=2), circle(cx + r * 0.35, cy + r * 0.25, r * 0.14, GREEN, sw=2)]


def skyline(w, h, r, base, colour=NAVY):
    out = []
    for i, (x, bw, top) in enumerate(((20, 50, 150), (74, 40, 120), (118, 56, 160), (262, 44, 130), (310, 54, 110))):
        out.append(rect(x, top, bw, base - top, colour))
        out += [rect(x + 10, yy, 8, 8, GOLD, sw=1.5) for yy in range(top + 12, base - 10, 20)]
    return out


def event_plague():
    return event([skyline(384, 256, 20, 232, NAVY), flat_ground(384, 256, 20, 226, NAVY), virus(192, 108, 44),
                  virus(300, 62, 16), virus(78, 70, 14)], shade(GREEN_DK, -0.35))


def dagger(cx, cy, angle, s=1.0):
    return group([poly([(0, -80), (12, -10), (-12, -10)], STEEL), line(0, -70, 0, -14, STEEL_DK, 2),
                  rect(-28, -12, 56, 12, GOLD, rx=4), rect(-7, 0, 14, 36, EARTH_DK, rx=4), circle(0, 40, 8, GOLD)],
                 transform=f"translate({cx} {cy}) rotate({angle}) scale({s})")


def event_betrayal():
    sleeve = "#3A2A5A"
    return event([circle(192, 128, 96, NAVY, stroke=None),
                  group([chest(True)], transform="translate(70 40) scale(0.82)"),
                  stroke_path("M384 60 Q300 60 244 104", INK, 34), stroke_path("M384 60 Q300 60 244 104", sleeve, 28),
                  rect(300, 44, 14, 34, GOLD, sw=2.5, transform="rotate(8 307 61)"),
                  circle(236, 110, 17, "#EDC09A"), coin(226, 126, 13), coin(300, 210, 11), coin(322, 200, 9)])


def event_rebellion():
    return event([circle(300, 60, 28, RED_DK, stroke=None), smoke(64, 120, 1.1), flag(120, 150, 90, RED), flag(270, 160, 80, GOLD),
                  flat_ground(384, 256, 20, 212, EARTH_DK), crowd(40, 344, 232, 1.3, raised=(1, 4, 7))], shade(RED_DK, -0.4))


def event_assassination():
    return event([circle(192, 128, 80, NAVY, stroke=None), circle(192, 128, 64, None, RED, 6), circle(192, 128, 30, None, RED, 5),
                  line(192, 40, 192, 216, RED, 4), line(104, 128, 280, 128, RED, 4),
                  dagger(268, 150, 38, 0.9)])


def event_split(left, right, background=NAVY2):
    return event([rect(26, 26, 156, 204, NAVY, rx=14), rect(202, 26, 156, 204, NAVY, rx=14), left, right], background)


def helmet(cx, cy, s=1.0):
    return [path(f"M{cx - 50 * s} {cy} Q{cx - 50 * s} {cy - 56 * s} {cx} {cy - 56 * s} Q{cx + 50 * s} {cy - 56 * s} {cx + 50 * s} {cy} Z", OLIVE),
            rect(cx - 62 * s, cy - 4 * s, 124 * s, 14 * s, GREEN_DK, rx=7 * s), star(cx, cy - 28 * s, 12 * s, GOLD, sw=2)]


def event_gold_or_military():
    return event_split([coin_stack(104, 190, 44, 6)], [helmet(280, 150), person(250, 212, 0.9, OLIVE), person(310, 212, 0.9, OLIVE)])


def hospital(cx, base, s=1.0):
    return [rect(cx - 56 * s, base - 90 * s, 112 * s, 90 * s, CREAM), poly([(cx - 64 * s, base - 90 * s), (cx, base - 122 * s), (cx + 64 * s, base - 90 * s)], CREAM_DK),
            rect(cx - 10 * s, base - 74 * s, 20 * s, 52 * s, RED, sw=2.5), rect(cx - 26 * s, base - 58 * s, 52 * s, 20 * s, RED, sw=2.5),
            rect(cx - 14 * s, base - 20 * s, 28 * s, 20 * s, EARTH_DK, sw=2.5)]


def event_gold_or_stability():
    return event_split([coin(104, 100, 36), coin_stack(104, 206, 36, 3)], [hospital(280, 210)])


def beach(w, h, r):
    return [path(band(w, h, r, "M0 150 Q96 140 192 150 T384 146"), WATER),
            path(band(w, h, r, "M0 196 Q120 170 240 186 T384 180"), shade(GOLD, 0.35))]


def event_ship_wrecked():
    return event([cloud(300, 60, 0.9, STEEL), beach(384, 256, 20),
                  group([path("M0 0 L200 0 L176 40 L26 40 Z", STEEL_DK), rect(60, -34, 70, 34, CREAM_DK), rect(80, -58, 20, 24, STEEL_DK),
                         [circle(x, 18, 5, INK, stroke=None) for x in (50, 90, 130)]], transform="translate(84 150) rotate(12)"),
                  smoke(210, 90, 0.8)], SKY)


def event_plane_wrecked():
    return event([cloud(90, 60, 0.9), beach(384, 256, 20),
                  group([path("M0 20 Q6 0 30 0 L180 0 Q210 4 220 20 Q210 36 180 40 L30 40 Q6 40 0 20 Z", STEEL),
                         poly([(20, 4), (6, -40), (28, -40), (50, 2)], STEEL_DK), poly([(90, 26), (140, 26), (110, 80), (86, 80)], STEEL_DK)],
                        transform="translate(96 170) rotate(-16)"),
                  poly([(290, 200), (330, 186), (350, 204), (306, 214)], STEEL_DK), smoke(150, 120, 0.8),
                  path("M250 220 L330 220 L320 236 L262 236 Z", EARTH), line(290, 220, 290, 196, INK, 3)], SKY)


def event_new_party():
    return event([circle(192, 110, 90, NAVY, stroke=None), flag(160, 120, 80, GREEN_LT, 50), flag(226, 120, 70, GOLD, 44),
                  rect(120, 118, 144, 86, CREAM), rect(160, 124, 64, 8, INK, rx=4), rect(150, 150, 84, 34, RED, rx=4),
                  star(192, 167, 12, CREAM, sw=2), crowd(40, 110, 232, 1.0, raised=(0,)), crowd(280, 350, 232, 1.0, raised=(2,))])


def football(cx, cy, r):
    pent = [(cx + r * 0.42 * math.cos(math.radians(-90 + i * 72)), cy + r * 0.42 * math.sin(math.radians(-90 + i * 72))) for i in range(5)]
    out = [circle(cx, cy, r, WHITE), poly(pent, INK, stroke=None)]
    for x, y in pent:
        out.append(line(x, y, cx + (x - cx) * 2.3, cy + (y - cy) * 2.3, INK, 2.5))
    return out


def trophy(cx, base, s=1.0):
    return [rect(cx - 30 * s, base - 18 * s, 60 * s, 18 * s, EARTH_DK), rect(cx - 8 * s, base - 48 * s, 16 * s, 30 * s, GOLD),
            stroke_path(f"M{cx - 38 * s} {base - 110 * s} Q{cx - 66 * s} {base - 110 * s} {cx - 40 * s} {base - 76 * s}", GOLD, 7 * s),
            stroke_path(f"M{cx + 38 * s} {base - 110 * s} Q{cx + 66 * s} {base - 110 * s} {cx + 40 * s} {base - 76 * s}", GOLD, 7 * s),
            path(f"M{cx - 44 * s} {base - 120 * s} L{cx + 44 * s} {base - 120 * s} Q{cx + 40 * s} {base - 48 * s} {cx} {base - 48 * s} "
                 f"Q{cx - 40 * s} {base - 48 * s} {cx - 44 * s} {base - 120 * s} Z", GOLD),
            star(cx, base - 92 * s, 12 * s, CREAM, sw=2)]


def event_football():
    return event([[star(x, y, 6, GOLD, sw=1.5) for x, y in ((50, 50), (330, 40), (300, 90))],
                  path(band(384, 256, 20, "M0 196 L384 196"), GREEN),
                  line(192, 196, 192, 256, CREAM, 3), stroke_path("M140 256 Q192 210 244 256", CREAM, 3),
                  football(120, 150, 40), trophy(266, 200, 1.0)])


def crate(x, y, w, h):
    return [rect(x, y, w, h, EARTH), line(x, y, x + w, y + h, EARTH_DK, 3), line(x + w, y, x, y + h, EARTH_DK, 3), rect(x, y, w, h, None)]


def event_atomic():
    return event([circle(192, 112, 92, NAVY, stroke=None), crate(60, 150, 120, 64), crate(200, 160, 110, 54),
                  atom_badge(120, 182, 18), atom_badge(255, 187, 16),
                  group([missile(0)], transform="translate(70 60) scale(0.7)")])


def event_dravik():
    return event([rect(40, 40, 304, 176, CREAM, rx=12),
                  path("M60 60 L180 56 L200 120 L170 196 L60 196 Z", GREEN_LT), path("M200 120 L180 56 L324 60 L324 196 L170 196 Z", EARTH_LT),
                  stroke_path("M110 140 Q170 90 250 124", RED, 6), poly([(252, 108), (270, 132), (240, 138)], RED),
                  flag(270, 150, 40, RED_DK), helmet(110, 130, 0.6)], NAVY2)


def event_slot():
    return document(128, 128, [circle(64, 64, 58, GOLD), circle(64, 64, 46, NAVY2, sw=2.5),
                               path("M64 30 L96 90 L32 90 Z", GOLD), rect(60, 48, 8, 24, INK, rx=4, stroke=None), circle(64, 81, 5, INK, stroke=None)])


EVENTS = {f"events/{n}": globals()[f"event_{n}"] for n in
          ("plague", "betrayal", "rebellion", "assassination", "gold_or_military", "gold_or_stability", "ship_wrecked",
           "plane_wrecked", "new_party", "football", "atomic", "dravik", "slot")}

# ---------------------------------------------------------------------------
# The story (800 x 600, framed), one picture per page.

SW, SH, SR = 800, 600, 36

# Ten lands of the old map, for the story's maps: (x, y, rx, ry, colour).
LANDS = [(220, 250, 90, 70, GREEN), (360, 200, 80, 62, GREEN_LT), (500, 230, 84, 66, EARTH_LT), (630, 260, 70, 70, GREEN_DK),
         (250, 380, 84, 60, EARTH_LT), (390, 330, 70, 56, GREEN_DK), (520, 370, 80, 62, GREEN), (640, 400, 60, 54, GREEN_LT),
         (330, 460, 80, 46, GREEN), (480, 470, 80, 48, EARTH)]


def island(lands, ours=(), capital=None):
    out = [path("M130 300 Q120 150 300 130 Q460 100 620 150 Q740 200 720 340 Q720 500 560 520 Q400 560 260 520 Q120 470 130 300 Z",
                shade(GOLD, 0.35), sw=4)]
    for i, (x, y, rx, ry, colour) in enumerate(lands):
        out.append(ellipse(x, y, rx, ry, GOLD if i in ours else colour))
    if capital is not None:
        x, y = lands[capital][:2]
        out.append(star(x, y, 24, RED))
    return out


def story(parts, background=NAVY2):
    return card(SW, SH, background, parts, r=SR)


def story_0():
    return story([island(LANDS, capital=9), [path(f"M{x} {y} q20 -12 40 0 t40 0", None, SKY_LT, 4) for x, y in ((60, 90), (640, 540), (80, 520))]], WATER)


def podium_scene(leader):
    return [rect(300, 320, 200, 170, EARTH), rect(280, 300, 240, 32, GOLD), star(400, 400, 30, GOLD),
            group([person(0, 0, 3.2, leader[0], leader[1], leader[2])], transform="translate(400 306)"),
            flat_ground(SW, SH, SR, 500, NAVY), crowd(60, 740, 560, 1.6)]


def story_1():
    return story([circle(640, 130, 56, GOLD), [circle(x, y, 4, CREAM, stroke=None) for x, y in ((100, 80), (220, 140), (520, 70), (740, 220))],
                  flag(200, 300, 120, GOLD), flag(600, 300, 120, GOLD), podium_scene((NAVY, "#EDC09A", "#3A2A1E"))])


def signpost(x, y, colours):
    out = [rect(x - 8, y - 200, 16, 200, EARTH_DK)]
    for i, colour in enumerate(colours):
        d = 1 if i % 2 == 0 else -1
        yy = y - 190 + i * 56
        out.append(path(f"M{x} {yy} L{x + d * 130} {yy} L{x + d * 154} {yy + 20} L{x + d * 130} {yy + 40} L{x} {yy + 40} Z", colour))
    return out


def story_2():
    return story([circle(140, 120, 50, GOLD), hills(SW, SH, SR, 380, 20, GREEN, 2),
                  path(band(SW, SH, SR, "M0 440 Q400 420 800 440"), EARTH),
                  [stroke_path(f"M{x} 460 L{x + (x - 400) * 0.4} 600", EARTH_DK, 5) for x in range(60, 760, 70)],
                  signpost(400, 440, (GOLD, STEEL, SKY)),
                  group([poly([(0, 0), (14, -26), (28, 0)], GREEN_LT)], transform="translate(560 360)"),
                  coin_stack(660, 470, 30, 2)], SKY)


def tap_hand(x, y, s=1.0):
    return [path(f"M{x} {y} L{x} {y - 60 * s} Q{x} {y - 72 * s} {x + 12 * s} {y - 72 * s} Q{x + 24 * s} {y - 72 * s} {x + 24 * s} {y - 60 * s} "
                 f"L{x + 24 * s} {y - 30 * s} L{x + 64 * s} {y - 22 * s} Q{x + 76 * s} {y - 18 * s} {x + 72 * s} {y} L{x + 64 * s} {y + 40 * s} L{x + 8 * s} {y + 40 * s} Z", "#EDC09A"),
            [stroke_path(f"M{x + 12 * s + dx * s} {y - 96 * s - dy * s} l{dx * 0.3 * s} {-dy * 0.3 * s}", GOLD, 5) for dx, dy in ((-30, 0), (0, 14), (30, 0))]]


def story_3():
    return story([circle(400, 280, 230, NAVY_LT, stroke=None),
                  group([chest(True)], transform="translate(220 100) scale(1.4)"),
                  tap_hand(560, 470, 1.4)])


def scales(cx, top, s=1.0, fill=GOLD):
    return [rect(cx - 6 * s, top, 12 * s, 200 * s, fill), rect(cx - 50 * s, top + 200 * s, 100 * s, 18 * s, fill, rx=6 * s),
            rect(cx - 150 * s, top + 20 * s, 300 * s, 12 * s, fill, rx=6),
            poly([(cx - 150 * s, top + 32 * s), (cx - 190 * s, top + 110 * s), (cx - 110 * s, top + 110 * s)], None, INK, 3),
            poly([(cx + 150 * s, top + 32 * s), (cx + 110 * s, top + 110 * s), (cx + 190 * s, top + 110 * s)], None, INK, 3),
            path(f"M{cx - 196 * s} {top + 110 * s} Q{cx - 150 * s} {top + 150 * s} {cx - 104 * s} {top + 110 * s} Z", fill),
            path(f"M{cx + 104 * s} {top + 110 * s} Q{cx + 150 * s} {top + 150 * s} {cx + 196 * s} {top + 110 * s} Z", fill)]


def shield(cx, cy, s=1.0, fill=SKY):
    return [path(f"M{cx} {cy - 50 * s} L{cx + 42 * s} {cy - 36 * s} Q{cx + 42 * s} {cy + 30 * s} {cx} {cy + 52 * s} "
                 f"Q{cx - 42 * s} {cy + 30 * s} {cx - 42 * s} {cy - 36 * s} Z", fill), star(cx, cy, 18 * s, GOLD, sw=2.5)]


def medical_cross(cx, cy, s=1.0):
    return [rect(cx - 44 * s, cy - 44 * s, 88 * s, 88 * s, CREAM, rx=16 * s),
            path(f"M{cx - 12 * s} {cy - 32 * s} h{24 * s} v{20 * s} h{20 * s} v{24 * s} h{-20 * s} v{20 * s} h{-24 * s} v{-20 * s} h{-20 * s} v{-24 * s} h{20 * s} Z", RED)]


def story_4():
    return story([scales(400, 90, 1.0), shield(210, 180, 1.2), medical_cross(590, 180, 1.1),
                  hills(SW, SH, SR, 440, 16, GREEN, 2), crowd(80, 720, 560, 1.7, raised=(2, 6, 10))])


def story_5():
    return story([[coin(x, 110 + (i % 2) * 40, 20) for i, x in enumerate(range(120, 700, 80))],
                  [stroke_path(f"M{x} {170 + (i % 2) * 40} Q{x + 20} {240} {200 + i * 60} 330", GOLD, 3, stroke_dasharray="10 10") for i, x in enumerate(range(120, 700, 160))],
                  flat_ground(SW, SH, SR, 500, EARTH),
                  group([person(0, 0, 3, OLIVE, "#D9A57A", INK)], transform="translate(220 500)"), helmet(220, 340, 0.9),
                  group([person(0, 0, 3, NAVY, "#EDC09A", "#3A2A1E")], transform="translate(400 500)"), shield(400, 420, 0.6),
                  group([person(0, 0, 3, WHITE, "#B57E55", INK)], transform="translate(580 500)"), medical_cross(580, 430, 0.4)])


def story_6():
    return story([circle(680, 110, 44, GOLD), flat_ground(SW, SH, SR, 430, EARTH),
                  chimney(150, 300, 120, 1.3), factory(60, 430, 1.9),
                  group([unit_plane()], transform="translate(440 70) scale(0.8)"),
                  group([unit_ship()], transform="translate(440 230) scale(0.8)"),
                  group([unit_tank()], transform="translate(420 350) scale(0.9)")], shade(SKY, 0.1))


def story_7():
    faces = list(POLITICIANS.values())[:5]
    out = [rect(330, 70, 140, 160, EARTH_DK, rx=8), rect(344, 84, 112, 132, STEEL_DK, rx=6), star(400, 150, 28, GOLD)]
    for i, p in enumerate(faces):
        x = 160 + i * 120
        out.append(group([person(0, 0, 2.8, p.suit, p.skin, p.hair)], transform=f"translate({x} 420)"))
    out += [ellipse(400, 460, 330, 70, EARTH), ellipse(400, 450, 300, 50, EARTH_LT, sw=2.5),
            [rect(x, 436, 40, 26, CREAM, rx=3, sw=2) for x in (220, 380, 540)], coin_stack(300, 460, 20, 3)]
    return story(out)


def story_8():
    return story([circle(400, 300, 240, NAVY_LT, stroke=None),
                  rect(230, 100, 340, 400, CREAM, rx=10), rect(250, 124, 300, 60, INK, rx=4),
                  rect(250, 200, 140, 110, SKY, sw=2.5), [rect(400, y, 150, 10, CREAM_DK, rx=5, sw=2) for y in (204, 228, 252, 276, 300)],
                  [rect(250, y, 300, 10, CREAM_DK, rx=5, sw=2) for y in (330, 354, 378, 402, 426, 450)],
                  circle(300, 260, 24, GOLD, sw=2.5), poly([(330, 310), (360, 240), (390, 310)], GREEN, sw=2.5),
                  circle(560, 480, 34, RED), star(560, 480, 16, GOLD, sw=2)])


def story_9():
    return story([island(LANDS, ours=(0,)), stroke_path("M230 250 Q300 180 360 210", RED, 8, stroke_dasharray="18 14"),
                  poly([(352, 190), (384, 214), (348, 232)], RED), flag(220, 250, 60, GOLD),
                  group([unit_tank()], transform="translate(80 420) scale(0.45)")], WATER)


def story_10():
    return story([circle(400, 200, 170, shade(GOLD, 0.2), stroke=None), hills(SW, SH, SR, 440, 20, GREEN_DK, 1),
                  group([capital_castle()], transform="translate(200 40) scale(1.56)"),
                  crowd(60, 200, 560, 1.6, raised=(0, 2)), crowd(600, 740, 560, 1.6, raised=(1,)),
                  flag(120, 470, 100, GOLD), flag(680, 470, 100, GOLD)], SKY)


STORY = {f"story/story_{i}": globals()[f"story_{i}"] for i in range(11)}

# ---------------------------------------------------------------------------
# Icons (128 x 128, no background).


def icon(parts):
    return document(128, 128, parts)


def icon_gold():
    return icon([coin_stack(44, 104, 30, 3), coin(84, 68, 32), star(84, 68, 11, GOLD_DK, sw=2)])


def bust(cx, base, s, body_colour, skin="#EDC09A", hair="#3A2A1E"):
    return [path(f"M{cx - 26 * s} {base} V{base - 14 * s} Q{cx - 26 * s} {base - 36 * s} {cx} {base - 36 * s} "
                 f"Q{cx + 26 * s} {base - 36 * s} {cx + 26 * s} {base - 14 * s} V{base} Z", body_colour),
            circle(cx, base - 52 * s, 17 * s, skin),
            path(f"M{cx - 17 * s} {base - 54 * s} Q{cx - 18 * s} {base - 72 * s} {cx} {base - 72 * s} Q{cx + 18 * s} {base - 72 * s} {cx + 17 * s} {base - 54 * s} "
                 f"Q{cx} {base - 64 * s} {cx - 17 * s} {base - 54 * s} Z", hair, sw=2.5)]


def icon_population():
    return icon([bust(36, 104, 0.8, GREEN, "#B57E55", INK), bust(92, 104, 0.8, RED, "#F3D3B5", "#A8502A"), bust(64, 118, 1.0, SKY, "#D9A57A", "#3A2A1E")])


def icon_people():
    return icon([bust(64, 116, 1.15, SKY)])


def icon_stability():
    return icon([rect(60, 22, 8, 86, GOLD, rx=3), rect(36, 104, 56, 12, GOLD, rx=5), rect(14, 34, 100, 8, GOLD, rx=4),
                 stroke_path("M22 42 L10 76 M22 42 L34 76 M106 42 L94 76 M106 42 L118 76", INK, 2.5),
                 path("M6 76 Q22 94 38 76 Z", GOLD), path("M90 76 Q106 94 122 76 Z", GOLD), circle(64, 22, 7, GOLD)])


def sword(angle):
    return group([poly([(0, -54), (7, -44), (7, 18), (-7, 18), (-7, -44)], STEEL), line(0, -44, 0, 14, STEEL_DK, 2),
                  rect(-20, 18, 40, 9, GOLD, rx=4), rect(-5, 27, 10, 20, EARTH_DK, rx=3), circle(0, 50, 6, GOLD, sw=2.5)],
                 transform=f"translate(64 64) rotate({angle})")


def icon_power():
    return icon([sword(-45), sword(45)])


def icon_soldier():
    return icon([bust(64, 120, 1.1, OLIVE, "#D9A57A", INK), helmet(64, 58, 0.62)])


def icon_police():
    return icon([shield(64, 62, 1.1, SKY)])


def icon_doctor():
    return icon([medical_cross(64, 64, 1.2)])


def icon_crime():
    return icon([circle(64, 64, 52, NAVY), circle(64, 70, 34, "#D9A57A"),
                 path("M26 56 Q64 44 102 56 L100 74 Q64 64 28 74 Z", RED),
                 ellipse(50, 64, 7, 5, WHITE, sw=2), ellipse(78, 64, 7, 5, WHITE, sw=2),
                 stroke_path("M52 90 Q64 84 76 90", INK, 3)])


def icon_tax():
    return icon([path("M40 40 Q30 24 46 20 L82 20 Q98 24 88 40 Z", EARTH_LT),
                 path("M40 40 Q6 72 20 104 Q34 122 64 122 Q94 122 108 104 Q122 72 88 40 Z", EARTH_LT),
                 rect(36, 36, 56, 10, RED, rx=5), coin(64, 84, 22)])


ICONS = {f"ui/icon_{n}": globals()[f"icon_{n}"] for n in
         ("gold", "population", "people", "stability", "power", "soldier", "police", "doctor", "crime", "tax")}


def app_icon():
    """The game's icon on a phone's home screen: a flag on green hills under a
    gold sun, inside the middle of the square so a round mask keeps all of it."""
    return document(512, 512, [
        rect(0, 0, 512, 512, NAVY, stroke=None),
        circle(256, 256, 200, SKY),
        circle(318, 176, 46, GOLD, sw=6),
        path("M62 318 Q150 250 256 292 Q362 250 450 318 L450 330 Q450 456 256 456 Q62 456 62 330 Z",
             GREEN, sw=6),
        path("M96 372 Q200 322 300 362 Q380 334 426 360 L420 390 Q256 470 100 396 Z", GREEN_DK, stroke=None),
        line(214, 330, 214, 150, INK, 10),
        path("M214 150 L330 176 L214 206 Z", RED, sw=6),
        star(250, 178, 14, GOLD, sw=3),
    ])


APP = {"app/icon": app_icon}

# ---------------------------------------------------------------------------


def pictures():
    out = {}
    for name, p in {**LEADERS, **POLITICIANS}.items():
        out[name] = (lambda person: lambda: portrait(person))(p)
    for table in (RIVALS, FLAGS, UNITS, UI_SCENES, CHESTS, MAP_MARKS, POLICIES, EVENTS, STORY, ICONS, APP):
        out.update(table)
    return out


def write(out, name, text):
    target = os.path.join(out, name + ".svg")
    os.makedirs(os.path.dirname(target), exist_ok=True)
    with open(target, "w", encoding="utf-8", newline="\n") as f:
        f.write(text)
    hidden = os.path.join(out, name + ".png")
    if os.path.exists(hidden):
        os.remove(hidden)
        print(f"removed {os.path.relpath(hidden, ROOT)}: it would hide the drawing")


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("names", nargs="*", help="picture names or shell-style patterns (default: all)")
    parser.add_argument("--list", action="store_true", help="print the picture names")
    parser.add_argument("--out", default=OUT, help="folder to write into (default: assets/sprites), e.g. to review changes")
    args = parser.parse_args()
    table = pictures()
    if args.list:
        print("\n".join(sorted(table)))
        return 0
    chosen = sorted(n for n in table if not args.names or any(fnmatch.fnmatch(n, pat) for pat in args.names))
    unknown = [pat for pat in args.names if not any(fnmatch.fnmatch(n, pat) for n in table)]
    if unknown:
        print("no picture matches: " + ", ".join(unknown), file=sys.stderr)
        return 1
    for name in chosen:
        write(args.out, name, table[name]())
    print(f"wrote {len(chosen)} pictures")
    return 0


if __name__ == "__main__":
    sys.exit(main())
