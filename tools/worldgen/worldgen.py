#!/usr/bin/env python3
"""Writes the five world film sets, their floors, the world-space buttons and the sky materials.

    python3 tools/worldgen/worldgen.py            # writes under assets/

Every world is "Prefab/World/<Prefab>" (the world table's Prefab column): nine floors stacked in a
column under "Floor" (each one a nested "Prefab/Floor/<Theme>_<n>" template), the bottom level "L0",
"Center" and "Cam". A floor carries "UnlockPos" (where its buttons stand), "Col" (its tap target),
"Shell" (slab and walls, always there) and its per-step pieces under the names its scenery view reads:
"Scene/Level" (or "Level", or the children of "Scene" for a Show floor) and "Movie/Level". Piece i
belongs to step i + 1; a level that shows one piece at a time gets pieces that already hold what the
earlier steps built, so every step shows more than the one before.

Sizes are in floor units: a floor is 2.2 wide, 1.0 deep and 1.0 high (as high as deep, so the camera's
29 degree look down still sees into each floor under the one above); the column is drawn at 0.62 of
that, which frames it in the fixed camera (orthographic size 3, rotation 29.351/35) at 750x1334 portrait.
"""

import json
import math
import os
import sys

ROOT = os.path.abspath(os.path.join(os.path.dirname(__file__), "..", ".."))
ASSETS = os.path.join(ROOT, "assets")

FLOOR_W = 2.2
FLOOR_D = 1.0
FLOOR_H = 1.0
L0_H = 0.85
SLAB = 0.08
# The column (bottom level and floors) is drawn at this scale in the world.
COLUMN_SCALE = 0.62

# The camera's home per theme and the world roots (the camera manager's and world view's tables).
CAMERA_HOME = [(-39.56, 2.161, -3.488), (22.726, 3.091, -3.793), (-41.01, 3.17, -6.07),
               (22.726, 3.091, -3.793), (-41.3, 3.17, -5.87)]
WORLD_ROOT = [(-37.87, 0, 0), (24.85, 0, 0), (-37.87, 0, 0), (25.22, 0.58, 0.76), (-38.44, 0, 0)]
PITCH, YAW = 29.351, 35.0


def r3(v):
    return [round(x, 3) for x in v]


# ---------------------------------------------------------------------------------------------- nodes

def node(name, pos=None, rot=None, scale=None, comps=None, children=None, tag=None, active=None):
    n = {"name": name}
    if tag:
        n["tag"] = tag
    if active is not None:
        n["active"] = active
    t = {}
    if pos is not None:
        t["position"] = r3(pos)
    if rot is not None:
        t["rotation"] = r3(rot)
    if scale is not None:
        t["scale"] = r3(scale) if isinstance(scale, (list, tuple)) else r3([scale] * 3)
    if t:
        n["transform"] = t
    if comps:
        n["components"] = comps
    if children:
        n["children"] = children
    return n


def mesh(kind, size, color, **kw):
    c = {"type": "MeshRenderer", "mesh": kind, "size": r3(size), "color": color}
    if kind in ("cylinder", "cone", "sphere", "capsule"):
        c["segments"] = kw.pop("segments", 10)
    if kind == "roundedBox":
        c["radius"] = kw.pop("radius", 0.03)
    c.update(kw)
    return c


def shape(name, kind, pos, size, color, rot=None, **kw):
    return node(name, pos=pos, rot=rot, comps=[mesh(kind, size, color, **kw)])


def box(name, pos, size, color, rot=None):
    return shape(name, "box", pos, size, color, rot)


def rbox(name, pos, size, color, rot=None, radius=0.03):
    return shape(name, "roundedBox", pos, size, color, rot, radius=radius)


def cyl(name, pos, d, h, color, rot=None):
    return shape(name, "cylinder", pos, (d, h, d), color, rot)


def cone(name, pos, d, h, color, rot=None):
    return shape(name, "cone", pos, (d, h, d), color, rot)


def ball(name, pos, d, color, segments=8):
    return shape(name, "sphere", pos, (d, d, d), color, segments=segments)


def caps(name, pos, d, h, color, rot=None):
    return shape(name, "capsule", pos, (d, h, d), color, rot)


def group(name, pos, children, **kw):
    return node(name, pos=pos, children=children, **kw)


# ---------------------------------------------------------------------------------------------- props
# Each returns one node standing on the floor at pos (x, z on the slab; y is the slab top).

def actor(name, x, z, body, skin="#F2C9A0", hat=None, scale=1.0, y=0.0):
    kids = [caps("Body", (0, 0.13, 0), 0.11, 0.26, body), ball("Head", (0, 0.31, 0), 0.12, skin)]
    if hat:
        kids.append(cyl("Hat", (0, 0.38, 0), 0.13, 0.04, hat))
    return group(name, (x, y, z), kids, scale=scale)


def film_camera(name, x, z, color="#30343B"):
    return group(name, (x, 0, z), [
        cyl("Leg", (0, 0.12, 0), 0.04, 0.24, "#5A5F66"),
        rbox("Box", (0, 0.29, 0), (0.14, 0.12, 0.2), color),
        cyl("Lens", (0, 0.29, -0.13), 0.07, 0.08, "#101418", rot=(90, 0, 0)),
        cyl("ReelA", (0, 0.39, 0.04), 0.09, 0.03, color, rot=(0, 0, 90)),
        cyl("ReelB", (0, 0.39, -0.06), 0.09, 0.03, color, rot=(0, 0, 90)),
    ], rot=None)


def spotlight(name, x, z, color="#FFE066"):
    return group(name, (x, 0, z), [
        cyl("Stand", (0, 0.2, 0), 0.025, 0.4, "#4A4E55"),
        cyl("Lamp", (0, 0.42, 0), 0.1, 0.1, "#2E3238", rot=(60, 0, 0)),
        cyl("Glow", (0, 0.44, -0.04), 0.08, 0.02, color, rot=(60, 0, 0), ),
    ])


def tree(name, x, z, trunk, leaves, h=0.4):
    return group(name, (x, 0, z), [
        cyl("Trunk", (0, h * 0.3, 0), 0.05, h * 0.6, trunk),
        ball("Leaves", (0, h * 0.7, 0), h * 0.55, leaves),
    ])


def pine(name, x, z, color, h=0.45):
    return group(name, (x, 0, z), [
        cyl("Trunk", (0, 0.05, 0), 0.04, 0.1, "#7A4A2A"),
        cone("Low", (0, 0.2, 0), h * 0.6, h * 0.5, color),
        cone("Top", (0, 0.35, 0), h * 0.42, h * 0.4, color),
    ])


def bamboo(name, x, z, h=0.55):
    return group(name, (x, 0, z), [
        cyl("Stem", (0, h / 2, 0), 0.035, h, "#6BBF3A"),
        cyl("Knot1", (0, h * 0.35, 0), 0.042, 0.015, "#4E9A28"),
        cyl("Knot2", (0, h * 0.7, 0), 0.042, 0.015, "#4E9A28"),
        shape("Leaf", "box", (0.04, h * 0.9, 0), (0.12, 0.01, 0.04), "#7ED957", rot=(0, 0, 25)),
    ])


def lantern(name, x, z, color="#E8412E", y=0.45):
    return group(name, (x, y, z), [
        cyl("String", (0, 0.08, 0), 0.01, 0.16, "#333333"),
        shape("Body", "sphere", (0, -0.02, 0), (0.12, 0.15, 0.12), color),
        cyl("Cap", (0, 0.06, 0), 0.06, 0.02, "#2B2B2B"),
    ])


def building(name, x, z, w, h, color, window="#FFE9A8", roof=None):
    kids = [rbox("Block", (0, h / 2, 0), (w, h, w * 0.8), color, radius=0.015)]
    rows = max(1, int(h / 0.12))
    for i in range(rows):
        kids.append(box("Win%d" % i, (0, 0.08 + i * 0.11, -w * 0.41), (w * 0.6, 0.05, 0.01), window))
    if roof:
        kids.append(cone("Roof", (0, h + 0.06, 0), w * 0.9, 0.12, roof))
    return group(name, (x, 0, z), kids)


def crate(name, x, z, s=0.14, color="#C8893B"):
    return group(name, (x, 0, z), [
        rbox("Box", (0, s / 2, 0), (s, s, s), color, radius=0.01),
        box("Band", (0, s / 2, -s / 2 - 0.002), (s * 1.02, s * 0.2, 0.004), "#8A5A22"),
    ])


def rock(name, x, z, s=0.16, color="#9C8E80"):
    return shape(name, "sphere", (x, s * 0.3, z), (s * 1.3, s * 0.7, s), color, segments=8)


def cactus(name, x, z, h=0.4):
    return group(name, (x, 0, z), [
        caps("Stem", (0, h / 2, 0), 0.09, h, "#3FA34D"),
        caps("ArmL", (-0.07, h * 0.55, 0), 0.05, 0.16, "#3FA34D"),
        caps("ArmR", (0.07, h * 0.45, 0), 0.05, 0.13, "#3FA34D"),
        ball("Flower", (0, h + 0.01, 0), 0.04, "#FF6FA0"),
    ])


def palm(name, x, z, h=0.5):
    kids = [cyl("Trunk", (0, h / 2, 0), 0.045, h, "#A67448", rot=(0, 0, 6))]
    for i in range(5):
        a = i * 72
        kids.append(shape("Frond%d" % i, "box", (0.1 * math.cos(math.radians(a)), h, 0.1 * math.sin(math.radians(a))),
                          (0.24, 0.015, 0.06), "#3DBE5A", rot=(0, -a, -18)))
    kids.append(ball("Coco", (0.02, h - 0.03, 0), 0.05, "#6B4423"))
    return group(name, (x, 0, z), kids)


def chest(name, x, z, gold=True):
    kids = [rbox("Base", (0, 0.05, 0), (0.18, 0.1, 0.12), "#9A5B2A", radius=0.01),
            shape("Lid", "cylinder", (0, 0.1, 0), (0.18, 0.1, 0.12), "#B06A30", rot=(0, 0, 90)),
            box("Lock", (0, 0.08, -0.062), (0.03, 0.04, 0.01), "#FFD23F")]
    if gold:
        kids += [ball("Gold%d" % i, (-0.05 + i * 0.05, 0.14, 0), 0.05, "#FFD23F", segments=8) for i in range(3)]
    return group(name, (x, 0, z), kids)


def ship(name, x, z, hull="#8B5A2B", sail="#FFFFFF", s=1.0, flag="#222222"):
    return group(name, (x, 0, z), [
        rbox("Hull", (0, 0.07, 0), (0.5, 0.14, 0.18), hull, radius=0.04),
        box("Deck", (0, 0.145, 0), (0.44, 0.012, 0.15), "#C89B63"),
        cyl("Mast", (0, 0.36, 0), 0.025, 0.44, "#6B4423"),
        box("Sail", (0.02, 0.36, 0), (0.22, 0.26, 0.01), sail, rot=(0, 90, 0)),
        box("Flag", (0.05, 0.57, 0), (0.08, 0.05, 0.005), flag, rot=(0, 90, 0)),
    ], scale=s)


def rocket(name, x, z, body="#F4F4F4", fin="#E63946", s=1.0):
    return group(name, (x, 0, z), [
        cyl("Body", (0, 0.25, 0), 0.13, 0.36, body),
        cone("Nose", (0, 0.5, 0), 0.13, 0.14, fin),
        box("FinL", (-0.08, 0.08, 0), (0.06, 0.14, 0.02), fin),
        box("FinR", (0.08, 0.08, 0), (0.06, 0.14, 0.02), fin),
        cyl("Window", (0, 0.32, -0.065), 0.06, 0.01, "#5BC0EB", rot=(90, 0, 0)),
        cone("Flame", (0, 0.02, 0), 0.09, 0.1, "#FF9F1C", rot=(180, 0, 0)),
    ], scale=s)


def planet(name, x, y, z, d, color, ring=None):
    kids = [ball("Globe", (0, 0, 0), d, color, segments=12)]
    if ring:
        kids.append(shape("Ring", "cylinder", (0, 0, 0), (d * 1.7, 0.01, d * 1.7), ring, rot=(20, 0, 10), segments=20))
    return group(name, (x, y, z), kids)


def robot(name, x, z, color="#9AA5B1", eye="#00E5FF"):
    return group(name, (x, 0, z), [
        rbox("Legs", (0, 0.06, 0), (0.1, 0.12, 0.07), "#5C6670", radius=0.01),
        rbox("Body", (0, 0.18, 0), (0.14, 0.13, 0.1), color, radius=0.02),
        rbox("Head", (0, 0.3, 0), (0.1, 0.08, 0.08), color, radius=0.02),
        box("Eyes", (0, 0.31, -0.041), (0.07, 0.02, 0.005), eye),
        cyl("Antenna", (0, 0.37, 0), 0.01, 0.06, "#5C6670"),
        ball("Tip", (0, 0.41, 0), 0.025, "#FF4D6D"),
    ])


def cloud(name, x, y, z, s=1.0):
    return group(name, (x, y, z), [
        ball("A", (0, 0, 0), 0.16, "#FFFFFF"),
        ball("B", (0.1, -0.02, 0), 0.12, "#FFFFFF"),
        ball("C", (-0.1, -0.02, 0), 0.12, "#FFFFFF"),
    ], scale=s)


def bird(name, x, y, z, color="#FFFFFF"):
    return group(name, (x, y, z), [
        ball("Body", (0, 0, 0), 0.06, color, segments=8),
        box("WingL", (-0.05, 0.01, 0), (0.08, 0.006, 0.03), color, rot=(0, 0, 20)),
        box("WingR", (0.05, 0.01, 0), (0.08, 0.006, 0.03), color, rot=(0, 0, -20)),
        cone("Beak", (0, 0, -0.04), 0.02, 0.03, "#FFB703", rot=(-90, 0, 0)),
    ])


def airplane(name, x, y, z, color="#E63946"):
    return group(name, (x, y, z), [
        caps("Body", (0, 0, 0), 0.07, 0.3, color, rot=(0, 0, 90)),
        box("Wing", (0, 0, 0), (0.06, 0.01, 0.32), "#F1FAEE"),
        box("Tail", (0.13, 0.04, 0), (0.04, 0.06, 0.01), color),
    ])


def island(name, x, y, z):
    return group(name, (x, y, z), [
        shape("Sand", "sphere", (0, 0, 0), (0.32, 0.1, 0.22), "#F6D58E", segments=12),
        palm("Palm", 0.02, 0, 0.28),
    ])


def torii(name, x, z, color="#D62828"):
    return group(name, (x, 0, z), [
        cyl("PostL", (-0.16, 0.2, 0), 0.04, 0.4, color),
        cyl("PostR", (0.16, 0.2, 0), 0.04, 0.4, color),
        box("Top", (0, 0.41, 0), (0.48, 0.04, 0.06), "#2B2B2B"),
        box("Beam", (0, 0.34, 0), (0.4, 0.03, 0.04), color),
    ])


def pagoda(name, x, z, wall="#F4E3C1", roof="#B23A48", tiers=2):
    kids = []
    for i in range(tiers):
        s = 0.34 - i * 0.08
        y = i * 0.16
        kids.append(box("Wall%d" % i, (0, y + 0.06, 0), (s * 0.7, 0.12, s * 0.7), wall))
        kids.append(shape("Roof%d" % i, "cone", (0, y + 0.15, 0), (s, 0.07, s), roof, segments=4))
    return group(name, (x, 0, z), kids)


def flag_banner(name, x, z, color, h=0.42):
    return group(name, (x, 0, z), [
        cyl("Pole", (0, h / 2, 0), 0.02, h, "#6B4423"),
        box("Cloth", (0.07, h - 0.07, 0), (0.13, 0.1, 0.005), color),
    ])


def director_chair(name, x, z, seat="#C0392B"):
    return group(name, (x, 0, z), [
        box("LegA", (0, 0.07, -0.04), (0.12, 0.14, 0.015), "#7A4A2A", rot=(0, 0, 0)),
        box("LegB", (0, 0.07, 0.04), (0.12, 0.14, 0.015), "#7A4A2A"),
        box("Seat", (0, 0.14, 0), (0.12, 0.015, 0.1), seat),
        box("Back", (0, 0.22, 0.05), (0.12, 0.08, 0.01), seat),
    ])


def fx_puff(name, x, y, z, color):
    """An effect spot: a bright burst the level-up shows (particles join it when the sets play it)."""
    return group(name, (x, y, z), [shape("Puff", "sphere", (0, 0, 0), (0.1, 0.1, 0.1), color, segments=8)], active=False)


# ---------------------------------------------------------------------------------------------- themes

class Theme:
    def __init__(self, key, prefab, sky, ground, slab, wall, trim, accent):
        self.key, self.prefab = key, prefab
        self.sky, self.ground, self.slab, self.wall, self.trim, self.accent = sky, ground, slab, wall, trim, accent


THEMES = [
    Theme("Ninja", "World_Ninja", ("#FF9A8B", "#FFE3B3"), "#8FBF6A", "#C8A27A", ["#FFD6A5", "#FDFFB6", "#FFADAD", "#CAFFBF"],
          "#B23A48", "#2B2D42"),
    Theme("Hero", "World_Hero", ("#4FACFE", "#C2F0FF"), "#9AA7B5", "#8FB8DE", ["#A0C4FF", "#FFC6FF", "#BDB2FF", "#9BF6FF"],
          "#EE6C4D", "#FFD23F"),
    Theme("Pirate", "World_Pirate", ("#2EC4B6", "#CBF3F0"), "#F6D58E", "#C89B63", ["#FDE4CF", "#CFBAF0", "#A3C4F3", "#90DBF4"],
          "#1D3557", "#E63946"),
    Theme("Space", "World_Space", ("#240B36", "#6A3093"), "#5A4E7C", "#6C6FA8", ["#4C3A8C", "#2E5A88", "#6A2C70", "#3A6073"],
          "#00E5FF", "#FF4D6D"),
    Theme("West", "World_West", ("#FF7E5F", "#FEB47B"), "#E3B778", "#D9A066", ["#FFCB77", "#FEF9EF", "#FFB4A2", "#E5989B"],
          "#A23E48", "#FFD23F"),
]


def scatter(i, n, w=FLOOR_W * 0.8, z0=-0.25, z1=0.25):
    """Spot i of n across the floor, left to right, a little staggered in depth."""
    x = -w / 2 + w * (i + 0.5) / n
    z = z0 if i % 2 == 0 else z1
    return x, z


# A floor's additions per step: five lists of nodes. Each design is a function of the theme.

def adds_dojo(t):
    return [
        [box("Mat", (0, 0.005, 0.05), (1.6, 0.01, 0.8), "#E9D8A6"), actor("Sensei", -0.3, 0.1, "#2B2D42", hat="#2B2D42")],
        [actor("Student", 0.3, 0.0, "#FFFFFF"), flag_banner("Banner", -0.85, 0.45, t.trim)],
        [film_camera("FilmCam", 0.85, -0.3), spotlight("Light", -0.95, -0.3)],
        [pagoda("Shrine", 0.75, 0.4, roof=t.trim), lantern("Lantern", 0.0, 0.3, y=0.5)],
        [actor("Master", 0.0, 0.35, "#FFD23F", hat="#FFD23F", scale=1.2), fx_puff("Sparkle", 0, 0.5, 0.2, "#FFF3B0")],
    ]


def adds_katana(t):
    return [
        [box("Rack", (-0.5, 0.15, 0.45), (0.6, 0.3, 0.08), "#6B4423"),
         box("Blade1", (-0.5, 0.25, 0.4), (0.5, 0.02, 0.01), "#DDE3EA")],
        [actor("Swordsman", -0.1, 0.0, "#2B2D42"), box("Sword", (0.02, 0.2, -0.05), (0.02, 0.3, 0.01), "#DDE3EA", rot=(0, 0, 30))],
        [actor("Rival", 0.4, 0.05, t.trim), spotlight("Light", 0.95, -0.3)],
        [box("Blade2", (-0.5, 0.15, 0.4), (0.5, 0.02, 0.01), "#FFD23F"), film_camera("FilmCam", -0.9, -0.3)],
        [torii("Gate", 0.6, 0.45), fx_puff("Flash", 0.15, 0.3, 0, "#FFFFFF")],
    ]


def adds_generic(t, props):
    """Five steps from a list of five prop makers (each taking x, z)."""
    out = []
    for i, make in enumerate(props):
        x, z = scatter(i, len(props))
        out.append([make(x, z)])
    # The first step also lays the set's floor mark, so even a fresh floor reads as a set.
    out[0].insert(0, box("SetMark", (0, 0.004, 0), (1.2, 0.008, 0.5), t.trim))
    return out


def ninja_floors(t):
    return [
        ("Fan", adds_dojo(t)),
        ("Background", None),
        ("Show", adds_katana(t)),
        ("MoveRight", adds_generic(t, [lambda x, z: building("Roof%d" % 0, x, z, 0.3, 0.3, "#8D6E63", roof=t.trim),
                                      lambda x, z: building("Roof1", x, z, 0.3, 0.4, "#A1887F", roof="#2B2D42"),
                                      lambda x, z: actor("Runner", x, z, "#2B2D42"),
                                      lambda x, z: building("Roof2", x, z, 0.3, 0.35, "#8D6E63", roof=t.trim),
                                      lambda x, z: film_camera("FilmCam", x, z)])),
        ("MoveAround", adds_generic(t, [lambda x, z: bamboo("Bamboo0", x, z),
                                       lambda x, z: bamboo("Bamboo1", x, z, 0.5),
                                       lambda x, z: actor("Ninja", x, z, "#2B2D42", hat="#2B2D42"),
                                       lambda x, z: bamboo("Bamboo2", x, z, 0.6),
                                       lambda x, z: pine("Pine", x, z, "#2D6A4F")])),
        ("FX", adds_generic(t, [lambda x, z: actor("Bomber", x, z, "#2B2D42"),
                               lambda x, z: ball("SmokeA", (x, 0.15, z), 0.25, "#CED4DA"),
                               lambda x, z: ball("SmokeB", (x, 0.2, z), 0.3, "#ADB5BD"),
                               lambda x, z: spotlight("Light", x, z),
                               lambda x, z: ball("SmokeC", (x, 0.25, z), 0.35, "#E9ECEF")])),
        ("MoveUp", adds_generic(t, [lambda x, z: cyl("Target0", (x, 0.2, z + 0.3), 0.25, 0.03, t.trim, rot=(90, 0, 0)),
                                   lambda x, z: actor("Thrower", x, z, "#2B2D42"),
                                   lambda x, z: cyl("Target1", (x, 0.25, z + 0.3), 0.3, 0.03, "#FFFFFF", rot=(90, 0, 0)),
                                   lambda x, z: crate("Crate", x, z),
                                   lambda x, z: film_camera("FilmCam", x, z)])),
        ("MoveDown", adds_generic(t, [lambda x, z: pagoda("Gatehouse", x, z, roof=t.trim),
                                     lambda x, z: torii("Gate", x, z),
                                     lambda x, z: actor("Guard", x, z, "#6C757D", hat="#343A40"),
                                     lambda x, z: pagoda("Tower", x, z, roof="#2B2D42", tiers=3),
                                     lambda x, z: flag_banner("Banner", x, z, t.trim)])),
        ("Appear", adds_generic(t, [lambda x, z: lantern("Lantern0", x, z),
                                   lambda x, z: lantern("Lantern1", x, z, "#FFB703"),
                                   lambda x, z: actor("Dancer", x, z, "#F72585"),
                                   lambda x, z: lantern("Lantern2", x, z, "#E8412E"),
                                   lambda x, z: torii("Gate", x, z)])),
    ]


def hero_floors(t):
    return [
        ("Fan", adds_generic(t, [lambda x, z: rbox("Desk", (x, 0.08, z), (0.4, 0.16, 0.2), "#3D5A80"),
                                lambda x, z: actor("Hero", x, z, "#1D4ED8", hat="#E63946"),
                                lambda x, z: rbox("Screen", (x, 0.25, z + 0.3), (0.5, 0.3, 0.03), "#5BC0EB"),
                                lambda x, z: spotlight("Light", x, z),
                                lambda x, z: film_camera("FilmCam", x, z)])),
        ("Show", adds_generic(t, [lambda x, z: actor("Sidekick", x, z, "#2A9D8F"),
                                 lambda x, z: rbox("Goggles", (x, 0.05, z), (0.16, 0.06, 0.08), "#FFD23F"),
                                 lambda x, z: actor("Hero", x, z, "#1D4ED8", hat="#E63946"),
                                 lambda x, z: spotlight("Light", x, z),
                                 lambda x, z: rbox("Badge", (x, 0.1, z), (0.2, 0.2, 0.03), "#EE6C4D")])),
        ("Background", None),
        ("MoveRight", adds_generic(t, [lambda x, z: building("Tower0", x, z, 0.28, 0.5, "#98C1D9"),
                                      lambda x, z: building("Tower1", x, z, 0.3, 0.38, "#3D5A80"),
                                      lambda x, z: building("Tower2", x, z, 0.26, 0.55, "#E0FBFC"),
                                      lambda x, z: building("Tower3", x, z, 0.3, 0.45, "#EE6C4D"),
                                      lambda x, z: actor("Hero", x, z, "#1D4ED8", hat="#E63946")])),
        ("MoveAround", adds_generic(t, [lambda x, z: building("Roof", x, z, 0.34, 0.15, "#6C757D"),
                                       lambda x, z: actor("Patrol", x, z, "#E63946"),
                                       lambda x, z: spotlight("Searchlight", x, z, "#FFFFFF"),
                                       lambda x, z: actor("Hero", x, z, "#1D4ED8"),
                                       lambda x, z: film_camera("FilmCam", x, z)])),
        ("FX", adds_generic(t, [lambda x, z: rbox("Console", (x, 0.1, z), (0.3, 0.2, 0.16), "#3D5A80"),
                               lambda x, z: cyl("Tube", (x, 0.22, z), 0.14, 0.44, "#00E5FF"),
                               lambda x, z: actor("Scientist", x, z, "#FFFFFF"),
                               lambda x, z: box("Laser", (x, 0.3, z), (0.6, 0.02, 0.02), "#FF006E"),
                               lambda x, z: cyl("Reactor", (x, 0.15, z), 0.3, 0.3, "#FFD23F")])),
        ("MoveUp", adds_generic(t, [lambda x, z: box("Pad", (x, 0.01, z), (0.4, 0.02, 0.4), "#6C757D"),
                                   lambda x, z: rocket("Jet", x, z, "#E0FBFC", "#1D4ED8"),
                                   lambda x, z: actor("Pilot", x, z, "#FFD23F"),
                                   lambda x, z: spotlight("Light", x, z),
                                   lambda x, z: rocket("Jet2", x, z, "#FFD23F", "#E63946", 0.8)])),
        ("Show", adds_generic(t, [lambda x, z: box("Throne", (x, 0.15, z + 0.2), (0.2, 0.3, 0.1), "#5A189A"),
                                 lambda x, z: actor("Villain", x, z, "#7B2CBF", hat="#240046"),
                                 lambda x, z: cyl("Orb", (x, 0.2, z), 0.15, 0.15, "#9D4EDD"),
                                 lambda x, z: actor("Henchman", x, z, "#343A40"),
                                 lambda x, z: box("Doom", (x, 0.25, z + 0.3), (0.4, 0.3, 0.03), "#E63946")])),
        ("MoveDown", adds_generic(t, [lambda x, z: building("Tower", x, z, 0.3, 0.5, "#98C1D9"),
                                     lambda x, z: crate("Debris", x, z, 0.12, "#6C757D"),
                                     lambda x, z: actor("Hero", x, z, "#1D4ED8", hat="#E63946"),
                                     lambda x, z: rock("Rubble", x, z, 0.2, "#ADB5BD"),
                                     lambda x, z: film_camera("FilmCam", x, z)])),
    ]


def pirate_floors(t):
    return [
        ("Fan", adds_generic(t, [lambda x, z: box("Pier", (x, 0.03, z), (0.5, 0.06, 0.3), "#A67448"),
                                lambda x, z: crate("Cargo", x, z),
                                lambda x, z: actor("Captain", x, z, "#1D3557", hat="#222222"),
                                lambda x, z: ship("Sloop", x, z, s=0.8),
                                lambda x, z: film_camera("FilmCam", x, z)])),
        ("Background", None),
        ("MoveRight", adds_generic(t, [lambda x, z: shape("Sea", "box", (x, 0.01, z), (0.45, 0.02, 0.5), "#2EC4B6"),
                                      lambda x, z: island("Isle", x, 0.03, z),
                                      lambda x, z: palm("Palm", x, z),
                                      lambda x, z: chest("Chest", x, z),
                                      lambda x, z: actor("Pirate", x, z, "#E63946", hat="#222222")])),
        ("Appear", adds_generic(t, [lambda x, z: ship("Ghost", x, z, "#3A506B", "#C8E7F5", 0.9),
                                   lambda x, z: lantern("Lamp", x, z, "#9BF6FF", y=0.3),
                                   lambda x, z: actor("Spectre", x, z, "#C8E7F5", skin="#E0FBFC"),
                                   lambda x, z: crate("Barrel", x, z, 0.12, "#5C677D"),
                                   lambda x, z: flag_banner("Jolly", x, z, "#222222")])),
        ("FX", adds_generic(t, [lambda x, z: ship("Brig", x, z, s=0.8),
                               lambda x, z: cloud("Gust", x, 0.35, z, 0.8),
                               lambda x, z: actor("Sailor", x, z, "#FFFFFF", hat="#1D3557"),
                               lambda x, z: flag_banner("Pennant", x, z, "#E63946"),
                               lambda x, z: cloud("Gale", x, 0.4, z, 1.0)])),
        ("Show", adds_generic(t, [lambda x, z: rock("Cave", x, z + 0.2, 0.4, "#6D6875"),
                                 lambda x, z: chest("Chest", x, z),
                                 lambda x, z: ball("Gem", (x, 0.08, z), 0.12, "#4CC9F0"),
                                 lambda x, z: actor("Digger", x, z, "#E63946"),
                                 lambda x, z: chest("Hoard", x, z)])),
        ("MoveAround", adds_generic(t, [lambda x, z: rock("Perch", x, z),
                                       lambda x, z: palm("Palm", x, z),
                                       lambda x, z: bird("Gull", x, 0.3, z),
                                       lambda x, z: crate("Nest", x, z, 0.1),
                                       lambda x, z: actor("Lookout", x, z, "#1D3557")])),
        ("MoveUp", adds_generic(t, [lambda x, z: cyl("Cannon", (x, 0.08, z), 0.09, 0.28, "#222222", rot=(0, 0, 80)),
                                   lambda x, z: ball("Balls", (x, 0.05, z), 0.1, "#222222"),
                                   lambda x, z: actor("Gunner", x, z, "#E63946"),
                                   lambda x, z: crate("Powder", x, z),
                                   lambda x, z: flag_banner("Flag", x, z, "#222222")])),
        ("MoveDown", adds_generic(t, [lambda x, z: shape("Deep", "box", (x, 0.01, z), (0.45, 0.02, 0.5), "#1D3557"),
                                     lambda x, z: caps("Tentacle", (x, 0.2, z), 0.08, 0.4, "#9D4EDD"),
                                     lambda x, z: actor("Diver", x, z, "#FFD23F", hat="#ADB5BD"),
                                     lambda x, z: caps("Tentacle2", (x, 0.2, z), 0.08, 0.4, "#9D4EDD", rot=(0, 0, 20)),
                                     lambda x, z: chest("Wreck", x, z)])),
    ]


def space_floors(t):
    return [
        ("Fan", adds_generic(t, [lambda x, z: box("Pad", (x, 0.01, z), (0.45, 0.02, 0.45), "#6C757D"),
                                lambda x, z: rocket("Rocket", x, z),
                                lambda x, z: actor("Astronaut", x, z, "#F8F9FA", skin="#BDE0FE"),
                                lambda x, z: spotlight("Light", x, z, "#00E5FF"),
                                lambda x, z: film_camera("FilmCam", x, z)])),
        ("Background", None),
        ("MoveRight", adds_generic(t, [lambda x, z: rock("Asteroid0", x, z, 0.2, "#8D99AE"),
                                      lambda x, z: planet("Moon", x, 0.25, z, 0.18, "#ADB5BD"),
                                      lambda x, z: rock("Asteroid1", x, z, 0.15, "#6C757D"),
                                      lambda x, z: rocket("Probe", x, z, s=0.6),
                                      lambda x, z: planet("Ringed", x, 0.3, z, 0.2, "#FFB703", ring="#FB8500")])),
        ("MoveAround", adds_generic(t, [lambda x, z: ball("Crater", (x, 0.02, z), 0.3, "#9D4EDD", segments=12),
                                       lambda x, z: cactus("AlienPlant", x, z, 0.3),
                                       lambda x, z: actor("Alien", x, z, "#80ED99", skin="#57CC99"),
                                       lambda x, z: planet("Sun", x, 0.35, z, 0.16, "#FFD23F"),
                                       lambda x, z: robot("Rover", x, z)])),
        ("MoveUp", adds_generic(t, [lambda x, z: box("Tower", (x, 0.25, z + 0.2), (0.08, 0.5, 0.08), "#ADB5BD"),
                                   lambda x, z: rocket("Lifter", x, z, "#F8F9FA", "#FF4D6D"),
                                   lambda x, z: actor("Crew", x, z, "#FFB703"),
                                   lambda x, z: spotlight("Light", x, z, "#00E5FF"),
                                   lambda x, z: rocket("Heavy", x, z, "#FFD23F", "#3A86FF", 1.1)])),
        ("Show", adds_generic(t, [lambda x, z: box("Belt", (x, 0.04, z), (0.5, 0.08, 0.16), "#495057"),
                                 lambda x, z: robot("Bot0", x, z),
                                 lambda x, z: robot("Bot1", x, z, "#FFB703"),
                                 lambda x, z: cyl("Press", (x, 0.2, z), 0.16, 0.4, "#6C757D"),
                                 lambda x, z: robot("Boss", x, z, "#FF4D6D", "#FFD23F")])),
        ("MoveDown", adds_generic(t, [lambda x, z: ball("Crater", (x, 0.01, z), 0.3, "#6C757D"),
                                     lambda x, z: rock("Meteor", x, z, 0.18, "#FB8500"),
                                     lambda x, z: actor("Scout", x, z, "#F8F9FA", skin="#BDE0FE"),
                                     lambda x, z: rock("Meteor2", x, z, 0.14, "#E85D04"),
                                     lambda x, z: film_camera("FilmCam", x, z)])),
        ("FX", adds_generic(t, [lambda x, z: rbox("Engine", (x, 0.12, z), (0.3, 0.24, 0.2), "#3A86FF"),
                               lambda x, z: cyl("Core", (x, 0.2, z), 0.16, 0.4, "#00E5FF"),
                               lambda x, z: actor("Engineer", x, z, "#FFB703"),
                               lambda x, z: shape("Warp", "cylinder", (x, 0.25, z), (0.4, 0.02, 0.4), "#FF4D6D", rot=(90, 0, 0), segments=20),
                               lambda x, z: planet("Star", x, 0.3, z, 0.12, "#FFFFFF")])),
        ("Appear", adds_generic(t, [lambda x, z: shape("Saucer", "sphere", (x, 0.3, z), (0.5, 0.1, 0.5), "#ADB5BD", segments=16),
                                   lambda x, z: ball("Dome", (x, 0.36, z), 0.18, "#00E5FF"),
                                   lambda x, z: actor("Alien", x, z, "#80ED99", skin="#57CC99"),
                                   lambda x, z: cone("Beam", (x, 0.15, z), 0.3, 0.3, "#FFF3B0"),
                                   lambda x, z: robot("Escort", x, z)])),
    ]


def west_floors(t):
    return [
        ("Fan", adds_generic(t, [lambda x, z: building("Saloon", x, z + 0.2, 0.4, 0.35, "#A0522D", roof=None),
                                lambda x, z: actor("Sheriff", x, z, "#8B5A2B", hat="#3E2723"),
                                lambda x, z: crate("Barrel", x, z, 0.12, "#8B5A2B"),
                                lambda x, z: cactus("Cactus", x, z),
                                lambda x, z: film_camera("FilmCam", x, z)])),
        ("Background", None),
        ("FX", adds_generic(t, [lambda x, z: rock("Dune", x, z, 0.3, "#E3B778"),
                               lambda x, z: cloud("Dust", x, 0.25, z, 0.8),
                               lambda x, z: actor("Drifter", x, z, "#6D4C41", hat="#3E2723"),
                               lambda x, z: cactus("Cactus", x, z),
                               lambda x, z: cloud("Storm", x, 0.35, z, 1.1)])),
        ("MoveRight", adds_generic(t, [lambda x, z: rbox("Coach", (x, 0.14, z), (0.42, 0.2, 0.2), "#A23E48"),
                                      lambda x, z: cyl("Wheel", (x, 0.08, z), 0.16, 0.03, "#3E2723", rot=(90, 0, 0)),
                                      lambda x, z: actor("Driver", x, z, "#FFD23F", hat="#3E2723"),
                                      lambda x, z: caps("Horse", (x, 0.12, z), 0.1, 0.3, "#8B5A2B", rot=(0, 0, 90)),
                                      lambda x, z: film_camera("FilmCam", x, z)])),
        ("MoveAround", adds_generic(t, [lambda x, z: box("Fence", (x, 0.08, z), (0.5, 0.16, 0.03), "#A0522D"),
                                       lambda x, z: caps("Cow", (x, 0.12, z), 0.14, 0.32, "#F8F9FA", rot=(0, 0, 90)),
                                       lambda x, z: actor("Cowboy", x, z, "#1D3557", hat="#6D4C41"),
                                       lambda x, z: caps("Bull", (x, 0.12, z), 0.15, 0.34, "#3E2723", rot=(0, 0, 90)),
                                       lambda x, z: cactus("Cactus", x, z)])),
        ("MoveDown", adds_generic(t, [lambda x, z: box("Shaft", (x, 0.2, z + 0.2), (0.3, 0.4, 0.06), "#5D4037"),
                                     lambda x, z: box("Rails", (x, 0.01, z), (0.5, 0.02, 0.1), "#6C757D"),
                                     lambda x, z: actor("Miner", x, z, "#FFB703", hat="#FFD23F"),
                                     lambda x, z: crate("Cart", x, z, 0.14, "#6C757D"),
                                     lambda x, z: ball("Nugget", (x, 0.06, z), 0.1, "#FFD23F", segments=8)])),
        ("MoveUp", adds_generic(t, [lambda x, z: box("Track", (x, 0.01, z), (0.55, 0.02, 0.12), "#5D4037"),
                                   lambda x, z: rbox("Engine", (x, 0.15, z), (0.4, 0.22, 0.2), "#2B2D42"),
                                   lambda x, z: actor("Bandit", x, z, "#A23E48", hat="#222222"),
                                   lambda x, z: cyl("Stack", (x, 0.3, z), 0.08, 0.2, "#222222"),
                                   lambda x, z: crate("Loot", x, z, 0.12, "#FFD23F")])),
        ("Show", adds_generic(t, [lambda x, z: box("Street", (x, 0.005, z), (0.5, 0.01, 0.5), "#D4A373"),
                                 lambda x, z: actor("Gunslinger", x, z, "#3E2723", hat="#222222"),
                                 lambda x, z: building("Clock", x, z + 0.2, 0.3, 0.45, "#F2D0A4", roof="#A23E48"),
                                 lambda x, z: actor("Outlaw", x, z, "#A23E48", hat="#222222"),
                                 lambda x, z: ball("Tumbleweed", (x, 0.08, z), 0.14, "#B08968", segments=8)])),
        ("Appear", adds_generic(t, [lambda x, z: ball("Sun", (x, 0.4, z + 0.3), 0.3, "#FF7E5F"),
                                   lambda x, z: caps("Horse", (x, 0.12, z), 0.1, 0.3, "#6D4C41", rot=(0, 0, 90)),
                                   lambda x, z: actor("Rider", x, z, "#1D3557", hat="#6D4C41"),
                                   lambda x, z: cactus("Cactus", x, z),
                                   lambda x, z: rock("Mesa", x, z + 0.2, 0.35, "#C1666B")])),
    ]


FLOORS = [ninja_floors, hero_floors, pirate_floors, space_floors, west_floors]


# ---------------------------------------------------------------------------------------------- floors

def shell(t, index):
    wall = t.wall[index % len(t.wall)]
    hw, hd = FLOOR_W / 2, FLOOR_D / 2
    wall_h = FLOOR_H - SLAB
    return group("Shell", (0, 0, 0), [
        rbox("Slab", (0, -SLAB / 2, 0), (FLOOR_W, SLAB, FLOOR_D), t.slab, radius=0.02),
        box("Trim", (0, -SLAB / 2, -hd - 0.005), (FLOOR_W, SLAB * 0.6, 0.01), t.trim),
        box("BackWall", (0, wall_h / 2, hd - 0.03), (FLOOR_W, wall_h, 0.06), wall),
        box("SideWall", (hw - 0.03, wall_h / 2, 0), (0.06, wall_h, FLOOR_D), wall),
        box("Sign", (-hw + 0.28, wall_h - 0.1, hd - 0.065), (0.42, 0.12, 0.01), t.accent),
    ])


PROP_SCALE = 1.35


def grown(n):
    """A prop drawn larger about its own foot, so it reads at phone size."""
    n = json.loads(json.dumps(n))
    t = n.setdefault("transform", {})
    old = t.get("scale", [1, 1, 1])
    t["scale"] = r3([v * PROP_SCALE for v in old])
    return n


def pieces_level(adds, single, tag=None):
    """The "Level" node: piece i holds the additions of step i + 1 (all earlier ones too when only one
    piece shows at a time)."""
    kids = []
    adds = [[grown(n) for n in step] for step in adds]
    for i in range(len(adds)):
        content = [n for k in range(i + 1) for n in adds[k]] if single else adds[i]
        kids.append(group("Piece%d" % (i + 1), (0, 0, 0), json.loads(json.dumps(content)), active=False))
    return group("Level", (0, 0, 0), kids, tag=tag)


def moving_piece(name, start, end, looks, tag):
    """A piece that travels from "StartPos" to "EndPos"; the children of "Target" are its per-step looks."""
    target_kids = [group("Look%d" % (i + 1), (0, 0, 0), [look], active=(i == 0)) for i, look in enumerate(looks)]
    return group(name, (0, 0, 0), [
        group("Target", start, target_kids),
        node("StartPos", pos=start),
        node("EndPos", pos=end),
    ], tag=tag)


def walker(name, points, look, tag=None):
    """A walker of a MoveAround set: "Target" follows "Path" (its children are the path's points)."""
    path = group("Path", (0, 0, 0), [node("P%d" % i, pos=p) for i, p in enumerate(points)])
    return group(name, (0, 0, 0), [group("Target", points[0], [look], tag=tag), path], active=False)


def movie_for(t, theme_index, ftype, index):
    """The moving part of a floor ("Movie/Level") for the types whose views move pieces."""
    hw = FLOOR_W / 2 - 0.15
    if ftype == "MoveRight":
        if theme_index == 2:
            looks = [island("Isle%d" % i, 0, 0, 0) for i in range(3)]
            pieces = [moving_piece("Island%d" % i, (-hw, 0.08, -0.3 + 0.3 * i), (hw, 0.08, -0.3 + 0.3 * i), looks, "Island")
                      for i in range(3)]
        elif theme_index == 1:
            looks = [airplane("Plane%d" % i, 0, 0, 0, c) for i, c in enumerate(["#E63946", "#FFD23F", "#3A86FF"])]
            pieces = [moving_piece("AirPlane0", (-hw, 0.5, 0.1), (hw, 0.55, 0.1), looks, "AirPlane")]
            pieces += [moving_piece("Cloud%d" % i, (-hw, 0.42 + 0.05 * i, 0.35), (hw, 0.42 + 0.05 * i, 0.35),
                                    [cloud("Puff", 0, 0, 0, 0.7)], "Cloud") for i in range(2)]
        else:
            looks = [cloud("Puff%d" % i, 0, 0, 0, 0.6 + 0.15 * i) for i in range(3)]
            pieces = [moving_piece("Cloud%d" % i, (-hw, 0.45 + 0.06 * i, 0.3 - 0.2 * i), (hw, 0.45 + 0.06 * i, 0.3 - 0.2 * i),
                                   looks, "Cloud") for i in range(3)]
        return group("Movie", (0, 0, 0), [group("Level", (0, 0, 0), pieces)])
    if ftype == "MoveUp":
        makers = {0: lambda i: group("Star%d" % i, (0, 0, 0), [shape("Blade", "box", (0, 0, 0), (0.1, 0.1, 0.01), "#DDE3EA", rot=(0, 0, 45))]),
                  1: lambda i: rocket("Jet%d" % i, 0, 0, "#E0FBFC", "#1D4ED8", 0.5),
                  2: lambda i: ball("Shot%d" % i, (0, 0, 0), 0.08, "#222222"),
                  3: lambda i: rocket("Lift%d" % i, 0, 0, "#F8F9FA", "#FF4D6D", 0.5),
                  4: lambda i: ball("Steam%d" % i, (0, 0, 0), 0.12, "#E9ECEF")}
        pieces = [moving_piece("Riser%d" % i, (-0.6 + 0.6 * i, 0.05, -0.2), (-0.6 + 0.6 * i, 0.6, -0.2),
                               [makers[theme_index](i)], "Untagged") for i in range(3)]
        return group("Movie", (0, 0, 0), [group("Level", (0, 0, 0), pieces)])
    if ftype == "MoveAround":
        loop = [(-0.8, 0, -0.35), (0.8, 0, -0.35), (0.8, 0, 0.3), (-0.8, 0, 0.3)]
        looks = {0: lambda i: actor("Runner%d" % i, 0, 0, "#2B2D42"),
                 1: lambda i: actor("Citizen%d" % i, 0, 0, ["#E63946", "#2A9D8F", "#FFD23F"][i % 3]),
                 2: lambda i: bird("Gull%d" % i, 0, 0.35, 0),
                 3: lambda i: robot("Rover%d" % i, 0, 0),
                 4: lambda i: caps("Calf%d" % i, (0, 0.1, 0), 0.1, 0.24, "#F8F9FA", rot=(0, 0, 90))}
        walkers = [walker("Walker%d" % i, loop, looks[theme_index](i)) for i in range(3)]
        return group("Movie", (0, 0, 0), [group("Level", (0, 0, 0), walkers, tag="Bird" if theme_index == 2 else None)])
    return None


def floor_template(t, theme_index, index, ftype, adds):
    hw, hd = FLOOR_W / 2, FLOOR_D / 2
    kids = [shell(t, index),
            node("UnlockPos", pos=(-hw - 0.95, 0.45, -hd + 0.2)),
            node("Col", pos=(0, FLOOR_H / 2 - SLAB / 2, 0),
                 comps=[{"type": "BoxCollider", "size": r3([FLOOR_W, FLOOR_H - SLAB, FLOOR_D])}])]
    if ftype == "Background":
        # The backdrop behind the column: a painted flat that opens the curtain of the bottom level.
        kids.append(group("Scene", (0, 0, 0), backdrop(t, theme_index)))
        kids.append(fx_puff("LevelUpFX", 0, 0.4, -0.2, "#FFF3B0"))
        return group("Floor%d" % (index + 1), (0, 0, 0), kids)
    if ftype == "FX":
        kids.append(pieces_level(adds, single=True))
        kids.append(group("Scene", (0, 0, 0), [fx_puff("FX%d" % i, -0.6 + 0.6 * i, 0.45, 0.0, "#FFF3B0") for i in range(3)]))
        return group("Floor%d" % (index + 1), (0, 0, 0), kids)
    if ftype == "Show":
        single = index % 2 == 1
        pieces = pieces_level(adds, single=single)["children"]
        kids.append(group("Scene", (0, 0, 0), pieces, tag="Single" if single else None))
        kids.append(group("Movie", (0, 0, 0), [spotlight("Spot%d" % i, -0.9 + 0.45 * i, -0.45) for i in range(5)]))
        for m in kids[-1]["children"]:
            m["active"] = False
        return group("Floor%d" % (index + 1), (0, 0, 0), kids)
    if ftype == "Appear":
        built = pieces_level(adds, single=False)["children"]
        for i, b in enumerate(built):
            b["name"] = "Built%d" % (i + 1)
        placeholders = []
        for i in range(len(adds)):
            x, z = scatter(i, len(adds))
            placeholders.append(group("Frame%d" % (i + 1), (x, 0, z), [
                box("Post", (0, 0.12, 0), (0.02, 0.24, 0.02), "#B0B0B0"),
                box("Tape", (0, 0.005, 0), (0.22, 0.01, 0.22), "#FFD23F")]))
        level = group("Level", (0, 0, 0), [group("Unlock", (0, 0, 0), built), group("Not", (0, 0, 0), placeholders),
                                           fx_puff("LevelUp", 0, 0.4, 0, "#FFF3B0")])
        kids.append(group("Scene", (0, 0, 0), [level]))
        kids.append(group("Movie", (0, 0, 0), [ship("Boat", 0.9, -0.5, t.trim, "#FFFFFF", 0.6)]))
        return group("Floor%d" % (index + 1), (0, 0, 0), kids)
    scene_kids = []
    tag = None
    if ftype == "Fan":
        scene_kids.append(director_chair("Chair", -0.95, -0.4, t.trim))
        scene_kids.append(fx_puff("LevelUp", 0, 0.4, 0, "#FFF3B0"))
        level = pieces_level(adds, single=True)
    elif ftype == "MoveAround" and theme_index == 0:
        # Ninjas running a loop through the bamboo: the scene level's children walk.
        loop = [(-0.9, 0, -0.4), (0.9, 0, -0.4), (0.9, 0, 0.35), (-0.9, 0, 0.35)]
        level = group("Level", (0, 0, 0), [walker("Walker%d" % i, loop, actor("Ninja%d" % i, 0, 0, "#2B2D42", hat="#2B2D42"))
                                           for i in range(5)], tag="MoveAround")
        scene_kids += [bamboo("Bamboo%d" % i, -1.0 + 0.5 * i, 0.5, 0.5 + 0.05 * (i % 3)) for i in range(5)]
    elif ftype == "MoveRight" and theme_index == 1:
        tag = "Cloud"
        level = pieces_level(adds, single=False, tag=tag)
    elif ftype == "MoveDown":
        # No view drives a falling set: every piece is on show from the unlock.
        level = pieces_level(adds, single=False)
        for piece in level["children"]:
            piece["active"] = True
    else:
        level = pieces_level(adds, single=False)
    if ftype == "MoveRight":
        scene_kids.append(fx_puff("AppearFX", 0, 0.4, 0, "#FFF3B0"))
    scene_kids.append(level)
    kids.append(group("Scene", (0, 0, 0), scene_kids))
    movie = movie_for(t, theme_index, ftype, index)
    if movie:
        kids.append(movie)
    return group("Floor%d" % (index + 1), (0, 0, 0), kids)


def backdrop(t, theme_index):
    """A Background floor's painted flat on the back wall and its scenery in front of it, kept low and
    towards the front: the floor above hides the top of the back wall from the camera."""
    hd = FLOOR_D / 2
    sky = t.sky[1]
    z = 0.05
    art = {
        0: [ball("Sun", (0.55, 0.3, hd - 0.12), 0.26, "#FF6B6B"), cone("Fuji", (-0.25, 0.25, z), 1.0, 0.5, "#6C8EAD"),
            cone("Snow", (-0.25, 0.44, z - 0.01), 0.32, 0.12, "#FFFFFF"), pine("PineA", 0.5, -0.25, "#2D6A4F"),
            pine("PineB", -0.85, -0.2, "#40916C")],
        1: [building("B%d" % i, -0.9 + 0.3 * i, z + 0.1 * (i % 2), 0.24, 0.3 + 0.1 * (i % 3), ["#3D5A80", "#98C1D9", "#EE6C4D"][i % 3])
            for i in range(7)],
        2: [shape("Sea", "box", (0, 0.03, z), (FLOOR_W - 0.2, 0.06, 0.8), "#2EC4B6"),
            ship("Galleon", 0.3, z, "#6B4423", "#FFFFFF", 1.3), island("Isle", -0.6, 0.05, -0.1)],
        3: [planet("Giant", 0.35, 0.35, z, 0.4, "#FF4D6D", ring="#FFD23F"), planet("Moon", -0.5, 0.3, z + 0.1, 0.18, "#ADB5BD"),
            rock("Crater", -0.1, -0.25, 0.25, "#8D99AE")],
        4: [rock("Mesa%d" % i, -0.8 + 0.55 * i, z + 0.1 * (i % 2), 0.4, "#C1666B") for i in range(4)]
           + [ball("Sun", (0.2, 0.35, hd - 0.12), 0.25, "#FFD23F"), cactus("Cactus", 0.6, -0.25)],
    }[theme_index]
    return [box("Flat", (0, 0.45, hd - 0.07), (FLOOR_W - 0.1, 0.84, 0.02), sky)] + art


# ---------------------------------------------------------------------------------------------- world

def column_origin(theme_index):
    """Where the column's foot stands in the world root so that the camera's home view frames the
    bottom level at the foot of the screen and the column in the middle."""
    p, y = math.radians(PITCH), math.radians(YAW)
    right = (math.cos(y), 0.0, -math.sin(y))
    up = (math.sin(y) * math.sin(p), math.cos(p), math.cos(y) * math.sin(p))
    base = [WORLD_ROOT[theme_index][i] - CAMERA_HOME[theme_index][i] for i in range(3)]
    dot = lambda a, b: sum(u * v for u, v in zip(a, b))
    # Screen x 0.25 (a little right of the centre, leaving the left to the buttons) and y -1.75 (the bottom level clear of the bottom bar) for the column's foot.
    a11, a12, b1 = right[0], right[2], 0.25 - dot(right, base)
    a21, a22, b2 = up[0], up[2], -1.75 - dot(up, base)
    det = a11 * a22 - a12 * a21
    cx = (b1 * a22 - a12 * b2) / det
    cz = (a11 * b2 - b1 * a21) / det
    return cx, cz


def bottom_level(t, theme_index):
    hw, hd = FLOOR_W / 2 + 0.4, FLOOR_D / 2 + 0.3
    workers = []
    for i, (x, z, c) in enumerate([(-0.9, -0.35, "#F4A261"), (-0.45, -0.55, "#2A9D8F"), (0.9, -0.4, "#E76F51")]):
        w = actor("Worker%d" % i, x, z, c, hat="#FFD23F")
        w["children"].append(fx_puff("SweatFX", 0, 0.42, 0, "#9BF6FF"))
        if i == 0:
            w["children"].append(fx_puff("WindFX", 0.2, 0.3, 0, "#FFFFFF"))
        workers.append(w)
    director = group("Director", (0.35, 0, -0.6), [director_chair("Chair", 0.15, 0.05, t.trim),
                                                   actor("Boss", 0, 0, "#264653", hat="#E63946"),
                                                   cone("Megaphone", (-0.08, 0.25, -0.03), 0.06, 0.1, "#FFD23F", rot=(0, 0, 90))],
                     tag="Director")
    director["components"] = [{"type": "BoxCollider", "center": [0.05, 0.2, 0], "size": [0.4, 0.45, 0.3]}]
    return group("L0", (0, 0, 0), [
        rbox("Stage", (0, L0_H * 0.1, 0), (FLOOR_W + 0.8, L0_H * 0.2, FLOOR_D + 0.6), t.slab, radius=0.03),
        box("StageTrim", (0, L0_H * 0.1, -hd - 0.005), (FLOOR_W + 0.8, L0_H * 0.12, 0.01), t.trim),
        group("Curtain", (0, L0_H * 0.2, hd - 0.2), [
            box("Left", (-0.6, 0.3, 0), (1.1, 0.6, 0.05), "#C1121F"),
            box("Right", (0.6, 0.3, 0), (1.1, 0.6, 0.05), "#C1121F"),
            box("Valance", (0, 0.62, -0.01), (2.4, 0.1, 0.06), "#FFD23F")]),
        group("Man", (0, L0_H * 0.2, 0), workers),
        group("Scene", (0, L0_H * 0.2, 0), [group("Working", (0, 0, 0), [group("customer", (0.2, 0, -0.2), [
            actor("role", 0, 0, "#FFB703")])])]),
        director_at(director),
        fx_puff("ExplosionFX", 0, 0.6, 0, "#FF9F1C"),
        group("Camera", (1.25, L0_H * 0.2, 0.0), [cyl("Crane", (0, 0.3, 0), 0.05, 0.6, "#495057"),
                                                 film_camera("Rig", 0, 0)]),
    ])


def director_at(director):
    director["transform"]["position"] = r3([0.35, L0_H * 0.2, -0.6])
    return director


def ground(t, theme_index):
    """The studio lot around the column, turned square to the camera so its far edge is a level horizon
    a little above the middle of the screen, with the sky above it."""
    props = []
    spots = [(-2.4, -1.2), (2.3, -1.0), (-2.0, 1.4), (2.6, 1.6), (-3.0, 0.2), (3.2, 0.0), (-1.6, -2.6), (1.2, -2.9),
             (3.6, -2.2), (-3.8, -1.9), (0.2, 2.8), (-3.4, 2.6), (4.2, 1.2), (-4.6, 0.9)]
    for i, (x, z) in enumerate(spots):
        if theme_index == 0:
            props.append(pine("Pine%d" % i, x, z, "#2D6A4F", 0.7))
        elif theme_index == 1:
            props.append(building("Tower%d" % i, x, z, 0.5, 1.0 + 0.3 * (i % 3), ["#98C1D9", "#3D5A80", "#E0FBFC"][i % 3]))
        elif theme_index == 2:
            props.append(palm("Palm%d" % i, x, z, 0.8))
        elif theme_index == 3:
            props.append(planet("Rock%d" % i, x, 0.15, z, 0.4, ["#9D4EDD", "#5A189A", "#00E5FF"][i % 3]))
        else:
            props.append(cactus("Cactus%d" % i, x, z, 0.7))
    return group("Ground", (0, 0, 0), [shape("Lot", "box", (2.9 * -0.574, -0.03, 2.9 * -0.819), (18, 0.04, 18), t.ground, rot=(0, 35, 0))] + props)


def world_template(t, theme_index):
    cx, cz = column_origin(theme_index)
    floors = []
    for i, (ftype, adds) in enumerate(FLOORS[theme_index](t)):
        floors.append({"template": "Prefab/Floor/%s_%d" % (t.key, i + 1), "name": "Floor%d" % (i + 1),
                       "transform": {"position": r3([0, L0_H + i * FLOOR_H + SLAB, 0])}})
    l0 = bottom_level(t, theme_index)
    l0.setdefault("transform", {})["scale"] = r3([COLUMN_SCALE] * 3)
    column = group("Column", (cx, 0, cz), [
        ground(t, theme_index),
        l0,
        group("Floor", (0, 0, 0), floors, scale=COLUMN_SCALE),
        node("Center", pos=(0, (L0_H + 4 * FLOOR_H) * COLUMN_SCALE, 0)),
        group("Cam", (0, 0, -1.5), [film_camera("TheatreCam", 0, 0)], active=False),
    ])
    # The names the views look up sit right under the root.
    root_children = []
    for c in column["children"]:
        c = json.loads(json.dumps(c))
        pos = c.get("transform", {}).get("position", [0, 0, 0]) if "template" not in c else None
        if "template" in c:
            root_children.append(c)
            continue
        c.setdefault("transform", {})["position"] = r3([pos[0] + cx, pos[1], pos[2] + cz])
        root_children.append(c)
    return {"name": t.prefab, "children": root_children}



# ---------------------------------------------------------------------------------------------- buttons
# World-space canvases at a floor's "UnlockPos", facing the camera; 1 canvas unit is UI_SCALE world units.

UI_SCALE = 0.0032


def rect(name, pos, size, comps=None, children=None, active=None, pivot=None):
    t = {"type": "RectTransform", "anchorMin": [0.5, 0.5], "anchorMax": [0.5, 0.5],
         "anchoredPosition": r3(pos), "sizeDelta": r3(size)}
    if pivot:
        t["pivot"] = pivot
    n = {"name": name, "transform": t}
    if active is not None:
        n["active"] = active
    if comps:
        n["components"] = comps
    if children:
        n["children"] = children
    return n


def image(sprite=None, color="#FFFFFF", atlas="UI", **kw):
    c = {"type": "Image", "color": color}
    if sprite:
        c["sprite"], c["atlas"] = sprite, atlas
    c.update(kw)
    return c


def text(value, size, color="#FFFFFF", bold=True, outline="#3B2A1A"):
    c = {"type": "Text", "text": value, "fontSize": size, "color": color, "alignment": "MiddleCenter"}
    if bold:
        c["fontStyle"] = "Bold"
    if outline:
        c["outline"], c["outlineColor"] = True, outline
    return c


def canvas_root(name, size, children):
    """A plain root the views place and turn, holding the world-space canvas "BG"."""
    return {"name": name, "children": [
        {"name": "BG", "transform": {"type": "RectTransform", "sizeDelta": r3(size), "scale": r3([UI_SCALE] * 3)},
         "components": [{"type": "Canvas", "renderMode": "WorldSpace"}], "children": children}]}


def lifted(n, units=-80):
    """An open panel stands a little towards the camera, in front of the neighbouring floors' buttons."""
    n["transform"]["position"] = [0, 0, units]
    return n


def unlock_ui():
    cost = rect("btnUnlock", (0, 0), (300, 120), comps=[image("btn_orange", imageType="Sliced"), {"type": "Button"}], children=[
        rect("Icon", (-105, 4), (70, 70), comps=[image("icon_lock")]),
        rect("Text", (30, 4), (190, 80), comps=[text("0", 46)]),
        rect("Not", (0, 0), (300, 120), comps=[image("not_cover", imageType="Sliced", raycastTarget=False)]),
    ])
    panel = rect("LevelUpBg", (0, 170), (380, 220), comps=[image("panel", imageType="Sliced")], active=False, children=[
        rect("imgIcon", (-120, 30), (96, 96), comps=[image("icon_film")]),
        rect("txtTitle", (50, 60), (240, 60), comps=[text("Unlock", 40)]),
        rect("btnUnlock", (50, -40), (240, 96), comps=[image("btn_green", imageType="Sliced"), {"type": "Button"}], children=[
            rect("txtCost", (0, 0), (220, 80), comps=[text("0", 40)]),
            rect("Not", (0, 0), (240, 96), comps=[image("not_cover", imageType="Sliced", raycastTarget=False)]),
            rect("FX_Non", (0, 0), (10, 10), children=[rect("getcash", (0, 0), (10, 10), active=False)]),
        ]),
    ])
    return canvas_root("UnlockUI", (320, 140), [cost, lifted(rect("LevelUp", (0, 0), (10, 10), children=[panel]))])


def upgrade_ui():
    show = rect("btnShow", (0, 0), (120, 120), comps=[image("btn_green", imageType="Sliced"), {"type": "Button"}], children=[
        rect("Arrow", (0, 4), (84, 84), comps=[image("icon_levelup", raycastTarget=False)]),
        rect("imgReset", (42, 42), (56, 56), comps=[image("ranking1", raycastTarget=False)], active=False),
    ])
    stars = [rect("star%d" % i, (-120 + 60 * i, 0), (54, 54), comps=[image("star_full", raycastTarget=False)]) for i in range(5)]
    panel = rect("LevelUpBg", (150, 150), (460, 330), comps=[image("panel", imageType="Sliced")], active=False, children=[
        rect("txtLv", (-130, 120), (160, 56), comps=[text("Lv1", 40)], children=[
            rect("IconMedal", (-100, 0), (56, 56), comps=[image("ranking1", raycastTarget=False)], active=False)]),
        rect("stars", (70, 120), (300, 60), children=stars),
        rect("fillBg", (0, 62), (400, 30), comps=[image("progress_frame", imageType="Sliced", raycastTarget=False)], children=[
            rect("fill", (0, 0), (392, 24), comps=[image("progress_fill", imageType="Filled", fillMethod="Horizontal",
                                                       fillAmount=0.0, raycastTarget=False)])]),
        rect("TextEfficiency", (30, 10), (300, 56), comps=[text("0/s", 36, "#FFE066")], children=[
            rect("imgIcon", (-185, 0), (64, 64), comps=[image("icon_income", raycastTarget=False)])]),
        rect("btnUpgrade", (0, -90), (320, 110), comps=[image("btn_green", imageType="Sliced"), {"type": "Button"}], children=[
            rect("Coin", (-110, 4), (60, 60), comps=[image("icon_coin", raycastTarget=False)]),
            rect("Text", (25, 4), (220, 80), comps=[text("0", 44), {"type": "LangProxy"}]),
            rect("Not", (0, 0), (320, 110), comps=[image("not_cover", imageType="Sliced", raycastTarget=False)]),
            rect("FX_Non", (0, 0), (10, 10), children=[rect("getcash", (0, 0), (10, 10), active=False)]),
        ]),
        rect("btnReset", (0, -90), (320, 110), comps=[image("btn_orange", imageType="Sliced"), {"type": "Button"}], active=False,
             children=[rect("Text", (0, 4), (300, 80), comps=[text("Prestige", 42), {"type": "LangProxy", "baseKey": "Prestige"}])]),
    ])
    return canvas_root("UpgradeUI", (140, 140), [show, lifted(rect("LevelUp", (0, 0), (10, 10), children=[panel]))])


# ---------------------------------------------------------------------------------------------- scenery parts
# What the floor scenery views read beyond the pieces: effects that play, paths that walkers follow,
# the workers' and the director's animators, the ninja weapons and the sidekick's gear. Laid over the
# generated trees by name, so the set designs above stay as they are.

def _walk(n):
    yield n
    for c in n.get("children", []):
        yield from _walk(c)


def _find(n, name):
    return next((c for c in n.get("children", []) if c.get("name") == name), None)


def _effect(n, loop=False):
    """An fx_puff spot becomes a played effect: particles of its colour; the sphere only marks the spot."""
    puff = _find(n, "Puff")
    color = puff["components"][0].get("color", "#FFFFFF") if puff and puff.get("components") else "#FFFFFF"
    if puff:
        puff["active"] = False
    n["components"] = n.get("components", []) + [
        {"type": "FXProxy"},
        {"type": "ParticleSystem", "playOnAwake": True, "loop": loop, "duration": 0.6, "count": 6 if loop else 14,
         "rate": 8 if loop else 0, "lifetime": 0.7, "speed": 0.5, "size": 0.05, "endSize": 0.01, "gravity": 0.3,
         "spread": 180, "color": color, "endColor": color[:7] + "00", "maxParticles": 32}]


def _paths(n):
    for c in _walk(n):
        kids = c.get("children", [])
        if c.get("name") == "Path" and kids and all(k.get("name", "").startswith("P") for k in kids):
            pts = [k["transform"]["position"] for k in kids]
            c["components"] = c.get("components", []) + [{"type": "PathCreator", "points": pts, "closed": True}]


def _effects(n):
    for c in _walk(n):
        if _find(c, "Puff") is not None and not any(x["type"] == "FXProxy" for x in c.get("components", [])):
            _effect(c, loop=c["name"] in ("SweatFX", "WindFX"))


def worker_animator(first):
    """Idle bob, a short first take that reports its end, and one take per action ("Action" + n)."""
    clips = ["nod", "wave", "jump", "swing", "shake", "spin", "wave", "jump", "swing", "shake"]
    finish = [{"time": 0.98, "function": "OnAnimationFinish"}] if first else []
    states = [{"name": "Take", "clip": "nod", "duration": 1.2, "loop": False, "events": finish},
              {"name": "Idle", "clip": "bob", "duration": 1.0, "loop": True}]
    transitions = [{"from": "Take", "to": "Idle", "exitTime": 1}]
    for a, clip in enumerate(clips):
        states.append({"name": "Act%d" % a, "clip": clip, "duration": 1.5, "loop": False, "events": finish})
        transitions += [{"from": "Any", "to": "Act%d" % a, "trigger": "Action%d" % a, "duration": 0.1},
                        {"from": "Act%d" % a, "to": "Idle", "exitTime": 1, "duration": 0.1}]
    return {"type": "Animator", "defaultState": "Take", "states": states, "transitions": transitions}


def friend_gear(floor):
    """The sidekick of a "Friend" floor (small, and grown up at step 5) and his gear by step."""
    small = actor("FriendSmall", 0.75, 0.35, "#2A9D8F", scale=0.8)
    big = actor("FriendBig", 0.75, 0.35, "#2A9D8F", hat="#FFD23F", scale=1.1)
    big["active"] = False
    for f in (small, big):
        f["components"] = [worker_animator(False)]
    gear = [box("Claw", (0.62, 0.15, 0.3), (0.04, 0.1, 0.02), "#ADB5BD"),
            box("Cigarette", (0.8, 0.3, 0.28), (0.06, 0.01, 0.01), "#FFFFFF"),
            box("Glasses", (0.75, 0.32, 0.29), (0.1, 0.025, 0.01), "#212529"),
            box("Skin", (0.75, 0.14, 0.36), (0.13, 0.12, 0.13), "#52B788")]
    for i, (g, kind) in enumerate(zip(gear, ["Claw", "Cigarette", "Glasses", "Skin"])):
        g["components"].append({"type": "FriendEquipProxy", "Index": i + 1, "equipType": kind})
    floor["children"] += [small, big] + gear


def add_floor_scenery(floor, theme_index, index, ftype, adds):
    _effects(floor)
    _paths(floor)
    if theme_index == 1 and index == 1:
        # Hero_2 is the floor table's "Friend" floor: its gear and the grown-up sidekick follow the steps
        # only on a set that builds up step by step, so its pieces are cumulative.
        scene = _find(floor, "Scene")
        scene.pop("tag", None)
        scene["children"] = pieces_level(adds, single=False)["children"]
        friend_gear(floor)
    return floor


def ninja_rack():
    """The ninja weapons on the bottom level, shown as the "Katana" floor's steps pass their Index."""
    kinds = [("Katana", "#DDE3EA"), ("Gun", "#343A40"), ("Boom", "#212529"), ("Arrow", "#8D6E63"), ("Saw", "#ADB5BD")]
    kids = []
    for i, (kind, c) in enumerate(kinds):
        w = box(kind, (-0.4 + 0.2 * i, 0.12, 0.0), (0.05, 0.24, 0.02) if kind != "Saw" else (0.16, 0.16, 0.02), c)
        w["components"].append({"type": "NinjaEquipProxy", "Index": i, "equipType": kind})
        kids.append(w)
    return group("Weapons", (0.0, L0_H * 0.2, 0.45), kids)


def add_bottom_scenery(world, theme_index):
    l0 = next(c for c in _walk(world) if c.get("name") == "L0")
    _effects(l0)
    for i, w in enumerate(_find(l0, "Man")["children"]):
        w["components"] = w.get("components", []) + [worker_animator(i == 0)]
        if i == 0:
            w["components"].append({"type": "AnimationEvent"})
    # The curtain fades away once the Background floor opens.
    curtain = _find(l0, "Curtain")
    curtain["components"] = curtain.get("components", []) + [{"type": "DisProxy", "disType": "Transparent"}]
    role = next(c for c in _walk(l0) if c.get("name") == "role")
    role["components"] = role.get("components", []) + [
        {"type": "Animator", "states": [{"name": "Idle", "clip": "bob", "duration": 1.2, "loop": True}]}]
    # The director walks in from the side to his chair: "Man" (tagged for taps), "ComePoint", "StandPoint".
    director = _find(l0, "Director")
    chair = _find(director, "Chair")
    body = [c for c in director["children"] if c is not chair]
    man = group("Man", (0, 0, 0), body, tag="Director", active=False)
    man["components"] = director.pop("components", []) + [
        {"type": "Animator", "parameters": [{"name": "Move", "type": "bool", "default": False}],
         "states": [{"name": "Idle", "clip": "bob", "duration": 1.0, "loop": True},
                    {"name": "Walk", "clip": "walk", "duration": 0.5, "loop": True}],
         "transitions": [{"from": "Idle", "to": "Walk", "bool": "Move", "value": True},
                         {"from": "Walk", "to": "Idle", "bool": "Move", "value": False}]}]
    director.pop("tag", None)
    director["children"] = [chair, man, node("ComePoint", pos=(1.3, 0, 0.1)), node("StandPoint", pos=(0, 0, 0))]
    if theme_index == 0:
        l0["children"].append(ninja_rack())
    return world


def main():
    out_world = os.path.join(ASSETS, "Prefab", "World")
    out_floor = os.path.join(ASSETS, "Prefab", "Floor")
    out_mat = os.path.join(ASSETS, "Material")
    for d in (out_world, out_floor, out_mat):
        os.makedirs(d, exist_ok=True)
    for ti, t in enumerate(THEMES):
        for i, (ftype, adds) in enumerate(FLOORS[ti](t)):
            write(os.path.join(out_floor, "%s_%d.json" % (t.key, i + 1)),
                  add_floor_scenery(floor_template(t, ti, i, ftype, adds), ti, i, ftype, adds))
        write(os.path.join(out_world, t.prefab + ".json"), add_bottom_scenery(world_template(t, ti), ti))
        write(os.path.join(out_mat, "World_%d.json" % (1000 + ti)),
              {"skyTop": t.sky[0], "skyBottom": t.sky[1], "color": t.sky[1]})
    out_ui = os.path.join(ASSETS, "Prefab", "UI")
    os.makedirs(out_ui, exist_ok=True)
    write(os.path.join(out_ui, "UnlockUI.json"), unlock_ui())
    write(os.path.join(out_ui, "UpgradeUI.json"), upgrade_ui())
    print("wrote %d worlds" % len(THEMES))


def write(path, data):
    with open(path, "w") as f:
        json.dump(data, f, indent=1)
        f.write("\n")


if __name__ == "__main__":
    sys.exit(main())
