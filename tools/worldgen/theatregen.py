#!/usr/bin/env python3
"""Writes the movie theatre, its customers, the flying bill and the theatre's effects.

    python3 tools/worldgen/theatregen.py          # writes under assets/Prefab

"Prefab/Movie/Movie" is the hall the theatre manager places at (3.467, 0.919, -3.62): a red-velvet cinema
with a lit screen playing the five film sets in turn, two rows of five seats under "Seat" (seat n is child
n - 1, one per row of refdata/seat.txt), the entrance "CustomerPos", the cash desk with the pile "Money"
(its children are the bundles shown one per payment, bottom layer first) and the money canvas above it,
and "RichSeat" with the two gold thrones that stand in for seats 6 and 7. The theatre camera looks
down 45 degrees from (-0.04, 5.38, -6.25) and drags along x between -1.72 and 1.36, so the hall's middle
sits at local x HALL_X; the screen wall is near enough that the top bar never covers the picture.

Sizes are in world units. A seat's root is shown at 0.6 (the seat view scales it), so a seat's parts are
drawn at 1/0.6; a throne's root stays at 1. Every node is on the layer "Movie": the world camera leaves
it out and the theatre camera draws only it.
"""

import json
import os
import sys

sys.path.insert(0, os.path.dirname(__file__))
from worldgen import (ASSETS, UI_SCALE, ball, box, caps, cone, cyl, group, image, mesh, node, r3, rbox, rect,  # noqa: E402
                      shape, text, write)

HALL_X = -3.55
DOOR_Z = 0.3
SEAT_SCALE = 0.6
SEAT_DX = 0.68
ROWS_Z = [1.0, 2.2]  # seats 1-5 in the back row, 6-10 in the front row (6 and 7 give way to the thrones)
SCREEN_Z = 4.0
CAMERA_ROT = (45, 0, 0)

VELVET = "#B3122E"
VELVET_DARK = "#7E0A1F"
WALL = "#5C0F1E"
WALL_DARK = "#3E0914"
GOLD = "#F2C14E"
GOLD_DARK = "#B8862B"
CARPET = "#8C1426"
WOOD = "#4A2516"


def unlit(kind, size, color, **kw):
    return mesh(kind, size, color, lit=False, **kw)


def glow(name, kind, pos, size, color, rot=None, **kw):
    return node(name, pos=pos, rot=rot, comps=[unlit(kind, size, color, **kw)])


# Each row fills from its middle outwards, so the first seats bought sit in the middle of the picture.
ROW_ORDER = [0, 1, -1, 2, -2]


def seat_positions():
    out = []
    for z in ROWS_Z:
        for i in ROW_ORDER:
            out.append((HALL_X + i * SEAT_DX, 0.0, z))
    return out


# ---------------------------------------------------------------------------------------------- the hall

def pleats(name, x0, width, h, z, colors=(VELVET, VELVET_DARK)):
    """A drape of round pleats from the floor up to h."""
    n = max(3, int(width / 0.16))
    step = width / n
    kids = [cyl("Pleat%d" % i, (x0 + step * (i + 0.5), h / 2, z + (0.03 if i % 2 else 0)), step * 1.25, h, colors[i % 2])
            for i in range(n)]
    return group(name, (0, 0, 0), kids)


def fringe(name, x0, x1, y, z, color=GOLD):
    n = int((x1 - x0) / 0.14)
    return group(name, (0, 0, 0), [cone("Tassel%d" % i, (x0 + 0.07 + i * 0.14, y, z), 0.08, 0.12, color, rot=(180, 0, 0))
                                   for i in range(n)])


def reel_strip():
    """The picture behind the screen's opening: the five film sets one above the other (the first once more
    on top), raised one frame every few seconds; the wall hides the frames above and below."""
    frames = []
    for i in range(6):
        frames.append(glow("Frame%d" % i, "quad", (0, -i * FRAME_STEP, 0), (2.4, 1.5, 1), "#FFFFFF",
                           texture="Atlas/UI/World_%d" % (i % 5)))
        # The dark between two pictures, moving with them: the screen never shows through to nothing.
        if i < 5:
            frames.append(glow("Gap%d" % i, "quad", (0, -(i + 0.5) * FRAME_STEP, 0.001), (2.4, FRAME_STEP - 1.5, 1),
                               "#0B0B12"))
    hold, slide = 3.2, 0.7
    states, transitions = [], []
    for i in range(6):
        states.append({"name": "Show%d" % i, "clip": "slide", "axis": [0, 1, 0], "amplitude": round(i * FRAME_STEP, 3),
                       "duration": 0.01, "loop": False, "targets": ["Frames"]})
    for i in range(5):
        transitions.append({"from": "Show%d" % i, "to": "Show%d" % (i + 1), "exitTime": round(hold / 0.01), "duration": slide})
    # The last frame is the first one again: once its slide is over, the cut back is not seen.
    transitions.append({"from": "Show5", "to": "Show0", "exitTime": round((slide + 0.1) / 0.01)})
    reel = group("Reel", (0, SCREEN_Y, SCREEN_Z + 0.09), [group("Frames", (0, 0, 0), frames)])
    reel["components"] = [{"type": "Animator", "defaultState": "Show0", "states": states, "transitions": transitions}]
    return reel


SCREEN_W, SCREEN_H, SCREEN_Y = 2.72, 1.5, 1.32
FRAME_STEP = 2.0


def screen_wall():
    """The back wall with the screen's opening, the gold frame, the curtains and the valance."""
    hw, top = SIDE_X + 0.05, WALL_H
    x0, x1 = -SCREEN_W / 2, SCREEN_W / 2
    y0, y1 = SCREEN_Y - SCREEN_H / 2, SCREEN_Y + SCREEN_H / 2
    z = SCREEN_Z
    wall = [
        box("WallLeft", ((-hw + x0) / 2, top / 2, z), (hw + x0, top, 0.1), WALL),
        box("WallRight", ((hw + x1) / 2, top / 2, z), (hw - x1, top, 0.1), WALL),
        box("WallTop", (0, (top + y1) / 2, z), (SCREEN_W, top - y1, 0.1), WALL),
        box("WallBottom", (0, y0 / 2, z), (SCREEN_W, y0, 0.1), WALL),
    ]
    frame = [box("FrameTop", (0, y1 + 0.05, z - 0.06), (SCREEN_W + 0.2, 0.1, 0.04), GOLD),
             box("FrameBottom", (0, y0 - 0.05, z - 0.06), (SCREEN_W + 0.2, 0.1, 0.04), GOLD),
             box("FrameLeft", (x0 - 0.05, SCREEN_Y, z - 0.06), (0.1, SCREEN_H + 0.2, 0.04), GOLD),
             box("FrameRight", (x1 + 0.05, SCREEN_Y, z - 0.06), (0.1, SCREEN_H + 0.2, 0.04), GOLD)]
    # Listed nearest first: the renderer draws in this order, so what stands in front is shaded once and
    # what it hides is rejected by the depth test (the wall before the reel's hidden frames, too).
    kids = [
        fringe("Fringe", -(SCREEN_W + 2.3) / 2, (SCREEN_W + 2.3) / 2, y1 + 0.2, z - 0.27),
        box("ValanceTrim", (0, y1 + 0.28, z - 0.26), (SCREEN_W + 2.4, 0.05, 0.03), GOLD),
        box("Valance", (0, y1 + 0.42, z - 0.2), (SCREEN_W + 2.4, 0.26, 0.1), VELVET),
        group("TieBacks", (0, 0, 0), [ball("TieL", (x0 - 0.55, 0.9, z - 0.26), 0.12, GOLD),
                                      ball("TieR", (x1 + 0.55, 0.9, z - 0.26), 0.12, GOLD)]),
        pleats("CurtainLeft", x0 - 1.05, 0.95, y1 + 0.35, z - 0.14),
        pleats("CurtainRight", x1 + 0.1, 0.95, y1 + 0.35, z - 0.14),
        group("ScreenFrame", (0, 0, 0), frame),
        # A soft light the picture throws on the stage.
        spill(z),
    ] + wall + [
        reel_strip(),
        # Dark beside the picture, so the screen has a black border; only the bars, not a plate behind the
        # picture that it would cover again.
        glow("BackingLeft", "box", (x0 + 0.06, SCREEN_Y, z + 0.1), (0.3, SCREEN_H + 0.2, 0.02), "#0B0B12"),
        glow("BackingRight", "box", (x1 - 0.06, SCREEN_Y, z + 0.1), (0.3, SCREEN_H + 0.2, 0.02), "#0B0B12"),
    ]
    return group("ScreenWall", (0, 0, 0), kids)


def spill(z):
    """The light the picture throws on the stage, flickering a little like a projector's."""
    n = glow("Spill", "box", (0, 0.36, z - 0.3), (SCREEN_W + 0.2, 0.005, 0.45), "#FFE9C260", transparent=True)
    n["components"].append({"type": "Animator", "states": [
        {"name": "Flicker", "clip": "pulse", "amplitude": 0.6, "duration": 0.35, "loop": True, "targets": ["."]}]})
    return n


def stage():
    z = SCREEN_Z - 0.45
    return group("Stage", (0, 0, 0), [
        rbox("Deck", (0, 0.17, z), (SCREEN_W + 2.6, 0.34, 0.8), WOOD, radius=0.03),
        box("Edge", (0, 0.3, z - 0.41), (SCREEN_W + 2.6, 0.05, 0.02), GOLD),
        box("Skirt", (0, 0.12, z - 0.41), (SCREEN_W + 2.6, 0.18, 0.015), VELVET_DARK),
        footlights(z),
    ])


def footlights(z):
    """The bulbs along the stage's edge, breathing with the picture."""
    lights = group("Footlights", (0, 0, 0), [glow("Bulb%d" % i, "sphere", (-1.9 + i * 0.475, 0.36, z - 0.36), (0.06, 0.06, 0.06),
                                                 "#FFF3B0") for i in range(9)])
    lights["components"] = [{"type": "Animator", "states": [
        {"name": "Glow", "clip": "pulse", "amplitude": 2.5, "duration": 1.6, "loop": True}]}]
    return lights


def sconce(name, x, y, z, facing):
    return group(name, (x, y, z), [
        box("Plate", (0, 0, 0), (0.02 if facing else 0.14, 0.22, 0.14 if facing else 0.02), GOLD_DARK),
        cone("Shade", (facing * 0.06, 0.04, 0) if facing else (0, 0.04, -0.06), 0.14, 0.12, GOLD),
        glow("Bulb", "sphere", (facing * 0.07, 0.12, 0) if facing else (0, 0.12, -0.07), (0.09, 0.09, 0.09), "#FFF1B8"),
    ])


WALL_Z0, WALL_Z1 = -3.2, 4.0
SIDE_X = 3.4
WALL_H = 5.0


def wall_run(name, x, z0, z1, facing, y0=0.0, y1=WALL_H, dado=True):
    kids = [box(name, (x, (y0 + y1) / 2, (z0 + z1) / 2), (0.1, y1 - y0, z1 - z0), WALL)]
    if dado:
        kids += [box(name + "Dado", (x + facing * 0.06, 0.45, (z0 + z1) / 2), (0.02, 0.9, z1 - z0), WALL_DARK),
                 box(name + "Rail", (x + facing * 0.07, 0.92, (z0 + z1) / 2), (0.03, 0.05, z1 - z0), GOLD)]
    return kids


def side_wall(name, x, facing, door=None):
    """A side wall with gold pilasters and sconces (facing: +1 for the left wall, which faces +x); door is
    the (z0, z1, height) of an opening. The walls stand higher than the camera sees over."""
    if door:
        d0, d1, dh = door
        kids = wall_run("Wall", x, WALL_Z0, d0, facing) + wall_run("WallPast", x, d1, WALL_Z1, facing)
        kids += wall_run("WallOver", x, d0, d1, facing, y0=dh, dado=False)
    else:
        kids = wall_run("Wall", x, WALL_Z0, WALL_Z1, facing)
    for i, z in enumerate([-1.1, 1.35, 2.6, 3.85]):
        kids.append(box("Pilaster%d" % i, (x + facing * 0.06, WALL_H / 2, z), (0.06, WALL_H, 0.16), GOLD_DARK))
    for i, z in enumerate([-0.5, 1.95, 3.2]):
        kids.append(sconce("Sconce%d" % i, x + facing * 0.07, 1.55, z, facing))
    return group(name, (0, 0, 0), kids)


def entrance():
    """The doorway in the left wall behind the back row: a lit lobby behind gold doors held open."""
    x = -SIDE_X + 0.05
    z = DOOR_Z
    return group("Entrance", (0, 0, 0), [
        # The lit lobby seen through the doorway: a bright room behind the wall.
        glow("Lobby", "box", (x - 0.55, 0.8, z), (0.9, 1.6, 1.2), "#FFE6A8"),
        box("JambBack", (x + 0.02, 0.75, z - 0.5), (0.12, 1.5, 0.1), GOLD),
        box("JambFront", (x + 0.02, 0.75, z + 0.5), (0.12, 1.5, 0.1), GOLD),
        box("Lintel", (x + 0.02, 1.55, z), (0.12, 0.12, 1.1), GOLD),
        box("DoorBack", (x + 0.24, 0.7, z - 0.7), (0.5, 1.36, 0.05), VELVET_DARK, rot=(0, -25, 0)),
        box("DoorFront", (x + 0.24, 0.7, z + 0.7), (0.5, 1.36, 0.05), VELVET_DARK, rot=(0, 25, 0)),
        glow("Sign", "box", (x + 0.09, 1.72, z), (0.02, 0.1, 0.32), "#3DDC84"),
        box("RopePostA", (x + 0.55, 0.25, z - 0.62), (0.06, 0.5, 0.06), GOLD),
        ball("RopeKnobA", (x + 0.55, 0.52, z - 0.62), 0.09, GOLD),
        box("RopePostB", (x + 0.55, 0.25, z + 0.62), (0.06, 0.5, 0.06), GOLD),
        ball("RopeKnobB", (x + 0.55, 0.52, z + 0.62), 0.09, GOLD),
    ])


def carpet():
    kids = []
    # Runners along the aisles and across the back, with gold edging.
    for i, x in enumerate([-2.5, 2.5]):
        kids.append(box("Aisle%d" % i, (x, 0.002, 1.35), (0.5, 0.004, 3.6), "#A61B33"))
        kids.append(box("AisleEdgeA%d" % i, (x - 0.26, 0.004, 1.35), (0.03, 0.006, 3.6), GOLD_DARK))
        kids.append(box("AisleEdgeB%d" % i, (x + 0.26, 0.004, 1.35), (0.03, 0.006, 3.6), GOLD_DARK))
    kids.append(box("Cross", (0, 0.002, -1.0), (2 * SIDE_X, 0.004, 0.6), "#A61B33"))
    kids.append(box("CrossEdgeA", (0, 0.004, -1.31), (2 * SIDE_X, 0.006, 0.03), GOLD_DARK))
    kids.append(box("CrossEdgeB", (0, 0.004, -0.69), (2 * SIDE_X, 0.006, 0.03), GOLD_DARK))
    # A low tier under each row, so an empty hall still shows where its seats go.
    for i, z in enumerate(ROWS_Z):
        kids.append(box("Tier%d" % i, (0, 0.015, z + 0.02), (5 * SEAT_DX + 0.3, 0.03, 0.8), "#6E0F1F"))
        kids.append(box("TierNose%d" % i, (0, 0.032, z - 0.38), (5 * SEAT_DX + 0.3, 0.012, 0.03), GOLD))
    # Small aisle lights in the floor.
    for i, z in enumerate([0.4, 1.6, 2.8]):
        for j, x in enumerate([-2.2, 2.2]):
            kids.append(glow("StepLight%d_%d" % (i, j), "box", (x, 0.01, z), (0.05, 0.01, 0.12), "#FFE08A"))
    # The carpet itself last, under the runners and tiers (see screen_wall).
    kids.append(box("Carpet", (0, -0.02, 0.4), (2 * SIDE_X + 0.4, 0.04, 7.4), CARPET))
    return group("Floor", (0, 0, 0), kids)


def spotlights():
    """Two stage lights beside the stage whose beams sweep the curtains."""
    kids = []
    for i, (x, swing) in enumerate([(-3.0, 1), (3.0, -1)]):
        beam = group("Beam", (0, 0, 0), [glow("Cone", "cone", (0, 0, 0.8), (0.55, 1.6, 0.55), "#FFD98A38", rot=(-90, 0, 0),
                                              transparent=True, segments=16)])
        head = group("Head", (0, 1.75, 0), [
            cyl("Lamp", (0, 0, 0), 0.2, 0.3, "#23262B", rot=(90, 0, 0)),
            glow("Lens", "cylinder", (0, 0, 0.16), (0.16, 0.02, 0.16), "#FFF6D0", rot=(90, 0, 0)),
            beam], rot=(24, 30 * swing, 0))
        head["components"] = [{"type": "Animator", "states": [
            {"name": "Sweep", "clip": "swing", "axis": [0, 1, 0], "amplitude": 0.4, "duration": 5.0 + i, "loop": True,
             "targets": ["."]}]}]
        kids.append(group("Spot%d" % i, (x, 0, 3.3), [
            cyl("Stand", (0, 0.85, 0), 0.05, 1.7, "#2B2E33"),
            cyl("Foot", (0, 0.02, 0), 0.3, 0.04, "#2B2E33"),
            head]))
    return group("Spotlights", (0, 0, 0), kids)


def cash_desk():
    """The box-office desk the pile stands on, at the front of the hall."""
    return group("CashDesk", (PILE[0] - HALL_X, 0, PILE[2]), [
        rbox("Body", (0, 0.25, 0.05), (1.3, 0.5, 0.7), WOOD, radius=0.03),
        box("Front", (0, 0.25, -0.31), (1.2, 0.4, 0.02), VELVET),
        box("TrimTop", (0, 0.51, 0.05), (1.36, 0.04, 0.76), GOLD),
        box("TrimFoot", (0, 0.03, -0.31), (1.3, 0.06, 0.03), GOLD),
        box("Tray", (0, 0.545, 0.05), (1.1, 0.03, 0.56), "#2E7D32"),
    ])


def popcorn_cart(x, z):
    """A popcorn cart by the right aisle: striped box, glass case full of popcorn, a canopy."""
    kids = [box("Body", (0, 0.3, 0), (0.6, 0.5, 0.4), "#E53935")]
    for i in range(3):
        kids.append(box("Stripe%d" % i, (-0.2 + 0.2 * i, 0.3, -0.205), (0.08, 0.5, 0.01), "#FFFFFF"))
    kids += [
        cyl("WheelL", (-0.22, 0.07, -0.21), 0.14, 0.03, "#212121", rot=(90, 0, 0)),
        cyl("WheelR", (0.22, 0.07, -0.21), 0.14, 0.03, "#212121", rot=(90, 0, 0)),
        shape("Corn", "sphere", (0, 0.62, 0), (0.5, 0.2, 0.32), "#FFE082", segments=10),
        shape("Glass", "box", (0, 0.72, 0), (0.56, 0.34, 0.36), "#E3F2FD40", transparent=True),
        box("PostL", (-0.27, 0.72, -0.17), (0.03, 0.34, 0.03), GOLD),
        box("PostR", (0.27, 0.72, -0.17), (0.03, 0.34, 0.03), GOLD),
        rbox("Canopy", (0, 0.92, 0), (0.64, 0.05, 0.42), "#E53935", radius=0.02),
        box("CanopyStripe", (0, 0.95, 0), (0.2, 0.012, 0.42), "#FFFFFF"),
        glow("Lamp", "sphere", (0, 0.86, 0), (0.07, 0.07, 0.07), "#FFF3B0"),
    ]
    return group("PopcornCart", (x, 0, z), kids, rot=(0, -15, 0), scale=0.8)


def hall():
    # Nearest first (see screen_wall), the carpet under everything last.
    kids = [cash_desk(), popcorn_cart(2.3, -0.35), spotlights(), stage(), screen_wall(), entrance(),
            side_wall("WallLeft", -SIDE_X, 1, door=(DOOR_Z - 0.5, DOOR_Z + 0.5, 1.5)), side_wall("WallRight", SIDE_X, -1),
            carpet(),
            # Back wall behind the camera's reach, so nothing of the sky shows in a wide window.
            box("BackWall", (0, WALL_H / 2, WALL_Z0), (2 * SIDE_X, WALL_H, 0.1), WALL)]
    return group("Hall", (HALL_X, 0, 0), kids)


# ---------------------------------------------------------------------------------------------- seats

def chair(name, color=VELVET, trim=GOLD, s=1.0 / SEAT_SCALE, active=True):
    """A cinema chair in seat units (the seat's root is shown at 0.6): its back towards the camera."""
    k = s  # the sizes below are world sizes
    kids = [
        box("Base", (0, 0.1 * k, 0.02 * k), (0.52 * k, 0.2 * k, 0.46 * k), "#3A0A12"),
        rbox("Cushion", (0, 0.26 * k, 0.04 * k), (0.52 * k, 0.12 * k, 0.46 * k), color, radius=0.02 * k),
        rbox("Back", (0, 0.38 * k, -0.2 * k), (0.54 * k, 0.36 * k, 0.1 * k), color, radius=0.03 * k),
        box("BackPanel", (0, 0.36 * k, -0.255 * k), (0.42 * k, 0.24 * k, 0.01 * k), VELVET_DARK),
        box("Plate", (0, 0.5 * k, -0.255 * k), (0.14 * k, 0.045 * k, 0.012 * k), trim),
        box("ArmL", (-0.29 * k, 0.24 * k, 0.0), (0.06 * k, 0.28 * k, 0.46 * k), "#3A0A12"),
        box("ArmR", (0.29 * k, 0.24 * k, 0.0), (0.06 * k, 0.28 * k, 0.46 * k), "#3A0A12"),
        box("ArmCapL", (-0.29 * k, 0.39 * k, 0.0), (0.07 * k, 0.03 * k, 0.48 * k), trim),
        box("ArmCapR", (0.29 * k, 0.39 * k, 0.0), (0.07 * k, 0.03 * k, 0.48 * k), trim),
    ]
    n = group(name, (0, 0, 0), kids, active=active)
    n["components"] = [{"type": "NavMeshObstacle", "center": r3([0, 0.3 * k, -0.02 * k]),
                        "size": r3([0.64 * k, 0.6 * k, 0.56 * k]), "enabled": False}]
    return n


def seat_spot():
    """The seat's place on its tier: a gold outline with a ticket, which marks a seat on offer and trims the
    foot of a bought one."""
    k = 1.0 / SEAT_SCALE
    w, d, t, y = 0.6 * k, 0.54 * k, 0.025 * k, 0.036 * k
    return group("Spot", (0, 0, 0.02 * k), [
        box("EdgeBack", (0, y, -d / 2), (w, 0.004 * k, t), GOLD),
        box("EdgeFront", (0, y, d / 2), (w, 0.004 * k, t), GOLD),
        box("EdgeLeft", (-w / 2, y, 0), (t, 0.004 * k, d), GOLD),
        box("EdgeRight", (w / 2, y, 0), (t, 0.004 * k, d), GOLD),
        glow("Ticket", "plane", (0, y, 0), (0.34 * k, 1, 0.34 * k), "#FFFFFF", texture="Atlas/UI/icon_ticket",
             transparent=True),
    ])


def seat_canvas():
    """The purchase offer over a locked seat: a price plate like a progress bar, the diamond button and the
    watch-an-ad button in the world's button style; it faces the theatre camera."""
    price = rect("progress bar", (0, 62), (250, 70), children=[
        rect("BG", (0, 0), (250, 70), comps=[image("progress_frame", imageType="Sliced", border=[20, 20, 20, 20])], children=[
            rect("Image", (0, 0), (238, 58), comps=[image("progress_fill_yellow", imageType="Sliced", border=[20, 20, 20, 20])],
                 children=[
                     rect("Icon", (-92, 0), (56, 56), comps=[image("icon_diamond", raycastTarget=False)]),
                     rect("txtMoney", (18, 2), (170, 60), comps=[text("0", 40, outline="#5A3A00")])])])])
    buy = rect("btnUnlock", (0, -24), (250, 96), comps=[image("btn_green", imageType="Sliced", border=[48, 48, 48, 48]),
                                                         {"type": "Button"}], children=[
        rect("Icon", (-80, 2), (60, 60), comps=[image("icon_ticket", raycastTarget=False)]),
        rect("Text", (24, 2), (160, 70), comps=[text("Unlock", 36), {"type": "LangProxy", "baseKey": "Unlock"}])])
    ad = rect("btnAD", (0, -24), (250, 96), comps=[image("btn_orange", imageType="Sliced", border=[48, 48, 48, 48]),
                                                    {"type": "Button"}], active=False, children=[
        rect("Icon", (-80, 2), (64, 64), comps=[image("icon_ad", raycastTarget=False)]),
        rect("Text", (24, 2), (160, 70), comps=[text("Free", 38), {"type": "LangProxy", "baseKey": "Free"}])])
    unlock = rect("Unlock", (0, 0), (260, 200), children=[price, buy, ad])
    k = 1.0 / SEAT_SCALE
    return {"name": "Canvas",
            "transform": {"type": "RectTransform", "position": r3([0, 0.62 * k, 0.05]), "rotation": list(CAMERA_ROT),
                          "sizeDelta": [260, 200], "scale": r3([UI_SCALE * 0.95 * k] * 3)},
            "components": [{"type": "Canvas", "renderMode": "WorldSpace"}], "children": [unlock]}


def seat(i, pos):
    k = 1.0 / SEAT_SCALE
    return node("Seat%d" % (i + 1), pos=pos, scale=SEAT_SCALE, active=False, children=[
        chair("Seat"),
        seat_spot(),
        seat_canvas(),
        # In front of the chair, where he turns to the screen before sitting down backwards.
        node("CustomerPos", pos=(0, 0, 0.48 * k)),
        # He sits on the cushion: his legs go into the chair.
        node("SeatPos", pos=(0, 0.06 * k, 0.02 * k)),
        node("CoinCount", pos=(0, 0.95 * k, 0)),
    ])


def throne(name):
    """The rich customer's gold armchair (world units: the rich seat's root stays at 1)."""
    kids = [
        rbox("Base", (0, 0.11, 0.02), (0.62, 0.22, 0.52), GOLD_DARK, radius=0.03),
        rbox("Cushion", (0, 0.27, 0.04), (0.56, 0.12, 0.48), "#6A1B9A", radius=0.03),
        rbox("Back", (0, 0.42, -0.23), (0.6, 0.46, 0.12), GOLD, radius=0.04),
        rbox("BackPad", (0, 0.4, -0.295), (0.46, 0.34, 0.02), "#6A1B9A", radius=0.01),
        cone("Crest", (0, 0.71, -0.23), 0.16, 0.12, GOLD),
        ball("Jewel", (0, 0.56, -0.31), 0.07, "#E53935"),
        box("ArmL", (-0.33, 0.3, 0.0), (0.08, 0.3, 0.52), GOLD),
        box("ArmR", (0.33, 0.3, 0.0), (0.08, 0.3, 0.52), GOLD),
        ball("KnobL", (-0.33, 0.46, 0.24), 0.09, GOLD),
        ball("KnobR", (0.33, 0.46, 0.24), 0.09, GOLD),
    ]
    n = group(name, (0, 0, 0), kids)
    n["components"] = [{"type": "NavMeshObstacle", "center": [0, 0.3, 0], "size": [0.8, 0.6, 0.6], "enabled": False}]
    return n


def rich_seat(i, pos):
    return node("RichSeat%d" % (i + 1), pos=pos, active=False, children=[
        throne("SeatAd"),
        node("CustomerPos", pos=(0, 0, 0.32)),
        node("SeatPos", pos=(0, 0.07, 0.02)),
        node("CoinCount", pos=(0, 0.95, 0)),
        # A red carpet in front of the throne.
        box("Rug", (0, 0.003, 0.2), (0.7, 0.006, 0.6), "#C62828"),
    ])


# ---------------------------------------------------------------------------------------------- money

PILE = (HALL_X + 0.55, 0.0, -0.3)
PILE_TOP = 0.56


def bundle(name, pos, rot_y):
    return node(name, pos=pos, rot=(0, rot_y, 0), active=False, children=[
        rbox("Bills", (0, 0.035, 0), (0.2, 0.07, 0.1), "#43A047", radius=0.008),
        box("Face", (0, 0.071, 0), (0.14, 0.002, 0.06), "#A5D6A7"),
        box("Band", (0, 0.035, 0), (0.04, 0.074, 0.104), GOLD),
    ])


def pile():
    """Twenty bundles laid from the bottom layer up: 8, 6, 4, then 2 on top."""
    pieces = []
    layers = [(4, 2), (3, 2), (2, 2), (1, 2)]
    for level, (nx, nz) in enumerate(layers):
        for j in range(nz):
            for i in range(nx):
                x = (i - (nx - 1) / 2) * 0.22
                z = (j - (nz - 1) / 2) * 0.12
                rot = [0, 6, -5, 3, -7, 5, -2, 8][(len(pieces)) % 8]
                pieces.append(bundle("Piece%d" % (len(pieces) + 1), (x, level * 0.072, z), rot))
    n = group("Money", (PILE[0], PILE_TOP, PILE[2]), pieces, tag="Money")
    n["components"] = [{"type": "BoxCollider", "center": [0, 0.2, 0], "size": [1.2, 0.5, 0.7]}]
    return n


def money_canvas():
    """The pile's total on a plate over the desk, with the finger that points at the pile until the first
    collection."""
    bg = rect("Bg", (0, 0), (330, 92), comps=[image("panel", imageType="Sliced", border=[64, 64, 64, 64], color="#FFF4D6")],
              children=[
                  rect("Coin", (-124, 2), (70, 70), comps=[image("icon_coin", raycastTarget=False)]),
                  rect("txtMoney", (28, 2), (230, 80), comps=[text(":0", 48, "#FFE066", outline="#3B2A1A")]),
                  # The animator moves only the hand: it would put a laid-out element back at its first place.
                  rect("Finger_BG", (110, -150), (130, 130), active=False,
                       comps=[{"type": "Animator", "states": [{"name": "Tap", "clip": "pulse", "amplitude": 1.6,
                                                               "duration": 0.8, "loop": True, "targets": ["Hand"]}]}],
                       children=[rect("Hand", (0, 0), (130, 130), comps=[image("finger", raycastTarget=False)])]),
              ])
    return {"name": "MoneyCanvas",
            "transform": {"type": "RectTransform", "position": r3([PILE[0], PILE_TOP + 0.8, PILE[2] + 0.1]),
                          "rotation": list(CAMERA_ROT), "sizeDelta": [330, 92], "scale": r3([UI_SCALE * 1.05] * 3)},
            "components": [{"type": "Canvas", "renderMode": "WorldSpace"}], "children": [bg]}


# ---------------------------------------------------------------------------------------------- the theatre

def theatre():
    seats = [seat(i, p) for i, p in enumerate(seat_positions())]
    rich = [rich_seat(i, seat_positions()[5 + i]) for i in range(2)]
    # The seats and the pile before the hall behind them (see screen_wall).
    root = {"name": "Movie", "children": [
        group("Seat", (0, 0, 0), seats),
        group("RichSeat", (0, 0, 0), rich),
        pile(),
        money_canvas(),
        node("CustomerPos", pos=(HALL_X - SIDE_X + 0.4, 0, DOOR_Z)),
        hall(),
    ]}
    return root


# ---------------------------------------------------------------------------------------------- characters

SKIN = "#F2C9A0"


def figure(body, pants, hair, extra, hat=None):
    """A moviegoer a little larger than the film-set actors (they are seen from further away)."""
    kids = [
        caps("LegL", (-0.06, 0.12, 0), 0.09, 0.26, pants),
        caps("LegR", (0.06, 0.12, 0), 0.09, 0.26, pants),
        caps("Body", (0, 0.36, 0), 0.24, 0.34, body),
        caps("ArmL", (-0.15, 0.36, 0), 0.07, 0.24, body, rot=(0, 0, -10)),
        caps("ArmR", (0.15, 0.36, 0), 0.07, 0.24, body, rot=(0, 0, 10)),
        ball("Head", (0, 0.62, 0), 0.24, SKIN, segments=10),
        # Seen mostly from behind: the hair covers the back of the head.
        shape("Hair", "sphere", (0, 0.66, -0.025), (0.255, 0.2, 0.24), hair, segments=10),
    ]
    if hat:
        kids += hat
    return kids + extra


def customer_states(targets):
    return {"type": "Animator", "defaultState": "Walk",
            "states": [{"name": "Walk", "clip": "walk", "duration": 0.55, "loop": True, "targets": targets},
                       {"name": "Sit", "clip": "sit", "amplitude": 0.35, "duration": 0.4, "loop": False, "targets": targets},
                       {"name": "Pay", "clip": "jump", "amplitude": 0.35, "duration": 0.45, "loop": False, "targets": targets}],
            "transitions": [{"from": "Any", "to": "Sit", "trigger": "Seat", "duration": 0.1},
                            {"from": "Sit", "to": "Pay", "trigger": "Pay", "duration": 0.08},
                            {"from": "Pay", "to": "Sit", "exitTime": 1, "duration": 0.1}]}


def popcorn():
    return group("Popcorn", (0.2, 0.3, 0.06), [
        cyl("Bucket", (0, 0, 0), 0.11, 0.13, "#FFFFFF"),
        cyl("Stripe", (0, 0, 0), 0.112, 0.04, "#E53935"),
        ball("Corn", (0, 0.075, 0), 0.11, "#FFE082"),
    ])


def customer():
    role = group("role", (0, 0, 0), figure("#1E88E5", "#37474F", "#5D4037", [popcorn()]))
    role["components"] = [customer_states(["."])]
    return {"name": "Customer", "components": [{"type": "NavMeshAgent", "speed": 0.8, "radius": 0.14, "angularSpeed": 360,
                                                "acceleration": 6}], "children": [role]}


def rich_man():
    hat = [cyl("HatBrim", (0, 0.75, 0.01), 0.32, 0.02, "#111111"),
           cyl("HatTop", (0, 0.87, 0.01), 0.22, 0.24, "#111111"),
           cyl("HatBand", (0, 0.78, 0.01), 0.225, 0.04, GOLD)]
    extra = [
        box("Lapel", (0, 0.44, 0.115), (0.08, 0.16, 0.02), "#FFFFFF"),
        box("BowTie", (0, 0.51, 0.125), (0.09, 0.04, 0.02), "#C62828"),
        ball("ButtonA", (0, 0.36, 0.12), 0.03, GOLD),
        ball("ButtonB", (0, 0.29, 0.115), 0.03, GOLD),
        cyl("Chain", (0.06, 0.33, 0.115), 0.02, 0.12, GOLD, rot=(0, 0, 70)),
        cyl("Monocle", (0.055, 0.64, 0.115), 0.07, 0.01, GOLD, rot=(90, 0, 0)),
        cyl("Mustache", (0, 0.585, 0.115), 0.03, 0.12, "#3E2723", rot=(0, 0, 90)),
        group("Cane", (0.24, 0, 0.05), [cyl("Stick", (0, 0.25, 0), 0.025, 0.5, "#212121"),
                                         ball("Knob", (0, 0.51, 0), 0.06, GOLD)]),
        group("Cash", (-0.21, 0.32, 0.04), [rbox("Bag", (0, 0, 0), (0.14, 0.16, 0.1), "#F9E79F", radius=0.03),
                                             glow("Sign", "box", (0, 0.01, 0.052), (0.05, 0.07, 0.005), "#2E7D32")]),
    ]
    fig = group("Figure", (0, 0, 0), figure("#4A148C", "#1A1A1A", "#9E9E9E", extra, hat=hat), scale=1.08)
    return {"name": "RichMan", "components": [
        {"type": "NavMeshAgent", "speed": 0.8, "radius": 0.16, "angularSpeed": 360, "acceleration": 6},
        customer_states(["Figure"])], "children": [fig]}


# ---------------------------------------------------------------------------------------------- effects

def bill():
    """A bill on its way from a seat to the pile; the trail glitters behind it. The seat turns it -90 about x."""
    return {"name": "Money", "transform": {"scale": [1, 1, 1]}, "children": [
        rbox("Note", (0, 0, 0), (0.3, 0.15, 0.015), "#4CAF50", radius=0.01),
        box("FaceFront", (0, 0, -0.009), (0.2, 0.09, 0.002), "#C8E6C9"),
        box("FaceBack", (0, 0, 0.009), (0.2, 0.09, 0.002), "#C8E6C9"),
        glow("MarkFront", "sphere", (0, 0, -0.011), (0.05, 0.05, 0.004), GOLD),
        glow("MarkBack", "sphere", (0, 0, 0.011), (0.05, 0.05, 0.004), GOLD),
        node("Trail", comps=[{"type": "TrailRenderer", "time": 0.35, "minVertexDistance": 0.04, "startWidth": 0.09,
                              "endWidth": 0.0, "color": "#FFF176", "endColor": "#66BB6A00", "maxPoints": 20}]),
    ]}


def earn_popup():
    """The seat's "+amount" that pops and rises over the seat for the two seconds it is shown."""
    label = {"name": "Text (TMP)", "transform": {"type": "RectTransform", "rotation": list(CAMERA_ROT), "sizeDelta": [420, 90],
                                                 "scale": r3([UI_SCALE * 0.8] * 3)},
             "components": [{"type": "Canvas", "renderMode": "WorldSpace", "sortingOrder": 5},
                            dict(text("+0", 60, "#FFE066", outline="#3B2A1A"), raycastTarget=False)]}
    anim = {"type": "Animator", "defaultState": "Pop",
            "states": [{"name": "Pop", "clip": "pop", "duration": 0.25, "loop": False, "targets": ["Text (TMP)"]},
                       {"name": "Rise", "clip": "slide", "axis": [0, 1, 0], "amplitude": 0.35, "duration": 1.75,
                        "loop": False, "targets": ["Text (TMP)"]}],
            "transitions": [{"from": "Pop", "to": "Rise", "exitTime": 1, "duration": 0.1}]}
    return {"name": "CusCoinCount", "components": [anim], "children": [label]}


def burst(name, color, end, count, speed, size, gravity, lifetime=0.9, seed=3, mesh_kind=None):
    c = {"type": "ParticleSystem", "playOnAwake": True, "loop": False, "duration": 0.5, "count": count, "rate": 0,
         "lifetime": lifetime, "speed": speed, "size": size, "endSize": size * 0.4, "gravity": gravity, "spread": 180,
         "color": color, "endColor": end, "maxParticles": count + 8, "seed": seed}
    if mesh_kind:
        c["mesh"] = mesh_kind
    return node(name, comps=[c])


def hit_money():
    """Bills and coins thrown up off the pile when it is collected (the caller turns it -90 about x)."""
    root = burst("HitMoney", "#66BB6A", "#2E7D3200", 26, 2.2, 0.09, 2.5, lifetime=1.1, seed=5)
    root["children"] = [burst("Coins", "#FFD54A", "#FFB30000", 18, 1.8, 0.07, 2.5, lifetime=1.0, seed=9),
                        burst("Sparkle", "#FFFFFF", "#FFF3B000", 12, 1.0, 0.05, 0.0, lifetime=0.6, seed=13)]
    return root


def disappear_fx():
    """The puff the director leaves in: soft grey-white smoke."""
    # Sized for the director on the world's bottom level (the column is drawn at 0.62).
    root = burst("DisappearFx", "#F5F5F5", "#BDBDBD00", 22, 0.45, 0.09, -0.15, lifetime=0.8, seed=17)
    root["children"] = [burst("Stars", "#FFF59D", "#FFFFFF00", 8, 0.7, 0.03, 0.0, lifetime=0.5, seed=19)]
    return root


def bomb():
    """A thrown bomb: black ball, lit fuse and sparks, sized for the world's floors (drawn at 0.62)."""
    return {"name": "Bomb", "transform": {"scale": [0.55, 0.55, 0.55]}, "children": [
        ball("Ball", (0, 0, 0), 0.16, "#212121", segments=10),
        cyl("Cap", (0, 0.08, 0), 0.06, 0.03, "#616161"),
        cyl("Fuse", (0, 0.12, 0), 0.015, 0.06, "#8D6E63"),
        node("Spark", pos=(0, 0.16, 0), comps=[{"type": "ParticleSystem", "playOnAwake": True, "loop": True, "duration": 0.5,
                                                 "count": 2, "rate": 20, "lifetime": 0.3, "speed": 0.5, "size": 0.04,
                                                 "endSize": 0.0, "gravity": 0.0, "spread": 60, "color": "#FFEB3B",
                                                 "endColor": "#FF572200", "maxParticles": 16, "seed": 23}]),
    ]}


# ---------------------------------------------------------------------------------------------- output

def on_layer(n, layer):
    n["layer"] = layer
    for c in n.get("children", []):
        on_layer(c, layer)
    return n


def main():
    prefab = os.path.join(ASSETS, "Prefab")
    out = {
        "Movie/Movie": theatre(),
        "Char/Customer": customer(),
        "Char/RichMan": rich_man(),
        "Money/Money": bill(),
        "Particle/CusCoinCount": earn_popup(),
        "Particle/HitMoney": hit_money(),
        "Particle/DisappearFx": disappear_fx(),
        "Particle/Bomb": bomb(),
    }
    for path, tree in out.items():
        # The bomb flies through the world's floors, so it stays on the world's layer.
        if path != "Particle/Bomb" and path != "Particle/DisappearFx":
            on_layer(tree, "Movie")
        os.makedirs(os.path.dirname(os.path.join(prefab, path)), exist_ok=True)
        write(os.path.join(prefab, path + ".json"), tree)
    print("wrote %d templates" % len(out))


if __name__ == "__main__":
    sys.exit(main())
