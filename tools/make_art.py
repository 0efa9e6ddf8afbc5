#!/usr/bin/python3
"""Draws every picture of the game into assets/sprites/<group>/<name>.png.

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
# Icons: a flat glyph with an ink outline and a soft shadow, 128 x 128.


def icon(name):
    def register(fn):
        def draw(a):
            lay = a.layer()
            fn(lay)
            a.sticker(lay, 4.0, INK, sdy=4, sblur=3, salpha=90)

        PICTURES[f"ui/{name}"] = (draw, 128, 128, 4)
        return fn

    return register


def _person(a, cx, top, scale, body, skin=hexc("f3c9a0"), hair=hexc("4a3020")):
    """A rounded bust: head and shoulders."""
    hr = 15 * scale
    head = a.m_circle(cx, top + hr, hr)
    shoulders = a.m_rrect((cx - 27 * scale, top + hr * 2 + 2 * scale, cx + 27 * scale, top + hr * 2 + 44 * scale), 22 * scale)
    a.fill(shoulders, a.vgrad([mix(body, WHITE, 0.25), body, mix(body, BLACK, 0.25)], top + hr * 2, top + hr * 2 + 44 * scale))
    a.fill(head, a.rgrad([mix(skin, WHITE, 0.3), skin, mix(skin, BLACK, 0.15)], cx - hr * 0.3, top + hr * 0.7, hr * 1.4))
    cap = inter(head, a.m_rect((cx - hr, top - 1, cx + hr, top + hr * 0.65)))
    a.fill(cap, hair)
    return union(head, shoulders)


@icon("icon_gold")
def icon_gold(a):
    for cx, cy, r in ((44, 86, 26), (84, 84, 26), (64, 54, 30)):
        _coin(a, cx, cy, r, 0.9)
    a.fill(a.blur(a.m_ellipse((46, 32, 64, 44)), 2.5), (255, 255, 255, 150))


@icon("icon_population")
def icon_population(a):
    lay_back = a.layer()
    _person(lay_back, 34, 22, 0.78, hexc("3f7fc1"))
    _person(lay_back, 94, 22, 0.78, hexc("5aa35c"))
    a.sticker(lay_back, 3.0, INK, shadow=False)
    front = a.layer()
    _person(front, 64, 32, 1.0, GOLD)
    a.sticker(front, 3.5, INK, shadow=True, sdy=2, sblur=2, salpha=60)


@icon("icon_people")
def icon_people(a):
    _person(a, 64, 16, 1.45, hexc("4f86c6"))


@icon("icon_stability")
def icon_stability(a):
    # Balance scales: steady rule and equal pans.
    steel = [STEEL_HI, STEEL, STEEL_DARK]
    a.fill(a.m_rrect((59, 24, 69, 104), 4), a.hgrad(steel, 59, 69))
    a.fill(a.m_rrect((36, 100, 92, 112), 5), a.vgrad([GOLD_LIGHT, GOLD, GOLD_DARK], 100, 112))
    a.fill(a.m_rrect((16, 34, 112, 42), 4), a.vgrad([GOLD_HI, GOLD, GOLD_DARK], 34, 42))
    a.fill(a.m_circle(64, 30, 9), a.rgrad([GOLD_HI, GOLD, GOLD_DARK], 61, 27, 10))
    for cx in (28, 100):
        a.fill(a.m_line([(cx, 40), (cx - 16, 76)], 2.5), STEEL_DARK)
        a.fill(a.m_line([(cx, 40), (cx + 16, 76)], 2.5), STEEL_DARK)
        pan = a.m_pieslice((cx - 22, 58, cx + 22, 94), 0, 180)
        a.fill(pan, a.vgrad([GOLD_LIGHT, GOLD, GOLD_DARK], 76, 94))
        a.fill(a.m_rect((cx - 22, 74, cx + 22, 78)), GOLD_HI)


@icon("icon_power")
def icon_power(a):
    # Two crossed swords.
    for flip in (1, -1):
        lay = a.layer()
        cx = 64
        ang = math.radians(45 * flip)

        def rot(x, y):
            dx, dy = x - cx, y - 64
            return (cx + dx * math.cos(ang) - dy * math.sin(ang), 64 + dx * math.sin(ang) + dy * math.cos(ang))

        blade = [rot(x, y) for x, y in ((58, 88), (58, 22), (64, 8), (70, 22), (70, 88))]
        lay.fill(lay.m_poly(blade), lay.hgrad([STEEL_HI, STEEL, STEEL_DARK], 40, 88))
        lay.fill(lay.m_poly([rot(x, y) for x, y in ((63, 86), (63, 16), (65, 16), (65, 86))]), (255, 255, 255, 160))
        lay.fill(lay.m_poly([rot(x, y) for x, y in ((44, 86), (84, 86), (84, 94), (44, 94))]), GOLD)
        lay.fill(lay.m_poly([rot(x, y) for x, y in ((60, 94), (68, 94), (68, 112), (60, 112))]), WOOD_DARK)
        lay.fill(lay.m_circle(*rot(64, 116), 6), GOLD)
        a.sticker(lay, 3.5, INK, shadow=flip == 1, sdy=2, sblur=2, salpha=70)


@icon("icon_soldier")
def icon_soldier(a):
    # A helmet seen from the front, with a strap.
    a.fill(a.m_rrect((40, 70, 88, 108), 16), a.rgrad([hexc("f6d2ae"), hexc("e7b58a"), hexc("c98f62")], 58, 82, 34))
    dome = a.m_pieslice((16, 20, 112, 116), 180, 360)
    brim = a.m_rrect((10, 62, 118, 76), 7)
    a.fill(dome, a.rgrad([OLIVE_LIGHT, OLIVE, OLIVE_DARK], 50, 40, 60))
    a.fill(brim, a.vgrad([OLIVE, OLIVE_DARK], 62, 76))
    a.fill(a.m_line([(42, 76), (64, 102), (86, 76)], 3), OLIVE_DARK)
    a.fill(a.blur(a.m_ellipse((36, 30, 66, 48)), 3), (255, 255, 255, 90))
    a.fill(a.m_poly(star_points(64, 46, 11, 4.5)), GOLD_LIGHT)


@icon("icon_police")
def icon_police(a):
    shield = [(64, 12), (108, 26), (104, 70), (64, 116), (24, 70), (20, 26)]
    a.fill(a.m_poly(shield), a.vgrad([hexc("5b8fd6"), hexc("2f5fa6"), hexc("1d3f78")], 12, 116))
    inner = [(64, 22), (98, 33), (95, 68), (64, 104), (33, 68), (30, 33)]
    rim = sub(a.m_poly(shield), a.m_poly(inner))
    a.fill(rim, a.vgrad([GOLD_HI, GOLD, GOLD_DARK], 12, 116))
    st = a.m_poly(star_points(64, 60, 24, 10))
    a.fill(a.shift(st, 0, 2), (0, 0, 0, 80))
    a.fill(st, a.vgrad([GOLD_HI, GOLD_LIGHT, GOLD], 36, 84))


@icon("icon_doctor")
def icon_doctor(a):
    plate = a.m_rrect((14, 14, 114, 114), 26)
    a.fill(plate, a.vgrad([WHITE, hexc("e8eef3"), hexc("c9d4de")], 14, 114))
    cross = union(a.m_rrect((50, 26, 78, 102), 6), a.m_rrect((26, 50, 102, 78), 6))
    a.fill(cross, a.vgrad([RED_LIGHT, RED, RED_DARK], 26, 102))
    a.bevel(cross, 2.5, 1.5, (255, 255, 255, 90), (0, 0, 0, 50))


@icon("icon_crime")
def icon_crime(a):
    # A masked face: the thief's eye mask over a dark hood.
    hood = a.m_circle(64, 66, 48)
    a.fill(hood, a.rgrad([hexc("4b4f63"), hexc("2b2e3d"), hexc("1a1c26")], 52, 50, 56))
    face = a.m_ellipse((34, 34, 94, 104))
    a.fill(face, a.rgrad([hexc("f0c49c"), hexc("dba67c"), hexc("b67f57")], 56, 56, 44))
    mask = a.m_poly([(22, 52), (106, 52), (104, 74), (84, 80), (70, 72), (58, 72), (44, 80), (24, 74)])
    a.fill(mask, a.vgrad([hexc("e0483a"), RED_DARK], 52, 80))
    for ex in (48, 80):
        a.fill(a.m_ellipse((ex - 9, 58, ex + 9, 69)), WHITE)
        a.fill(a.m_circle(ex + 1, 63.5, 4), INK)
    a.fill(a.m_line([(52, 92), (64, 89), (76, 92)], 3), hexc("7a4a30"))


@icon("icon_tax")
def icon_tax(a):
    # A tied money sack marked with a coin.
    sack = union(a.m_ellipse((16, 54, 112, 118)), a.m_poly([(46, 44), (82, 44), (104, 74), (24, 74)]))
    a.fill(sack, a.rgrad([hexc("ecd09c"), hexc("c99a58"), hexc("8f6330")], 52, 68, 70))
    a.fill(a.m_line([(44, 60), (38, 80), (40, 100)], 2), with_alpha(hexc("8f6330"), 120))
    a.fill(a.m_line([(86, 60), (92, 82), (90, 100)], 2), with_alpha(hexc("8f6330"), 120))
    # The gathered cloth above the tie fans out.
    tuft = a.m_poly([(52, 46), (36, 20), (50, 26), (58, 14), (64, 24), (72, 12), (78, 26), (92, 20), (76, 46)])
    a.fill(tuft, a.vgrad([hexc("e7c68e"), hexc("b78748")], 12, 46))
    a.fill(a.m_rrect((44, 40, 84, 50), 4), a.vgrad([RED_LIGHT, RED_DARK], 40, 50))
    _coin(a, 64, 82, 20)


@picture("ui/flag_1", 256, 160)
def flag_1(a):
    return _flag(a, _flag1_design)


@picture("ui/flag_2", 256, 160)
def flag_2(a):
    return _flag(a, _flag2_design)


@picture("ui/flag_3", 256, 160)
def flag_3(a):
    return _flag(a, _flag3_design)


def _flag1_design(f):
    # Crimson field, a dark hoist band with a golden sun, a gold stripe across.
    f.fill(f.mask(255), hexc("b3202b"))
    f.fill(f.m_rect((0, 92, f.w, 108)), GOLD)
    f.fill(f.m_rect((0, 0, 78, f.h)), hexc("1b2140"))
    f.fill(f.m_rect((78, 0, 84, f.h)), GOLD)
    cx, cy = 39, 52
    for i in range(12):
        ang = math.tau * i / 12
        f.fill(f.m_poly([(cx + 15 * math.cos(ang - 0.15), cy + 15 * math.sin(ang - 0.15)),
                         (cx + 27 * math.cos(ang), cy + 27 * math.sin(ang)),
                         (cx + 15 * math.cos(ang + 0.15), cy + 15 * math.sin(ang + 0.15))]), GOLD)
    f.fill(f.m_circle(cx, cy, 14), GOLD)
    f.fill(f.m_circle(cx, cy, 9), GOLD_LIGHT)


def _flag2_design(f):
    # Green field split by a white diagonal band, a gold tower in the upper corner.
    f.fill(f.mask(255), hexc("1f7a4a"))
    f.fill(f.m_poly([(f.w, 0), (f.w, f.h), (0, f.h)]), hexc("14553a"))
    f.fill(f.m_poly([(-10, f.h - 6), (f.w - 30, -10), (f.w + 10, -10), (20, f.h + 10), (-10, f.h + 10)]), hexc("f4f0e0"))
    f.fill(f.m_poly([(-10, f.h + 4), (f.w - 8, -10), (f.w + 10, -10), (10, f.h + 10)]), GOLD)
    tower = union(f.m_rect((34, 30, 62, 72)), f.m_rect((30, 22, 38, 32)), f.m_rect((44, 22, 52, 32)), f.m_rect((58, 22, 66, 32)), f.m_rect((30, 28, 66, 34)))
    f.fill(tower, GOLD)
    f.fill(f.m_rrect((44, 52, 52, 72), 4), hexc("14553a"))


def _flag3_design(f):
    # Navy field, a sky-blue lower triangle and a white eight-pointed star.
    f.fill(f.mask(255), hexc("1b2e63"))
    f.fill(f.m_poly([(0, f.h), (f.w, f.h * 0.45), (f.w, f.h)]), hexc("4aa3d8"))
    f.fill(f.m_poly([(0, f.h - 8), (f.w, f.h * 0.45 - 8), (f.w, f.h * 0.45), (0, f.h)]), hexc("f4f0e0"))
    f.fill(f.m_poly(star_points(64, 56, 30, 13, 8)), hexc("f4f0e0"))
    f.fill(f.m_circle(64, 56, 8), GOLD)
    for i in range(3):
        f.fill(f.m_rect((132, 22 + i * 14, 230, 28 + i * 14)), GOLD)


def _flag(a, design):
    """A flag on a short pole edge, waving gently, with a soft outline."""
    fw, fh = 236, 136
    f = Art(fw, fh, a.k)
    design(f)
    cloth = f.img
    # Wave: shift thin columns up and down and darken the troughs.
    waved = Image.new("RGBA", (a.W, a.H), (0, 0, 0, 0))
    shade = Image.new("L", (a.W, a.H), 0)
    x0, y0 = int(a.s(12)), int(a.s(10))
    step = 2
    for x in range(0, cloth.width, step):
        t = x / cloth.width
        phase = math.sin(t * math.tau * 1.2 + 0.6)
        dy = a.s(4) * phase * (0.35 + t)
        col = cloth.crop((x, 0, x + step, cloth.height))
        waved.paste(col, (x0 + x, int(y0 + dy)))
        light = int(128 + 70 * math.cos(t * math.tau * 1.2 + 0.6))
        shade.paste(light, (x0 + x, int(y0 + dy), x0 + x + step, int(y0 + dy) + cloth.height))
    m = waved.getchannel("A")
    a.shadow(m, 0, 3, 3, (0, 0, 0, 100))
    a.fill(a.dilate(m, 2), INK)
    a.img.alpha_composite(waved)
    dark = inter(shade.point(lambda v: max(0, 128 - v) * 2), m)
    light = inter(shade.point(lambda v: max(0, v - 128) * 2), m)
    a.fill(dark, (0, 0, 20, 70))
    a.fill(light, (255, 255, 255, 45))
    # The hoist edge, where the flag is sewn to its pole.
    a.fill(a.m_rrect((6, 4, 14, 156), 3), a.hgrad([STEEL_HI, STEEL, STEEL_DARK], 6, 14))
    a.fill(a.m_circle(10, 6, 5), GOLD)


# ---------------------------------------------------------------------------
# The map: sea, land, the tax chest and the decorations that sit on the land.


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


def _chest_body(a, ox=0, oy=0):
    """The front of the chest: wood planks, iron bands and a lock plate."""
    body = a.m_rrect((34, 122, 222, 236), 10)
    a.fill(body, a.vgrad([WOOD_LIGHT, WOOD, WOOD_DARK], 122, 236))
    for y in (158, 196):
        a.fill(a.m_rect((38, y, 218, y + 2.5)), with_alpha(WOOD_DARK, 200))
        a.fill(a.m_rect((38, y + 2.5, 218, y + 4)), (255, 220, 170, 40))
    band = [GOLD_LIGHT, GOLD, GOLD_DARK]
    for x in (52, 190):
        a.fill(a.m_rect((x, 122, x + 14, 236)), a.vgrad(band, 122, 236))
        for y in (134, 178, 222):
            a.fill(a.m_circle(x + 7, y, 2.6), GOLD_HI)
    a.fill(a.m_rect((34, 122, 222, 134)), a.vgrad(band, 122, 134))
    plate = a.m_rrect((112, 132, 144, 174), 6)
    a.fill(plate, a.vgrad([GOLD_HI, GOLD, GOLD_DARK], 132, 174))
    a.fill(a.m_circle(128, 148, 5), INK)
    a.fill(a.m_poly([(125, 150), (131, 150), (133, 164), (123, 164)]), INK)
    a.bevel(body, 3, 2, (255, 230, 190, 50), (0, 0, 0, 60))
    return body


def _chest(a, full):
    lay = a.layer()
    # The lid stands open behind the chest, showing its inner side.
    lid_out = lay.m_poly([(40, 112), (216, 112), (206, 34), (50, 34)])
    lay.fill(lid_out, lay.vgrad([WOOD_LIGHT, WOOD, WOOD_DARK], 34, 112))
    lid_in = lay.m_poly([(50, 108), (206, 108), (198, 44), (58, 44)])
    lay.fill(lid_in, lay.vgrad([hexc("5a3418"), hexc("7a4a25")], 44, 108))
    for x in (60, 186):
        lay.fill(lay.m_poly([(x - 2, 112), (x + 12, 112), (x + 10, 34), (x, 34)]), lay.vgrad([GOLD_LIGHT, GOLD, GOLD_DARK], 34, 112))
    lay.fill(lay.m_rrect((46, 30, 210, 42), 5), lay.vgrad([GOLD_LIGHT, GOLD_DARK], 30, 42))
    # The opening, seen from a little above.
    opening = lay.m_poly([(36, 124), (220, 124), (212, 106), (44, 106)])
    lay.fill(opening, lay.vgrad([hexc("2a160a"), hexc("4a2a14")], 106, 124))
    if full:
        pile = lay.m_poly(blob_points(128, 108, 92, 30, 51, 80, 0.08, 4))
        pile = union(inter(pile, lay.m_rect((0, 0, 256, 122))), lay.m_rect((40, 106, 216, 124)))
        lay.fill(pile, lay.rgrad([GOLD_HI, GOLD_LIGHT, GOLD, GOLD_DARK], 112, 90, 110, 40))
        rnd = random.Random(52)
        coins = [(rnd.uniform(52, 204), rnd.uniform(84, 118)) for _ in range(26)]
        for x, y in sorted(coins, key=lambda p: p[1]):
            lay.fill(lay.m_ellipse((x - 11, y - 5, x + 11, y + 5)), GOLD_DARK)
            lay.fill(lay.m_ellipse((x - 11, y - 6.5, x + 11, y + 3.5)), lay.vgrad([GOLD_HI, GOLD], y - 6, y + 3))
            lay.fill(lay.m_ellipse((x - 6, y - 4, x + 6, y + 1)), with_alpha(GOLD_DARK, 90))
        # A few gems among the gold.
        for (gx, gy, col) in ((94, 92, hexc("e0344a")), (160, 96, hexc("3a8fe0")), (128, 80, hexc("38c070"))):
            g = lay.m_poly(reg_poly(gx, gy, 8, 6))
            lay.fill(g, col)
            lay.fill(lay.m_poly([(gx - 5, gy - 3), (gx, gy - 7), (gx + 2, gy - 2)]), (255, 255, 255, 150))
    _chest_body(lay)
    a.shadow(a.m_ellipse((26, 222, 230, 246)), 0, 0, 5, (0, 0, 0, 110))
    a.sticker(lay, 3.0, INK, shadow=False)
    if full:
        for (sx, sy, r) in ((70, 74, 11), (178, 64, 14), (126, 56, 9), (204, 98, 7)):
            spark = a.m_poly(star_points(sx, sy, r, r * 0.22, 4, -90))
            a.fill(a.blur(a.m_circle(sx, sy, r * 0.7), r * 0.3), (255, 250, 210, 150))
            a.fill(spark, (255, 255, 240, 255))


@picture("map/chest_empty", 256, 256)
def chest_empty(a):
    _chest(a, False)


@picture("map/chest_full", 256, 256)
def chest_full(a):
    _chest(a, True)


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


def _windmill(lay, x, y, s):
    lay.fill(lay.m_poly([(x - 16 * s, y), (x - 9 * s, y - 70 * s), (x + 9 * s, y - 70 * s), (x + 16 * s, y)]), lay.hgrad([hexc("f4ead4"), hexc("d6c6a4")], x - 16 * s, x + 16 * s))
    lay.fill(lay.m_poly([(x - 12 * s, y - 68 * s), (x, y - 84 * s), (x + 12 * s, y - 68 * s)]), RED)
    lay.fill(lay.m_rrect((x - 4 * s, y - 18 * s, x + 4 * s, y), 3 * s), WOOD_DARK)
    hub = (x, y - 72 * s)
    for i in range(4):
        ang = math.radians(20 + 90 * i)
        dx, dy = math.cos(ang), math.sin(ang)
        px, py = -dy, dx
        L, W = 52 * s, 9 * s
        sail = [(hub[0] + dx * 8 * s, hub[1] + dy * 8 * s), (hub[0] + dx * L, hub[1] + dy * L),
                (hub[0] + dx * L + px * W, hub[1] + dy * L + py * W), (hub[0] + dx * 8 * s + px * W, hub[1] + dy * 8 * s + py * W)]
        lay.fill(lay.m_line([hub, (hub[0] + dx * L, hub[1] + dy * L)], 2.5 * s), WOOD_DARK)
        lay.fill(lay.m_poly(sail), hexc("efe6d0"))
    lay.fill(lay.m_circle(hub[0], hub[1], 4 * s), WOOD_DARK)


@picture("map/ambience_fields", 512, 256)
def ambience_fields(a):
    _ground_patch(a, 14, 498, 214, 64)
    lay = a.layer()
    # Patchwork fields in gentle perspective.
    colours = [hexc("f0cf5a"), hexc("9ccc5e"), hexc("d9a75a"), hexc("e6c24a"), hexc("7fb24f")]
    rows = [(150, 176), (176, 204), (204, 234)]
    for ri, (y0, y1) in enumerate(rows):
        xs = [40 + ri * -10, 150, 260, 370, 470 + ri * 10]
        for ci in range(4):
            col = colours[(ri * 2 + ci) % len(colours)]
            cell = lay.m_poly([(xs[ci] + (y0 - 150) * -0.1, y0), (xs[ci + 1] + (y0 - 150) * 0.1, y0), (xs[ci + 1] + (y1 - 150) * 0.1, y1), (xs[ci] - (y1 - 150) * 0.1, y1)])
            lay.fill(cell, col)
            furrows = lay.mask()
            d = ImageDraw.Draw(furrows)
            for k in range(6):
                yy = y0 + (y1 - y0) * (k + 0.5) / 6
                d.line(lay.pts([(xs[ci] - 20, yy), (xs[ci + 1] + 20, yy)]), fill=255, width=int(lay.s(1.5)))
            lay.fill(inter(furrows, cell), (90, 60, 10, 60))
    a.sticker(lay, 2.0, with_alpha(hexc("6a7a2a"), 220), shadow=False)
    top = a.layer()
    _windmill(top, 400, 152, 1.25)
    _house(top, 92, 150, 56, 34, hexc("f2e6cc"), RED)
    _house(top, 158, 152, 40, 26, hexc("e8d8b8"), hexc("b5532e"))
    for tx, ty, r in ((40, 156, 14), (238, 150, 12), (260, 154, 15), (470, 156, 13)):
        _tree(top, tx, ty, r)
    a.sticker(top, 2.5, INK, sdy=3, sblur=3, salpha=70)


def _chimney_smoke(a, x, y, seed, count=5):
    rnd = random.Random(seed)
    m = a.mask()
    for i in range(count):
        r = 8 + i * 4
        m = union(m, a.m_circle(x + i * 12 + rnd.uniform(-3, 3), y - i * 16 - r, r))
    a.fill(a.blur(m, 1), (220, 222, 228, 220))
    a.fill(a.blur(a.shift(m, -2, -2), 2), (255, 255, 255, 120))


@picture("map/ambience_factory", 512, 256)
def ambience_factory(a):
    _ground_patch(a, 14, 498, 220, 50)
    lay = a.layer()
    brick, brick_dark = hexc("b9553a"), hexc("8a3a27")
    # Chimneys first, then the sheds in front of them.
    for x, top in ((120, 60), (168, 84), (352, 70)):
        lay.fill(lay.m_poly([(x - 11, 200), (x - 8, top), (x + 8, top), (x + 11, 200)]), lay.hgrad([hexc("d46a4a"), brick, brick_dark], x - 11, x + 11))
        for yy in range(top + 10, 200, 26):
            lay.fill(lay.m_rect((x - 10, yy, x + 10, yy + 4)), with_alpha(hexc("f4e6d0"), 220))
        lay.fill(lay.m_rect((x - 11, top, x + 11, top + 6)), hexc("4a2418"))
    # Saw-tooth roofed sheds.
    for (x0, x1, y_roof, teeth, col) in ((50, 260, 150, 4, hexc("c9c2b4")), (240, 470, 140, 4, hexc("b7b0a2"))):
        lay.fill(lay.m_rect((x0, y_roof, x1, 214)), lay.vgrad([mix(col, WHITE, 0.2), col, mix(col, BLACK, 0.2)], y_roof, 214))
        step = (x1 - x0) / teeth
        for t in range(teeth):
            tx = x0 + t * step
            lay.fill(lay.m_poly([(tx, y_roof), (tx + step * 0.15, y_roof - 30), (tx + step, y_roof)]), hexc("5a6170"))
            lay.fill(lay.m_poly([(tx + step * 0.15, y_roof - 30), (tx + step * 0.28, y_roof - 30), (tx + step * 0.28, y_roof - 4), (tx + step * 0.15, y_roof)]), hexc("9fd0ea"))
        for wx in range(int(x0 + 14), int(x1 - 24), 30):
            lay.fill(lay.m_rect((wx, y_roof + 18, wx + 18, y_roof + 38)), hexc("ffd97a"))
            lay.fill(lay.m_rect((wx + 8, y_roof + 18, wx + 10, y_roof + 38)), hexc("6a5a40"))
        lay.fill(lay.m_rect((x0 + (x1 - x0) / 2 - 16, 180, x0 + (x1 - x0) / 2 + 16, 214)), hexc("4a505e"))
    # A gold gear on the front wall marks industry.
    g = union(lay.m_circle(330, 186, 13), *[lay.m_poly(reg_poly(330 + 14 * math.cos(math.tau * i / 8), 186 + 14 * math.sin(math.tau * i / 8), 5, 4, 45 + 45 * i)) for i in range(8)])
    lay.fill(sub(g, lay.m_circle(330, 186, 5)), GOLD)
    a.sticker(lay, 2.5, INK, sdy=3, sblur=3, salpha=70)
    for x, top, seed in ((120, 60, 1), (168, 84, 2), (352, 70, 3)):
        _chimney_smoke(a, x + 4, top - 2, seed)


@picture("map/ambience_city", 512, 256)
def ambience_city(a):
    _ground_patch(a, 14, 498, 222, 46)
    lay = a.layer()
    rnd = random.Random(61)
    towers = [(40, 92, 150, hexc("5b89b8")), (96, 150, 40, hexc("3d6e9e")), (150, 196, 90, hexc("6c9cc9")), (192, 250, 14, hexc("2f5a88")),
              (246, 296, 70, hexc("5b89b8")), (292, 350, 30, hexc("4679aa")), (346, 392, 110, hexc("6c9cc9")), (388, 440, 64, hexc("3d6e9e")), (436, 476, 130, hexc("5b89b8"))]
    for x0, x1, top, col in towers:
        body = lay.m_rect((x0, top, x1, 222))
        lay.fill(body, lay.hgrad([mix(col, WHITE, 0.25), col, mix(col, BLACK, 0.3)], x0, x1))
        win = lay.mask()
        d = ImageDraw.Draw(win)
        cols = max(2, int((x1 - x0) / 12))
        for r in range(int((222 - top - 14) / 12)):
            for c in range(cols):
                if rnd.random() < 0.8:
                    wx = x0 + 5 + c * (x1 - x0 - 10) / cols
                    wy = top + 10 + r * 12
                    d.rectangle(lay.box((wx, wy, wx + (x1 - x0 - 10) / cols - 4, wy + 6)), fill=255)
        lay.fill(win, (255, 236, 170, 230) if col[2] > 190 else (200, 232, 250, 230))
        # Sky glint across the glass.
        lay.fill(inter(body, lay.m_poly([(x0, top + 30), (x1, top), (x1, top + 20), (x0, top + 50)])), (255, 255, 255, 50))
    # The tallest tower wears a spire.
    lay.fill(lay.m_poly([(186, 16), (198, 16), (192, -2)]), STEEL)
    lay.fill(lay.m_rect((190.5, -10, 193.5, 16)), STEEL_DARK)
    a.sticker(lay, 2.5, INK, sdy=3, sblur=3, salpha=70)
    red = a.m_circle(192, 0, 4)
    a.fill(a.blur(red, 2), (255, 80, 60, 200))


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
# Policy illustrations for the decide panel, 512 x 384 with rounded corners.


def _scene_frame(a, draw):
    """Draws a full scene, then rounds its corners and adds a thin inner rim."""
    lay = a.layer()
    draw(lay)
    frame = a.m_rrect((0, 0, a.w, a.h), 22)
    lay.img.putalpha(inter(lay.alpha_mask(), frame))
    a.paste_layer(lay)
    a.fill(sub(frame, a.m_rrect((2, 2, a.w - 2, a.h - 2), 20)), (255, 255, 255, 60))


def _hills(a, y, amp, seed, colour_stops, y_bottom=None, waves=3):
    rnd = random.Random(seed)
    ph = [rnd.uniform(0, math.tau) for _ in range(waves)]
    pts = [(-10, a.h + 10)]
    for i in range(101):
        x = a.w * i / 100
        yy = y + sum(amp / (k + 1) * math.sin(x / a.w * math.tau * (k + 1) * 0.7 + ph[k]) for k in range(waves))
        pts.append((x, yy))
    pts.append((a.w + 10, a.h + 10))
    m = a.m_poly(pts)
    a.fill(m, a.vgrad(colour_stops, y - amp, y_bottom or a.h))
    return m


def _sun(a, x, y, r, core=hexc("fff3b0"), halo=(255, 230, 140, 0)):
    a.fill(a.mask(255), a.rgrad([(255, 244, 190, 150), (255, 230, 150, 60), halo], x, y, r * 4))
    a.fill(a.m_circle(x, y, r), core)


@picture("policies/agriculture", 512, 384)
def policy_agriculture(a):
    def draw(s):
        s.fill(s.mask(255), s.vgrad([hexc("6fb7e6"), hexc("a9d8f0"), hexc("f7e7b4")], 0, 230))
        _sun(s, 404, 78, 30)
        for cx, cy, k in ((110, 70, 1.0), (300, 46, 0.7)):
            cl = union(s.m_circle(cx, cy, 22 * k), s.m_circle(cx + 26 * k, cy - 8 * k, 26 * k), s.m_circle(cx + 54 * k, cy, 20 * k), s.m_rrect((cx - 10 * k, cy, cx + 66 * k, cy + 18 * k), 9 * k))
            s.fill(cl, (255, 255, 255, 230))
        _hills(s, 190, 22, 71, [hexc("8cc6a0"), hexc("6aa884")])
        _hills(s, 222, 16, 72, [hexc("9fcf63"), hexc("73a94a")])
        # Fields run towards the horizon in stripes.
        vx = 256
        field = s.m_poly([(-40, s.h + 10), (s.w + 40, s.h + 10), (s.w + 40, 238), (-40, 238)])
        s.fill(field, s.vgrad([hexc("e9c45a"), hexc("f1cf5e"), hexc("d9aa3c")], 238, s.h))
        furrow = s.mask()
        d = ImageDraw.Draw(furrow)
        for i in range(-12, 13):
            x = 256 + i * 70
            d.line(s.pts([(vx + (x - vx) * 0.35, 238), (x, s.h + 10)]), fill=255, width=int(s.s(3)))
        s.fill(inter(furrow, field), (160, 110, 30, 90))
        # A red barn with a silo on the hill.
        lay = s.layer()
        lay.fill(lay.m_rrect((118, 158, 142, 236), 10), lay.hgrad([hexc("e8e2d6"), hexc("b8b0a0")], 118, 142))
        lay.fill(lay.m_ellipse((118, 150, 142, 166)), hexc("8d96a3"))
        lay.fill(lay.m_poly([(140, 236), (140, 196), (172, 170), (204, 196), (204, 236)]), lay.vgrad([hexc("d8503c"), hexc("a8352a")], 170, 236))
        lay.fill(lay.m_poly([(136, 198), (172, 166), (208, 198), (204, 202), (172, 174), (140, 202)]), hexc("f4eee0"))
        lay.fill(lay.m_rect((162, 208, 182, 236)), hexc("f4eee0"))
        lay.fill(lay.m_rect((164, 210, 180, 236)), hexc("7a2a20"))
        for tx, ty, r in ((70, 226, 16), (236, 230, 14), (440, 224, 18), (470, 232, 12)):
            _tree(lay, tx, ty, r)
        s.sticker(lay, 2.0, INK, shadow=False)
        # Wheat ears in the foreground.
        rnd = random.Random(73)
        ears = s.layer()
        for i in range(26):
            x = -10 + i * 21 + rnd.uniform(-5, 5)
            top = s.h - rnd.uniform(70, 110)
            bend = rnd.uniform(-12, 12)
            ears.fill(ears.m_line([(x, s.h + 5), (x + bend * 0.5, (top + s.h) / 2), (x + bend, top + 20)], 2.2), hexc("b8892c"))
            for k in range(6):
                ky = top + 20 - k * 7
                kx = x + bend + (k % 2) * 2 - 1
                ears.fill(ears.m_ellipse((kx - 5, ky - 7, kx + 5, ky + 4)), ears.vgrad([hexc("ffe38a"), hexc("e0a93a")], ky - 7, ky + 4))
        s.sticker(ears, 1.5, hexc("7a5418"), shadow=False)

    _scene_frame(a, draw)


def _gear(a, cx, cy, r, teeth, hole, stops, rot=0):
    m = a.m_circle(cx, cy, r * 0.82)
    tw = math.pi / teeth * 0.55
    for i in range(teeth):
        t = math.radians(rot) + math.tau * i / teeth
        m = union(m, a.m_poly([(cx + r * 0.78 * math.cos(t - tw * 1.2), cy + r * 0.78 * math.sin(t - tw * 1.2)), (cx + r * math.cos(t - tw * 0.7), cy + r * math.sin(t - tw * 0.7)),
                               (cx + r * math.cos(t + tw * 0.7), cy + r * math.sin(t + tw * 0.7)), (cx + r * 0.78 * math.cos(t + tw * 1.2), cy + r * 0.78 * math.sin(t + tw * 1.2))]))
    m = sub(m, a.m_circle(cx, cy, hole))
    a.fill(m, a.rgrad(stops, cx - r * 0.3, cy - r * 0.3, r * 1.4))
    ring = sub(a.m_circle(cx, cy, r * 0.6), a.m_circle(cx, cy, r * 0.52))
    a.fill(ring, (0, 0, 0, 50))
    return m


@picture("policies/industry", 512, 384)
def policy_industry(a):
    def draw(s):
        s.fill(s.mask(255), s.vgrad([hexc("3d3f6e"), hexc("c8664a"), hexc("f4b15c")], 0, 260))
        _sun(s, 150, 214, 36, hexc("ffd78a"), (255, 170, 90, 0))
        _hills(s, 250, 10, 81, [hexc("6a4a5a"), hexc("4a3545")])
        # Factory silhouettes on the skyline.
        far = s.layer()
        for x, w, h in ((10, 70, 60), (90, 60, 86), (170, 110, 54), (300, 70, 96), (390, 120, 64)):
            far.fill(far.m_rect((x, 262 - h, x + w, 280)), hexc("5a3e52"))
        for x, h in ((120, 150), (220, 130), (330, 170), (450, 140)):
            far.fill(far.m_rect((x, 262 - h, x + 12, 280)), hexc("5a3e52"))
        s.paste_layer(far)
        for x, h in ((126, 150), (226, 130), (336, 170), (456, 140)):
            _chimney_smoke(s, x, 262 - h, x, 6)
        s.fill(s.m_rect((0, 262, s.w, s.h)), s.vgrad([hexc("3a3040"), hexc("231c2a")], 262, s.h))
        # Big gears and a conveyor in front.
        lay = s.layer()
        _gear(lay, 396, 300, 86, 12, 22, [GOLD_HI, GOLD, GOLD_DARK], 6)
        _gear(lay, 262, 338, 54, 10, 14, [STEEL_HI, STEEL, STEEL_DARK], 12)
        lay.fill(lay.m_circle(396, 300, 12), INK)
        lay.fill(lay.m_circle(262, 338, 8), INK)
        belt = lay.m_rrect((-20, 300, 200, 330), 15)
        lay.fill(belt, lay.vgrad([hexc("5a6170"), hexc("2e333d")], 300, 330))
        for x in range(0, 200, 30):
            lay.fill(lay.m_circle(x, 315, 9), lay.rgrad([STEEL_HI, STEEL_DARK], x - 3, 312, 10))
        for x, w, h, col in ((10, 44, 38, RED), (70, 56, 30, hexc("3f7fc1")), (140, 40, 44, GOLD)):
            lay.fill(lay.m_rect((x, 300 - h, x + w, 300)), lay.vgrad([mix(col, WHITE, 0.2), mix(col, BLACK, 0.2)], 300 - h, 300))
            lay.fill(lay.m_rect((x + w / 2 - 3, 300 - h, x + w / 2 + 3, 300)), (0, 0, 0, 50))
        s.sticker(lay, 2.5, INK, sdy=4, sblur=4, salpha=90)

    _scene_frame(a, draw)


@picture("policies/technology", 512, 384)
def policy_technology(a):
    def draw(s):
        s.fill(s.mask(255), s.vgrad([hexc("0b1230"), hexc("1b2d66"), hexc("3a5aa8")], 0, 300))
        rnd = random.Random(91)
        stars = s.mask()
        d = ImageDraw.Draw(stars)
        for _ in range(90):
            x, y, r = rnd.uniform(0, s.w), rnd.uniform(0, 220), rnd.uniform(0.6, 1.8)
            d.ellipse(s.box((x - r, y - r, x + r, y + r)), fill=255)
        s.fill(stars, (255, 255, 255, 200))
        # A planet's rim and an orbiting satellite.
        s.fill(s.blur(s.m_circle(420, -120, 240), 10), (120, 180, 255, 90))
        s.fill(s.m_circle(420, -120, 232), s.rgrad([hexc("6fb5ff"), hexc("2f6fc0"), hexc("1a3a80")], 380, -40, 260))
        orbit = s.m_arc((60, 20, 500, 200), 150, 390, 1.5)
        s.fill(orbit, (180, 220, 255, 120))
        sat = s.layer()
        sx, sy = 120, 150
        sat.fill(sat.m_rrect((sx - 12, sy - 10, sx + 12, sy + 10), 3), sat.vgrad([GOLD_HI, GOLD_DARK], sy - 10, sy + 10))
        for dx in (-1, 1):
            panel = sat.m_rect((min(sx + dx * 14, sx + dx * 56), sy - 8, max(sx + dx * 14, sx + dx * 56), sy + 8))
            sat.fill(panel, sat.vgrad([hexc("5aa0ff"), hexc("1f4fa8")], sy - 8, sy + 8))
            grid = sat.mask()
            gd = ImageDraw.Draw(grid)
            for k in range(1, 4):
                gx = sx + dx * (14 + k * 10.5)
                gd.line(sat.pts([(gx, sy - 8), (gx, sy + 8)]), fill=255, width=int(sat.s(1)))
            sat.fill(inter(grid, panel), (200, 230, 255, 180))
        sat.fill(sat.m_line([(sx, sy - 10), (sx, sy - 22)], 2), STEEL)
        sat.fill(sat.m_circle(sx, sy - 24, 3), RED_LIGHT)
        s.sticker(sat, 2.0, INK, shadow=False)
        # A city of light on the ground, and a dish listening to the sky.
        city = s.layer()
        for x, w, h in ((0, 50, 70), (48, 40, 110), (86, 56, 84), (300, 44, 120), (342, 60, 90), (400, 40, 140), (438, 80, 100)):
            city.fill(city.m_rect((x, 300 - h, x + w, 310)), city.hgrad([hexc("2a4a88"), hexc("162a58")], x, x + w))
            win = city.mask()
            wd = ImageDraw.Draw(win)
            for r in range(int(h / 12)):
                for c in range(int(w / 10)):
                    if rnd.random() < 0.6:
                        wd.rectangle(city.box((x + 4 + c * 10, 300 - h + 8 + r * 12, x + 9 + c * 10, 300 - h + 13 + r * 12)), fill=255)
            city.fill(win, (130, 220, 255, 220))
        s.paste_layer(city)
        ground = s.m_rect((0, 300, s.w, s.h))
        s.fill(ground, s.vgrad([hexc("10244a"), hexc("081430")], 300, s.h))
        # Circuit traces across the ground, glowing at their nodes.
        traces = s.mask()
        td = ImageDraw.Draw(traces)
        nodes = []
        for i in range(12):
            x = 20 + i * 42
            y = 316 + (i * 17) % 50
            pts = [(x, s.h + 4), (x, y + 18), (x + 16, y), (x + 40, y)]
            td.line(s.pts(pts), fill=255, width=int(s.s(2.5)), joint="curve")
            nodes.append((x + 40, y))
        s.fill(s.blur(traces, 2), (90, 200, 255, 120))
        s.fill(traces, (140, 225, 255, 255))
        for x, y in nodes:
            s.fill(s.blur(s.m_circle(x, y, 6), 3), (160, 235, 255, 200))
            s.fill(s.m_circle(x, y, 3.5), WHITE)
        # A dish on an A-frame, tilted up towards the satellite.
        dish = s.layer()
        dx0, dy0 = 200, 300
        dish.fill(dish.m_poly([(dx0 - 26, dy0), (dx0 - 4, dy0 - 70), (dx0 + 4, dy0 - 70), (dx0 + 26, dy0), (dx0 + 16, dy0), (dx0, dy0 - 50), (dx0 - 16, dy0)]),
                  dish.hgrad([STEEL_HI, STEEL_DARK], dx0 - 26, dx0 + 26))
        cx, cy, ang = dx0 - 4, dy0 - 92, math.radians(-35)

        def ell(rx, ry, ox=0.0, oy=0.0):
            return [(cx + ox + rx * math.cos(t) * math.cos(ang) - ry * math.sin(t) * math.sin(ang),
                     cy + oy + rx * math.cos(t) * math.sin(ang) + ry * math.sin(t) * math.cos(ang)) for t in [i * math.tau / 72 for i in range(72)]]

        back = dish.m_poly(ell(52, 22, 5, 7))
        dish.fill(back, dish.hgrad([STEEL, STEEL_DARK], cx - 50, cx + 50))
        face = dish.m_poly(ell(52, 22))
        dish.fill(face, dish.rgrad([WHITE, STEEL_HI, STEEL], cx - 10, cy - 6, 60, 30))
        dish.fill(sub(face, dish.m_poly(ell(46, 18))), (120, 135, 150, 120))
        fx, fy = cx + 34 * math.sin(-ang) * 1.0 - 4, cy - 34 * math.cos(ang) + 4
        dish.fill(dish.m_line([(cx, cy), (fx, fy)], 2.5), STEEL_DARK)
        dish.fill(dish.m_circle(fx, fy, 4.5), RED_LIGHT)
        s.sticker(dish, 2.0, INK, shadow=False)
        s.fill(s.blur(s.m_circle(fx, fy, 9), 4), (255, 120, 100, 170))

    _scene_frame(a, draw)


# ---------------------------------------------------------------------------
# Units, side views facing right, 384 x 256 on a transparent ground.


def _ground_shadow(a, x0, x1, y, h=14):
    a.fill(a.blur(a.m_ellipse((x0, y - h / 2, x1, y + h / 2)), 6), (0, 0, 0, 100))


@picture("units/tank", 384, 256)
def unit_tank(a):
    _ground_shadow(a, 40, 350, 212, 22)
    lay = a.layer()
    # Tracks and wheels.
    lay.fill(lay.m_rrect((46, 160, 330, 210), 25), lay.vgrad([hexc("4a4f45"), hexc("2a2d28")], 160, 210))
    for x in range(78, 310, 38):
        lay.fill(lay.m_circle(x, 186, 16), lay.rgrad([hexc("8a907c"), hexc("5a5f50"), hexc("3a3d34")], x - 4, 182, 18))
        lay.fill(lay.m_circle(x, 186, 5), hexc("2a2d28"))
    treads = lay.mask()
    d = ImageDraw.Draw(treads)
    for x in range(52, 326, 10):
        d.line(lay.pts([(x, 161), (x + 4, 161)]), fill=255, width=int(lay.s(3)))
        d.line(lay.pts([(x, 209), (x + 4, 209)]), fill=255, width=int(lay.s(3)))
    lay.fill(treads, hexc("6a6f60"))
    # Hull and turret.
    hull = lay.m_poly([(30, 164), (54, 130), (320, 130), (352, 150), (342, 166)])
    lay.fill(hull, lay.vgrad([OLIVE_LIGHT, OLIVE, OLIVE_DARK], 130, 166))
    lay.fill(lay.m_rect((40, 150, 346, 156)), with_alpha(OLIVE_DARK, 160))
    lay.fill(lay.m_rrect((282, 96, 372, 112), 4), lay.vgrad([OLIVE_LIGHT, OLIVE_DARK], 96, 112))
    lay.fill(lay.m_rrect((352, 92, 380, 116), 4), lay.vgrad([OLIVE, OLIVE_DARK], 92, 116))
    turret = lay.m_poly([(118, 132), (132, 84), (176, 70), (258, 74), (292, 100), (290, 132)])
    lay.fill(turret, lay.vgrad([OLIVE_LIGHT, OLIVE, OLIVE_DARK], 70, 132))
    lay.fill(lay.m_rrect((170, 58, 214, 74), 6), lay.vgrad([OLIVE_LIGHT, OLIVE_DARK], 58, 74))
    lay.fill(lay.m_line([(150, 76), (138, 30)], 2), STEEL_DARK)
    lay.fill(lay.m_poly(star_points(224, 104, 15, 6)), hexc("f4f0e0"))
    lay.bevel(turret, 3, 2, (255, 255, 230, 70), (0, 0, 0, 50))
    lay.bevel(hull, 3, 2, (255, 255, 230, 60), (0, 0, 0, 40))
    a.sticker(lay, 3.0, INK, shadow=False)


@picture("units/ship", 384, 256)
def unit_ship(a):
    lay = a.layer()
    # Superstructure first so the hull overlaps its foot.
    lay.fill(lay.m_poly([(150, 150), (160, 110), (240, 110), (250, 150)]), lay.vgrad([STEEL_HI, STEEL], 110, 150))
    lay.fill(lay.m_poly([(176, 110), (184, 80), (226, 80), (232, 110)]), lay.vgrad([STEEL_HI, STEEL], 80, 110))
    lay.fill(lay.m_rect((186, 88, 224, 96)), hexc("2a3a50"))
    for x in range(164, 240, 14):
        lay.fill(lay.m_rect((x, 122, x + 8, 130)), hexc("2a3a50"))
    lay.fill(lay.m_rect((202, 30, 206, 80)), STEEL_DARK)
    lay.fill(lay.m_rect((188, 44, 220, 48)), STEEL_DARK)
    lay.fill(lay.m_rrect((258, 118, 280, 150), 4), lay.vgrad([STEEL, STEEL_DARK], 118, 150))
    # Gun turrets fore and aft, each aiming away from the bridge.
    for x, y, aim in ((96, 140, -1), (300, 138, 1)):
        lay.fill(lay.m_rect((x, y - 8, x + aim * 46, y - 4) if aim > 0 else (x - 46, y - 8, x, y - 4)), STEEL_DARK)
        tur = lay.m_rrect((x - 18, y - 12, x + 18, y + 4), 7)
        lay.fill(tur, lay.vgrad([STEEL_HI, STEEL_DARK], y - 12, y + 4))
    hull = lay.m_poly([(22, 148), (360, 148), (340, 196), (60, 196)])
    lay.fill(hull, lay.vgrad([hexc("8e9bab"), hexc("6a7787"), hexc("4a5666")], 148, 196))
    lay.fill(lay.m_poly([(50, 186), (344, 186), (340, 196), (60, 196)]), RED_DARK)
    lay.fill(lay.m_rect((22, 148, 360, 152)), STEEL_HI)
    lay.fill(lay.m_poly([(190, 40), (218, 46), (190, 52)]), RED)
    lay.bevel(hull, 3, 2, (255, 255, 255, 60), None)
    a.sticker(lay, 3.0, INK, shadow=False)
    # Sea under the bow and along the waterline.
    wave = []
    for i in range(97):
        x = -10 + i * 4.2
        wave.append((x, 194 + 4 * math.sin(i * 0.55)))
    sea = a.m_poly(wave + [(a.w + 10, 250), (-10, 250)])
    band = a.blur(a.m_ellipse((-20, 176, a.w + 20, 246)), 6)
    water = inter(sea, band)
    a.fill(water, a.vgrad([with_alpha(SEA_LIGHT, 245), with_alpha(SEA, 220), with_alpha(SEA_DEEP, 0)], 190, 246))
    foam = inter(sub(a.m_poly([(x, y - 3) for x, y in wave] + [(a.w + 10, 250), (-10, 250)]), sea), band)
    a.fill(foam, FOAM)
    a.fill(a.m_poly([(340, 194), (376, 184), (370, 200)]), with_alpha(FOAM, 220))


@picture("units/plane", 384, 256)
def unit_plane(a):
    lay = a.layer()
    body_stops = [hexc("d7dfe8"), hexc("9eabba"), hexc("5f6d7d")]
    # Far wing and tail plane behind the body.
    lay.fill(lay.m_poly([(190, 126), (240, 126), (180, 70), (160, 70)]), lay.vgrad([hexc("7e8a98"), hexc("5f6d7d")], 70, 126))
    fuselage = lay.m_poly([(30, 126), (70, 110), (290, 106), (352, 118), (370, 128), (352, 138), (290, 146), (70, 146), (30, 140)])
    lay.fill(fuselage, lay.vgrad(body_stops, 106, 146))
    lay.fill(lay.m_poly([(40, 112), (60, 40), (86, 40), (100, 112)]), lay.vgrad(body_stops, 40, 112))
    lay.fill(lay.m_poly([(36, 134), (90, 134), (70, 160), (46, 160)]), lay.vgrad([hexc("9eabba"), hexc("5f6d7d")], 134, 160))
    lay.fill(lay.m_poly([(150, 134), (250, 134), (190, 200), (164, 200)]), lay.vgrad([hexc("c0cad6"), hexc("6f7d8d")], 134, 200))
    canopy = lay.m_poly([(246, 108), (266, 92), (300, 92), (326, 112)])
    lay.fill(canopy, lay.vgrad([hexc("bfe6ff"), hexc("3f8ac4"), hexc("1f4f80")], 92, 112))
    lay.fill(lay.m_poly([(262, 100), (272, 94), (296, 94), (282, 100)]), (255, 255, 255, 170))
    lay.fill(lay.m_rect((96, 124, 330, 127)), with_alpha(hexc("4a5666"), 160))
    lay.fill(lay.m_circle(170, 154, 10), hexc("3f7fc1"))
    lay.fill(lay.m_circle(170, 154, 5), GOLD)
    lay.fill(lay.m_poly(star_points(72, 76, 10, 4)), GOLD_LIGHT)
    lay.bevel(fuselage, 3, 2, (255, 255, 255, 90), (0, 0, 0, 40))
    # Exhaust flame.
    a.fill(a.blur(a.m_poly([(34, 124), (-4, 133), (34, 142)]), 3), (255, 170, 60, 200))
    a.fill(a.m_poly([(34, 128), (8, 133), (34, 138)]), (255, 240, 180, 255))
    a.sticker(lay, 3.0, INK, sdy=10, sblur=8, salpha=60)


@picture("units/atomic", 384, 256)
def unit_atomic(a):
    _ground_shadow(a, 40, 350, 226, 18)
    lay = a.layer()
    # The launcher: a low carriage with a raised rail.
    lay.fill(lay.m_rrect((40, 190, 344, 222), 10), lay.vgrad([OLIVE_LIGHT, OLIVE, OLIVE_DARK], 190, 222))
    for x in (84, 150, 236, 302):
        lay.fill(lay.m_circle(x, 222, 15), lay.rgrad([hexc("5a5f50"), hexc("2a2d28")], x - 4, 218, 16))
        lay.fill(lay.m_circle(x, 222, 5), STEEL)
    lay.fill(lay.m_poly([(110, 192), (126, 192), (196, 140), (186, 132)]), OLIVE_DARK)
    lay.fill(lay.m_poly([(60, 186), (330, 96), (336, 110), (70, 198)]), lay.vgrad([STEEL, STEEL_DARK], 96, 198))
    # The missile along the rail.
    ang = math.atan2(96 - 186, 330 - 60)
    ca, sa = math.cos(ang), math.sin(ang)

    def p(u, v):
        return (62 + u * ca - v * sa, 176 + u * sa + v * ca)

    body = lay.m_poly([p(20, -14), p(230, -14), p(290, 0), p(230, 14), p(20, 14)])
    lay.fill(body, lay.vgrad([WHITE, hexc("dfe4ea"), hexc("a9b3bf")], 60, 200))
    lay.fill(lay.m_poly([p(230, -14), p(290, 0), p(230, 14)]), lay.vgrad([RED_LIGHT, RED_DARK], 60, 140))
    for sgn in (-1, 1):
        lay.fill(lay.m_poly([p(20, sgn * 14), p(60, sgn * 14), p(20, sgn * 36), p(4, sgn * 36)]), RED)
    lay.fill(lay.m_poly([p(0, -12), p(20, -12), p(20, 12), p(0, 12)]), STEEL_DARK)
    for u in (70, 200):
        lay.fill(lay.m_poly([p(u, -14), p(u + 5, -14), p(u + 5, 14), p(u, 14)]), with_alpha(STEEL_DARK, 160))
    # A warning trefoil on the body.
    cx, cy = p(135, 0)
    lay.fill(lay.m_circle(cx, cy, 13), hexc("ffd23a"))
    for k in range(3):
        st = math.degrees(ang) + k * 120 - 30
        lay.fill(sub(lay.m_pieslice((cx - 11, cy - 11, cx + 11, cy + 11), st, st + 60), lay.m_circle(cx, cy, 3.5)), INK)
    lay.fill(lay.m_circle(cx, cy, 2.2), INK)
    a.sticker(lay, 3.0, INK, shadow=False)


@picture("units/punishment", 384, 256)
def unit_punishment(a):
    def draw(s):
        s.fill(s.mask(255), s.vgrad([hexc("241a33"), hexc("6a2f3a"), hexc("c2664a"), hexc("e9a25e")], 0, 200))
        _sun(s, 270, 184, 34, hexc("ffc27a"), (255, 140, 80, 0))
        _hills(s, 212, 8, 101, [hexc("3a2230"), hexc("2a1822")])
        sil = hexc("1a0f18")
        hill = s.m_poly([(-10, 260), (-10, 206)] + [(x, 206 - 30 * math.exp(-((x - 130) / 110) ** 2)) for x in range(0, 390, 6)] + [(394, 260)])
        s.fill(hill, sil)
        # The gallows on the hill, empty; a lone crow keeps watch.
        frame = union(s.m_rect((94, 76, 104, 182)), s.m_rect((94, 76, 178, 84)), s.m_poly([(104, 104), (130, 84), (136, 84), (104, 112)]))
        frame = union(frame, s.m_rect((78, 170, 190, 182)), s.m_rect((160, 150, 172, 176)))
        s.fill(frame, sil)
        s.fill(s.m_line([(166, 84), (166, 116)], 1.6, round_caps=False), sil)
        s.fill(sub(s.m_ellipse((158, 114, 174, 134)), s.m_ellipse((161, 117, 171, 131))), sil)
        crow = [(106, 76), (112, 68), (118, 66), (124, 70), (120, 72), (118, 76)]
        s.fill(s.m_poly(crow), sil)
        for (bx, by, k) in ((290, 80, 1.0), (320, 60, 0.7), (250, 52, 0.6)):
            s.fill(s.m_line([(bx - 10 * k, by), (bx - 4 * k, by - 4 * k), (bx, by), (bx + 4 * k, by - 4 * k), (bx + 10 * k, by)], 2 * k), sil)

    _scene_frame(a, draw)


# ---------------------------------------------------------------------------
# Leader portraits, 256 x 256: one style, four different people.

LEADERS = [
    dict(bg=hexc("2f5ea8"), skin=hexc("f1c7a1"), hair=hexc("3a2a1e"), style="short", suit=hexc("1f2a44"), shirt=WHITE, tie=RED, eyes=hexc("4a6a8a"), extra=None),
    dict(bg=hexc("2a8a6e"), skin=hexc("d9a57a"), hair=hexc("8a3a1e"), style="bun", suit=hexc("2e6b52"), shirt=hexc("f4efe4"), tie=None, eyes=hexc("5a3a20"), extra="pearls"),
    dict(bg=hexc("8a3a3a"), skin=hexc("c68e62"), hair=hexc("d8d4cc"), style="bald", suit=hexc("4f5a32"), shirt=hexc("e6dcc6"), tie=hexc("2a2a22"), eyes=hexc("3a2a1a"), extra="uniform"),
    dict(bg=hexc("6a3f9a"), skin=hexc("8a5a3a"), hair=hexc("1a1414"), style="long", suit=hexc("7a2140"), shirt=hexc("f6e7d8"), tie=None, eyes=hexc("2a1a10"), extra="earrings"),
]


def _leader(a, p):
    frame = a.m_rrect((4, 4, 252, 252), 24)
    a.shadow(frame, 0, 3, 3, (0, 0, 0, 110))
    a.fill(frame, GOLD)
    inner = a.m_rrect((8, 8, 248, 248), 20)
    bg = a.layer()
    bg.fill(bg.mask(255), bg.rgrad([mix(p["bg"], WHITE, 0.35), p["bg"], mix(p["bg"], BLACK, 0.45)], 128, 96, 190))
    # Soft rays behind the head.
    rays = bg.mask()
    rd = ImageDraw.Draw(rays)
    for i in range(16):
        t0 = i * 22.5
        rd.pieslice(bg.box((-100, -140, 356, 316)), t0, t0 + 9, fill=255)
    bg.fill(rays, (255, 255, 255, 22))
    lay = a.layer()
    skin, hair = p["skin"], p["hair"]
    skin_sh = mix(skin, hexc("5a2a1a"), 0.25)
    # Hair that falls behind the head.
    if p["style"] == "long":
        lay.fill(lay.m_rrect((66, 66, 190, 218), 50), hair)
    if p["style"] == "bun":
        lay.fill(lay.m_circle(128, 48, 24), hair)
    # Shoulders and clothes.
    suit = p["suit"]
    body = lay.m_rrect((30, 186, 226, 320), 60)
    lay.fill(body, lay.vgrad([mix(suit, WHITE, 0.2), suit, mix(suit, BLACK, 0.3)], 186, 256))
    lay.fill(lay.m_rect((110, 150, 146, 200)), lay.vgrad([skin_sh, skin], 150, 200))
    lay.fill(lay.m_poly([(102, 188), (154, 188), (128, 236)]), p["shirt"])
    lay.fill(lay.m_poly([(96, 186), (128, 230), (106, 256), (74, 196)]), mix(suit, WHITE, 0.12))
    lay.fill(lay.m_poly([(160, 186), (128, 230), (150, 256), (182, 196)]), mix(suit, WHITE, 0.12))
    if p["tie"]:
        lay.fill(lay.m_poly([(122, 194), (134, 194), (138, 236), (128, 250), (118, 236)]), p["tie"])
        lay.fill(lay.m_poly([(121, 190), (135, 190), (132, 200), (124, 200)]), mix(p["tie"], BLACK, 0.2))
    if p["extra"] == "uniform":
        for sx in (-1, 1):
            ep = lay.m_rrect((128 + sx * 62 - 26, 190, 128 + sx * 62 + 26, 204), 7)
            lay.fill(ep, lay.vgrad([GOLD_HI, GOLD, GOLD_DARK], 190, 204))
        for i, col in enumerate((RED, hexc("3f7fc1"), GOLD)):
            lay.fill(lay.m_rect((164 + i * 12, 222, 174 + i * 12, 232)), col)
        lay.fill(lay.m_poly(star_points(176, 246, 8, 3.2)), GOLD)
    if p["extra"] == "pearls":
        for i in range(11):
            t = math.pi * (0.15 + 0.7 * i / 10)
            lay.fill(lay.m_circle(128 - 30 * math.cos(t), 184 + 18 * math.sin(t), 3.6), hexc("fbf6ee"))
    # Head, ears and face.
    for ex in (78, 178):
        lay.fill(lay.m_ellipse((ex - 10, 104, ex + 10, 134)), skin_sh)
    head = lay.m_ellipse((80, 54, 176, 170))
    lay.fill(head, lay.rgrad([mix(skin, WHITE, 0.18), skin, skin_sh], 116, 100, 80))
    if p["extra"] == "earrings":
        for ex in (78, 178):
            lay.fill(lay.m_circle(ex, 138, 5), GOLD)
    # Hair on top.
    style = p["style"]
    if style == "short":
        cap = sub(lay.m_ellipse((76, 44, 180, 124)), lay.m_poly([(80, 96), (120, 78), (176, 92), (176, 130), (80, 130)]))
        lay.fill(cap, lay.vgrad([mix(hair, WHITE, 0.15), hair], 44, 110))
    elif style == "bun":
        cap = sub(lay.m_ellipse((74, 46, 182, 134)), lay.m_poly([(84, 104), (104, 84), (150, 80), (172, 104), (176, 140), (80, 140)]))
        lay.fill(cap, lay.vgrad([mix(hair, WHITE, 0.2), hair], 46, 120))
    elif style == "bald":
        for sx in (-1, 1):
            lay.fill(lay.m_ellipse((128 + sx * 46 - 12, 84, 128 + sx * 46 + 12, 122)), hair)
        # A trimmed beard and moustache.
        beard = sub(lay.m_ellipse((84, 84, 172, 176)), lay.m_ellipse((92, 60, 164, 150)))
        lay.fill(beard, hair)
        lay.fill(lay.m_poly([(108, 142), (128, 136), (148, 142), (148, 148), (128, 144), (108, 148)]), hair)
    elif style == "long":
        cap = sub(lay.m_ellipse((72, 44, 184, 136)), lay.m_poly([(86, 110), (100, 80), (136, 74), (170, 96), (172, 140), (84, 140)]))
        lay.fill(cap, lay.vgrad([mix(hair, WHITE, 0.2), hair], 44, 120))
    # Eyes, brows, nose and mouth.
    for ex in (108, 148):
        lay.fill(lay.m_ellipse((ex - 10, 106, ex + 10, 120)), WHITE)
        lay.fill(lay.m_circle(ex, 113, 6), p["eyes"])
        lay.fill(lay.m_circle(ex, 113, 3), INK)
        lay.fill(lay.m_circle(ex + 2, 111, 1.6), WHITE)
        lay.fill(sub(lay.m_ellipse((ex - 11, 104, ex + 11, 118)), lay.m_ellipse((ex - 11, 106.5, ex + 11, 121))), with_alpha(INK, 220))
        brow_col = hair if style != "bald" else mix(hair, BLACK, 0.3)
        lay.fill(lay.m_line([(ex - 11, 98), (ex, 95), (ex + 11, 98)], 4), brow_col)
    lay.fill(lay.m_line([(128, 116), (124, 134), (131, 136)], 2.5), skin_sh)
    if style != "bald":
        lay.fill(lay.m_line([(114, 148), (128, 152), (142, 148)], 3), mix(skin, hexc("8a2a2a"), 0.55))
    else:
        lay.fill(lay.m_line([(118, 154), (138, 154)], 2.5), mix(skin, hexc("6a2a2a"), 0.5))
    for cx in (98, 158):
        lay.fill(lay.blur(lay.m_circle(cx, 136, 9), 4), (230, 110, 100, 70))
    bg.sticker(lay, 3.0, INK, sdy=4, sblur=5, salpha=70)
    bg.img.putalpha(inter(bg.alpha_mask(), inner))
    a.paste_layer(bg)
    a.inner_shadow(inner, 3, 6, (0, 0, 0, 110))
    a.fill(sub(frame, a.shift(frame, 0, 2)), GOLD_HI)


for _i, _p in enumerate(LEADERS):
    PICTURES[f"leaders/leader_{_i}"] = ((lambda p: (lambda a: _leader(a, p)))(_p), 256, 256, 4)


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
