#!/usr/bin/python3
"""Draws the raster pictures (map, interface pieces) into assets/sprites/<group>/<name>.png.

The rest of the pictures are SVG drawings made by tools/make_svg.py.

Usage:
    tools/make_art.py                 # draw everything
    tools/make_art.py ui/panel map/*  # draw only the named pictures (shell-style patterns)
    tools/make_art.py --list          # print the picture names
    tools/make_art.py --sheet out.png # also write a contact sheet of the results

Everything is drawn at a multiple of the final size and scaled down with a
Lanczos filter, which gives smooth edges without a vector library. Needs only
Python 3 and PIL (Debian: python3-pil). The random seeds are fixed, so the
output is the same on every run.
"""

import argparse
import fnmatch
import math
import os
import random
import sys
from concurrent.futures import ProcessPoolExecutor
from pathlib import Path

from PIL import Image, ImageChops, ImageDraw, ImageFilter

ROOT = Path(__file__).resolve().parent.parent
OUT = ROOT / "assets" / "sprites"

# ---------------------------------------------------------------------------
# Palette: deep navy interface with gold accents, a warm parchment-and-sea map.


def hexc(code, a=255):
    code = code.lstrip("#")
    return (int(code[0:2], 16), int(code[2:4], 16), int(code[4:6], 16), a)


NAVY_DEEP = hexc("0b1426")
NAVY_DARK = hexc("111d36")
NAVY = hexc("1a2c52")
NAVY_MID = hexc("25406f")
NAVY_LIGHT = hexc("365a92")
INK = hexc("141a2e")  # outline colour of every drawn object
GOLD_HI = hexc("fff1b8")
GOLD_LIGHT = hexc("ffd866")
GOLD = hexc("f2b630")
GOLD_DARK = hexc("b97d14")
GOLD_DEEP = hexc("7a4e0a")
PARCH_HI = hexc("fbf1d6")
PARCH = hexc("f1dfb4")
PARCH_MID = hexc("e3c78e")
PARCH_DARK = hexc("c09a5c")
SEPIA = hexc("7a5a34")
SEA_DEEP = hexc("1d5b82")
SEA = hexc("2b7aa6")
SEA_LIGHT = hexc("4fa3c8")
SHALLOW = hexc("8fd0d8")
FOAM = hexc("e9f7f4")
RED_LIGHT = hexc("f26b50")
RED = hexc("d2412f")
RED_DARK = hexc("8e2219")
GREEN_LIGHT = hexc("7ad36c")
GREEN = hexc("3fa650")
GREEN_DARK = hexc("23703a")
GRASS = hexc("8dbf5a")
GRASS_DARK = hexc("5f9444")
WOOD_LIGHT = hexc("c58b4e")
WOOD = hexc("9a6231")
WOOD_DARK = hexc("633b1c")
STEEL_HI = hexc("e6edf3")
STEEL = hexc("a9b6c3")
STEEL_DARK = hexc("5d6b7a")
OLIVE_LIGHT = hexc("9aa65a")
OLIVE = hexc("6f7c3a")
OLIVE_DARK = hexc("485226")
WHITE = (255, 255, 255, 255)
BLACK = (0, 0, 0, 255)


def with_alpha(c, a):
    return (c[0], c[1], c[2], int(a))


def mix(c1, c2, t):
    return tuple(int(round(c1[i] + (c2[i] - c1[i]) * t)) for i in range(4))


def clamp01(v):
    return 0.0 if v < 0 else 1.0 if v > 1 else v


# ---------------------------------------------------------------------------
# Gradients and masks.


def _stop_colour(stops, t):
    if t <= stops[0][0]:
        return stops[0][1]
    for (t0, c0), (t1, c1) in zip(stops, stops[1:]):
        if t <= t1:
            return mix(c0, c1, (t - t0) / (t1 - t0) if t1 > t0 else 1.0)
    return stops[-1][1]


def gradient_map(lum, stops):
    """Colours a greyscale image: 0 takes the first stop, 255 the last."""
    if isinstance(stops[0], tuple) and len(stops[0]) == 4 and isinstance(stops[0][0], int):
        stops = [(i / (len(stops) - 1), c) for i, c in enumerate(stops)]
    luts = [[], [], [], []]
    for i in range(256):
        c = _stop_colour(stops, i / 255)
        for ch in range(4):
            luts[ch].append(c[ch])
    return Image.merge("RGBA", [lum.point(luts[ch]) for ch in range(4)])


def tile_noise(w, h, cells, seed, octaves=1):
    """Smooth value noise that wraps at the image edges (for tiling textures)."""
    rnd = random.Random(seed)
    acc = None
    weight_total = 0.0
    for o in range(octaves):
        cx = max(1, cells * (2**o))
        cy = max(1, int(round(cells * (2**o) * h / w)))
        small = Image.new("L", (cx, cy))
        small.putdata([rnd.randint(0, 255) for _ in range(cx * cy)])
        big = Image.new("L", (cx * 3, cy * 3))
        for i in range(3):
            for j in range(3):
                big.paste(small, (i * cx, j * cy))
        big = big.resize((w * 3, h * 3), Image.BICUBIC)
        layer = big.crop((w, h, 2 * w, 2 * h))
        wgt = 0.5**o
        if acc is None:
            acc = layer
        else:
            acc = Image.blend(acc, layer, wgt / (weight_total + wgt))
        weight_total += wgt
    return acc


def stretch_contrast(lum):
    lo, hi = lum.getextrema()
    if hi <= lo:
        return lum
    return lum.point(lambda v: int((v - lo) * 255 / (hi - lo)))


class Art:
    """A supersampled RGBA canvas. Coordinates are given in final pixels."""

    def __init__(self, w, h, ss=4, background=(0, 0, 0, 0)):
        self.w, self.h, self.k = w, h, ss
        self.W, self.H = w * ss, h * ss
        self.img = Image.new("RGBA", (self.W, self.H), background)

    # -- coordinates
    def s(self, v):
        return v * self.k

    def pts(self, points):
        return [(x * self.k, y * self.k) for x, y in points]

    def box(self, b):
        return [b[0] * self.k, b[1] * self.k, b[2] * self.k, b[3] * self.k]

    # -- masks
    def mask(self, value=0):
        return Image.new("L", (self.W, self.H), value)

    def m_rrect(self, b, r):
        m = self.mask()
        ImageDraw.Draw(m).rounded_rectangle(self.box(b), radius=self.s(r), fill=255)
        return m

    def m_ellipse(self, b):
        m = self.mask()
        ImageDraw.Draw(m).ellipse(self.box(b), fill=255)
        return m

    def m_circle(self, cx, cy, r):
        return self.m_ellipse((cx - r, cy - r, cx + r, cy + r))

    def m_poly(self, points):
        m = self.mask()
        ImageDraw.Draw(m).polygon(self.pts(points), fill=255)
        return m

    def m_rect(self, b):
        m = self.mask()
        ImageDraw.Draw(m).rectangle(self.box(b), fill=255)
        return m

    def m_line(self, points, width, round_caps=True):
        m = self.mask()
        d = ImageDraw.Draw(m)
        p = self.pts(points)
        d.line(p, fill=255, width=int(self.s(width)), joint="curve")
        if round_caps:
            r = self.s(width) / 2
            for x, y in (p[0], p[-1]):
                d.ellipse([x - r, y - r, x + r, y + r], fill=255)
        return m

    def m_arc(self, b, start, end, width):
        m = self.mask()
        ImageDraw.Draw(m).arc(self.box(b), start, end, fill=255, width=int(self.s(width)))
        return m

    def m_pieslice(self, b, start, end):
        m = self.mask()
        ImageDraw.Draw(m).pieslice(self.box(b), start, end, fill=255)
        return m

    def shift(self, m, dx, dy):
        out = self.mask()
        out.paste(m, (int(self.s(dx)), int(self.s(dy))))
        return out

    def blur(self, m, r):
        return m.filter(ImageFilter.GaussianBlur(self.s(r))) if r > 0 else m

    def dilate(self, m, r):
        if r <= 0:
            return m
        b = m.filter(ImageFilter.GaussianBlur(self.s(r) * 0.5))
        return b.point(lambda v: 255 if v >= 16 else 0)

    def erode(self, m, r):
        return ImageChops.invert(self.dilate(ImageChops.invert(m), r))

    # -- paints
    def vgrad(self, stops, y0=0, y1=None):
        y1 = self.h if y1 is None else y1
        col = Image.new("L", (1, self.H))
        a, b = self.s(y0), self.s(y1)
        col.putdata([int(255 * clamp01((y - a) / (b - a))) for y in range(self.H)])
        return gradient_map(col.resize((self.W, self.H), Image.NEAREST), stops)

    def hgrad(self, stops, x0=0, x1=None):
        x1 = self.w if x1 is None else x1
        row = Image.new("L", (self.W, 1))
        a, b = self.s(x0), self.s(x1)
        row.putdata([int(255 * clamp01((x - a) / (b - a))) for x in range(self.W)])
        return gradient_map(row.resize((self.W, self.H), Image.NEAREST), stops)

    def rgrad(self, stops, cx, cy, rx, ry=None):
        """Radial gradient: first stop at the centre, last at radius and beyond."""
        ry = rx if ry is None else ry
        n = 256
        small = Image.new("L", (n, n))
        small.putdata([min(255, int(255 * math.hypot((i + 0.5) / n * 2 - 1, (j + 0.5) / n * 2 - 1))) for j in range(n) for i in range(n)])
        gw, gh = max(2, int(self.s(rx) * 2)), max(2, int(self.s(ry) * 2))
        lum = self.mask(255)
        lum.paste(small.resize((gw, gh), Image.BILINEAR), (int(self.s(cx) - gw / 2), int(self.s(cy) - gh / 2)))
        return gradient_map(lum, stops)

    def solid(self, colour):
        return Image.new("RGBA", (self.W, self.H), colour)

    # -- compositing
    def fill(self, m, paint, alpha=1.0):
        bb = m.getbbox()
        if bb is None:
            return
        mc = m.crop(bb)
        if isinstance(paint, tuple):
            src = Image.new("RGBA", mc.size, paint)
        else:
            src = paint.crop(bb)
        a = ImageChops.multiply(src.getchannel("A"), mc)
        if alpha < 1.0:
            a = a.point(lambda v: int(v * alpha))
        src.putalpha(a)
        self.img.alpha_composite(src, dest=(bb[0], bb[1]))

    def shadow(self, m, dx=0, dy=4, blur=6, colour=(0, 0, 0, 110)):
        self.fill(self.blur(self.shift(m, dx, dy), blur), colour)

    def bevel(self, m, d=3, blur=2, light=(255, 255, 255, 90), dark=(0, 0, 0, 70)):
        """Soft light on the upper rim of a shape and shade on the lower rim."""
        if light:
            band = ImageChops.subtract(m, self.shift(m, 0, d))
            self.fill(ImageChops.multiply(self.blur(band, blur), m), light)
        if dark:
            band = ImageChops.subtract(m, self.shift(m, 0, -d))
            self.fill(ImageChops.multiply(self.blur(band, blur), m), dark)

    def inner_shadow(self, m, d=4, blur=4, colour=(0, 0, 0, 120)):
        outside = ImageChops.invert(m)
        band = self.blur(self.shift(outside, 0, d), blur)
        self.fill(ImageChops.multiply(band, m), colour)

    def outline(self, m, width, colour=INK):
        """Paints a rim of `width` around the outside of a shape (under it)."""
        self.fill(self.dilate(m, width), colour)

    def layer(self):
        return Art.__new__(Art)._init_like(self)

    def _init_like(self, other):
        self.w, self.h, self.k, self.W, self.H = other.w, other.h, other.k, other.W, other.H
        self.img = Image.new("RGBA", (self.W, self.H), (0, 0, 0, 0))
        return self

    def alpha_mask(self):
        return self.img.getchannel("A")

    def paste_layer(self, other, alpha=1.0):
        src = other.img
        if alpha < 1.0:
            src = src.copy()
            src.putalpha(src.getchannel("A").point(lambda v: int(v * alpha)))
        self.img.alpha_composite(src)

    def sticker(self, lay, width=3.0, colour=INK, shadow=True, sdy=3, sblur=3, salpha=90):
        """Puts a drawn layer down with an ink outline and a soft drop shadow."""
        m = lay.alpha_mask().point(lambda v: 255 if v > 24 else 0)
        om = self.dilate(m, width) if width > 0 else m
        if shadow:
            self.shadow(om, 0, sdy, sblur, (0, 0, 0, salpha))
        if width > 0:
            self.fill(om, colour)
        self.paste_layer(lay)

    def grain(self, m, amount=18, seed=1, cells=64):
        """Fine paper-like grain inside a mask (light and dark speckle)."""
        n = tile_noise(self.W // self.k, self.H // self.k, cells, seed, octaves=2)
        n = stretch_contrast(n).resize((self.W, self.H), Image.BICUBIC)
        dark = ImageChops.multiply(n.point(lambda v: max(0, 128 - v) * 2), m)
        light = ImageChops.multiply(n.point(lambda v: max(0, v - 128) * 2), m)
        self.fill(dark, (60, 40, 10, amount * 3))
        self.fill(light, (255, 255, 240, amount * 2))

    def finish(self):
        return self.img.resize((self.w, self.h), Image.LANCZOS)


def union(*ms):
    out = ms[0]
    for m in ms[1:]:
        out = ImageChops.lighter(out, m)
    return out


def sub(a, b):
    return ImageChops.subtract(a, b)


def inter(a, b):
    return ImageChops.multiply(a, b)


def star_points(cx, cy, r_out, r_in, n=5, rot=-90):
    pts = []
    for i in range(n * 2):
        r = r_out if i % 2 == 0 else r_in
        ang = math.radians(rot + i * 180 / n)
        pts.append((cx + r * math.cos(ang), cy + r * math.sin(ang)))
    return pts


def reg_poly(cx, cy, r, n, rot=-90):
    return [
        (cx + r * math.cos(math.radians(rot + i * 360 / n)), cy + r * math.sin(math.radians(rot + i * 360 / n)))
        for i in range(n)
    ]


def blob_points(cx, cy, rx, ry, seed, n=64, wobble=0.12, harmonics=5):
    """A closed organic outline: an ellipse pushed in and out by a few sine waves."""
    rnd = random.Random(seed)
    waves = [(rnd.randint(2, 2 + harmonics * 2), rnd.uniform(0, math.tau), rnd.uniform(0.3, 1.0)) for _ in range(harmonics)]
    tot = sum(w[2] for w in waves)
    pts = []
    for i in range(n):
        t = math.tau * i / n
        d = sum(a * math.sin(f * t + p) for f, p, a in waves) / tot
        r = 1 + wobble * d
        pts.append((cx + rx * r * math.cos(t), cy + ry * r * math.sin(t)))
    return pts


# ---------------------------------------------------------------------------
# The picture registry.

PICTURES = {}


def picture(name, w, h, ss=4):
    def register(fn):
        PICTURES[name] = (fn, w, h, ss)
        return fn

    return register


# Sets of pictures drawn together because they must fit one another
# (set name -> (function returning {name: image}, [names])).
SETS = {}


def picture_set(key, names):
    def register(fn):
        SETS[key] = (fn, list(names))
        return fn

    return register


def all_names():
    return sorted(list(PICTURES) + [n for _, names in SETS.values() for n in names])


def job_of(name):
    for key, (_, names) in SETS.items():
        if name in names:
            return key
    return name


def save(name, img):
    path = OUT / f"{name}.png"
    path.parent.mkdir(parents=True, exist_ok=True)
    img.save(path, optimize=True)


def make(name):
    if name in SETS:
        fn, names = SETS[name]
        images = fn()
        assert sorted(images) == sorted(names), f"{name}: drew {sorted(images)}"
        for n, img in images.items():
            save(n, img)
        return ", ".join(names)
    fn, w, h, ss = PICTURES[name]
    a = Art(w, h, ss)
    result = fn(a)
    img = result if isinstance(result, Image.Image) else a.finish()
    assert img.size == (w, h), f"{name}: drew {img.size}, expected {(w, h)}"
    save(name, img)
    return name


# ---------------------------------------------------------------------------
# Interface pieces. Panels and buttons keep their corners inside a 32 px
# border so they can be stretched as nine slices.


def _panel_body(a, fill_stops, rim, rim_hi, inset=4, r=22, rim_w=3):
    body = a.m_rrect((inset, inset, a.w - inset, a.h - inset), r)
    a.shadow(body, 0, 2, 2.5, (0, 0, 0, 120))
    a.fill(body, rim)
    inner = a.m_rrect((inset + rim_w, inset + rim_w, a.w - inset - rim_w, a.h - inset - rim_w), r - rim_w)
    # The rim catches the light along its top edge.
    a.fill(sub(body, a.shift(body, 0, 2)), rim_hi)
    a.fill(inner, a.vgrad(fill_stops, inset, a.h - inset))
    return body, inner


@picture("ui/panel", 256, 256)
def ui_panel(a):
    body, inner = _panel_body(a, [NAVY_MID, NAVY, NAVY_DARK], GOLD, GOLD_HI)
    a.inner_shadow(inner, 2, 3, (0, 0, 0, 140))
    # A fine inner line echoes the gold rim.
    line = sub(a.m_rrect((11, 11, 245, 245), 15), a.m_rrect((12.5, 12.5, 243.5, 243.5), 13.5))
    a.fill(line, with_alpha(GOLD, 70))
    a.bevel(inner, 3, 2, (255, 255, 255, 28), None)


@picture("ui/panel_light", 256, 256)
def ui_panel_light(a):
    body, inner = _panel_body(a, [PARCH_HI, PARCH, PARCH_MID], GOLD_DARK, GOLD_LIGHT)
    a.grain(inner, 10, seed=7)
    a.inner_shadow(inner, 2, 4, (110, 70, 20, 90))
    line = sub(a.m_rrect((11, 11, 245, 245), 15), a.m_rrect((12.5, 12.5, 243.5, 243.5), 13.5))
    a.fill(line, with_alpha(SEPIA, 80))


def _button(a, face, lip, rim, gloss=70, rim_w=2.5):
    r = 26
    body = a.m_rrect((4, 4, a.w - 4, a.h - 6), r)
    a.shadow(body, 0, 3, 2.5, (0, 0, 0, 110))
    a.fill(body, rim)
    lip_m = a.m_rrect((4 + rim_w, 4 + rim_w, a.w - 4 - rim_w, a.h - 6 - rim_w), r - rim_w)
    a.fill(lip_m, lip)
    face_m = a.m_rrect((4 + rim_w, 4 + rim_w, a.w - 4 - rim_w, a.h - 11 - rim_w), r - rim_w)
    a.fill(face_m, a.vgrad(face, 4, a.h - 12))
    # Gloss on the upper half of the face.
    g = inter(face_m, a.m_rrect((12, 8, a.w - 12, a.h * 0.45), 16))
    a.fill(a.blur(g, 1.5), a.vgrad([(255, 255, 255, gloss), (255, 255, 255, 8)], 8, a.h * 0.45))


@picture("ui/button", 256, 96)
def ui_button(a):
    _button(a, [GOLD_HI, GOLD_LIGHT, GOLD], GOLD_DARK, GOLD_DEEP, gloss=80)


@picture("ui/button_dark", 256, 96)
def ui_button_dark(a):
    _button(a, [NAVY_LIGHT, NAVY_MID, NAVY], NAVY_DEEP, GOLD_DARK, gloss=40)


@picture("ui/button_red", 256, 96)
def ui_button_red(a):
    _button(a, [hexc("ff8a6b"), RED_LIGHT, RED], RED_DARK, hexc("5a130d"), gloss=60)


@picture("ui/tab", 256, 96)
def ui_tab(a):
    body = a.m_rrect((4, 6, a.w - 4, a.h - 4), 22)
    a.shadow(body, 0, 2, 2, (0, 0, 0, 90))
    a.fill(body, with_alpha(NAVY_LIGHT, 255))
    inner = a.m_rrect((6, 8, a.w - 6, a.h - 6), 20)
    a.fill(inner, a.vgrad([NAVY_MID, NAVY, NAVY_DARK], 8, a.h - 6))
    a.bevel(inner, 2, 1.5, (255, 255, 255, 35), None)


@picture("ui/tab_active", 256, 96)
def ui_tab_active(a):
    body = a.m_rrect((4, 6, a.w - 4, a.h - 4), 22)
    glow = a.blur(body, 4)
    a.fill(glow, with_alpha(GOLD_LIGHT, 140))
    a.fill(body, GOLD)
    a.fill(sub(body, a.shift(body, 0, 2)), GOLD_HI)
    inner = a.m_rrect((7.5, 9.5, a.w - 7.5, a.h - 7.5), 18.5)
    a.fill(inner, a.vgrad([hexc("4a74b3"), NAVY_LIGHT, NAVY_MID], 9, a.h - 7))
    a.bevel(inner, 3, 2, (255, 255, 255, 60), (0, 0, 0, 40))
    # Gold underline marks the chosen tab.
    a.fill(a.m_rrect((72, a.h - 17, a.w - 72, a.h - 13), 2), GOLD_LIGHT)


@picture("ui/close", 96, 96)
def ui_close(a):
    c = a.m_circle(48, 47, 40)
    a.shadow(c, 0, 3, 3, (0, 0, 0, 120))
    a.fill(c, WHITE)
    a.fill(sub(c, a.shift(c, 0, 2)), WHITE)
    inner = a.m_circle(48, 47, 35)
    a.fill(inner, a.vgrad([RED_LIGHT, RED, RED_DARK], 12, 82))
    a.bevel(inner, 3, 2, (255, 255, 255, 80), (0, 0, 0, 60))
    x = union(a.m_line([(33, 32), (63, 62)], 9), a.m_line([(63, 32), (33, 62)], 9))
    a.shadow(x, 0, 2, 1.5, (80, 0, 0, 120))
    a.fill(x, WHITE)


@picture("ui/notice", 512, 96)
def ui_notice(a):
    body = a.m_rrect((4, 6, a.w - 4, a.h - 6), 42)
    a.shadow(body, 0, 3, 3, (0, 0, 0, 90))
    a.fill(body, a.vgrad([with_alpha(NAVY_MID, 225), with_alpha(NAVY_DARK, 225)], 6, a.h - 6))
    rim = sub(body, a.m_rrect((6, 8, a.w - 6, a.h - 8), 40))
    a.fill(rim, with_alpha(GOLD, 200))
    a.bevel(a.m_rrect((6, 8, a.w - 6, a.h - 8), 40), 2, 2, (255, 255, 255, 30), None)


@picture("ui/bar_track", 512, 48)
def ui_bar_track(a):
    body = a.m_rrect((3, 6, a.w - 3, a.h - 6), 18)
    a.fill(a.shift(body, 0, 1.5), (255, 255, 255, 45))  # light edge under the groove
    a.fill(body, GOLD_DARK)
    inner = a.m_rrect((5, 8, a.w - 5, a.h - 8), 16)
    a.fill(inner, a.vgrad([NAVY_DEEP, NAVY_DARK, NAVY], 8, a.h - 8))
    a.inner_shadow(inner, 3, 2.5, (0, 0, 0, 170))


@picture("ui/bar_handle", 96, 96)
def ui_bar_handle(a):
    c = a.m_circle(48, 46, 36)
    a.shadow(c, 0, 4, 4, (0, 0, 0, 130))
    a.fill(c, GOLD_DEEP)
    inner = a.m_circle(48, 46, 33)
    a.fill(inner, a.rgrad([GOLD_HI, GOLD_LIGHT, GOLD, GOLD_DARK], 40, 34, 44))
    ring = sub(a.m_circle(48, 46, 22), a.m_circle(48, 46, 19))
    a.fill(a.shift(ring, 0, 1), (255, 240, 200, 120))
    a.fill(ring, with_alpha(GOLD_DARK, 200))
    a.fill(a.blur(a.m_ellipse((30, 20, 60, 36)), 3), (255, 255, 255, 120))


@picture("ui/tick", 96, 96)
def ui_tick(a):
    c = a.m_circle(48, 47, 40)
    a.shadow(c, 0, 3, 3, (0, 0, 0, 120))
    a.fill(c, WHITE)
    inner = a.m_circle(48, 47, 35)
    a.fill(inner, a.vgrad([GREEN_LIGHT, GREEN, GREEN_DARK], 12, 82))
    a.bevel(inner, 3, 2, (255, 255, 255, 80), (0, 0, 0, 60))
    chk = a.m_line([(29, 49), (42, 62), (67, 34)], 10)
    a.shadow(chk, 0, 2, 1.5, (0, 60, 10, 130))
    a.fill(chk, WHITE)


@picture("ui/hud_bar", 1024, 128, ss=2)
def ui_hud_bar(a):
    # Even across its width so it can be stretched to any screen width.
    a.fill(a.blur(a.m_rect((-10, -10, a.w + 10, 112)), 5), (0, 0, 0, 110))
    body = a.m_rect((-10, -10, a.w + 10, 108))
    a.fill(body, a.vgrad([with_alpha(NAVY_DEEP, 240), with_alpha(NAVY, 220), with_alpha(NAVY_DARK, 215)], 0, 108))
    a.fill(a.m_rect((-10, 0, a.w + 10, 3)), (255, 255, 255, 18))
    a.fill(a.m_rect((-10, 104, a.w + 10, 108)), GOLD)
    a.fill(a.m_rect((-10, 104, a.w + 10, 105.5)), GOLD_HI)
    a.fill(a.m_rect((-10, 108, a.w + 10, 109.5)), with_alpha(GOLD_DEEP, 200))


@picture("ui/glow", 128, 128)
def ui_glow(a):
    stops = [(0.0, (255, 255, 255, 255)), (0.25, (255, 255, 255, 170)), (0.55, (255, 255, 255, 55)), (1.0, (255, 255, 255, 0))]
    a.img = a.rgrad(stops, 64, 64, 63)


def _coin(a, cx, cy, r, tilt=1.0):
    """A gold coin with a raised rim and a star struck into its face."""
    ry = r * tilt
    edge = a.m_ellipse((cx - r, cy - ry + r * 0.14, cx + r, cy + ry + r * 0.14))
    face = a.m_ellipse((cx - r, cy - ry, cx + r, cy + ry))
    a.fill(edge, a.hgrad([GOLD_DARK, GOLD_DEEP], cx - r, cx + r))
    a.fill(face, a.rgrad([GOLD_HI, GOLD_LIGHT, GOLD, GOLD_DARK], cx - r * 0.35, cy - ry * 0.45, r * 1.6, ry * 1.6))
    k = 0.74
    inner = a.m_ellipse((cx - r * k, cy - ry * k, cx + r * k, cy + ry * k))
    # The sunken field: shaded along its top, lit along its bottom.
    a.fill(inner, a.rgrad([GOLD_LIGHT, GOLD, mix(GOLD, GOLD_DARK, 0.5)], cx + r * 0.2, cy + ry * 0.3, r * 1.1, ry * 1.1))
    d = max(0.6, r * 0.06)
    a.fill(sub(inner, a.shift(inner, 0, d)), with_alpha(GOLD_DEEP, 190))
    a.fill(sub(inner, a.shift(inner, 0, -d)), with_alpha(GOLD_HI, 200))
    st = a.m_poly([(x, cy + (y - cy) * tilt) for x, y in star_points(cx, cy + r * 0.03, r * 0.5, r * 0.22)])
    a.fill(a.shift(st, 0, d), with_alpha(GOLD_DEEP, 200))
    a.fill(st, a.vgrad([GOLD_HI, GOLD_LIGHT], cy - ry * 0.5, cy + ry * 0.5))
    return union(edge, face)


@picture("ui/coin", 64, 64)
def ui_coin(a):
    lay = a.layer()
    _coin(lay, 32, 30, 25)
    lay.fill(lay.blur(lay.m_ellipse((16, 12, 30, 22)), 2), (255, 255, 255, 140))
    a.sticker(lay, 1.5, GOLD_DEEP, sdy=2, sblur=2, salpha=80)


@picture("ui/dust", 64, 64)
def ui_dust(a):
    # A soft cloud of overlapping puffs, lit from above, fading well inside
    # the picture's edge so particles never show a hard border.
    rnd = random.Random(5)
    m = a.mask()
    puffs = []
    for _ in range(7):
        ang, dist = rnd.uniform(0, math.tau), rnd.uniform(3, 9)
        puffs.append((32 + dist * math.cos(ang), 32 + dist * math.sin(ang) * 0.8, rnd.uniform(10, 13)))
    for x, y, r in puffs:
        m = union(m, a.m_circle(x, y, r))
    a.fill(a.blur(m, 3), a.vgrad([(238, 232, 222, 230), (176, 168, 158, 215)], 12, 52))
    for x, y, r in puffs:
        a.fill(a.blur(a.m_circle(x - r * 0.25, y - r * 0.3, r * 0.55), 2.5), (255, 252, 246, 70))


# ---------------------------------------------------------------------------
# The map: sea, land and the decorations that sit on the land.


def _wrap_offsets(x, y, w, h, margin):
    """Offsets at which an element must be repeated so a texture tiles."""
    xs = [0] + ([w] if x < margin else []) + ([-w] if x > w - margin else [])
    ys = [0] + ([h] if y < margin else []) + ([-h] if y > h - margin else [])
    return [(dx, dy) for dx in xs for dy in ys]


@picture("map/sea", 1024, 1024, ss=2)
def map_sea(a):
    n = tile_noise(a.W, a.H, 4, 11, octaves=3)
    a.img = gradient_map(stretch_contrast(n), [SEA_DEEP, hexc("23699a"), SEA, hexc("3a8fb8")])
    # Broad light bands like sun on swell.
    n2 = stretch_contrast(tile_noise(a.W, a.H, 3, 12, octaves=2))
    a.fill(n2.point(lambda v: max(0, v - 150) * 2), (120, 200, 225, 70))
    rnd = random.Random(13)
    waves = a.mask()
    d = ImageDraw.Draw(waves)
    sparkle = a.mask()
    ds = ImageDraw.Draw(sparkle)
    for _ in range(70):
        x, y = rnd.uniform(0, a.w), rnd.uniform(0, a.h)
        size = rnd.uniform(18, 34)
        for ox, oy in _wrap_offsets(x, y, a.w, a.h, 80):
            cx, cy = x + ox, y + oy
            for j, dxx in enumerate((0, size * 1.05)):
                b = a.box((cx + dxx - size / 2, cy - size / 3, cx + dxx + size / 2, cy + size / 3))
                d.arc(b, 200, 340, fill=255, width=int(a.s(2.2)))
    for _ in range(120):
        x, y = rnd.uniform(0, a.w), rnd.uniform(0, a.h)
        r = rnd.uniform(1.0, 2.2)
        for ox, oy in _wrap_offsets(x, y, a.w, a.h, 10):
            ds.ellipse(a.box((x + ox - r * 2, y + oy - r * 0.6, x + ox + r * 2, y + oy + r * 0.6)), fill=255)
    a.fill(waves, (225, 245, 250, 90))
    a.fill(a.blur(sparkle, 0.5), (255, 255, 255, 120))


def _continent(a):
    """The main land mass: a wavy outline scaled to leave sea on every side."""
    rnd = random.Random(21)
    waves = [(f, rnd.uniform(0, math.tau), amp) for f, amp in ((2, 0.06), (3, 0.09), (4, 0.05), (5, 0.06), (7, 0.04), (11, 0.025), (17, 0.014), (29, 0.008), (43, 0.004))]
    n = 900
    raw = []
    for i in range(n):
        t = math.tau * i / n
        r = 1 + sum(amp * math.sin(f * t + p) for f, p, amp in waves)
        raw.append((r * math.cos(t), r * math.sin(t)))
    x0, x1 = min(p[0] for p in raw), max(p[0] for p in raw)
    y0, y1 = min(p[1] for p in raw), max(p[1] for p in raw)
    left, right, top, bottom = 110, a.w - 110, 80, a.h - 70
    pts = [(left + (x - x0) / (x1 - x0) * (right - left), top + (y - y0) / (y1 - y0) * (bottom - top)) for x, y in raw]
    return a.m_poly(pts)


def _land_shape(a):
    m = _continent(a)
    # A few offshore islands in the corners.
    for (ix, iy, rx, ry, seed) in ((120, 120, 54, 30, 3), (1930, 1060, 60, 34, 4), (1950, 110, 40, 26, 5)):
        m = union(m, a.m_poly(blob_points(ix, iy, rx, ry, seed, 90, 0.25, 6)))
    return m


def _mountain(a, x, y, h, light, dark, ink):
    """One peak: a lit west face, a shaded east face, snow on top, inked rim."""
    w = h * 1.0
    outline = [(x - w / 2, y), (x - w * 0.2, y - h * 0.62), (x - w * 0.1, y - h * 0.7), (x, y - h), (x + w * 0.16, y - h * 0.72), (x + w * 0.26, y - h * 0.6), (x + w / 2, y)]
    body = a.m_poly(outline)
    a.fill(a.dilate(body, 1.6), ink)
    a.fill(body, light)
    ridge = [(x, y - h), (x + w * 0.02, y - h * 0.6), (x - w * 0.06, y - h * 0.35), (x + w * 0.04, y)]
    east = inter(a.m_poly(ridge + [(x + w / 2 + 2, y), (x + w * 0.26, y - h * 0.6), (x + w * 0.16, y - h * 0.72)]), body)
    a.fill(east, dark)
    snow = inter(a.m_poly([(x - w * 0.3, y - h * 0.56), (x - w * 0.14, y - h * 0.7), (x - w * 0.08, y - h * 0.62), (x + w * 0.01, y - h * 0.7),
                           (x + w * 0.08, y - h * 0.62), (x + w * 0.2, y - h * 0.68), (x + w * 0.3, y - h * 0.56), (x, y - h * 1.2)]), body)
    a.fill(snow, (255, 252, 242, 235))
    a.fill(inter(snow, east), (200, 205, 215, 110))


@picture("map/land", 2048, 1152, ss=2)
def map_land(a):
    land = _land_shape(a)
    # Shallow water and surf around the coast.
    a.fill(a.blur(a.dilate(land, 46), 28), with_alpha(SHALLOW, 150))
    a.fill(a.blur(a.dilate(land, 16), 8), with_alpha(hexc("b6e3e0"), 170))
    for r in (26, 40):
        ring = sub(a.dilate(land, r + 2.5), a.dilate(land, r))
        a.fill(a.blur(ring, 1), (240, 250, 250, 70 if r == 26 else 40))
    a.fill(sub(a.dilate(land, 5), land), with_alpha(FOAM, 230))
    # Sand along the beach, parchment inland.
    a.fill(land, hexc("ead29a"))
    inland = a.erode(land, 9)
    n = stretch_contrast(tile_noise(a.W // 8, a.H // 8, 5, 22, octaves=3)).resize((a.W, a.H), Image.BICUBIC)
    a.fill(inland, gradient_map(n, [PARCH_HI, PARCH, mix(PARCH, PARCH_MID, 0.6), PARCH_MID]))
    a.grain(inland, 5, seed=23, cells=128)
    # Darker towards the coast, like an old printed map.
    a.inner_shadow(inland, 0, 30, (150, 105, 45, 80))
    base = a
    a = base.layer()
    ink = a.mask()
    d = ImageDraw.Draw(ink)
    # Rivers wind from the hills to the sea.
    for pts in (
        [(760, 470), (720, 560), (660, 640), (600, 760), (470, 900), (330, 990), (240, 1080)],
        [(1290, 430), (1380, 520), (1470, 560), (1600, 650), (1720, 800), (1800, 880), (1920, 960)],
        [(1020, 600), (1040, 700), (1010, 820), (1060, 960), (1080, 1060), (1090, 1150)],
    ):
        smooth = []
        for p0, p1 in zip(pts, pts[1:]):
            for k in range(8):
                t = k / 8
                smooth.append((p0[0] + (p1[0] - p0[0]) * t + 10 * math.sin(t * math.pi * 2), p0[1] + (p1[1] - p0[1]) * t))
        smooth.append(pts[-1])
        a.fill(a.m_line(smooth, 7), with_alpha(SEA_LIGHT, 200))
        a.fill(a.m_line(smooth, 2.5), (220, 245, 250, 140))
    # A lake.
    lake = a.m_poly(blob_points(1200, 760, 70, 38, 31, 90, 0.2, 4))
    a.fill(a.dilate(lake, 3), hexc("e8d7a6"))
    a.fill(lake, a.vgrad([SEA_LIGHT, SEA], 720, 800))
    d.line(a.pts(blob_points(1200, 760, 71, 39, 31, 90, 0.2, 4) + [blob_points(1200, 760, 71, 39, 31, 90, 0.2, 4)[0]]), fill=255, width=int(a.s(1.5)))
    # Mountain ranges, drawn back to front so nearer peaks cover farther ones.
    rnd = random.Random(24)
    light, dark = hexc("d8bd8c"), hexc("a7844e")
    peaks = []
    for (x0, y0, x1, y1, count) in ((600, 360, 980, 420, 9), (1250, 300, 1560, 380, 8), (420, 640, 560, 720, 4), (1480, 820, 1660, 760, 5)):
        for i in range(count):
            t = i / max(1, count - 1)
            peaks.append((y0 + (y1 - y0) * t + rnd.uniform(-16, 16), x0 + (x1 - x0) * t + rnd.uniform(-14, 14), rnd.uniform(46, 80)))
    for y, x, h in sorted(peaks):
        _mountain(a, x, y, h, light, dark, with_alpha(SEPIA, 200))
    # Forests: clusters of round trees.
    tree_dark, tree_light = hexc("7f9a55"), hexc("a7bd74")
    for (fx, fy, spread, count) in ((330, 480, 90, 18), (860, 880, 110, 22), (1650, 520, 80, 14), (1330, 980, 90, 14), (560, 280, 60, 8), (1780, 700, 60, 9)):
        trees = sorted((fx + rnd.gauss(0, spread * 0.6), fy + rnd.gauss(0, spread * 0.35)) for _ in range(count))
        for tx, ty in sorted(trees, key=lambda p: p[1]):
            r = rnd.uniform(11, 16)
            trunk = a.m_rect((tx - 1.5, ty, tx + 1.5, ty + r * 0.9))
            crown = a.m_circle(tx, ty - r * 0.2, r)
            a.fill(a.dilate(union(trunk, crown), 1.5), with_alpha(SEPIA, 190))
            a.fill(trunk, hexc("7a5a34"))
            a.fill(crown, tree_dark)
            a.fill(inter(a.m_circle(tx - r * 0.3, ty - r * 0.5, r * 0.6), crown), tree_light)
    a.fill(ink, with_alpha(SEPIA, 150))
    # Keep the drawings on land; rivers may run right up to the beach.
    a.img.putalpha(inter(a.alpha_mask(), a.erode(land, 6)))
    base.paste_layer(a)
    # The coastline itself, inked.
    base.fill(sub(land, base.erode(land, 2.5)), with_alpha(hexc("8a6a3e"), 230))


@picture("map/ground", 512, 64)
def map_ground(a):
    # Repeats seamlessly along its width.
    soil = a.m_rect((-4, 18, a.w + 4, a.h + 4))
    a.fill(soil, a.vgrad([hexc("a0703f"), hexc("7f532b"), hexc("5f3c1e")], 18, 64))
    rnd = random.Random(41)
    for _ in range(26):
        x, y = rnd.uniform(0, a.w), rnd.uniform(30, 58)
        rx, ry = rnd.uniform(5, 11), rnd.uniform(3, 6)
        for ox, _oy in _wrap_offsets(x, y, a.w, 10000, 16):
            st = a.m_ellipse((x + ox - rx, y - ry, x + ox + rx, y + ry))
            a.fill(a.shift(st, 0, 1.5), (40, 22, 8, 120))
            a.fill(st, hexc("b59473"))
            a.fill(a.blur(inter(st, a.shift(st, 0, 2)), 0.8), (255, 240, 220, 40))
    top = []
    for i in range(129):
        x = a.w * i / 128
        y = 20 + 3 * math.sin(x / a.w * math.tau * 4) + 2 * math.sin(x / a.w * math.tau * 11 + 1)
        top.append((x, y))
    blades = a.mask()
    d = ImageDraw.Draw(blades)
    for i in range(96):
        x = a.w * i / 96
        h = 7 + 4 * ((i * 7) % 5) / 4
        d.polygon(a.pts([(x - 3, 14), (x + 1.5, 14 - h), (x + 3, 14)]), fill=255)
    grass = union(a.m_rect((-4, 12, a.w + 4, 22)), blades, inter(a.m_rect((-4, 12, a.w + 4, 40)), a.m_poly([(-4, 12)] + [(x, y + 6) for x, y in top] + [(a.w + 4, 12)])))
    a.shadow(grass, 0, 3, 2, (30, 15, 0, 110))
    a.fill(grass, a.vgrad([hexc("b3db76"), GRASS, GRASS_DARK], 4, 30))
    a.fill(a.m_rect((-4, 12, a.w + 4, 14)), (255, 255, 220, 50))


def _ground_patch(a, x0, x1, y, depth=26):
    """The grassy oval that a map decoration stands on."""
    m = a.m_ellipse((x0, y - depth / 2, x1, y + depth / 2))
    a.shadow(m, 0, 4, 5, (40, 25, 0, 90))
    a.fill(m, a.vgrad([hexc("a9cf73"), GRASS, GRASS_DARK], y - depth / 2, y + depth / 2))
    a.fill(sub(m, a.shift(m, 0, 3)), (255, 255, 230, 60))
    return m


def _tree(lay, x, y, r, dark=hexc("4f8a3c"), light=hexc("86bd5a")):
    lay.fill(lay.m_rect((x - r * 0.14, y - r * 0.4, x + r * 0.14, y + r * 0.5)), WOOD_DARK)
    c = union(lay.m_circle(x, y - r, r), lay.m_circle(x - r * 0.55, y - r * 0.55, r * 0.7), lay.m_circle(x + r * 0.55, y - r * 0.55, r * 0.7))
    lay.fill(c, lay.rgrad([light, dark], x - r * 0.4, y - r * 1.4, r * 1.8))


def _house(lay, x, y, w, h, wall, roof, roof_h=None):
    roof_h = roof_h or w * 0.55
    lay.fill(lay.m_rect((x, y - h, x + w, y)), lay.vgrad([mix(wall, WHITE, 0.2), wall], y - h, y))
    lay.fill(lay.m_poly([(x - w * 0.1, y - h), (x + w / 2, y - h - roof_h), (x + w * 1.1, y - h)]), lay.vgrad([mix(roof, WHITE, 0.2), roof], y - h - roof_h, y - h))
    ww = w * 0.2
    lay.fill(lay.m_rect((x + w / 2 - ww / 2, y - h * 0.55, x + w / 2 + ww / 2, y)), WOOD_DARK)
    for wx in (x + w * 0.12, x + w * 0.7):
        lay.fill(lay.m_rect((wx, y - h * 0.8, wx + ww, y - h * 0.55)), hexc("ffe9a6"))


@picture("map/town", 256, 256)
def town(a):
    _ground_patch(a, 12, 244, 200, 92)
    lay = a.layer()
    # A church tower at the back, houses in front.
    lay.fill(lay.m_rect((112, 66, 144, 160)), lay.hgrad([hexc("f1e4c6"), hexc("cdbb94")], 112, 144))
    lay.fill(lay.m_poly([(106, 68), (128, 18), (150, 68)]), lay.vgrad([hexc("5a7fb0"), hexc("2f4f80")], 18, 68))
    lay.fill(lay.m_circle(128, 88, 8), GOLD)
    lay.fill(lay.m_rrect((122, 120, 134, 160), 6), WOOD_DARK)
    houses = [(44, 176, 48, 40, hexc("f4e7cc"), RED), (160, 170, 52, 44, hexc("eddcb8"), hexc("b5532e")), (84, 196, 44, 34, hexc("f0e2c4"), hexc("c9683a")),
              (150, 210, 46, 36, hexc("f6ead2"), RED), (34, 222, 40, 30, hexc("e9d7b2"), hexc("b5532e")), (196, 222, 40, 32, hexc("f0e2c4"), RED)]
    for x, y, w, h, wall, roof in houses:
        _house(lay, x, y, w, h, wall, roof)
    for tx, ty, r in ((20, 190, 13), (232, 190, 12), (108, 230, 10)):
        _tree(lay, tx, ty, r)
    a.sticker(lay, 2.5, INK, sdy=3, sblur=3, salpha=70)


# ---------------------------------------------------------------------------
# Territories: the continent of map/land cut into ten regions, one picture
# each. The pictures are white with soft shading and partly see-through, so a
# colour tint shows the owner while the land's drawings stay visible beneath.
# territories.json gives each region's place on the land picture.

TERRITORY_IDS = "ABCDEFGHIJ"
# Seed points of the regions, in land picture pixels, roughly west to east.
TERRITORY_SEEDS = [(330, 560), (640, 290), (620, 820), (930, 540), (1000, 930), (1030, 220), (1330, 430), (1360, 840), (1680, 330), (1720, 700)]
TERRITORY_NAMES = [f"map/territory_{t.lower()}" for t in TERRITORY_IDS]


def _territory_labels(lw, lh, scale):
    """Nearest-seed regions on a coarse grid, with borders made wavy by
    warping each point with smooth noise before the distance test."""
    gw, gh = lw // scale, lh // scale
    nx = list(tile_noise(gw, gh, 6, 201, octaves=2).getdata())
    ny = list(tile_noise(gw, gh, 6, 202, octaves=2).getdata())
    seeds = [(x / scale, y / scale) for x, y in TERRITORY_SEEDS]
    warp = 70.0 / scale
    labels = []
    for j in range(gh):
        for i in range(gw):
            k = j * gw + i
            x = i + (nx[k] / 127.5 - 1) * warp
            y = j + (ny[k] / 127.5 - 1) * warp
            labels.append(min(range(len(seeds)), key=lambda s: (seeds[s][0] - x) ** 2 + (seeds[s][1] - y) ** 2))
    return gw, gh, labels


@picture_set("map/territories", TERRITORY_NAMES)
def territories():
    import json

    a = Art(2048, 1152, 2)
    inland = a.erode(_continent(a), 12)
    scale = 2
    gw, gh, labels = _territory_labels(a.w, a.h, scale)
    coarse_land = inland.resize((gw, gh), Image.BILINEAR).load()
    # Neighbours: regions that meet somewhere on land.
    touching = set()
    for j in range(gh - 1):
        for i in range(gw - 1):
            if coarse_land[i, j] < 128:
                continue
            here = labels[j * gw + i]
            for other in (labels[j * gw + i + 1], labels[(j + 1) * gw + i]):
                if other != here:
                    touching.add((min(here, other), max(here, other)))
    images, layout = {}, []
    for k, tid in enumerate(TERRITORY_IDS):
        coarse = Image.new("L", (gw, gh))
        coarse.putdata([255 if v == k else 0 for v in labels])
        region = coarse.resize((a.W, a.H), Image.BICUBIC).filter(ImageFilter.GaussianBlur(5)).point(lambda v: 255 if v >= 128 else 0)
        # Grow each region a little so neighbours overlap instead of leaving
        # pin-holes where three of them meet.
        region = inter(a.dilate(region, 1.5), inland)
        bb = region.getbbox()
        pad = 8 * a.k
        bb = (max(0, bb[0] - pad) // a.k * a.k, max(0, bb[1] - pad) // a.k * a.k,
              min(a.W, bb[2] + pad + a.k - 1) // a.k * a.k, min(a.H, bb[3] + pad + a.k - 1) // a.k * a.k)
        m = region.crop(bb)
        t = Art((bb[2] - bb[0]) // a.k, (bb[3] - bb[1]) // a.k, a.k)
        # Brighter in the middle, a darker rim and a firm border line.
        rim = ImageChops.subtract(m, t.blur(t.erode(m, 14), 10))
        line = sub(m, t.erode(m, 2.5))
        t.fill(m, (255, 255, 255, 150))
        t.fill(rim, (190, 190, 190, 200))
        t.fill(line, (120, 120, 120, 235))
        images[TERRITORY_NAMES[k]] = t.finish()
        cells = [i for i, v in enumerate(labels) if v == k and coarse_land[i % gw, i // gw] >= 128]
        cx = sum(i % gw for i in cells) / len(cells) * scale
        cy = sum(i // gw for i in cells) / len(cells) * scale
        layout.append({
            "id": tid,
            "sprite": TERRITORY_NAMES[k],
            "rect": [bb[0] // a.k, bb[1] // a.k, (bb[2] - bb[0]) // a.k, (bb[3] - bb[1]) // a.k],
            "centre": [round(cx), round(cy)],
            "neighbours": sorted(TERRITORY_IDS[o] for pair in touching if k in pair for o in pair if o != k),
        })
    doc = {
        "about": "Regions of map/land.png. rect = [x, y, width, height] and centre = [x, y] in pixels of the "
                 "2048 x 1152 land picture, y downwards; neighbours share a border on land.",
        "landSize": [a.w, a.h],
        "territories": layout,
    }
    (OUT / "map").mkdir(parents=True, exist_ok=True)
    # One territory per line keeps the file easy to read and to diff.
    rows = ",\n".join("    " + json.dumps(t) for t in layout)
    head = json.dumps({k: v for k, v in doc.items() if k != "territories"})[:-1]
    with open(OUT / "map" / "territories.json", "w") as f:
        f.write(head + ',\n  "territories": [\n' + rows + "\n  ]\n}\n")
    return images


@picture("map/capital_star", 128, 128)
def capital_star(a):
    a.fill(a.mask(255), a.rgrad([(255, 240, 170, 170), (255, 220, 120, 60), (255, 220, 120, 0)], 64, 64, 62))
    lay = a.layer()
    st = lay.m_poly(star_points(64, 67, 46, 19))
    lay.fill(st, lay.rgrad([GOLD_HI, GOLD_LIGHT, GOLD, GOLD_DARK], 56, 52, 60))
    # Facets: each point has a lit and a shaded half.
    pts = star_points(64, 67, 46, 19)
    for i in range(0, 10, 2):
        tip, left = pts[i], pts[i - 1]
        lay.fill(lay.m_poly([(64, 67), tip, left]), (255, 255, 255, 60))
    a.sticker(lay, 3.5, INK, sdy=3, sblur=3, salpha=100)


@picture("map/army_marker", 128, 128)
def army_marker(a):
    # A war banner on a short pole, crossed swords on red.
    lay = a.layer()
    lay.fill(lay.m_rrect((24, 10, 32, 120), 3), lay.hgrad([WOOD_LIGHT, WOOD_DARK], 24, 32))
    lay.fill(lay.m_circle(28, 12, 6), GOLD)
    banner = lay.m_poly([(32, 20), (108, 20), (96, 46), (108, 72), (32, 72)])
    lay.fill(banner, lay.vgrad([RED_LIGHT, RED, RED_DARK], 20, 72))
    for flip in (1, -1):
        x0, x1 = (48, 84) if flip == 1 else (84, 48)
        lay.fill(lay.m_line([(x0, 30), (x1, 62)], 4), STEEL_HI)
        lay.fill(lay.m_line([(x0 + (6 if flip == 1 else -6), 56), (x0 + (-4 if flip == 1 else 4), 64)], 4), GOLD)
    lay.fill(lay.m_rect((32, 66, 108, 72)), with_alpha(RED_DARK, 200))
    a.sticker(lay, 3.0, INK, sdy=3, sblur=3, salpha=90)


@picture("map/townsperson", 64, 96)
def townsperson(a):
    lay = a.layer()
    lay.fill(lay.m_rrect((22, 66, 30, 92), 4), hexc("3a3f55"))
    lay.fill(lay.m_rrect((34, 66, 42, 92), 4), hexc("3a3f55"))
    lay.fill(lay.m_rrect((16, 34, 48, 72), 12), lay.vgrad([hexc("5b8fd6"), hexc("2f5fa6")], 34, 72))
    lay.fill(lay.m_rrect((10, 38, 18, 64), 4), hexc("4a7ec4"))
    lay.fill(lay.m_rrect((46, 38, 54, 64), 4), hexc("4a7ec4"))
    lay.fill(lay.m_circle(32, 22, 13), lay.rgrad([hexc("f7d6b4"), hexc("e8b88e")], 28, 18, 16))
    lay.fill(inter(lay.m_circle(32, 22, 13), lay.m_rect((16, 6, 48, 18))), hexc("5a3a22"))
    a.sticker(lay, 2.5, INK, sdy=2, sblur=2, salpha=80)


# ---------------------------------------------------------------------------


def contact_sheet(names, path):
    cell, pad = 200, 14
    cols = 8
    rows = (len(names) + cols - 1) // cols
    sheet = Image.new("RGBA", (cols * (cell + pad) + pad, rows * (cell + pad + 16) + pad), (98, 104, 116, 255))
    d = ImageDraw.Draw(sheet)
    for i, n in enumerate(names):
        img = Image.open(OUT / f"{n}.png").convert("RGBA")
        img.thumbnail((cell, cell), Image.LANCZOS)
        x = pad + (i % cols) * (cell + pad)
        y = pad + (i // cols) * (cell + pad + 16)
        # A checker behind transparent pictures shows their edges.
        for cy in range(0, cell, 20):
            for cx in range(0, cell, 20):
                if (cx + cy) // 20 % 2:
                    d.rectangle([x + cx, y + cy, x + cx + 19, y + cy + 19], fill=(110, 116, 128, 255))
        sheet.alpha_composite(img, (x + (cell - img.width) // 2, y + (cell - img.height) // 2))
        d.text((x, y + cell + 2), n, fill=(255, 255, 255, 255))
    sheet.save(path)


def main():
    ap = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    ap.add_argument("names", nargs="*", help="picture names or patterns (default: all)")
    ap.add_argument("--list", action="store_true", help="print the picture names and exit")
    ap.add_argument("--sheet", help="write a contact sheet of the chosen pictures to this file")
    ap.add_argument("-j", "--jobs", type=int, default=os.cpu_count() or 1)
    args = ap.parse_args()
    if args.list:
        print("\n".join(all_names()))
        return 0
    names = all_names()
    if args.names:
        chosen = [n for n in names if any(fnmatch.fnmatch(n, p) for p in args.names)]
        unknown = [p for p in args.names if not any(fnmatch.fnmatch(n, p) for n in names)]
        if unknown:
            print("unknown picture: " + ", ".join(unknown), file=sys.stderr)
            return 2
        names = chosen
    jobs = sorted({job_of(n) for n in names})
    if args.jobs > 1 and len(jobs) > 1:
        with ProcessPoolExecutor(args.jobs) as pool:
            for n in pool.map(make, jobs):
                print("drew", n)
    else:
        for n in jobs:
            print("drew", make(n))
    if args.sheet:
        contact_sheet(names, args.sheet)
    return 0


if __name__ == "__main__":
    sys.exit(main())
