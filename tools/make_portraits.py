#!/usr/bin/env python3
"""Draws the politicians' portraits as SVG into assets/sprites/politicians/.

One flat style for all of them (the leaders' framing: gold border, a coloured
ground with soft rays, a bust in a suit), told apart by colours, hair and one
feature each. Deterministic: rerunning without changes gives the same files.

    tools/make_portraits.py            # all portraits
    tools/make_portraits.py miro fosk  # only the named ones
"""

import os
import sys

OUT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "assets", "sprites", "politicians")

INK = "#1B2440"
GOLD = "#F2C14E"
GOLD_HI = "#FFE08A"

# code name: ground, skin, hair, hair style, suit, shirt, tie (or None), feature
PEOPLE = {
    "miro": ("#4A6B3A", "#E8B98F", "#2B1D14", "short", "#3D4A2A", "#E9E2CC", "#8A2E22", "goggles"),
    "olvey": ("#3B5C7A", "#F1C7A1", "#9A9A9A", "side", "#2A3D55", "#FFFFFF", "#C9A227", "glasses"),
    "ronsa": ("#2F6FA8", "#D9A57A", "#5A2E1A", "bob", "#1F3A5F", "#F4E9D0", None, "wings"),
    "venn": ("#8A5A2A", "#C68E62", "#1A1414", "curly", "#5A3A1E", "#F6E7D8", "#2E6B52", "none"),
    "ulvane": ("#6E1F2A", "#E0B08A", "#1A1010", "slick", "#2A1A1E", "#D8CFC0", "#111111", "scar"),
    "kestrin": ("#2E6B52", "#8A5A3A", "#141010", "buzz", "#3F5A32", "#E6DCC6", None, "beret"),
    "bram": ("#5A4A3A", "#F1C7A1", "#C8C2B6", "bald", "#4F5A32", "#E6DCC6", "#2A2A22", "beard"),
    "harrow": ("#1F3A5F", "#E8B98F", "#E8E4DA", "side", "#14213D", "#FFFFFF", None, "captain"),
    "dravik": ("#7A2E22", "#D9A57A", "#2A1A10", "slick", "#3A2A22", "#E6DCC6", "#7A1A1A", "moustache"),
    "quenby": ("#7A6A2A", "#F1C7A1", "#B5651D", "bun", "#5A4A1E", "#F4E9D0", None, "pearls"),
    "tobrin": ("#8A6A3A", "#C68E62", "#3A2A1E", "short", "#6A4A2A", "#F0E6D0", "#3F7FC1", "cap"),
    "fennick": ("#2A7A8A", "#F1C7A1", "#6A5A4A", "side", "#FFFFFF", "#BFD9E0", None, "stethoscope"),
    "corvish": ("#3A2A5A", "#E0B08A", "#101010", "slick", "#1A1A2A", "#FFFFFF", "#F2C14E", "monocle"),
    "pellam": ("#6A3F9A", "#D9A57A", "#7A3A1E", "long", "#4A2A6A", "#F6E7D8", None, "scarf"),
    "zelva": ("#2A8A6E", "#8A5A3A", "#1A1414", "long", "#1F5A4A", "#F4EFE4", None, "earrings"),
    "nerith": ("#14213D", "#E8D0B8", "#D8D4CC", "long", "#2A2A5A", "#E6E0F0", None, "stars"),
    "fosk": ("#5A5A4A", "#F1C7A1", "#E8E4DA", "bald", "#3A3A34", "#E6DCC6", "#6A1E2A", "glasses"),
}


def shade(colour, amount):
    """Mixes a #RRGGBB colour toward black (amount < 0) or white (amount > 0)."""
    r, g, b = (int(colour[i:i + 2], 16) for i in (1, 3, 5))
    target = 255 if amount > 0 else 0
    a = abs(amount)
    mixed = [round(c + (target - c) * a) for c in (r, g, b)]
    return "#%02X%02X%02X" % tuple(mixed)


def mix(a, b, t):
    """The colour a fraction t of the way from a to b."""
    ca, cb = ([int(c[i:i + 2], 16) for i in (1, 3, 5)] for c in (a, b))
    return "#%02X%02X%02X" % tuple(round(x + (y - x) * t) for x, y in zip(ca, cb))


def rounded(x0, y0, x1, y1, r):
    """A closed rounded-rectangle path."""
    if r == 0:
        return f"M{x0} {y0} H{x1} V{y1} H{x0} Z"
    return (f"M{x0 + r} {y0} H{x1 - r} Q{x1} {y0} {x1} {y0 + r} V{y1 - r} Q{x1} {y1} {x1 - r} {y1} "
            f"H{x0 + r} Q{x0} {y1} {x0} {y1 - r} V{y0 + r} Q{x0} {y0} {x0 + r} {y0} Z")


def glow(ground):
    """A soft light behind the head, in rings."""
    return "".join(f'<circle cx="128" cy="112" r="{r}" fill="{shade(ground, a)}"/>' for r, a in ((112, 0.07), (88, 0.14), (64, 0.21)))


def hair_back(style, hair):
    if style == "long":
        return f'<rect x="68" y="62" width="120" height="150" rx="48" fill="{hair}"/>'
    if style == "bun":
        return f'<circle cx="128" cy="44" r="24" fill="{hair}"/>'
    if style == "bob":
        return f'<rect x="72" y="60" width="112" height="104" rx="40" fill="{hair}"/>'
    return ""


def hair_top(style, hair):
    hi = shade(hair, 0.15)
    if style in ("short", "buzz"):
        depth = 88 if style == "short" else 80
        return f'<path d="M80 {depth + 16} Q80 46 128 46 Q176 46 176 {depth + 16} Q150 {depth - 6} 120 {depth} Q96 {depth + 2} 80 {depth + 16} Z" fill="{hi}"/>'
    if style == "side":
        return f'<path d="M78 112 Q74 48 130 46 Q182 48 178 108 Q168 78 140 76 Q110 86 78 112 Z" fill="{hi}"/>'
    if style == "slick":
        return f'<path d="M80 104 Q80 44 128 44 Q176 44 176 104 Q160 70 128 68 Q96 70 80 104 Z" fill="{hi}"/>'
    if style == "curly":
        curls = "".join(f'<circle cx="{84 + i * 11}" cy="{70 - (6 if i % 2 else 0)}" r="13" fill="{hi}"/>' for i in range(9))
        return curls
    if style in ("long", "bob", "bun"):
        return f'<path d="M76 120 Q72 46 128 46 Q184 46 180 120 Q172 84 140 74 Q104 80 76 120 Z" fill="{hi}"/>'
    if style == "bald":
        return (f'<ellipse cx="84" cy="104" rx="10" ry="20" fill="{hair}"/>'
                f'<ellipse cx="172" cy="104" rx="10" ry="20" fill="{hair}"/>')
    return ""


def feature(name, p):
    ground, skin, hair, style, suit, shirt, tie, extra = p
    if extra == "glasses":
        return ('<g fill="none" stroke="#1B2440" stroke-width="3.5">'
                '<circle cx="108" cy="113" r="13"/><circle cx="148" cy="113" r="13"/>'
                '<path d="M121 112 L135 112"/></g>')
    if extra == "monocle":
        return ('<circle cx="148" cy="113" r="14" fill="none" stroke="#F2C14E" stroke-width="3.5"/>'
                '<path d="M160 120 Q170 160 156 190" fill="none" stroke="#F2C14E" stroke-width="2"/>')
    if extra == "goggles":
        return ('<rect x="84" y="64" width="88" height="22" rx="11" fill="#5A4A3A"/>'
                '<circle cx="110" cy="75" r="9" fill="#9FD3E0"/><circle cx="146" cy="75" r="9" fill="#9FD3E0"/>')
    if extra == "beard":
        return (f'<path d="M86 118 Q88 184 128 186 Q168 184 170 118 Q160 160 128 158 Q96 160 86 118 Z" fill="{hair}"/>'
                f'<path d="M108 142 Q128 134 148 142 L148 148 Q128 142 108 148 Z" fill="{hair}"/>')
    if extra == "moustache":
        return f'<path d="M104 144 Q128 132 152 144 Q140 150 128 144 Q116 150 104 144 Z" fill="{hair}"/>'
    if extra == "scar":
        return '<path d="M150 96 L162 128" stroke="#9A4A3A" stroke-width="3" stroke-linecap="round"/>'
    if extra == "beret":
        return '<ellipse cx="120" cy="56" rx="52" ry="18" fill="#8A2E22"/><circle cx="120" cy="40" r="5" fill="#8A2E22"/>'
    if extra == "captain":
        return ('<path d="M76 70 Q128 30 180 70 L176 82 L80 82 Z" fill="#14213D"/>'
                '<rect x="76" y="78" width="104" height="10" rx="4" fill="#0E1830"/>'
                '<circle cx="128" cy="64" r="7" fill="#F2C14E"/>')
    if extra == "cap":
        return ('<path d="M80 80 Q128 36 176 80 Z" fill="#C9A227"/>'
                '<path d="M150 78 L196 84 L176 90 L150 86 Z" fill="#A8861E"/>')
    if extra == "pearls":
        return "".join(f'<circle cx="{98 + i * 6}" cy="{188 + (6 if 2 < i < 8 else 3 if i in (2, 8) else 0)}" r="3.5" fill="#FBF6EE"/>' for i in range(11))
    if extra == "earrings":
        return '<circle cx="78" cy="138" r="5" fill="#F2C14E"/><circle cx="178" cy="138" r="5" fill="#F2C14E"/>'
    if extra == "stethoscope":
        return ('<path d="M100 190 Q96 230 128 232 Q160 230 156 190" fill="none" stroke="#1B2440" stroke-width="4"/>'
                '<circle cx="128" cy="234" r="7" fill="#9AA4B0" stroke="#1B2440" stroke-width="2"/>')
    if extra == "scarf":
        return '<path d="M100 178 Q128 196 156 178 L160 194 Q128 212 96 194 Z" fill="#F2C14E"/><rect x="140" y="190" width="14" height="40" rx="5" fill="#F2C14E"/>'
    if extra == "wings":
        return '<path d="M150 214 L186 206 L180 214 L186 222 Z M150 214 L114 206 L120 214 L114 222 Z" fill="#F2C14E"/>'
    if extra == "stars":
        return "".join(f'<circle cx="{x}" cy="{y}" r="2.5" fill="#FFE08A"/>' for x, y in ((34, 40), (60, 70), (200, 36), (222, 80), (40, 120), (214, 140)))
    return ""


def portrait(name, p):
    ground, skin, hair, style, suit, shirt, tie, extra = p
    skin_shade = shade(skin, -0.18)
    blush = mix(skin, "#E66E64", 0.3)
    parts = [
        '<svg xmlns="http://www.w3.org/2000/svg" width="256" height="256" viewBox="0 0 256 256">',
        f'<path d="{rounded(4, 4, 252, 252, 24)}" fill="{ground}"/>',
        glow(ground),
        hair_back(style, hair),
        # Shoulders, collar and tie.
        f'<path d="M30 250 V246 Q30 186 90 186 H166 Q226 186 226 246 V250 Z" fill="{suit}"/>',
        f'<rect x="110" y="150" width="36" height="50" fill="{skin_shade}"/>',
        f'<path d="M102 188 L154 188 L128 236 Z" fill="{shirt}"/>',
        f'<path d="M96 186 L128 230 L106 250 L74 196 Z" fill="{shade(suit, 0.12)}"/>',
        f'<path d="M160 186 L128 230 L150 250 L182 196 Z" fill="{shade(suit, 0.12)}"/>',
    ]
    if tie:
        parts.append(f'<path d="M122 194 L134 194 L138 236 L128 250 L118 236 Z" fill="{tie}"/>')
    parts += [
        # Ears, head, hair.
        f'<ellipse cx="78" cy="119" rx="10" ry="15" fill="{skin_shade}"/>',
        f'<ellipse cx="178" cy="119" rx="10" ry="15" fill="{skin_shade}"/>',
        f'<ellipse cx="128" cy="112" rx="48" ry="58" fill="{skin}"/>',
        hair_top(style, hair),
    ]
    # Eyes, brows, nose, mouth and cheeks.
    for ex in (108, 148):
        parts += [
            f'<ellipse cx="{ex}" cy="113" rx="10" ry="7" fill="#FFFFFF"/>',
            f'<circle cx="{ex}" cy="113" r="5" fill="{INK}"/>',
            f'<circle cx="{ex + 2}" cy="111" r="1.6" fill="#FFFFFF"/>',
            f'<path d="M{ex - 11} 98 L{ex} 95 L{ex + 11} 98" fill="none" stroke="{shade(hair, -0.2)}" stroke-width="4" stroke-linecap="round"/>',
        ]
    parts += [
        f'<path d="M128 116 L124 134 L131 136" fill="none" stroke="{skin_shade}" stroke-width="2.5" stroke-linecap="round"/>',
        f'<path d="M114 150 Q128 156 142 150" fill="none" stroke="{shade(skin, -0.4)}" stroke-width="3" stroke-linecap="round"/>',
        f'<circle cx="98" cy="136" r="9" fill="{blush}"/>',
        f'<circle cx="158" cy="136" r="9" fill="{blush}"/>',
        feature(name, p),
        # The frame goes on top and covers the inner edge; nothing is drawn past
        # it, so no clipping is needed (simple SVG renderers lack it).
        f'<path d="{rounded(4, 4, 252, 252, 24)} {rounded(8, 8, 248, 248, 20)}" fill="{GOLD}" fill-rule="evenodd"/>',
        f'<rect x="6" y="6" width="244" height="244" rx="22" fill="none" stroke="{GOLD_HI}" stroke-width="2"/>',
        "</svg>",
    ]
    return "".join(part for part in parts if part) + "\n"


def main(names):
    os.makedirs(OUT, exist_ok=True)
    for name in names or PEOPLE:
        if name not in PEOPLE:
            sys.exit(f"no portrait named {name}; known: {', '.join(PEOPLE)}")
        with open(os.path.join(OUT, name + ".svg"), "w", encoding="utf-8") as f:
            f.write(portrait(name, PEOPLE[name]))


if __name__ == "__main__":
    main(sys.argv[1:])
