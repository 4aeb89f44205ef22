#!/usr/bin/env python3
"""Writes every Reelstack sprite as an SVG under art/<pack>/ and the sprite list art/sprites.txt.

Names that follow the game tables (floor icons, action icons) are read from assets/refdata, so a new
floor or action gets its picture the next time this runs. Run from anywhere:
    python3 tools/art/make_art.py
The build (art/art.cmake) renders the SVGs to PNGs with rsvg-convert; it never runs this script.
"""
import math
import os
import sys

sys.dont_write_bytecode = True  # no __pycache__ in the tree
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from svgkit import *  # noqa: F401,F403  (palette and shapes)
from svgkit import document
import motifs as m

ROOT = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", ".."))
ART = os.path.join(ROOT, "art")

# One look per film genre, by theme index (world id - 1000) mod 5: sky, ground, accent.
THEMES = [
    {"name": "ninja", "sky": "#5B48A8", "ground": "#3C8A5E", "accent": RED},
    {"name": "hero", "sky": "#6CB4FF", "ground": "#4F5F86", "accent": RED},
    {"name": "pirate", "sky": "#86DDF7", "ground": "#2F8FD8", "accent": BRN},
    {"name": "space", "sky": "#2C2868", "ground": "#6D5BC4", "accent": ORA},
    {"name": "west", "sky": "#FFB35C", "ground": "#D98A4A", "accent": BRN_D},
]

SPRITES = []  # (pack/name, width, height, svg text, use)


def add(name, w, h, body, use, vb=None, shadow=True, shadow_dy=None):
    SPRITES.append((name, w, h, document(w, h, body, vb=vb, shadow=shadow, shadow_dy=shadow_dy), use))


def read_table(name):
    with open(os.path.join(ROOT, "assets", "refdata", name + ".txt"), encoding="utf-8") as f:
        lines = [ln.rstrip("\n").rstrip("\r") for ln in f]
    header = lines[1].split("\t")
    return [dict(zip(header, ln.split("\t"))) for ln in lines[2:] if ln.strip()]


# ---------------------------------------------------------------- extra motifs used only here

def magnet(cx=128, cy=128, s=1.0):
    d = f"M{cx - 60 * s},{cy - 80 * s} V{cy + 4 * s} A{60 * s},{60 * s} 0 0 0 {cx + 60 * s},{cy + 4 * s} V{cy - 80 * s}"
    out = path(d, "none", stroke_width=64 * s) + path(d, "none", stroke=RED, stroke_width=48 * s)
    out += rect(cx - 86 * s, cy - 112 * s, 52 * s, 34 * s, GRY_L, rx=4) + rect(cx + 34 * s, cy - 112 * s, 52 * s, 34 * s, GRY_L, rx=4)
    return out


def bolt(cx=128, cy=128, s=1.0, col=YEL):
    pts = [(20, -110), (-60, 14), (-6, 14), (-26, 110), (60, -20), (6, -20), (30, -110)]
    return poly([(cx + x * s, cy + y * s) for x, y in pts], col)


def badge_square(theme, body):
    t = THEMES[theme]
    out = rect(16, 16, 224, 224, t["ground"], rx=44)
    out += path("M16,160 V60 A44,44 0 0 1 60,16 H196 A44,44 0 0 1 240,60 V160Z", t["sky"], stroke="none")
    out += noline(circle(200, 52, 60, WHT, opacity=0.12) + circle(60, 200, 40, WHT, opacity=0.08))
    # The picture stays inside the badge; the outline is drawn last so clipped edges get one too.
    out += f'<clipPath id="badge"><rect x="16" y="16" width="224" height="224" rx="44"/></clipPath>'
    out += g(body, clip_path="url(#badge)")
    return out + rect(16, 16, 224, 224, "none", rx=44)


def badge_round(theme, body, r=112):
    t = THEMES[theme]
    out = circle(128, 128, r, t["sky"])
    out += noline(path(f"M{128 - r * 0.92},{128 + r * 0.38} A{r},{r} 0 0 0 {128 + r * 0.92},{128 + r * 0.38}Z", t["ground"]))
    out += f'<clipPath id="badge"><circle cx="128" cy="128" r="{r}"/></clipPath>'
    out += g(body, clip_path="url(#badge)")
    return out + circle(128, 128, r - 12, "none", stroke=WHT, stroke_width=5, opacity=0.5) + circle(128, 128, r, "none")


def scene(theme, w=512, h=320):
    """A picture of a film set, used by the world pictures and the painted backdrops."""
    t = THEMES[theme]
    out = rect(0, 0, w, h, t["sky"], stroke="none")
    gy = h * 0.74
    if theme == 0:
        out += m.moon(w * 0.78, h * 0.26, 40)
        out += path(f"M{w * 0.05},{gy} L{w * 0.34},{h * 0.24} L{w * 0.63},{gy}Z", "#7D6BC9")
        out += path(f"M{w * 0.26},{h * 0.36} L{w * 0.34},{h * 0.24} L{w * 0.42},{h * 0.36} L{w * 0.38},{h * 0.33} L{w * 0.34},{h * 0.38} L{w * 0.3},{h * 0.33}Z", WHT, stroke_width=6)
        out += rect(-10, gy, w + 20, h, t["ground"])
        out += at(m.pagoda(), w * 0.7, gy - 44, 0.62)
        out += m.bamboo(w * 0.1, gy - 40, 0.8, 200) + m.bamboo(w * 0.18, gy - 20, 0.7, 200)
        out += m.lantern(w * 0.92, h * 0.5, 0.5)
    elif theme == 1:
        out += m.sun(w * 0.16, h * 0.22, 30)
        out += noline(ellipse(w * 0.7, h * 0.2, 60, 20, WHT, opacity=0.8) + ellipse(w * 0.78, h * 0.16, 40, 18, WHT, opacity=0.8))
        for (x, bw, bh, col) in [(0.02, 0.12, 0.42, BLU_D), (0.14, 0.1, 0.6, PUR), (0.25, 0.13, 0.5, BLU), (0.52, 0.1, 0.55, PUR_D), (0.63, 0.14, 0.4, BLU_D), (0.8, 0.16, 0.52, TEAL)]:
            out += m.building(w * x, gy - h * bh, w * bw, h * bh, col)
        out += at(m.hero_tower(), w * 0.45, gy - 84, 0.8)
        out += rect(-10, gy, w + 20, h, t["ground"])
        out += noline("".join(rect(w * (i / 8), gy + (h - gy) * 0.45, w / 16, 8, YEL) for i in range(8)))
    elif theme == 2:
        out += m.sun(w * 0.84, h * 0.2, 30)
        out += at(m.ship(), w * 0.62, gy - 46, 0.72)
        out += at(m.palm(128, 128, 1.0), w * 0.16, gy - 70, 0.8)
        out += ellipse(w * 0.17, gy + 10, 110, 30, "#F5D77E")
        out += m.waves(w / 2, gy + 10, w + 40, t["ground"], 12, 7)
        out += m.gull(w * 0.4, h * 0.22, 0.6) + m.gull(w * 0.48, h * 0.3, 0.45)
    elif theme == 3:
        out += noline("".join(circle((i * 97) % w, (i * 53) % (h * 0.7), 2 + i % 3, WHT) for i in range(1, 40)))
        out += at(m.planet(), w * 0.22, h * 0.3, 0.7)
        out += at(m.ufo(), w * 0.82, h * 0.24, 0.5)
        out += path(f"M-10,{gy} Q{w * 0.3},{gy - 40} {w * 0.6},{gy - 10} T{w + 10},{gy - 20} V{h + 10} H-10Z", t["ground"])
        out += noline(ellipse(w * 0.3, gy + 30, 40, 10, PUR_D) + ellipse(w * 0.78, gy + 40, 30, 8, PUR_D))
        out += at(m.launch_pad(), w * 0.58, gy - 70, 0.7)
    else:
        out += m.sun(w * 0.5, h * 0.42, 44)
        out += m.mesa(w * 0.26, gy - 60, w * 0.5, "#E0804A") + m.mesa(w * 0.8, gy - 50, w * 0.4, "#C9683A")
        out += rect(-10, gy, w + 20, h, t["ground"])
        out += m.cactus(w * 0.1, gy - 40, 0.6) + m.cactus(w * 0.9, gy - 30, 0.5)
        out += at(m.saloon(), w * 0.7, gy - 40, 0.55)
        out += at(m.tumbleweed(), w * 0.36, gy + 16, 0.3)
    return out


def backdrop(theme):
    """A painted backdrop on its stand, with stage curtains at the sides."""
    inner = scene(theme, 256, 256)
    out = f'<svg x="40" y="36" width="176" height="150" viewBox="0 16 256 220" preserveAspectRatio="xMidYMid slice">{inner}</svg>'
    out += rect(40, 36, 176, 150, "none", stroke_width=10)
    out += rect(28, 24, 200, 174, "none", stroke=YEL, stroke_width=8, rx=6)
    out += path("M20,18 H92 Q70,90 96,200 H20Z", RED) + path("M236,18 H164 Q186,90 160,200 H236Z", RED)
    out += rect(14, 12, 228, 20, RED_D, rx=8)
    out += rect(70, 198, 16, 30, BRN) + rect(170, 198, 16, 30, BRN)
    return out


# ---------------------------------------------------------------- floor pictures by design name

FLOOR_MOTIFS = {
    "Dojo": lambda: at(m.pagoda(), 128, 142, 0.8),
    "Katana": lambda: at(m.crossed(m.katana), 128, 132, 0.8),
    "Rooftop Chase": lambda: at(m.rooftop(), 128, 172, 0.7) + at(m.ninja_head(), 128, 100, 0.62),
    "Bamboo Forest": lambda: m.bamboo(78, 140, 0.9, 200) + m.bamboo(128, 120, 1.0, 200) + m.bamboo(180, 146, 0.85, 180),
    "Smoke Bombs": lambda: at(m.smoke(), 100, 158, 0.6) + at(m.bomb(), 144, 128, 0.72),
    "Shuriken Range": lambda: at(m.target(), 150, 140, 0.9) + m.shuriken(78, 90, 44, 20),
    "Castle Gate": lambda: at(m.torii(), 128, 136, 0.86),
    "Lantern Festival": lambda: m.lantern(74, 104, 0.8) + m.lantern(128, 142, 0.9, ORA) + m.lantern(184, 100, 0.8, RED),
    "Hero HQ": lambda: at(m.hero_tower(), 128, 136, 0.84),
    "Friend": lambda: at(m.domino_mask(), 128, 140, 0.8),
    "City Skyline": lambda: at(m.skyline(), 128, 124, 0.86),
    "Rooftop Patrol": lambda: at(m.skyline(), 128, 170, 0.6) + at(m.hero_emblem(), 128, 98, 0.56),
    "Laser Lab": lambda: at(m.flask(), 100, 140, 0.7) + m.laser_beam(150, 60, 226, 150, RED),
    "Jet Launch": lambda: at(m.jet(), 128, 128, 0.86),
    "Villain Lair": lambda: at(m.volcano_lair(), 128, 138, 0.86),
    "Falling Tower": lambda: at(m.falling_tower(), 128, 132, 0.84),
    "Harbour": lambda: at(m.waves(128, 200, 240, BLU_L, 10), 128, 128, 1.0) + at(m.anchor(), 128, 116, 0.7),
    "Treasure Islands": lambda: at(m.island(), 128, 128, 0.92),
    "Ghost Ship": lambda: at(m.ghost_ship(), 128, 136, 0.84),
    "Wind": None,  # per genre below
    "Treasure Cave": lambda: at(m.cave_treasure(), 128, 136, 0.84),
    "Seagulls": lambda: m.waves(128, 196, 236, BLU_L, 12) + m.gull(88, 96, 1.0) + m.gull(156, 70, 0.8) + m.gull(172, 130, 0.7),
    "Cannon Deck": lambda: at(m.cannon(), 128, 130, 0.8),
    "Kraken Dive": lambda: at(m.kraken(), 128, 130, 0.86),
    "Launch Pad": lambda: at(m.launch_pad(), 128, 128, 0.84),
    "Asteroid Belt": lambda: m.asteroid(84, 100, 40) + m.asteroid(168, 84, 28) + m.asteroid(150, 168, 46) + m.asteroid(68, 180, 20),
    "Alien Planet": lambda: at(m.alien(), 128, 136, 0.8),
    "Rocket Lift-off": lambda: at(m.smoke(), 128, 196, 0.6) + at(m.rocket(), 128, 112, 0.72),
    "Robot Factory": lambda: at(m.gear(), 70, 80, 0.5) + at(m.robot(), 136, 140, 0.76),
    "Meteor Shower": lambda: m.meteor(80, 120, 22) + m.meteor(150, 84, 16) + m.meteor(164, 172, 26),
    "Warp Drive": lambda: at(m.warp(), 128, 128, 0.92),
    "Mothership": lambda: at(m.ufo(), 128, 120, 0.9),
    "Saloon": lambda: at(m.saloon(), 128, 136, 0.84),
    "Stagecoach": lambda: at(m.stagecoach(), 128, 128, 0.84),
    "Cattle Drive": lambda: at(m.cow(), 128, 138, 0.8),
    "Gold Mine": lambda: at(m.mine_cart(), 128, 134, 0.84),
    "Train Robbery": lambda: at(m.locomotive(), 132, 136, 0.8),
    "High Noon": lambda: m.sun(128, 84, 40) + at(m.revolver(), 128, 160, 0.62, rot=-10),
    "Sunset Ride": lambda: (m.sun(128, 150, 56) + path("M0,176 Q128,150 256,176 V256 H0Z", "#C9683A")
                            + m.cactus(62, 150, 0.5) + at(m.horseshoe(), 180, 78, 0.4, rot=20) + m.gull(112, 70, 0.4)),
}


def floor_motif(desc, theme):
    if desc == "Background":
        return backdrop(theme)
    if desc == "Wind":
        if theme == 2:
            return at(m.ship(), 150, 140, 0.7) + at(m.wind_swirls(), 100, 96, 0.5)
        return at(m.tumbleweed(), 156, 160, 0.5) + at(m.wind_swirls(), 110, 96, 0.6)
    make = FLOOR_MOTIFS.get(desc)
    if make is None:
        # A design name without its own picture still gets a set picture: the genre's clapperboard.
        return at(m.clapper(col=THEMES[theme]["accent"]), 128, 128, 0.8)
    return make()


# ---------------------------------------------------------------- action icons by action name

ACTION_MOTIFS = {
    "ShadowStrike": lambda: at(m.katana(), 128, 128, 0.8, rot=40) + path("M48,70 Q128,40 200,190", "none", stroke=WHT, stroke_width=10, opacity=0.9),
    "SmokeVanish": lambda: at(m.smoke(), 128, 132, 0.86) + circle(104, 124, 9, O, stroke="none") + circle(148, 124, 9, O, stroke="none"),
    "ShurikenStorm": lambda: m.shuriken(92, 96, 46, 10) + m.shuriken(168, 112, 38, 30) + m.shuriken(120, 176, 42, 0),
    "PowerPose": lambda: m.sunburst(128, 128, 110, YEL, 12, 0.6) + at(m.hero_emblem(), 128, 128, 0.72),
    "SuperLeap": lambda: path("M52,200 Q80,40 200,64", "none", stroke=WHT, stroke_width=14, stroke_dasharray="2 26") + at(m.arrow_up(), 174, 96, 0.6, rot=40) + m.rounded_star(70, 190, 30, YEL),
    "HeatVision": lambda: at(m.domino_mask(), 100, 128, 0.62) + m.laser_beam(116, 120, 236, 170, RED) + m.laser_beam(92, 120, 220, 206, RED),
    "CutlassDuel": lambda: at(m.cutlass(rot=-35) + m.cutlass(rot=35), 128, 128, 0.82),
    "SailorJig": lambda: at(m.anchor(), 104, 136, 0.6) + m.music_note(178, 96, 0.9) + m.music_note(176, 178, 0.6),
    "CannonBlast": lambda: at(m.cannon(), 110, 150, 0.6) + m.boom(186, 84, 46),
    "MoonWalk": lambda: m.moon(96, 96, 48) + m.footprint(140, 176, 0.7) + m.footprint(186, 140, 0.7),
    "LaserSalute": lambda: at(m.laser_sword(), 128, 128, 0.86, rot=30),
    "RobotDance": lambda: at(m.robot(), 116, 140, 0.64) + m.music_note(196, 90, 0.8),
    "QuickDraw": lambda: at(m.revolver(), 128, 136, 0.78, rot=-14) + m.speed_lines(66, 96, 0.8),
    "LassoSpin": lambda: at(m.lasso(), 128, 136, 0.9) + at(m.cowboy_hat(), 128, 96, 0.4),
    "TumbleRoll": lambda: at(m.tumbleweed(), 138, 136, 0.9) + m.speed_lines(56, 136, 1.0),
}


def world_theme(world_id):
    return (world_id - 1000) % 5


# ---------------------------------------------------------------- the catalogue

def ui_button(col, dark, light, w=256, h=128):
    out = rect(8, 12, w - 16, h - 24, dark, rx=36)
    out += noline(rect(14, 16, w - 28, h - 44, col, rx=30))
    out += noline(rect(34, 24, w - 68, 18, light, rx=9, opacity=0.7))
    out += rect(8, 12, w - 16, h - 24, "none", rx=36)
    return out


def build():
    worlds = read_table("world")
    floors = read_table("floor")
    actions = read_table("action")
    prefab_of = {int(w["WorldID"]): w["Prefab"] for w in worlds}

    # Currency and reward icons the code names.
    add("UI/money5", 128, 128, m.cash_stack(), "cash: flying coins to the cash counter, spin wheel cash slices, top bar cash icon", vb=(256, 256))
    add("UI/coin_34", 192, 192, m.coin_pile(), "free cash and cash chest reward icon (reward window)", vb=(256, 256))
    add("UI/diamond_11", 128, 128, m.gem(128, 128, 1.15) + m.sparkle(200, 60, 18), "diamonds: flying diamonds, spin wheel diamond slices, top bar diamond icon", vb=(256, 256))
    add("UI/Diamond_15", 192, 192, m.gem_pile(3), "diamond chest reward icon (reward window)", vb=(256, 256))
    for i in range(1, 7):
        add(f"UI/diamond_{12 + i}", 192, 192, m.gem_pile(i), f"shop diamond pack {i} of 6", vb=(256, 256))
    add("UI/ads06", 192, 192, m.no_ads(), "shop: removal of ads (7 days and for ever)", vb=(256, 256))
    add("UI/chest_16", 192, 192, m.gift_box(), "tip column: a fan's cash gift", vb=(256, 256))
    add("UI/Upgrade_Treasure", 192, 192,
        m.sunburst(128, 128, 120, YEL, 12, 0.5) + at(m.chest_body(128, 150, 1.0, BRN, BRN_D, YEL, open_=True), 128, 150, 0.9) + at(m.ticket(), 176, 84, 0.5) + at(m.film_reel(), 76, 80, 0.36),
        "box-office revenue: tip column and movie-revenue chest reward", vb=(256, 256))
    add("UI/IncomeX2", 192, 192, at(m.cash_stack(), 116, 140, 0.86) + at(m.x2_badge(), 184, 70, 0.5), "income reward (timed double income) and the double-income offer", vb=(256, 256))
    add("UI/Chest_Rich", 192, 192, m.sunburst(128, 128, 120, YEL, 12, 0.4) + at(m.top_hat_man(), 128, 142, 0.9), "rich customer reward", vb=(256, 256))
    add("UI/MovieRevenueX3", 192, 192, at(m.ticket(), 112, 140, 0.86) + at(m.rounded_star(128, 128, 96, ORA, r=80, n=14) + text(128, 156, "x3", 80), 184, 70, 0.5), "movie-revenue boost picture and timer icon", vb=(256, 256))
    add("UI/Bonus_1", 160, 160, m.circle(128, 128, 108, "#DFF6FF", opacity=0.85) + at(magnet(), 128, 138, 0.7), "fly reward bubble: automatic collection", vb=(256, 256))
    add("UI/Bonus_2", 160, 160, m.circle(128, 128, 108, "#DFF6FF", opacity=0.85) + at(bolt(), 128, 128, 0.7), "fly reward bubble: speed boost", vb=(256, 256))
    add("UI/Bonus_3", 160, 160, m.circle(128, 128, 108, "#DFF6FF", opacity=0.85) + at(m.cash_stack(), 128, 132, 0.72), "fly reward bubble: free cash", vb=(256, 256))
    add("UI/Bonus_5B", 192, 192, m.sunburst(128, 128, 120, YEL, 12, 0.4) + at(magnet(), 110, 120, 0.8) + m.coin(196, 184, 34) + m.coin(176, 216, 24), "automatic collection offer icon and timer icon", vb=(256, 256))

    # Online reward chests: five looks, closed, ready to open (B) and opened (C).
    for kind in range(1, 6):
        for state, what in (("", "closed"), ("B", "ready to open"), ("C", "opened")):
            add(f"UI/Chest_{kind}{state}", 192, 192, m.chest(kind, state), f"online chest look {kind}, {what}", vb=(256, 256))

    # Prestige medals: a floor of index n can be prestiged n times, the window shows the next level.
    max_index = max(int(f["Index"]) for f in floors)
    medal_cols = [("#C9793B", "#8E4E22"), ("#C3CAD8", "#7C849A"), (YEL, YEL_D), ("#5FD68A", "#2E9A55"), (BLU_L, BLU),
                  (PUR_L, PUR), ("#FF7A7A", RED_D), ("#BFF4FF", "#4FB8E0"), (PNK, "#C0407A")]
    for lv in range(1, max_index + 1):
        face, rim = medal_cols[(lv - 1) % len(medal_cols)]
        body = poly([(84, 110), (60, 226), (92, 206), (110, 236), (128, 130)], BLU) + poly([(172, 110), (196, 226), (164, 206), (146, 236), (128, 130)], RED)
        body += m.rounded_star(128, 108, 88, rim, r=76, n=16) + circle(128, 108, 62, face) + circle(128, 108, 50, "none", stroke=rim, stroke_width=5)
        body += text(128, 134, str(lv), 74, fill=WHT)
        if lv >= 7:
            body += poly([(92, 30), (108, 52), (128, 22), (148, 52), (164, 30), (158, 64), (98, 64)], YEL, stroke_width=6)
        add(f"UI/ranking{lv}", 128, 128, body, f"prestige medal, stage {lv}", vb=(256, 256))

    # World pictures (the new-world window) and world badges (the actions window).
    for k in range(5):
        add(f"UI/World_{k}", 512, 320, scene(k) + rect(4, 4, 504, 312, "none", rx=28, stroke_width=8), f"picture of the {THEMES[k]['name']} film set (new-world window)", shadow=False)
        emblem = [at(m.ninja_head(), 128, 130, 0.8), at(m.hero_emblem(), 128, 128, 0.8), at(m.pirate_hat(), 128, 134, 0.78),
                  at(m.rocket(rot=30), 128, 124, 0.66), at(m.sheriff_star(), 128, 128, 0.7)][k]
        add(f"UI/{1000 + k}", 192, 192, badge_round(k, emblem), f"badge of the {THEMES[k]['name']} film set (actions window)", vb=(256, 256))

    # Floor pictures "<4 letters of the world's Prefab from position 6>_<floor Index>".
    for f in floors:
        wid = int(f["WorldID"])
        prefab = prefab_of.get(wid, "")
        if len(prefab) < 10:
            continue
        theme = world_theme(wid)
        add(f"UI/{prefab[6:10]}_{f['Index']}", 160, 160, badge_square(theme, floor_motif(f["Desc"], theme)),
            f"floor icon: {f['Desc']} ({THEMES[theme]['name']} set, floor {f['Index']})", vb=(256, 256))

    # Action icons "Action/<Action>".
    for a in actions:
        theme = world_theme(int(a["WorldID"]))
        make = ACTION_MOTIFS.get(a["Action"], lambda: at(m.megaphone(), 128, 128, 0.8))
        add(f"UI/Action/{a['Action']}", 160, 160, badge_round(theme, make()), f"action icon: {a['Title']}", vb=(256, 256))

    build_interface()


def build_interface():
    # Panels and buttons, made for nine-slice drawing (border in pixels: left, bottom, right, top).
    panel = rect(8, 8, 240, 236, CREAM, rx=44) + noline(rect(24, 24, 208, 200, WHT, rx=30)) + rect(8, 8, 240, 236, "none", rx=44)
    add("UI/panel", 256, 256, panel, "window panel, nine-slice border [64, 64, 64, 64]", shadow_dy=6)
    panel_blue = rect(8, 8, 240, 236, BLU, rx=44) + noline(rect(22, 22, 212, 204, BLU_L, rx=32, opacity=0.5)) + rect(8, 8, 240, 236, "none", rx=44)
    add("UI/panel_blue", 256, 256, panel_blue, "blue panel (top bar pieces, tabs), nine-slice border [64, 64, 64, 64]", shadow_dy=6)
    inset = rect(6, 6, 116, 116, "#F3E2C0", rx=24, stroke="#C9A979", stroke_width=6) + noline(rect(12, 12, 104, 14, "#E2CCA0", rx=7))
    add("UI/panel_inset", 128, 128, inset, "inset box inside a panel (list entries), nine-slice border [32, 32, 32, 32]", shadow=False)
    for nm, col, dark, light in (("green", GRN, GRN_D, GRN_L), ("orange", ORA, ORA_D, YEL), ("blue", BLU_L, BLU, WHT), ("grey", GRY, GRY_D, WHT), ("red", RED, RED_D, PNK), ("yellow", YEL, YEL_D, WHT)):
        add(f"UI/btn_{nm}", 256, 128, ui_button(col, dark, light), f"{nm} button{' (disabled)' if nm == 'grey' else ''}, nine-slice border [48, 48, 48, 48]", shadow_dy=5)
    banner = path("M8,60 L64,60 L64,136 L8,136 L34,98Z", RED_D) + path("M248,60 L192,60 L192,136 L248,136 L222,98Z", RED_D)
    banner += rect(40, 30, 176, 96, RED, rx=18) + noline(rect(58, 38, 140, 12, WHT, rx=6, opacity=0.35))
    add("UI/banner_title", 256, 160, banner, "title ribbon over a window, nine-slice border [72, 54, 72, 50]", shadow_dy=6)
    # Bars are drawn about 30-40 units high, so their corners are small.
    add("UI/progress_frame", 128, 40, rect(3, 3, 122, 32, INK, rx=16, stroke_width=5) + noline(rect(10, 8, 108, 6, WHT, rx=3, opacity=0.15)), "progress bar frame, nine-slice border [20, 20, 20, 20]", shadow_dy=3)
    add("UI/progress_fill", 128, 40, rect(3, 3, 122, 32, GRN, rx=16, stroke=GRN_D, stroke_width=4) + noline(rect(12, 9, 104, 7, GRN_L, rx=3.5)), "progress bar fill (green), nine-slice border [20, 20, 20, 20] or Filled", shadow=False)
    add("UI/progress_fill_yellow", 128, 40, rect(3, 3, 122, 32, YEL, rx=16, stroke=YEL_D, stroke_width=4) + noline(rect(12, 9, 104, 7, WHT, rx=3.5, opacity=0.6)), "progress bar fill (yellow: loading, chest time), nine-slice border [20, 20, 20, 20] or Filled", shadow=False)
    add("UI/btn_close", 128, 128, circle(128, 128, 100, RED) + noline(ellipse(128, 84, 60, 26, WHT, opacity=0.35)) + m.cross(128, 132, 0.8), "close button", vb=(256, 256))
    add("UI/btn_add", 96, 96, circle(128, 128, 96, GRN) + m.plus(128, 128, 0.8), "\"+\" button beside the balances", vb=(256, 256))
    add("UI/btn_back", 128, 128, circle(128, 128, 100, BLU_L) + g(m.arrow_right(128, 128, 0.7, WHT), transform="rotate(180 128 128)"), "back button (theatre, shop)", vb=(256, 256))
    add("UI/arrow_right", 128, 128, m.arrow_right(128, 128, 1.1, YEL), "next world arrow", vb=(256, 256))
    add("UI/arrow_left", 128, 128, g(m.arrow_right(128, 128, 1.1, YEL), transform="rotate(180 128 128)"), "previous world arrow", vb=(256, 256))
    add("UI/icon_coin", 128, 128, m.coin(128, 128, 96), "a single cash coin (prices, cash counter)", vb=(256, 256))
    add("UI/icon_diamond", 128, 128, m.gem(128, 128, 1.1), "a single diamond (prices, diamond counter)", vb=(256, 256))
    add("UI/finger", 192, 192, at(m.hand_pointer(), 128, 140, 0.9), "guide finger; the tip is at the top centre", vb=(256, 256))
    add("UI/scale_hand", 192, 192, m.pinch_hand(128, 140, 0.8), "guide pinch-to-zoom hand", vb=(256, 256))
    add("UI/star_full", 128, 128, m.rounded_star(128, 134, 110, YEL) + noline(poly([(128, 40), (150, 96), (110, 96)], WHT, opacity=0.5)), "show-step star, reached", vb=(256, 256))
    add("UI/star_empty", 128, 128, m.rounded_star(128, 134, 110, GRY_D), "show-step star, not reached", vb=(256, 256))
    ripple = circle(128, 128, 110, "none", stroke=WHT, stroke_width=12, opacity=0.6) + circle(128, 128, 74, "none", stroke=WHT, stroke_width=14, opacity=0.85) + circle(128, 128, 36, WHT, stroke="none", opacity=0.9)
    add("UI/tap_ripple", 256, 256, ripple, "tap ripple at the touch point (scale and fade it)", shadow=False)
    add("UI/tabbar_bg", 256, 128, rect(-20, 8, 296, 140, BLU_D, rx=40) + noline(rect(0, 20, 256, 12, WHT, opacity=0.2)), "bottom tab bar background, nine-slice border [48, 48, 48, 48]", shadow=False)
    bubble = path("M24,12 H232 Q248,12 248,28 V132 Q248,148 232,148 H72 L30,184 L40,148 H24 Q8,148 8,132 V28 Q8,12 24,12Z", WHT)
    add("UI/speech_bubble", 256, 192, bubble, "speech bubble with its tail at the bottom left, nine-slice border [80, 56, 40, 40]", shadow_dy=5)
    add("UI/tip_dot", 64, 64, circle(128, 128, 96, RED) + text(128, 180, "!", 150), "attention marker on a button (chest ready, theatre)", vb=(256, 256))
    add("UI/not_cover", 128, 128, rect(0, 0, 128, 128, "#3A3450", rx=36, stroke="none", opacity=0.55), "cover over a button that cannot be pressed, nine-slice border [40, 40, 40, 40]", shadow=False)
    glow = m.sunburst(128, 128, 128, YEL, 16, 0.8) + circle(128, 128, 70, YEL, stroke="none", opacity=0.5)
    add("UI/light_glow", 256, 256, glow, "glow behind an openable chest or a reward", shadow=False)
    # Drawn in a 1024x512 box, shipped at the size the loading screen shows it (720x360 units).
    add("UI/title_reelstack", 720, 360, title_art(), "title art for the loading screen", vb=(1024, 512), shadow_dy=10)

    # Buttons and icons of the main screen, the top bar and the windows.
    icons = [
        ("btn_spin", m.spin_wheel(), "spin wheel button"),
        ("btn_chest", m.chest(4, ""), "online chests button"),
        ("btn_double", m.x2_badge(), "double-income button"),
        ("btn_action", at(m.megaphone(), 112, 128, 1.05) + path("M196,84 Q222,128 196,172 M214,60 Q252,128 214,196", "none", stroke_width=10), "actions button"),
        ("btn_movie", at(m.popcorn(), 100, 124, 0.8) + at(m.ticket(), 168, 170, 0.5), "movie theatre tab"),
        ("btn_world", at(m.clapper(), 128, 136, 0.9), "film set (world) tab"),
        ("btn_shop", at(m.gift_box(col=BLU_L, ribbon=YEL), 128, 136, 0.9) + m.gem(190, 70, 0.4), "shop tab"),
        ("btn_settings", m.gear(), "settings button"),
        ("btn_collect", at(m.coin_pile(), 128, 128, 0.9), "collect button icon"),
        ("icon_clock", m.clock(), "timer"),
        ("icon_lock", m.lock(), "locked"),
        ("icon_check", m.check(), "done, owned"),
        ("icon_ad", m.play_badge(), "watch an advertisement"),
        ("icon_boost", bolt(), "speed boost"),
        ("icon_timewarp", m.clock(128, 128, 80, SKY) + path("M40,76 A100,100 0 0 1 200,44", "none", stroke=ORA, stroke_width=14) + poly([(196, 20), (222, 56), (180, 62)], ORA, stroke_width=5), "time warp (shop)"),
        ("icon_levelup", m.arrow_up(), "level up"),
        ("icon_income", at(m.coin(), 112, 140, 0.7) + at(m.arrow_up(), 190, 100, 0.5), "income per second"),
        ("icon_music", m.music_note(128, 128, 1.6), "music switch"),
        ("icon_vibrate", rect(78, 40, 100, 176, INK, rx=18) + rect(92, 60, 72, 120, SKY, rx=6, stroke_width=5) + polyline([(44, 80), (28, 104), (44, 128), (28, 152)], width=8) + polyline([(212, 80), (228, 104), (212, 128), (228, 152)], width=8), "vibration switch"),
        ("icon_language", circle(128, 128, 96, BLU_L) + path("M128,32 Q70,128 128,224 Q186,128 128,32Z M32,128 H224 M48,80 H208 M48,176 H208", "none", stroke_width=7), "language"),
        ("icon_trophy", m.trophy(), "game clear"),
        ("icon_heart", m.heart(), "rating"),
        ("icon_film", m.film_reel(), "film reel"),
        ("icon_camera", at(m.movie_camera(), 118, 140, 0.9), "director, camera"),
        ("icon_ticket", m.ticket(), "ticket, seat price"),
        ("icon_popcorn", m.popcorn(), "theatre"),
        ("icon_rich", m.top_hat_man(128, 150, 0.9), "rich customer timer"),
    ]
    for name, body, use in icons:
        add(f"UI/{name}", 128, 128, body, use, vb=(256, 256))

    # The spin wheel window: the wheel (slice views sit on it, 8 slices from the top, clockwise), its pointer, its hub.
    add("UI/spin_wheel", 512, 512, spin_wheel_big(), "spin wheel face: 8 slices, the first centred at the top", vb=(512, 512))
    add("UI/spin_pointer", 128, 128, poly([(64, 120), (128, 24), (192, 120), (128, 232)], RED) + circle(128, 96, 26, YEL, stroke_width=6), "spin wheel pointer (tip down)", vb=(256, 256))
    add("UI/spin_hub", 192, 192, circle(128, 128, 100, YEL) + noline(ellipse(128, 90, 60, 26, WHT, opacity=0.45)) + text(128, 150, "SPIN", 58), "spin wheel hub button", vb=(256, 256))
    # The flying reward bubble and the offline window.
    bubble = circle(128, 128, 112, "#DFF6FF", opacity=0.55) + noline(path("M52,96 A84,84 0 0 1 112,40", "none", stroke=WHT, stroke_width=16, opacity=0.9) + circle(186, 188, 10, WHT, opacity=0.7))
    add("UI/fly_bubble", 192, 192, bubble, "glossy bubble behind the flying reward's icon model", vb=(256, 256))
    add("UI/icon_offline", 128, 128, m.moon(110, 136, 84) + text(196, 92, "z", 64, fill=WHT) + text(222, 52, "z", 44, fill=WHT), "offline earnings", vb=(256, 256))
    # Time warps in the shop, one look per pack size (1h, 4h, 12h, 24h).
    for i in range(1, 5):
        body = m.clock(92, 96, 64, SKY)
        for (x, y) in [(168, 168), (112, 190), (200, 196), (150, 206)][:i]:
            body += at(m.coin_pile(), x, y, 0.44)
        add(f"UI/timewarp_{i}", 192, 192, body, f"shop time warp, pack {i} of 4", vb=(256, 256))

    # Plain shapes.
    add("Common/round_mask", 256, 256, circle(128, 128, 128, WHT, stroke="none"), "round mask (white disc)", shadow=False)
    add("Common/white", 64, 64, rect(0, 0, 64, 64, WHT, stroke="none"), "plain white square for tinted panels", shadow=False)
    add("Common/rounded", 128, 128, rect(0, 0, 128, 128, WHT, rx=32, stroke="none"), "white rounded square, nine-slice border [40, 40, 40, 40], tinted by the image colour", shadow=False)
    add("Common/circle_soft", 128, 128, '<defs><radialGradient id="sg"><stop offset="0" stop-color="#fff" stop-opacity="1"/><stop offset="1" stop-color="#fff" stop-opacity="0"/></radialGradient></defs>'
        + circle(64, 64, 64, "url(#sg)", stroke="none"), "soft white glow (particles, highlights)", shadow=False)


def spin_wheel_big():
    cols = [RED, YEL, BLU_L, GRN, ORA, PUR_L, TEAL, PNK]
    out = circle(256, 256, 246, PUR_D)
    r = 208
    for i, col in enumerate(cols):
        a0, a1 = math.radians(-90 - 22.5 + i * 45), math.radians(-90 + 22.5 + i * 45)
        out += path(f"M256,256 L{256 + r * math.cos(a0)},{256 + r * math.sin(a0)} A{r},{r} 0 0 1 {256 + r * math.cos(a1)},{256 + r * math.sin(a1)}Z", col, stroke_width=6)
        am = math.radians(-90 + i * 45)
        out += noline(path(f"M256,256 L{256 + r * math.cos(a0)},{256 + r * math.sin(a0)} A{r},{r} 0 0 1 {256 + r * math.cos(am)},{256 + r * math.sin(am)}Z", WHT, opacity=0.18))
    for i in range(16):
        a = math.radians(i * 22.5)
        out += circle(256 + 228 * math.cos(a), 256 + 228 * math.sin(a), 9, YEL if i % 2 else WHT, stroke_width=4)
    out += circle(256, 256, 246, "none") + circle(256, 256, 40, YEL)
    return out


def title_art():
    """The game's title: a film reel and a clapperboard behind the name, with rays and sparkles."""
    out = m.sunburst(512, 250, 252, YEL, 18, 0.45) + circle(512, 250, 150, YEL, stroke="none", opacity=0.25)
    out += at(m.film_reel(col=GRY_L), 226, 206, 1.2, rot=-12)
    out += at(m.clapper(col=INK, open_=22), 800, 210, 1.25, rot=10)
    out += path("M120,300 Q300,250 512,280 T904,300", "none", stroke_width=74) + path("M120,300 Q300,250 512,280 T904,300", "none", stroke=INK, stroke_width=58)
    out += noline("".join(rect(140 + i * 52, 276 + 10 * math.sin(i / 2.5), 24, 18, WHT, rx=4, opacity=0.85) for i in range(15)))
    out += text(512, 372, "Reelstack", 200, fill=YEL, sw=28, letter_spacing=2)
    out += text(512, 372, "Reelstack", 200, fill=YEL, stroke=ORA_D, sw=8)
    out += noline(text(512, 372, "Reelstack", 200, fill="none", stroke=WHT, sw=3, opacity=0.5))
    out += m.rounded_star(110, 120, 40, YEL) + m.rounded_star(930, 110, 32, YEL) + m.sparkle(880, 430, 26) + m.sparkle(150, 440, 20) + m.sparkle(520, 90, 24)
    out += at(m.popcorn(), 900, 420, 0.55) + at(m.ticket(), 124, 410, 0.5)
    return out


def write():
    keep = set()
    for name, w, h, svg, _ in SPRITES:
        out = os.path.join(ART, name + ".svg")
        os.makedirs(os.path.dirname(out), exist_ok=True)
        keep.add(os.path.normpath(out))
        # Unchanged files keep their time stamps, so the build renders only what changed.
        if os.path.exists(out):
            with open(out, encoding="utf-8") as f:
                if f.read() == svg:
                    continue
        with open(out, "w", encoding="utf-8") as f:
            f.write(svg)
    # SVGs of sprites that no longer exist go, so the list and the folder always agree.
    for dirpath, _, files in os.walk(ART):
        for fn in files:
            p = os.path.normpath(os.path.join(dirpath, fn))
            if fn.endswith(".svg") and p not in keep:
                os.remove(p)
    with open(os.path.join(ART, "sprites.txt"), "w", encoding="utf-8") as f:
        f.write("# Every sprite: <pack>/<name> <width> <height> <use>. Written by tools/art/make_art.py; art/art.cmake renders each\n")
        f.write("# art/<pack>/<name>.svg to <build>/assets/Atlas/<pack>/<name>.png.\n")
        for name, w, h, _, use in sorted(SPRITES, key=lambda s: s[0]):
            f.write(f"{name} {w} {h} {use}\n")


README_HEAD = """# Sprites

Every picture of Reelstack is an SVG drawn by `tools/art/make_art.py` (flat shapes, thick dark outlines,
one palette, a soft shadow that is the drawing itself offset downwards). The script writes `art/<pack>/<name>.svg`,
the list `art/sprites.txt` and this file; edit the script, not the SVGs, and run it again:

    python3 tools/art/make_art.py
    python3 tools/art/contact_sheet.py --kit docs/shots/sprites_kit.png
        # docs/shots/sprites.png, every sprite on one sheet; the kit: a mock window from the nine-slice pieces

The build (`art/art.cmake`, target `reelstack_art`, a dependency of `reelstack_engine`) renders each listed SVG
with `rsvg-convert` to `<build>/assets/Atlas/<pack>/<name>.png` at the size in the list, and copies the list
to `<build>/assets/Atlas/sprites.txt`. In code a sprite is `Util::SetSprite(image, "<name>", "<pack>")` or
`image->SetSprite("<name>", "<pack>")`; names are case-sensitive (`Diamond_15` and `diamond_15` are two pictures).

Names that follow the tables are made from them: floor icons `<4 letters of the world's Prefab from position 6>_<floor Index>`
from assets/refdata/world.txt and floor.txt, action icons `Action/<Action>` from action.txt. A new row gets its
picture when the script runs again; a floor design name (floor `Desc`) without its own drawing gets the
genre's clapperboard. `test_assets_sprites` checks that every name the game builds exists at its listed size
and shows something.

Nine-slice pictures give their border (left, bottom, right, top, in picture pixels) below; set it on the Image
in a template as `{ "type": "Image", "sprite": "panel", "atlas": "UI", "imageType": "Sliced", "border": [64, 64, 64, 64] }`. Plain shapes in pack `Common` are white so that the image colour tints them.

| Sprite (pack/name) | Size | Use |
|---|---|---|
"""


def write_readme():
    with open(os.path.join(ART, "README.md"), "w", encoding="utf-8") as f:
        f.write(README_HEAD)
        for name, w, h, _, use in sorted(SPRITES, key=lambda s: (s[0].split("/")[0] != "UI", s[0].lower())):
            f.write(f"| `{name}` | {w}x{h} | {use} |\n")


if __name__ == "__main__":
    build()
    names = [s[0] for s in SPRITES]
    dup = {n for n in names if names.count(n) > 1}
    if dup:
        sys.exit(f"duplicate sprite names: {sorted(dup)}")
    write()
    write_readme()
    print(f"{len(SPRITES)} sprites written to {ART}")
