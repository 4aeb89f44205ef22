"""Motifs of Reelstack's pictures: currencies, chests, film gear and the props of the five film sets.

Each motif is drawn on the 256 x 256 board around its centre (128, 128) and fits inside 16..240;
place it smaller or elsewhere with svgkit.at().
"""
import math

from svgkit import (O, WHT, CREAM, YEL, YEL_D, ORA, ORA_D, RED, RED_D, PNK, GRN, GRN_D, GRN_L, TEAL, BLU,
                    BLU_D, BLU_L, SKY, PUR, PUR_D, PUR_L, BRN, BRN_D, BRN_L, GRY, GRY_D, GRY_L, SKIN, INK,
                    GHOST, circle, ellipse, rect, path, poly, line, polyline, text, g, at, noline, shine,
                    star_points, rounded_star)


# ---------------------------------------------------------------- money and gems

def coin(cx=128, cy=128, r=92, face=YEL, rim=YEL_D, mark="$"):
    s = circle(cx, cy, r, face)
    s += circle(cx, cy, r * 0.74, "none", stroke=rim, stroke_width=max(4, r * 0.08))
    s += text(cx, cy + r * 0.36, mark, r * 1.0, fill=rim, stroke="none")
    s += shine(path(f"M{cx - r * 0.62},{cy - r * 0.2} A{r * 0.66},{r * 0.66} 0 0 1 {cx - r * 0.05},{cy - r * 0.66} "
                    f"L{cx - r * 0.08},{cy - r * 0.5} A{r * 0.5},{r * 0.5} 0 0 0 {cx - r * 0.46},{cy - r * 0.14}Z", WHT))
    return s


def coin_side(cx, cy, r, h=14):
    """A coin lying flat, for piles."""
    s = path(f"M{cx - r},{cy} v{h} a{r},{r * 0.42} 0 0 0 {2 * r},0 v{-h}Z", YEL_D)
    s += ellipse(cx, cy, r, r * 0.42, YEL)
    s += ellipse(cx, cy, r * 0.62, r * 0.24, "none", stroke=YEL_D, stroke_width=5)
    return s


def coin_pile():
    s = ""
    for (x, y) in [(70, 196), (128, 204), (186, 196), (98, 170), (158, 170), (128, 142)]:
        s += coin_side(x, y, 48)
    s += coin(128, 92, 60)
    return s


def bill(x, y, w=150, h=84, rot=0):
    s = rect(x - w / 2, y - h / 2, w, h, GRN, rx=10)
    s += rect(x - w / 2 + 12, y - h / 2 + 12, w - 24, h - 24, "none", rx=6, stroke=GRN_D, stroke_width=5)
    s += circle(x, y, h * 0.26, GRN_L, stroke=GRN_D, stroke_width=5)
    s += text(x, y + h * 0.14, "$", h * 0.4, fill=GRN_D, stroke="none")
    return g(s, transform=f"rotate({rot} {x} {y})")


def cash_stack():
    s = bill(128, 176, 190, 92, -6) + bill(128, 138, 190, 92, 4) + bill(128, 104, 190, 92, -3)
    s += rect(112, 56, 32, 98, YEL, rx=6)  # the paper band round the stack
    s += coin(196, 184, 40)
    return s


def gem(cx=128, cy=128, s=1.0, col=BLU_L, dark=BLU, light="#CFEAFF"):
    w, h1, h2 = 96 * s, 40 * s, 84 * s
    top, mid, bot = cy - (h1 + h2) / 2 + 6 * s, cy - (h1 + h2) / 2 + 6 * s + h1, cy + (h1 + h2) / 2 + 6 * s
    out = [(cx - w * 0.55, top), (cx + w * 0.55, top), (cx + w, mid), (cx, bot), (cx - w, mid)]
    body = poly(out, col)
    facets = noline(poly([(cx - w * 0.55, top), (cx - w * 0.2, mid), (cx - w, mid)], light)
                    + poly([(cx + w * 0.55, top), (cx + w, mid), (cx + w * 0.2, mid)], dark)
                    + poly([(cx - w * 0.2, mid), (cx + w * 0.2, mid), (cx, bot)], light, opacity=0.6)
                    + poly([(cx + w * 0.2, mid), (cx + w, mid), (cx, bot)], dark))
    edges = (polyline([(cx - w, mid), (cx + w, mid)], width=5) + polyline([(cx - w * 0.55, top), (cx - w * 0.2, mid), (cx, bot)], width=4)
             + polyline([(cx + w * 0.55, top), (cx + w * 0.2, mid), (cx, bot)], width=4)
             + polyline([(cx - w * 0.2, mid), (cx, top), (cx + w * 0.2, mid)], width=4))
    return body + facets + edges + poly(out, "none")


def sparkle(cx, cy, r, fill=WHT):
    return poly(star_points(cx, cy, r, r * 0.28, 4), fill, stroke_width=4)


def gem_pile(count):
    """Diamond packs grow from one gem to a heap with a chest."""
    spots = [(128, 128, 1.15)]
    if count >= 2:
        spots = [(98, 142, 0.9), (160, 120, 1.0)]
    if count >= 3:
        spots = [(78, 160, 0.78), (178, 160, 0.78), (128, 112, 1.0)]
    if count >= 4:
        spots = [(66, 178, 0.66), (128, 186, 0.7), (190, 178, 0.66), (96, 118, 0.8), (164, 112, 0.86)]
    s = ""
    if count >= 5:
        s += chest_body(128, 168, 1.05, BRN, BRN_D, YEL, open_=True, filling="gems")
        spots = [(62, 96, 0.55), (194, 92, 0.55)]
    if count >= 6:
        s = sunburst(128, 128, 118, YEL, 14) + s
    for (x, y, k) in spots:
        s += gem(x, y, k)
    s += sparkle(206, 54, 16) + sparkle(50, 70, 11)
    return s


def sunburst(cx, cy, r, fill=YEL, n=12, opacity=0.55):
    s = ""
    for i in range(n):
        a0 = math.radians(i * 360 / n - 7)
        a1 = math.radians(i * 360 / n + 7)
        s += poly([(cx, cy), (cx + r * math.cos(a0), cy + r * math.sin(a0)), (cx + r * math.cos(a1), cy + r * math.sin(a1))], fill)
    return g(s, stroke="none", opacity=opacity)


# ---------------------------------------------------------------- chests

CHEST_LOOKS = {
    # type: (wood, wood dark, metal)
    1: ("#6E6A80", "#4A4660", "#9FA3B8"),   # dark iron
    2: ("#C9793B", "#8E4E22", "#E8A15C"),   # bronze
    3: ("#8FB6D9", "#5C84AD", "#E4EEF8"),   # silver
    4: ("#E0A526", "#A86F0B", "#FFE27A"),   # gold
    5: ("#7B5BE0", "#4E35A8", "#8FF0FF"),   # diamond
}


def chest_body(cx, cy, s, wood, dark, metal, open_=False, filling="coins"):
    w, h = 180 * s, 96 * s
    x, y = cx - w / 2, cy - h / 2
    out = ""
    if open_:
        # lid thrown back, contents heaped above the rim
        out += path(f"M{x + 6 * s},{y} L{x + 18 * s},{y - 70 * s} Q{cx},{y - 96 * s} {x + w - 18 * s},{y - 70 * s} L{x + w - 6 * s},{y}Z", dark)
        out += rect(x + 30 * s, y - 64 * s, w - 60 * s, 56 * s, "#3A2A50", rx=8 * s, stroke="none")
        if filling == "none":
            pass
        elif filling == "coins":
            for i, (dx, dy) in enumerate([(-50, -6), (0, -16), (50, -6), (-24, -30), (26, -30)]):
                out += circle(cx + dx * s, y + dy * s, 26 * s, YEL, stroke_width=6)
        else:
            for (dx, dy, k) in [(-46, -8, 0.4), (40, -10, 0.42), (-4, -26, 0.5)]:
                out += gem(cx + dx * s, y + dy * s - 10 * s, k * s)
    else:
        out += path(f"M{x},{y + 8 * s} Q{x},{y - 58 * s} {cx},{y - 60 * s} Q{x + w},{y - 58 * s} {x + w},{y + 8 * s}Z", wood)
        out += path(f"M{x + 10 * s},{y - 6 * s} Q{x + 14 * s},{y - 44 * s} {cx},{y - 48 * s}", "none", stroke=WHT, stroke_width=6 * s, opacity=0.35)
    out += rect(x, y, w, h, wood, rx=10 * s)
    out += rect(x, y, w, 18 * s, dark, rx=4 * s)
    for bx in (x + 26 * s, x + w - 26 * s):
        out += rect(bx - 12 * s, y - (0 if open_ else 52 * s), 24 * s, h + (0 if open_ else 52 * s), metal, rx=4 * s)
    out += rect(cx - 20 * s, y - 4 * s, 40 * s, 46 * s, metal, rx=8 * s)
    out += circle(cx, y + 18 * s, 6 * s, O, stroke="none")
    return out


def chest(kind, state):
    """state "" closed, "B" earned and ready to open (glows), "C" opened (empty lid up)."""
    wood, dark, metal = CHEST_LOOKS.get(kind, CHEST_LOOKS[1])
    s = ""
    if state == "B":
        s += sunburst(128, 132, 124, YEL, 12, 0.7)
        s += circle(128, 140, 92, YEL, stroke="none", opacity=0.35)
    if state == "C":
        s += chest_body(128, 166, 1.0, wood, dark, metal, open_=True, filling="none")  # taken: empty
    else:
        s += chest_body(128, 166, 1.0, wood, dark, metal)
    if kind == 5 and state != "C":
        s += gem(128, 126, 0.34)
    if state == "B":
        s += sparkle(44, 70, 16) + sparkle(212, 60, 20) + sparkle(200, 204, 12)
    return s


# ---------------------------------------------------------------- film gear

def film_reel(cx=128, cy=128, r=96, col=GRY_L, hub=GRY_D):
    s = circle(cx, cy, r, col)
    for i in range(5):
        a = math.radians(-90 + i * 72)
        s += circle(cx + r * 0.55 * math.cos(a), cy + r * 0.55 * math.sin(a), r * 0.2, INK)
    s += circle(cx, cy, r * 0.16, hub)
    s += shine(path(f"M{cx - r * 0.8},{cy - r * 0.1} A{r * 0.82},{r * 0.82} 0 0 1 {cx - r * 0.1},{cy - r * 0.8} L{cx - r * 0.12},{cy - r * 0.64} A{r * 0.66},{r * 0.66} 0 0 0 {cx - r * 0.64},{cy - r * 0.12}Z", WHT))
    return s


def clapper(cx=128, cy=128, s=1.0, col=INK, stripe=WHT, open_=18):
    w, h = 180 * s, 110 * s
    x, y = cx - w / 2, cy - h / 2 + 20 * s
    body = rect(x, y, w, h, col, rx=10 * s)
    body += rect(x + 16 * s, y + 22 * s, w - 32 * s, 10 * s, WHT, rx=4 * s, stroke="none", opacity=0.6)
    body += rect(x + 16 * s, y + 46 * s, w * 0.45, 10 * s, WHT, rx=4 * s, stroke="none", opacity=0.6)
    body += rect(x + 16 * s, y + 70 * s, w * 0.6, 10 * s, WHT, rx=4 * s, stroke="none", opacity=0.6)

    def board(yy, rot):
        b = rect(x, yy, w, 30 * s, col, rx=6 * s)
        for i in range(5):
            bx = x + 12 * s + i * 36 * s
            b += poly([(bx, yy + 30 * s), (bx + 18 * s, yy), (bx + 34 * s, yy), (bx + 16 * s, yy + 30 * s)], stripe, stroke="none")
        b += rect(x, yy, w, 30 * s, "none", rx=6 * s)
        return g(b, transform=f"rotate({rot} {x} {yy + 30 * s})")
    return body + board(y - 32 * s, 0) + board(y - 36 * s, -open_)


def popcorn(cx=128, cy=128, s=1.0):
    w1, w2, h = 120 * s, 84 * s, 120 * s
    top = cy - 20 * s
    out = ""
    for (dx, dy, r) in [(-44, -6, 26), (-14, -26, 30), (20, -22, 28), (46, -4, 24), (0, -48, 26), (-30, -40, 20), (32, -44, 20)]:
        out += circle(cx + dx * s, top + dy * s, r * s, CREAM)
    cup = [(cx - w1 / 2, top), (cx + w1 / 2, top), (cx + w2 / 2, top + h), (cx - w2 / 2, top + h)]
    out += poly(cup, WHT)
    for i in (-1, 1):
        out += noline(poly([(cx + i * 18 * s - 10 * s, top), (cx + i * 18 * s + 10 * s, top), (cx + i * 14 * s + 8 * s, top + h), (cx + i * 14 * s - 8 * s, top + h)], RED))
    out += noline(poly([(cx - w1 / 2, top), (cx - w1 / 2 + 18 * s, top), (cx - w2 / 2 + 14 * s, top + h), (cx - w2 / 2, top + h)], RED))
    out += noline(poly([(cx + w1 / 2 - 18 * s, top), (cx + w1 / 2, top), (cx + w2 / 2, top + h), (cx + w2 / 2 - 14 * s, top + h)], RED))
    out += poly(cup, "none")
    return out


def ticket(cx=128, cy=128, s=1.0, col=ORA, rot=-12):
    w, h = 190 * s, 110 * s
    x, y = cx - w / 2, cy - h / 2
    r = 16 * s
    d = (f"M{x},{y} H{x + w} V{cy - r} A{r},{r} 0 0 0 {x + w},{cy + r} V{y + h} H{x} V{cy + r} A{r},{r} 0 0 0 {x},{cy - r}Z")
    s2 = path(d, col)
    s2 += line(x + w * 0.68, y + 12 * s, x + w * 0.68, y + h - 12 * s, color=O, width=5, stroke_dasharray="10 10")
    s2 += rounded_star(x + w * 0.34, cy, 30 * s, YEL, stroke_width=5)
    return g(s2, transform=f"rotate({rot} {cx} {cy})")


def movie_camera(cx=128, cy=128, s=1.0, col=INK):
    out = film_reel(cx - 40 * s, cy - 56 * s, 38 * s, GRY_L) + film_reel(cx + 36 * s, cy - 56 * s, 38 * s, GRY_L)
    out += rect(cx - 84 * s, cy - 20 * s, 140 * s, 90 * s, col, rx=14 * s)
    out += poly([(cx + 56 * s, cy + 4 * s), (cx + 100 * s, cy - 22 * s), (cx + 100 * s, cy + 72 * s), (cx + 56 * s, cy + 46 * s)], GRY_D)
    out += circle(cx - 46 * s, cy + 24 * s, 12 * s, RED, stroke_width=5)
    return out


def megaphone(cx=128, cy=128, s=1.0):
    out = poly([(cx - 60 * s, cy - 22 * s), (cx + 60 * s, cy - 70 * s), (cx + 60 * s, cy + 70 * s), (cx - 60 * s, cy + 22 * s)], RED)
    out += rect(cx - 84 * s, cy - 26 * s, 30 * s, 52 * s, GRY_L, rx=6 * s)
    out += ellipse(cx + 60 * s, cy, 18 * s, 70 * s, RED_D)
    return out


# ---------------------------------------------------------------- small symbols

def arrow_right(cx=128, cy=128, s=1.0, fill=YEL):
    pts = [(-80, -30), (10, -30), (10, -74), (86, 0), (10, 74), (10, 30), (-80, 30)]
    return poly([(cx + x * s, cy + y * s) for x, y in pts], fill)


def arrow_up(cx=128, cy=128, s=1.0, fill=GRN):
    pts = [(-30, 80), (-30, -6), (-72, -6), (0, -84), (72, -6), (30, -6), (30, 80)]
    return poly([(cx + x * s, cy + y * s) for x, y in pts], fill)


def lock(cx=128, cy=128, s=1.0, col=GRY):
    out = path(f"M{cx - 46 * s},{cy - 6 * s} V{cy - 40 * s} A{46 * s},{46 * s} 0 0 1 {cx + 46 * s},{cy - 40 * s} V{cy - 6 * s}", "none", stroke_width=24 * s)
    out += path(f"M{cx - 46 * s},{cy - 6 * s} V{cy - 40 * s} A{46 * s},{46 * s} 0 0 1 {cx + 46 * s},{cy - 40 * s} V{cy - 6 * s}", "none", stroke=GRY_L, stroke_width=10 * s)
    out += rect(cx - 72 * s, cy - 14 * s, 144 * s, 110 * s, YEL, rx=16 * s)
    out += circle(cx, cy + 30 * s, 14 * s, O, stroke="none") + rect(cx - 6 * s, cy + 30 * s, 12 * s, 34 * s, O, stroke="none")
    return out


def check(cx=128, cy=128, s=1.0):
    d = f"M{cx - 70 * s},{cy} L{cx - 22 * s},{cy + 48 * s} L{cx + 74 * s},{cy - 52 * s}"
    return path(d, "none", stroke_width=48 * s) + path(d, "none", stroke=GRN_L, stroke_width=28 * s)


def cross(cx=128, cy=128, s=1.0, col=WHT):
    d = f"M{cx - 52 * s},{cy - 52 * s} L{cx + 52 * s},{cy + 52 * s} M{cx + 52 * s},{cy - 52 * s} L{cx - 52 * s},{cy + 52 * s}"
    return path(d, "none", stroke_width=46 * s) + path(d, "none", stroke=col, stroke_width=26 * s)


def plus(cx=128, cy=128, s=1.0, col=WHT):
    d = f"M{cx - 60 * s},{cy} H{cx + 60 * s} M{cx},{cy - 60 * s} V{cy + 60 * s}"
    return path(d, "none", stroke_width=50 * s) + path(d, "none", stroke=col, stroke_width=28 * s)


def gear(cx=128, cy=128, r=84, col=GRY):
    pts = []
    n = 8
    for i in range(n * 4):
        a = math.radians(i * 360 / (n * 4))
        rad = r if (i % 4) in (0, 1) else r * 0.78
        pts.append((cx + rad * math.cos(a), cy + rad * math.sin(a)))
    return poly(pts, col) + circle(cx, cy, r * 0.34, GRY_L)


def clock(cx=128, cy=128, r=88, col=WHT):
    out = circle(cx, cy, r, col)
    for i in range(12):
        a = math.radians(i * 30)
        out += line(cx + r * 0.78 * math.cos(a), cy + r * 0.78 * math.sin(a), cx + r * 0.66 * math.cos(a), cy + r * 0.66 * math.sin(a), width=5)
    out += line(cx, cy, cx, cy - r * 0.56, width=10) + line(cx, cy, cx + r * 0.42, cy + r * 0.1, width=10)
    out += circle(cx, cy, 9, O, stroke="none")
    return out


def play_badge(cx=128, cy=128, r=80, col=GRN):
    out = rect(cx - r * 1.2, cy - r * 0.85, r * 2.4, r * 1.7, col, rx=r * 0.4)
    out += poly([(cx - r * 0.36, cy - r * 0.5), (cx + r * 0.56, cy), (cx - r * 0.36, cy + r * 0.5)], WHT)
    return out


def heart(cx=128, cy=128, s=1.0, col=RED):
    d = (f"M{cx},{cy + 70 * s} C{cx - 110 * s},{cy - 6 * s} {cx - 70 * s},{cy - 96 * s} {cx},{cy - 40 * s} "
         f"C{cx + 70 * s},{cy - 96 * s} {cx + 110 * s},{cy - 6 * s} {cx},{cy + 70 * s}Z")
    return path(d, col)


def music_note(cx, cy, s=1.0, col=INK):
    out = ellipse(cx - 14 * s, cy + 30 * s, 20 * s, 15 * s, col)
    out += rect(cx + 2 * s, cy - 44 * s, 8 * s, 76 * s, col, stroke_width=5)
    out += path(f"M{cx + 6 * s},{cy - 44 * s} q30,8 26,36", "none", stroke_width=8)
    return out


def x2_badge(cx=128, cy=128, s=1.0, fill=RED):
    out = rounded_star(cx, cy, 96 * s, fill, r=80 * s, n=14)
    out += text(cx, cy + 26 * s, "x2", 80 * s, fill=WHT)
    return out


def speed_lines(x, y, s=1.0, col=WHT):
    return "".join(line(x, y + i * 22 * s, x - (50 - abs(i) * 10) * s, y + i * 22 * s, color=col, width=7) for i in (-1, 0, 1))


# ---------------------------------------------------------------- props of the sets

def pagoda(cx=128, cy=128, s=1.0):
    out = rect(cx - 70 * s, cy - 10 * s, 140 * s, 90 * s, CREAM)
    out += rect(cx - 22 * s, cy + 26 * s, 44 * s, 54 * s, BRN)
    out += rect(cx - 58 * s, cy + 8 * s, 26 * s, 22 * s, BRN_L) + rect(cx + 32 * s, cy + 8 * s, 26 * s, 22 * s, BRN_L)
    out += path(f"M{cx - 112 * s},{cy - 4 * s} Q{cx - 60 * s},{cy - 22 * s} {cx - 50 * s},{cy - 56 * s} H{cx + 50 * s} Q{cx + 60 * s},{cy - 22 * s} {cx + 112 * s},{cy - 4 * s}Z", RED)
    out += rect(cx - 44 * s, cy - 84 * s, 88 * s, 30 * s, CREAM)
    out += path(f"M{cx - 80 * s},{cy - 76 * s} Q{cx - 40 * s},{cy - 88 * s} {cx - 30 * s},{cy - 110 * s} H{cx + 30 * s} Q{cx + 40 * s},{cy - 88 * s} {cx + 80 * s},{cy - 76 * s}Z", RED)
    out += rect(cx - 120 * s, cy + 80 * s, 240 * s, 14 * s, GRY_D, rx=6 * s)
    return out


def katana(cx=128, cy=128, s=1.0, rot=0, blade=GRY_L, grip=RED_D):
    out = path(f"M{cx - 10 * s},{cy + 40 * s} L{cx - 10 * s},{cy - 100 * s} Q{cx + 2 * s},{cy - 120 * s} {cx + 12 * s},{cy - 104 * s} L{cx + 10 * s},{cy + 40 * s}Z", blade)
    out += rect(cx - 30 * s, cy + 38 * s, 60 * s, 12 * s, YEL, rx=5 * s)
    out += rect(cx - 11 * s, cy + 50 * s, 22 * s, 62 * s, grip, rx=5 * s)
    out += line(cx - 8 * s, cy + 66 * s, cx + 8 * s, cy + 78 * s, color=YEL, width=4) + line(cx - 8 * s, cy + 86 * s, cx + 8 * s, cy + 98 * s, color=YEL, width=4)
    return g(out, transform=f"rotate({rot} {cx} {cy})")


def crossed(item, s=1.0, **kw):
    return item(128, 128, s, rot=-35, **kw) + item(128, 128, s, rot=35, **kw)


def shuriken(cx=128, cy=128, r=80, rot=0, col=GRY):
    pts = []
    for i in range(4):
        a = math.radians(rot + i * 90)
        b = math.radians(rot + i * 90 + 45)
        pts.append((cx + r * math.cos(a), cy + r * math.sin(a)))
        pts.append((cx + r * 0.3 * math.cos(b), cy + r * 0.3 * math.sin(b)))
    return poly(pts, col) + circle(cx, cy, r * 0.14, INK)


def target(cx=128, cy=128, r=90):
    return circle(cx, cy, r, WHT) + circle(cx, cy, r * 0.7, RED) + circle(cx, cy, r * 0.42, WHT) + circle(cx, cy, r * 0.18, RED)


def smoke(cx=128, cy=128, s=1.0, col=GRY_L):
    out = ""
    for (dx, dy, r) in [(-54, 20, 40), (50, 24, 38), (-20, -20, 48), (28, -30, 44), (0, 30, 46)]:
        out += circle(cx + dx * s, cy + dy * s, r * s, col)
    out += noline("".join(circle(cx + dx * s, cy + dy * s, r * s, col) for (dx, dy, r) in [(-50, 18, 32), (46, 22, 30), (-18, -18, 40), (26, -28, 36), (0, 26, 38)]))
    return out


def bomb(cx=128, cy=128, s=1.0):
    out = circle(cx, cy + 10 * s, 64 * s, INK)
    out += rect(cx + 20 * s, cy - 66 * s, 34 * s, 26 * s, GRY_D, rx=4 * s, transform=f"rotate(35 {cx + 37 * s} {cy - 53 * s})")
    out += path(f"M{cx + 48 * s},{cy - 68 * s} q20,-30 44,-20", "none", stroke_width=7)
    out += rounded_star(cx + 96 * s, cy - 90 * s, 22 * s, ORA, r=10 * s, n=7, stroke_width=5)
    out += shine(ellipse(cx - 26 * s, cy - 16 * s, 16 * s, 10 * s, WHT, transform=f"rotate(-35 {cx - 26 * s} {cy - 16 * s})"))
    return out


def torii(cx=128, cy=128, s=1.0):
    out = rect(cx - 78 * s, cy - 50 * s, 24 * s, 150 * s, RED) + rect(cx + 54 * s, cy - 50 * s, 24 * s, 150 * s, RED)
    out += rect(cx - 96 * s, cy - 42 * s, 192 * s, 20 * s, RED)
    out += path(f"M{cx - 118 * s},{cy - 90 * s} Q{cx},{cy - 70 * s} {cx + 118 * s},{cy - 90 * s} L{cx + 108 * s},{cy - 66 * s} Q{cx},{cy - 50 * s} {cx - 108 * s},{cy - 66 * s}Z", INK)
    out += rect(cx - 12 * s, cy - 62 * s, 24 * s, 24 * s, RED)
    return out


def lantern(cx, cy, s=1.0, col=RED):
    out = line(cx, cy - 70 * s, cx, cy - 50 * s, width=6)
    out += rect(cx - 22 * s, cy - 54 * s, 44 * s, 12 * s, INK, rx=3 * s) + rect(cx - 22 * s, cy + 42 * s, 44 * s, 12 * s, INK, rx=3 * s)
    out += ellipse(cx, cy, 42 * s, 50 * s, col)
    out += noline(ellipse(cx, cy, 18 * s, 44 * s, YEL, opacity=0.5))
    out += ellipse(cx, cy, 42 * s, 50 * s, "none")
    return out


def bamboo(cx, cy, s=1.0, h=200):
    out = rect(cx - 12 * s, cy - h / 2 * s, 24 * s, h * s, GRN, rx=8 * s)
    for i in range(1, 4):
        yy = cy - h / 2 * s + i * h / 4 * s
        out += line(cx - 12 * s, yy, cx + 12 * s, yy, width=6)
    out += path(f"M{cx + 12 * s},{cy - 30 * s} q40,-20 56,-6 q-30,14 -56,6Z", GRN_L)
    out += path(f"M{cx - 12 * s},{cy + 20 * s} q-40,-20 -56,-6 q30,14 56,6Z", GRN_L)
    return out


def ninja_head(cx=128, cy=128, s=1.0, col=INK, band=RED):
    out = circle(cx, cy, 78 * s, col)
    out += rect(cx - 62 * s, cy - 22 * s, 124 * s, 40 * s, SKIN, rx=18 * s)
    out += path(f"M{cx - 44 * s},{cy - 4 * s} l28,-6 l0,12Z", O, stroke_width=4) + path(f"M{cx + 44 * s},{cy - 4 * s} l-28,-6 l0,12Z", O, stroke_width=4)
    out += rect(cx - 80 * s, cy - 52 * s, 160 * s, 20 * s, band, rx=8 * s)
    out += path(f"M{cx + 76 * s},{cy - 46 * s} q30,6 40,30 q-26,-6 -40,-14Z", band)
    return out


def rooftop(cx=128, cy=128, s=1.0, col=RED_D):
    out = poly([(cx - 120 * s, cy + 40 * s), (cx - 70 * s, cy - 10 * s), (cx + 70 * s, cy - 10 * s), (cx + 120 * s, cy + 40 * s)], col)
    for i in range(-2, 3):
        out += line(cx + i * 36 * s, cy - 6 * s, cx + i * 52 * s, cy + 36 * s, width=5)
    out += rect(cx - 100 * s, cy + 40 * s, 200 * s, 60 * s, CREAM)
    return out


def building(x, y, w, h, col, win=YEL, rows=None, cols=None):
    out = rect(x, y, w, h, col, rx=4)
    rows = rows or max(1, int(h // 34))
    cols = cols or max(1, int(w // 30))
    cw, ch = w / cols, h / (rows + 0.4)
    out += noline("".join(rect(x + c * cw + cw * 0.25, y + 10 + r * ch, cw * 0.5, ch * 0.45, win, rx=2)
                          for r in range(rows) for c in range(cols)))
    return out


def skyline(cx=128, cy=128, s=1.0):
    out = ""
    for (x, w, h, col) in [(-116, 52, 120, BLU_D), (-70, 60, 176, PUR), (-16, 46, 136, BLU), (26, 58, 200, TEAL), (80, 44, 110, PUR_D)]:
        out += building(cx + x * s, cy + 96 * s - h * s, w * s, h * s, col)
    return out


def hero_emblem(cx=128, cy=128, s=1.0, col=RED, mark=YEL):
    d = f"M{cx},{cy + 96 * s} L{cx - 92 * s},{cy - 20 * s} L{cx - 58 * s},{cy - 80 * s} H{cx + 58 * s} L{cx + 92 * s},{cy - 20 * s}Z"
    out = path(d, col)
    out += path(f"M{cx},{cy + 70 * s} L{cx - 66 * s},{cy - 16 * s} L{cx - 44 * s},{cy - 58 * s} H{cx + 44 * s} L{cx + 66 * s},{cy - 16 * s}Z", mark)
    out += rounded_star(cx, cy - 6 * s, 40 * s, col, stroke_width=5)
    return out


def hero_tower(cx=128, cy=128, s=1.0):
    out = rect(cx - 44 * s, cy - 70 * s, 88 * s, 180 * s, BLU)
    out += poly([(cx - 44 * s, cy - 70 * s), (cx, cy - 110 * s), (cx + 44 * s, cy - 70 * s)], GRY_L)
    out += noline("".join(rect(cx - 30 * s + c * 36 * s, cy - 10 * s + r * 30 * s, 24 * s, 16 * s, SKY, rx=3) for r in range(4) for c in range(2)))
    out += circle(cx, cy - 40 * s, 22 * s, YEL) + rounded_star(cx, cy - 40 * s, 14 * s, RED, stroke_width=3)
    out += rect(cx - 100 * s, cy + 30 * s, 50 * s, 80 * s, BLU_D) + rect(cx + 50 * s, cy + 10 * s, 50 * s, 100 * s, PUR)
    return out


def domino_mask(cx=128, cy=128, s=1.0, col=BLU):
    out = circle(cx, cy + 10 * s, 86 * s, SKIN)
    out += path(f"M{cx - 86 * s},{cy - 20 * s} Q{cx},{cy - 40 * s} {cx + 86 * s},{cy - 20 * s} Q{cx + 80 * s},{cy + 30 * s} {cx + 30 * s},{cy + 20 * s} Q{cx},{cy + 6 * s} {cx - 30 * s},{cy + 20 * s} Q{cx - 80 * s},{cy + 30 * s} {cx - 86 * s},{cy - 20 * s}Z", col)
    out += ellipse(cx - 38 * s, cy - 4 * s, 16 * s, 11 * s, WHT, stroke_width=5) + ellipse(cx + 38 * s, cy - 4 * s, 16 * s, 11 * s, WHT, stroke_width=5)
    out += path(f"M{cx - 30 * s},{cy + 50 * s} Q{cx},{cy + 72 * s} {cx + 30 * s},{cy + 50 * s}", "none", stroke_width=7)
    out += path(f"M{cx - 80 * s},{cy - 40 * s} Q{cx - 40 * s},{cy - 100 * s} {cx + 10 * s},{cy - 80 * s} Q{cx + 60 * s},{cy - 104 * s} {cx + 84 * s},{cy - 36 * s} Q{cx},{cy - 64 * s} {cx - 80 * s},{cy - 40 * s}Z", BRN)
    return out


def flask(cx=128, cy=128, s=1.0, liquid=GRN_L):
    out = path(f"M{cx - 22 * s},{cy - 90 * s} V{cy - 30 * s} L{cx - 80 * s},{cy + 70 * s} Q{cx - 86 * s},{cy + 92 * s} {cx - 62 * s},{cy + 92 * s} H{cx + 62 * s} Q{cx + 86 * s},{cy + 92 * s} {cx + 80 * s},{cy + 70 * s} L{cx + 22 * s},{cy - 30 * s} V{cy - 90 * s}Z", "#E9F7FF")
    out += path(f"M{cx - 52 * s},{cy + 22 * s} L{cx - 80 * s},{cy + 70 * s} Q{cx - 86 * s},{cy + 92 * s} {cx - 62 * s},{cy + 92 * s} H{cx + 62 * s} Q{cx + 86 * s},{cy + 92 * s} {cx + 80 * s},{cy + 70 * s} L{cx + 52 * s},{cy + 22 * s}Z", liquid)
    out += rect(cx - 34 * s, cy - 100 * s, 68 * s, 16 * s, GRY, rx=6 * s)
    out += circle(cx - 20 * s, cy + 56 * s, 9 * s, WHT, stroke_width=4) + circle(cx + 18 * s, cy + 40 * s, 6 * s, WHT, stroke_width=4)
    return out


def laser_beam(x1, y1, x2, y2, col=RED):
    return line(x1, y1, x2, y2, width=22) + line(x1, y1, x2, y2, color=col, width=12) + line(x1, y1, x2, y2, color=WHT, width=4)


def jet(cx=128, cy=128, s=1.0, col=GRY_L, rot=-30):
    out = path(f"M{cx - 100 * s},{cy} Q{cx - 40 * s},{cy - 26 * s} {cx + 70 * s},{cy - 18 * s} Q{cx + 110 * s},{cy} {cx + 70 * s},{cy + 18 * s} Q{cx - 40 * s},{cy + 26 * s} {cx - 100 * s},{cy}Z", col)
    out += poly([(cx - 10 * s, cy - 14 * s), (cx - 60 * s, cy - 86 * s), (cx - 30 * s, cy - 86 * s), (cx + 40 * s, cy - 14 * s)], BLU)
    out += poly([(cx - 10 * s, cy + 14 * s), (cx - 60 * s, cy + 86 * s), (cx - 30 * s, cy + 86 * s), (cx + 40 * s, cy + 14 * s)], BLU)
    out += poly([(cx - 94 * s, cy - 4 * s), (cx - 110 * s, cy - 44 * s), (cx - 84 * s, cy - 44 * s), (cx - 66 * s, cy - 8 * s)], BLU_D)
    out += ellipse(cx + 56 * s, cy - 6 * s, 18 * s, 8 * s, SKY, stroke_width=4)
    out += path(f"M{cx - 104 * s},{cy - 10 * s} l-26,10 l26,10Z", ORA, stroke_width=5)
    return g(out, transform=f"rotate({rot} {cx} {cy})")


def volcano_lair(cx=128, cy=128, s=1.0):
    out = poly([(cx - 120 * s, cy + 90 * s), (cx - 34 * s, cy - 50 * s), (cx + 34 * s, cy - 50 * s), (cx + 120 * s, cy + 90 * s)], INK)
    out += path(f"M{cx - 34 * s},{cy - 50 * s} q14,30 34,8 q20,24 34,-8Z", RED)
    out += path(f"M{cx - 40 * s},{cy + 90 * s} V{cy + 30 * s} A{40 * s},{40 * s} 0 0 1 {cx + 40 * s},{cy + 30 * s} V{cy + 90 * s}Z", RED_D)
    out += ellipse(cx - 14 * s, cy + 40 * s, 8 * s, 6 * s, YEL, stroke_width=3) + ellipse(cx + 14 * s, cy + 40 * s, 8 * s, 6 * s, YEL, stroke_width=3)
    out += poly([(cx + 56 * s, cy - 110 * s), (cx + 30 * s, cy - 62 * s), (cx + 50 * s, cy - 62 * s), (cx + 28 * s, cy - 20 * s), (cx + 80 * s, cy - 76 * s), (cx + 60 * s, cy - 76 * s), (cx + 78 * s, cy - 110 * s)], YEL, stroke_width=5)
    return out


def falling_tower(cx=128, cy=128, s=1.0):
    out = g(building(cx - 44 * s, cy - 90 * s, 88 * s, 190 * s, GRY_D, SKY, 5, 2), transform=f"rotate(14 {cx} {cy + 100 * s})")
    out += polyline([(cx - 10 * s, cy - 60 * s), (cx + 6 * s, cy - 30 * s), (cx - 8 * s, cy), (cx + 10 * s, cy + 30 * s)], width=6)
    for (dx, dy, r) in [(-80, 90, 26), (70, 92, 30), (-40, 100, 20)]:
        out += circle(cx + dx * s, cy + dy * s, r * s, GRY_L)
    out += poly([(cx + 70 * s, cy - 60 * s), (cx + 90 * s, cy - 40 * s), (cx + 70 * s, cy - 30 * s)], GRY, stroke_width=5)
    return out


def anchor(cx=128, cy=128, s=1.0, col=GRY):
    out = circle(cx, cy - 80 * s, 20 * s, "none", stroke_width=26 * s) + circle(cx, cy - 80 * s, 20 * s, "none", stroke=col, stroke_width=10 * s)
    shank = f"M{cx},{cy - 58 * s} V{cy + 82 * s} M{cx - 46 * s},{cy - 36 * s} H{cx + 46 * s} M{cx - 84 * s},{cy + 20 * s} Q{cx - 70 * s},{cy + 86 * s} {cx},{cy + 86 * s} Q{cx + 70 * s},{cy + 86 * s} {cx + 84 * s},{cy + 20 * s}"
    out += path(shank, "none", stroke_width=30 * s) + path(shank, "none", stroke=col, stroke_width=14 * s)
    out += poly([(cx - 98 * s, cy + 30 * s), (cx - 84 * s, cy), (cx - 66 * s, cy + 30 * s)], col, stroke_width=6) + poly([(cx + 98 * s, cy + 30 * s), (cx + 84 * s, cy), (cx + 66 * s, cy + 30 * s)], col, stroke_width=6)
    return out


def waves(cx=128, cy=200, w=240, col=BLU_L, amp=12, n=4):
    x0 = cx - w / 2
    step = w / n
    d = f"M{x0},{cy}"
    for i in range(n):
        d += f" q{step / 4},{-amp} {step / 2},0 t{step / 2},0"
    d += f" V{cy + 60} H{x0}Z"
    return path(d, col)


def palm(cx, cy, s=1.0):
    out = path(f"M{cx - 8 * s},{cy + 90 * s} Q{cx - 20 * s},{cy} {cx + 8 * s},{cy - 60 * s} L{cx + 22 * s},{cy - 56 * s} Q{cx + 2 * s},{cy} {cx + 14 * s},{cy + 90 * s}Z", BRN)
    for rot in (-150, -100, -40, 10, 60):
        out += g(path(f"M{cx + 14 * s},{cy - 60 * s} q40,-30 80,-4 q-40,-8 -80,4Z", GRN, stroke_width=6), transform=f"rotate({rot + 90} {cx + 14 * s} {cy - 60 * s})")
    out += circle(cx + 4 * s, cy - 52 * s, 10 * s, BRN_D, stroke_width=5) + circle(cx + 22 * s, cy - 50 * s, 10 * s, BRN_D, stroke_width=5)
    return out


def island(cx=128, cy=128, s=1.0):
    out = waves(cx, cy + 70 * s, 250 * s, BLU_L, 10 * s)
    out += ellipse(cx, cy + 64 * s, 100 * s, 30 * s, "#F5D77E")
    out += palm(cx - 30 * s, cy - 10 * s, s * 0.9)
    out += path(f"M{cx + 36 * s},{cy + 52 * s} l24,18 M{cx + 60 * s},{cy + 52 * s} l-24,18", "none", stroke=RED, stroke_width=8)
    return out


def ship(cx=128, cy=128, s=1.0, hull=BRN, sail=CREAM, flag=INK):
    out = rect(cx - 6 * s, cy - 104 * s, 12 * s, 120 * s, BRN_D)
    out += path(f"M{cx - 6 * s},{cy - 90 * s} Q{cx - 70 * s},{cy - 50 * s} {cx - 6 * s},{cy - 4 * s}Z", sail)
    out += path(f"M{cx + 6 * s},{cy - 96 * s} Q{cx + 90 * s},{cy - 56 * s} {cx + 6 * s},{cy + 6 * s}Z", sail)
    out += poly([(cx + 6 * s, cy - 104 * s), (cx + 50 * s, cy - 94 * s), (cx + 6 * s, cy - 84 * s)], flag, stroke_width=5)
    out += path(f"M{cx - 110 * s},{cy + 10 * s} H{cx + 110 * s} L{cx + 80 * s},{cy + 70 * s} H{cx - 80 * s}Z", hull)
    out += noline("".join(circle(cx + dx * s, cy + 36 * s, 8 * s, INK) for dx in (-50, -16, 18, 52)))
    return out


def ghost_ship(cx=128, cy=128, s=1.0):
    out = ship(cx, cy - 10 * s, s, hull="#7FA99B", sail=GHOST, flag="#5C7F73")
    out += path(f"M{cx - 100 * s},{cy + 60 * s} q20,20 40,0 q20,20 40,0 q20,20 40,0 q20,20 40,0 q20,20 40,0", "none", stroke=GHOST, stroke_width=10)
    out += ellipse(cx - 40 * s, cy - 50 * s, 6 * s, 8 * s, INK, stroke="none") + ellipse(cx - 24 * s, cy - 50 * s, 6 * s, 8 * s, INK, stroke="none")
    return out


def wind_swirls(cx=128, cy=128, s=1.0, col=WHT):
    out = ""
    for (dy, w) in [(-50, 170), (0, 210), (50, 150)]:
        d = f"M{cx - w / 2 * s},{cy + dy * s} H{cx + (w / 2 - 30) * s} a24,24 0 1 0 -24,-24"
        out += path(d, "none", stroke_width=22) + path(d, "none", stroke=col, stroke_width=10)
    return out


def cave_treasure(cx=128, cy=128, s=1.0):
    out = path(f"M{cx - 120 * s},{cy + 100 * s} V{cy - 10 * s} Q{cx - 110 * s},{cy - 110 * s} {cx},{cy - 110 * s} Q{cx + 110 * s},{cy - 110 * s} {cx + 120 * s},{cy - 10 * s} V{cy + 100 * s}Z", GRY_D)
    out += path(f"M{cx - 80 * s},{cy + 100 * s} V{cy} Q{cx - 76 * s},{cy - 70 * s} {cx},{cy - 70 * s} Q{cx + 76 * s},{cy - 70 * s} {cx + 80 * s},{cy} V{cy + 100 * s}Z", INK)
    out += at(chest_body(128, 150, 1.0, BRN, BRN_D, YEL, open_=True), cx, cy + 40 * s, 0.62 * s)
    return out


def gull(cx, cy, s=1.0):
    d = f"M{cx - 40 * s},{cy} Q{cx - 20 * s},{cy - 24 * s} {cx},{cy} Q{cx + 20 * s},{cy - 24 * s} {cx + 40 * s},{cy}"
    return path(d, "none", stroke_width=20 * s) + path(d, "none", stroke=WHT, stroke_width=9 * s)


def cannon(cx=128, cy=128, s=1.0, rot=-18):
    barrel = path(f"M{cx - 90 * s},{cy - 26 * s} L{cx + 70 * s},{cy - 36 * s} Q{cx + 86 * s},{cy - 36 * s} {cx + 86 * s},{cy - 20 * s} V{cy + 20 * s} Q{cx + 86 * s},{cy + 36 * s} {cx + 70 * s},{cy + 36 * s} L{cx - 90 * s},{cy + 26 * s}Z", INK)
    barrel += rect(cx + 66 * s, cy - 42 * s, 22 * s, 84 * s, GRY_D, rx=6 * s) + circle(cx - 94 * s, cy, 18 * s, GRY_D)
    out = g(barrel, transform=f"rotate({rot} {cx} {cy})")
    out += rect(cx - 80 * s, cy + 20 * s, 120 * s, 44 * s, BRN, rx=8 * s)
    out += circle(cx - 50 * s, cy + 70 * s, 28 * s, BRN_L) + circle(cx + 20 * s, cy + 70 * s, 28 * s, BRN_L)
    out += circle(cx - 50 * s, cy + 70 * s, 8 * s, O, stroke="none") + circle(cx + 20 * s, cy + 70 * s, 8 * s, O, stroke="none")
    return out


def boom(cx=128, cy=128, r=90, col=ORA):
    return rounded_star(cx, cy, r, col, r=r * 0.62, n=11) + rounded_star(cx, cy, r * 0.6, YEL, r=r * 0.38, n=9, stroke_width=5)


def tentacle(cx, cy, s=1.0, flip=1):
    d = f"M{cx - 20 * s},{cy + 60 * s} Q{cx - 30 * s},{cy - 30 * s} {cx + flip * 30 * s},{cy - 70 * s} Q{cx + flip * 60 * s},{cy - 80 * s} {cx + flip * 50 * s},{cy - 50 * s} Q{cx + flip * 10 * s},{cy - 30 * s} {cx + 20 * s},{cy + 60 * s}Z"
    out = path(d, PUR)
    out += noline("".join(circle(cx + flip * k * s, cy + (36 - k * 1.9) * s, 6 * s, PUR_L) for k in (0, 14, 28)))
    return out


def kraken(cx=128, cy=128, s=1.0):
    out = tentacle(cx - 60 * s, cy, s, 1) + tentacle(cx + 60 * s, cy, s, -1) + tentacle(cx, cy - 20 * s, s * 1.1, 1)
    out += waves(cx, cy + 66 * s, 250 * s, BLU, 12 * s)
    return out


def rocket(cx=128, cy=128, s=1.0, rot=0, flame=True):
    out = ""
    if flame:
        out += path(f"M{cx - 24 * s},{cy + 64 * s} Q{cx},{cy + 150 * s} {cx + 24 * s},{cy + 64 * s}Z", ORA)
        out += noline(path(f"M{cx - 12 * s},{cy + 64 * s} Q{cx},{cy + 118 * s} {cx + 12 * s},{cy + 64 * s}Z", YEL))
    out += path(f"M{cx - 40 * s},{cy + 30 * s} L{cx - 70 * s},{cy + 76 * s} L{cx - 34 * s},{cy + 70 * s}Z", RED)
    out += path(f"M{cx + 40 * s},{cy + 30 * s} L{cx + 70 * s},{cy + 76 * s} L{cx + 34 * s},{cy + 70 * s}Z", RED)
    out += path(f"M{cx},{cy - 110 * s} Q{cx + 56 * s},{cy - 50 * s} {cx + 40 * s},{cy + 70 * s} H{cx - 40 * s} Q{cx - 56 * s},{cy - 50 * s} {cx},{cy - 110 * s}Z", WHT)
    out += noline(path(f"M{cx},{cy - 110 * s} Q{cx + 26 * s},{cy - 84 * s} {cx + 36 * s},{cy - 60 * s} H{cx - 36 * s} Q{cx - 26 * s},{cy - 84 * s} {cx},{cy - 110 * s}Z", RED))
    out += path(f"M{cx},{cy - 110 * s} Q{cx + 56 * s},{cy - 50 * s} {cx + 40 * s},{cy + 70 * s} H{cx - 40 * s} Q{cx - 56 * s},{cy - 50 * s} {cx},{cy - 110 * s}Z", "none")
    out += circle(cx, cy - 20 * s, 20 * s, SKY, stroke_width=7)
    out += rect(cx - 8 * s, cy + 30 * s, 16 * s, 40 * s, RED, rx=6 * s)
    return g(out, transform=f"rotate({rot} {cx} {cy})") if rot else out


def launch_pad(cx=128, cy=128, s=1.0):
    out = rect(cx + 54 * s, cy - 90 * s, 20 * s, 190 * s, GRY_D)
    for i in range(4):
        out += line(cx + 54 * s, cy - 70 * s + i * 44 * s, cx + 30 * s, cy - 50 * s + i * 44 * s, width=6)
    out += at(rocket(flame=False), cx - 10 * s, cy - 6 * s, 0.8 * s)
    out += rect(cx - 110 * s, cy + 86 * s, 220 * s, 22 * s, GRY, rx=6)
    return out


def planet(cx=128, cy=128, r=70, col=ORA, ring=YEL):
    back = path(f"M{cx - r * 1.6},{cy + r * 0.1} A{r * 1.6},{r * 0.45} 0 0 1 {cx + r * 1.6},{cy - r * 0.1}", "none", stroke_width=30) \
        + path(f"M{cx - r * 1.6},{cy + r * 0.1} A{r * 1.6},{r * 0.45} 0 0 1 {cx + r * 1.6},{cy - r * 0.1}", "none", stroke=ring, stroke_width=14)
    body = circle(cx, cy, r, col)
    body += noline(path(f"M{cx - r * 0.9},{cy - r * 0.3} Q{cx},{cy - r * 0.5} {cx + r * 0.95},{cy - r * 0.2} L{cx + r * 0.98},{cy - r * 0.02} Q{cx},{cy - r * 0.3} {cx - r * 0.96},{cy - r * 0.1}Z", WHT, opacity=0.35))
    front = path(f"M{cx + r * 1.6},{cy - r * 0.1} A{r * 1.6},{r * 0.45} 0 0 1 {cx - r * 1.6},{cy + r * 0.1}", "none", stroke_width=30) \
        + path(f"M{cx + r * 1.6},{cy - r * 0.1} A{r * 1.6},{r * 0.45} 0 0 1 {cx - r * 1.6},{cy + r * 0.1}", "none", stroke=ring, stroke_width=14)
    return g(back + body + front, transform=f"rotate(-16 {cx} {cy})")


def asteroid(cx, cy, r, col=GRY_D):
    pts = []
    for i in range(9):
        a = math.radians(i * 40 + 10)
        k = 1.0 if i % 3 else 0.82
        pts.append((cx + r * k * math.cos(a), cy + r * k * math.sin(a)))
    return poly(pts, col) + circle(cx - r * 0.3, cy - r * 0.2, r * 0.2, GRY, stroke_width=4) + circle(cx + r * 0.3, cy + r * 0.3, r * 0.14, GRY, stroke_width=4)


def alien(cx=128, cy=128, s=1.0, col=GRN):
    out = line(cx - 40 * s, cy - 70 * s, cx - 60 * s, cy - 110 * s, width=8) + line(cx + 40 * s, cy - 70 * s, cx + 60 * s, cy - 110 * s, width=8)
    out += circle(cx - 60 * s, cy - 110 * s, 12 * s, YEL, stroke_width=6) + circle(cx + 60 * s, cy - 110 * s, 12 * s, YEL, stroke_width=6)
    out += path(f"M{cx},{cy + 96 * s} Q{cx - 100 * s},{cy + 40 * s} {cx - 90 * s},{cy - 20 * s} Q{cx - 80 * s},{cy - 90 * s} {cx},{cy - 90 * s} Q{cx + 80 * s},{cy - 90 * s} {cx + 90 * s},{cy - 20 * s} Q{cx + 100 * s},{cy + 40 * s} {cx},{cy + 96 * s}Z", col)
    out += ellipse(cx - 36 * s, cy - 4 * s, 24 * s, 32 * s, INK, transform=f"rotate(-25 {cx - 36 * s} {cy - 4 * s})")
    out += ellipse(cx + 36 * s, cy - 4 * s, 24 * s, 32 * s, INK, transform=f"rotate(25 {cx + 36 * s} {cy - 4 * s})")
    out += circle(cx - 30 * s, cy - 14 * s, 7 * s, WHT, stroke="none") + circle(cx + 42 * s, cy - 14 * s, 7 * s, WHT, stroke="none")
    out += path(f"M{cx - 16 * s},{cy + 54 * s} Q{cx},{cy + 64 * s} {cx + 16 * s},{cy + 54 * s}", "none", stroke_width=6)
    return out


def robot(cx=128, cy=128, s=1.0, col=GRY):
    out = line(cx, cy - 70 * s, cx, cy - 100 * s, width=8) + circle(cx, cy - 104 * s, 14 * s, RED, stroke_width=6)
    out += rect(cx - 100 * s, cy - 10 * s, 24 * s, 50 * s, GRY_D, rx=8 * s) + rect(cx + 76 * s, cy - 10 * s, 24 * s, 50 * s, GRY_D, rx=8 * s)
    out += rect(cx - 80 * s, cy - 74 * s, 160 * s, 150 * s, col, rx=28 * s)
    out += rect(cx - 60 * s, cy - 44 * s, 120 * s, 56 * s, INK, rx=16 * s)
    out += circle(cx - 28 * s, cy - 16 * s, 14 * s, BLU_L, stroke="none") + circle(cx + 28 * s, cy - 16 * s, 14 * s, BLU_L, stroke="none")
    out += noline("".join(rect(cx - 42 * s + i * 22 * s, cy + 34 * s, 14 * s, 20 * s, GRY_D, rx=3) for i in range(4)))
    return out


def meteor(cx, cy, r, rot=-40):
    trail = path(f"M{cx},{cy - r} L{cx + r * 4},{cy - r * 0.4} L{cx + r * 4},{cy + r * 0.4} L{cx},{cy + r}Z", ORA)
    trail += noline(path(f"M{cx},{cy - r * 0.5} L{cx + r * 3},{cy} L{cx},{cy + r * 0.5}Z", YEL))
    return g(trail + circle(cx, cy, r, BRN) + circle(cx - r * 0.3, cy - r * 0.2, r * 0.24, BRN_D, stroke_width=4), transform=f"rotate({rot} {cx} {cy})")


def warp(cx=128, cy=128, s=1.0):
    out = circle(cx, cy, 104 * s, INK)
    for i in range(16):
        a = math.radians(i * 22.5)
        r0, r1 = 30 * s, (96 if i % 2 else 76) * s
        col = [WHT, BLU_L, PUR_L, YEL][i % 4]
        out += line(cx + r0 * math.cos(a), cy + r0 * math.sin(a), cx + r1 * math.cos(a), cy + r1 * math.sin(a), color=col, width=8)
    out += circle(cx, cy, 24 * s, WHT, stroke="none") + circle(cx, cy, 104 * s, "none")
    return out


def ufo(cx=128, cy=128, s=1.0):
    out = poly([(cx - 40 * s, cy + 24 * s), (cx + 40 * s, cy + 24 * s), (cx + 80 * s, cy + 110 * s), (cx - 80 * s, cy + 110 * s)], YEL, opacity=0.6, stroke="none")
    out += ellipse(cx, cy - 14 * s, 50 * s, 46 * s, SKY)
    out += ellipse(cx, cy + 12 * s, 116 * s, 34 * s, GRY)
    out += noline("".join(circle(cx + dx * s, cy + 14 * s, 9 * s, YEL) for dx in (-70, -35, 0, 35, 70)))
    out += ellipse(cx, cy + 12 * s, 116 * s, 34 * s, "none")
    out += circle(cx, cy - 20 * s, 16 * s, GRN, stroke_width=5)
    return out


def saloon(cx=128, cy=128, s=1.0):
    out = rect(cx - 100 * s, cy - 90 * s, 200 * s, 56 * s, BRN_L)
    out += text(cx, cy - 50 * s, "SALOON", 34 * s, fill=CREAM, sw=6)
    out += rect(cx - 110 * s, cy - 34 * s, 220 * s, 130 * s, BRN)
    out += rect(cx - 120 * s, cy - 40 * s, 240 * s, 16 * s, BRN_D, rx=4)
    out += rect(cx - 84 * s, cy - 8 * s, 40 * s, 34 * s, YEL, rx=3) + rect(cx + 44 * s, cy - 8 * s, 40 * s, 34 * s, YEL, rx=3)
    out += rect(cx - 30 * s, cy + 30 * s, 28 * s, 44 * s, BRN_L, rx=3) + rect(cx + 2 * s, cy + 30 * s, 28 * s, 44 * s, BRN_L, rx=3)
    return out


def mesa(cx=128, cy=128, w=240, col="#E0804A"):
    return path(f"M{cx - w / 2},{cy + 60} L{cx - w * 0.34},{cy - 20} H{cx - w * 0.06} L{cx + w * 0.02},{cy + 10} L{cx + w * 0.14},{cy - 40} H{cx + w * 0.34} L{cx + w / 2},{cy + 60}Z", col)


def cactus(cx, cy, s=1.0, col=GRN):
    out = rect(cx - 18 * s, cy - 80 * s, 36 * s, 170 * s, col, rx=18 * s)
    out += path(f"M{cx - 18 * s},{cy + 10 * s} H{cx - 50 * s} Q{cx - 62 * s},{cy + 10 * s} {cx - 62 * s},{cy - 2 * s} V{cy - 40 * s} A12,12 0 0 1 {cx - 38 * s},{cy - 40 * s} V{cy - 10 * s} H{cx - 18 * s}Z", col)
    out += path(f"M{cx + 18 * s},{cy + 30 * s} H{cx + 50 * s} Q{cx + 62 * s},{cy + 30 * s} {cx + 62 * s},{cy + 18 * s} V{cy - 20 * s} A12,12 0 0 0 {cx + 38 * s},{cy - 20 * s} V{cy + 10 * s} H{cx + 18 * s}Z", col)
    out += noline(rect(cx - 6 * s, cy - 66 * s, 8 * s, 140 * s, GRN_L, rx=4 * s))
    return out


def tumbleweed(cx=128, cy=128, r=80):
    out = circle(cx, cy, r, BRN_L)
    for i in range(7):
        a = math.radians(i * 51)
        out += path(f"M{cx + r * 0.9 * math.cos(a)},{cy + r * 0.9 * math.sin(a)} Q{cx + r * 0.2 * math.cos(a + 1.5)},{cy + r * 0.2 * math.sin(a + 1.5)} {cx - r * 0.8 * math.cos(a + 0.6)},{cy - r * 0.8 * math.sin(a + 0.6)}", "none", stroke=BRN_D, stroke_width=6)
    out += circle(cx, cy, r, "none")
    return out


def wagon_wheel(cx=128, cy=128, r=80, col=BRN_L):
    out = circle(cx, cy, r, "none", stroke_width=30) + circle(cx, cy, r, "none", stroke=col, stroke_width=16)
    for i in range(6):
        a = math.radians(i * 30)
        out += line(cx - r * math.cos(a), cy - r * math.sin(a), cx + r * math.cos(a), cy + r * math.sin(a), width=16) \
            + line(cx - r * math.cos(a), cy - r * math.sin(a), cx + r * math.cos(a), cy + r * math.sin(a), color=col, width=7)
    out += circle(cx, cy, r * 0.22, BRN_D)
    return out


def stagecoach(cx=128, cy=128, s=1.0):
    out = path(f"M{cx - 96 * s},{cy - 70 * s} H{cx + 96 * s} L{cx + 84 * s},{cy + 40 * s} H{cx - 84 * s}Z", RED)
    out += rect(cx - 104 * s, cy - 84 * s, 208 * s, 18 * s, BRN_D, rx=6)
    out += rect(cx - 66 * s, cy - 52 * s, 52 * s, 44 * s, SKY, rx=6) + rect(cx + 14 * s, cy - 52 * s, 52 * s, 44 * s, SKY, rx=6)
    out += at(wagon_wheel(), cx - 62 * s, cy + 56 * s, 0.42 * s) + at(wagon_wheel(), cx + 62 * s, cy + 56 * s, 0.42 * s)
    return out


def cow(cx=128, cy=128, s=1.0):
    out = path(f"M{cx - 70 * s},{cy - 60 * s} Q{cx - 120 * s},{cy - 70 * s} {cx - 116 * s},{cy - 110 * s} Q{cx - 96 * s},{cy - 76 * s} {cx - 56 * s},{cy - 80 * s}Z", CREAM)
    out += path(f"M{cx + 70 * s},{cy - 60 * s} Q{cx + 120 * s},{cy - 70 * s} {cx + 116 * s},{cy - 110 * s} Q{cx + 96 * s},{cy - 76 * s} {cx + 56 * s},{cy - 80 * s}Z", CREAM)
    out += ellipse(cx - 86 * s, cy - 30 * s, 30 * s, 16 * s, WHT) + ellipse(cx + 86 * s, cy - 30 * s, 30 * s, 16 * s, WHT)
    out += path(f"M{cx - 70 * s},{cy - 40 * s} Q{cx - 76 * s},{cy - 96 * s} {cx},{cy - 96 * s} Q{cx + 76 * s},{cy - 96 * s} {cx + 70 * s},{cy - 40 * s} L{cx + 56 * s},{cy + 60 * s} H{cx - 56 * s}Z", WHT)
    out += noline(path(f"M{cx - 62 * s},{cy - 60 * s} Q{cx - 30 * s},{cy - 90 * s} {cx - 10 * s},{cy - 60 * s} Q{cx - 30 * s},{cy - 30 * s} {cx - 66 * s},{cy - 30 * s}Z", INK))
    out += ellipse(cx, cy + 60 * s, 66 * s, 40 * s, PNK)
    out += ellipse(cx - 24 * s, cy + 60 * s, 9 * s, 12 * s, O, stroke="none") + ellipse(cx + 24 * s, cy + 60 * s, 9 * s, 12 * s, O, stroke="none")
    out += circle(cx - 32 * s, cy - 22 * s, 10 * s, O, stroke="none") + circle(cx + 32 * s, cy - 22 * s, 10 * s, O, stroke="none")
    return out


def mine_cart(cx=128, cy=128, s=1.0):
    out = ""
    for (dx, dy) in [(-50, -40), (-10, -56), (34, -44), (60, -28), (-70, -22)]:
        out += poly([(cx + dx * s, cy + (dy - 24) * s), (cx + (dx + 26) * s, cy + dy * s), (cx + dx * s, cy + (dy + 22) * s), (cx + (dx - 26) * s, cy + dy * s)], YEL, stroke_width=6)
    out += poly([(cx - 100 * s, cy - 30 * s), (cx + 100 * s, cy - 30 * s), (cx + 80 * s, cy + 60 * s), (cx - 80 * s, cy + 60 * s)], GRY_D)
    out += rect(cx - 108 * s, cy - 40 * s, 216 * s, 20 * s, GRY, rx=6)
    out += circle(cx - 50 * s, cy + 70 * s, 24 * s, INK) + circle(cx + 50 * s, cy + 70 * s, 24 * s, INK)
    out += rect(cx - 124 * s, cy + 92 * s, 248 * s, 10 * s, BRN_D, rx=4)
    return out


def locomotive(cx=128, cy=128, s=1.0):
    out = smoke(cx - 66 * s, cy - 96 * s, 0.42 * s, GRY_L)
    out += rect(cx - 84 * s, cy - 76 * s, 36 * s, 50 * s, INK, rx=4)
    out += rect(cx - 110 * s, cy - 30 * s, 150 * s, 76 * s, RED, rx=10 * s)
    out += rect(cx + 30 * s, cy - 80 * s, 80 * s, 126 * s, RED_D, rx=8 * s)
    out += rect(cx + 46 * s, cy - 62 * s, 48 * s, 40 * s, YEL, rx=6)
    out += poly([(cx - 110 * s, cy + 40 * s), (cx - 136 * s, cy + 76 * s), (cx - 96 * s, cy + 76 * s)], GRY_D)
    for dx, r in [(-70, 30), (0, 30), (72, 38)]:
        out += circle(cx + dx * s, cy + 62 * s, r * s, INK) + circle(cx + dx * s, cy + 62 * s, r * 0.36 * s, YEL, stroke_width=4)
    return out


def revolver(cx=128, cy=128, s=1.0, rot=0):
    out = rect(cx - 40 * s, cy - 50 * s, 150 * s, 30 * s, GRY, rx=6 * s)
    out += rect(cx - 60 * s, cy - 60 * s, 56 * s, 56 * s, GRY_D, rx=12 * s)
    out += rect(cx + 98 * s, cy - 64 * s, 10 * s, 16 * s, GRY_D, rx=3)
    out += path(f"M{cx - 60 * s},{cy - 14 * s} L{cx - 100 * s},{cy + 84 * s} Q{cx - 84 * s},{cy + 100 * s} {cx - 56 * s},{cy + 88 * s} L{cx - 20 * s},{cy - 10 * s}Z", BRN)
    out += path(f"M{cx - 20 * s},{cy - 4 * s} q10,34 40,30", "none", stroke_width=8)
    out += noline(circle(cx - 32 * s, cy - 32 * s, 8 * s, INK))
    return g(out, transform=f"rotate({rot} {cx} {cy})")


def sheriff_star(cx=128, cy=128, r=96, col=YEL):
    pts = star_points(cx, cy, r, r * 0.55, 6)
    out = poly(pts, col)
    out += noline("".join(circle(x, y, r * 0.1, col) for x, y in pts[::2]))
    out += "".join(circle(x, y, r * 0.12, col) for x, y in pts[::2])
    out += poly(pts, col, stroke="none") + poly(pts, "none")
    out += circle(cx, cy, r * 0.36, YEL_D, stroke_width=6)
    return out


def sun(cx, cy, r, col=YEL):
    return rounded_star(cx, cy, r * 1.35, ORA, r=r * 1.05, n=12, stroke_width=6) + circle(cx, cy, r, col)


def moon(cx, cy, r, col=CREAM):
    out = circle(cx, cy, r, col)
    out += noline(circle(cx - r * 0.3, cy - r * 0.2, r * 0.22, "#E8D9B0") + circle(cx + r * 0.32, cy + r * 0.28, r * 0.16, "#E8D9B0")
                  + circle(cx + r * 0.2, cy - r * 0.42, r * 0.1, "#E8D9B0"))
    return out


def horseshoe(cx=128, cy=128, s=1.0, col=GRY):
    d = f"M{cx - 56 * s},{cy + 70 * s} V{cy - 10 * s} A{56 * s},{56 * s} 0 0 1 {cx + 56 * s},{cy - 10 * s} V{cy + 70 * s}"
    out = path(d, "none", stroke_width=46 * s) + path(d, "none", stroke=col, stroke_width=30 * s)
    out += noline("".join(circle(cx + x * s, cy + y * s, 5 * s, INK) for x, y in [(-56, 40), (-52, -30), (56, 40), (52, -30), (0, -66)]))
    return out


def cowboy_hat(cx=128, cy=128, s=1.0, col=BRN):
    out = path(f"M{cx - 120 * s},{cy + 10 * s} Q{cx - 110 * s},{cy + 40 * s} {cx},{cy + 42 * s} Q{cx + 110 * s},{cy + 40 * s} {cx + 120 * s},{cy + 10 * s} Q{cx + 80 * s},{cy + 20 * s} {cx},{cy + 16 * s} Q{cx - 80 * s},{cy + 20 * s} {cx - 120 * s},{cy + 10 * s}Z", col)
    out += path(f"M{cx - 60 * s},{cy + 18 * s} Q{cx - 70 * s},{cy - 70 * s} {cx - 30 * s},{cy - 70 * s} Q{cx},{cy - 50 * s} {cx + 30 * s},{cy - 70 * s} Q{cx + 70 * s},{cy - 70 * s} {cx + 60 * s},{cy + 18 * s}Z", col)
    out += rect(cx - 60 * s, cy - 6 * s, 120 * s, 18 * s, RED_D, rx=4)
    return out


def lasso(cx=128, cy=128, s=1.0):
    out = ellipse(cx, cy - 30 * s, 96 * s, 44 * s, "none", stroke_width=22 * s) + ellipse(cx, cy - 30 * s, 96 * s, 44 * s, "none", stroke=BRN_L, stroke_width=10 * s)
    d = f"M{cx + 40 * s},{cy + 8 * s} Q{cx + 10 * s},{cy + 60 * s} {cx + 40 * s},{cy + 100 * s}"
    out += path(d, "none", stroke_width=22 * s) + path(d, "none", stroke=BRN_L, stroke_width=10 * s)
    return out


def pirate_hat(cx=128, cy=128, s=1.0):
    out = path(f"M{cx - 120 * s},{cy + 20 * s} Q{cx - 100 * s},{cy - 90 * s} {cx},{cy - 80 * s} Q{cx + 100 * s},{cy - 90 * s} {cx + 120 * s},{cy + 20 * s} Q{cx},{cy - 10 * s} {cx - 120 * s},{cy + 20 * s}Z", INK)
    out += path(f"M{cx - 110 * s},{cy + 12 * s} Q{cx},{cy - 18 * s} {cx + 110 * s},{cy + 12 * s}", "none", stroke=YEL, stroke_width=8)
    out += circle(cx, cy - 36 * s, 22 * s, WHT, stroke_width=5)
    out += circle(cx - 8 * s, cy - 40 * s, 5 * s, O, stroke="none") + circle(cx + 8 * s, cy - 40 * s, 5 * s, O, stroke="none")
    out += path(f"M{cx - 30 * s},{cy - 6 * s} L{cx + 30 * s},{cy + 10 * s} M{cx + 30 * s},{cy - 6 * s} L{cx - 30 * s},{cy + 10 * s}", "none", stroke=WHT, stroke_width=7)
    return out


def cutlass(cx=128, cy=128, s=1.0, rot=0):
    out = path(f"M{cx - 8 * s},{cy + 40 * s} L{cx - 10 * s},{cy - 60 * s} Q{cx + 10 * s},{cy - 118 * s} {cx + 30 * s},{cy - 104 * s} Q{cx + 14 * s},{cy - 50 * s} {cx + 12 * s},{cy + 40 * s}Z", GRY_L)
    out += path(f"M{cx - 30 * s},{cy + 40 * s} H{cx + 30 * s} Q{cx + 34 * s},{cy + 92 * s} {cx - 4 * s},{cy + 100 * s}", "none", stroke=YEL, stroke_width=10)
    out += rect(cx - 9 * s, cy + 44 * s, 18 * s, 52 * s, BRN, rx=4 * s)
    return g(out, transform=f"rotate({rot} {cx} {cy})")


def laser_sword(cx=128, cy=128, s=1.0, rot=0, col=BLU_L):
    out = rect(cx - 16 * s, cy - 112 * s, 32 * s, 150 * s, col, rx=16 * s)
    out += noline(rect(cx - 6 * s, cy - 104 * s, 12 * s, 136 * s, WHT, rx=6 * s))
    out += rect(cx - 20 * s, cy + 36 * s, 40 * s, 70 * s, GRY, rx=6 * s)
    out += rect(cx - 26 * s, cy + 34 * s, 52 * s, 12 * s, GRY_D, rx=4) + circle(cx, cy + 70 * s, 7 * s, RED, stroke_width=4)
    return g(out, transform=f"rotate({rot} {cx} {cy})")


def footprint(cx, cy, s=1.0, col=GRY_D):
    out = ellipse(cx, cy + 10 * s, 22 * s, 32 * s, col, stroke_width=5)
    out += noline("".join(circle(cx + dx * s, cy - 30 * s + abs(dx) * 0.3 * s, 6 * s, col) for dx in (-18, -6, 6, 18)))
    return out


def fist(cx=128, cy=128, s=1.0, col=SKIN):
    out = rect(cx - 70 * s, cy - 50 * s, 140 * s, 100 * s, col, rx=30 * s)
    for i in range(4):
        out += rect(cx - 70 * s + i * 35 * s, cy - 62 * s, 35 * s, 46 * s, col, rx=16 * s)
    out += rect(cx - 90 * s, cy - 10 * s, 56 * s, 34 * s, col, rx=16 * s)
    out += rect(cx - 50 * s, cy + 50 * s, 100 * s, 56 * s, RED, rx=8 * s)
    return out


def hand_pointer(cx=128, cy=128, s=1.0, col=WHT):
    """A gloved hand pointing up with its finger tip at the top centre."""
    d = (f"M{cx - 14 * s},{cy - 100 * s} Q{cx - 14 * s},{cy - 118 * s} {cx + 4 * s},{cy - 118 * s} Q{cx + 22 * s},{cy - 118 * s} {cx + 22 * s},{cy - 100 * s} "
         f"V{cy - 24 * s} Q{cx + 24 * s},{cy - 42 * s} {cx + 40 * s},{cy - 40 * s} Q{cx + 56 * s},{cy - 38 * s} {cx + 56 * s},{cy - 20 * s} "
         f"Q{cx + 60 * s},{cy - 34 * s} {cx + 74 * s},{cy - 30 * s} Q{cx + 88 * s},{cy - 26 * s} {cx + 88 * s},{cy - 8 * s} "
         f"Q{cx + 94 * s},{cy - 18 * s} {cx + 104 * s},{cy - 12 * s} Q{cx + 116 * s},{cy - 4 * s} {cx + 114 * s},{cy + 14 * s} "
         f"V{cy + 56 * s} Q{cx + 110 * s},{cy + 100 * s} {cx + 66 * s},{cy + 108 * s} H{cx + 6 * s} Q{cx - 24 * s},{cy + 104 * s} {cx - 40 * s},{cy + 70 * s} "
         f"L{cx - 74 * s},{cy + 8 * s} Q{cx - 82 * s},{cy - 10 * s} {cx - 66 * s},{cy - 16 * s} Q{cx - 50 * s},{cy - 22 * s} {cx - 38 * s},{cy - 4 * s} L{cx - 14 * s},{cy + 26 * s}Z")
    out = path(d, col)
    out += path(f"M{cx + 22 * s},{cy - 22 * s} V{cy + 6 * s} M{cx + 56 * s},{cy - 18 * s} V{cy + 10 * s} M{cx + 88 * s},{cy - 6 * s} V{cy + 16 * s}", "none", stroke_width=6)
    out += rect(cx - 4 * s, cy + 96 * s, 108 * s, 30 * s, BLU, rx=8 * s)
    return out


def pinch_hand(cx=128, cy=128, s=1.0):
    out = hand_pointer(cx, cy + 10 * s, s * 0.9)
    out += arrow_right(cx + 30 * s, cy - 100 * s, 0.28 * s, YEL)
    out += g(arrow_right(cx - 70 * s, cy - 10 * s, 0.28 * s, YEL), transform=f"rotate(180 {cx - 70 * s} {cy - 10 * s})")
    return out


def top_hat_man(cx=128, cy=128, s=1.0):
    """The rich customer: top hat, monocle and moustache."""
    out = circle(cx, cy + 20 * s, 74 * s, SKIN)
    out += rect(cx - 74 * s, cy - 64 * s, 148 * s, 18 * s, INK, rx=6 * s)
    out += rect(cx - 48 * s, cy - 134 * s, 96 * s, 76 * s, INK, rx=8 * s)
    out += noline(rect(cx - 48 * s, cy - 80 * s, 96 * s, 14 * s, RED))
    out += circle(cx - 28 * s, cy + 8 * s, 8 * s, O, stroke="none")
    out += circle(cx + 28 * s, cy + 8 * s, 20 * s, "none", stroke=YEL, stroke_width=6) + circle(cx + 28 * s, cy + 8 * s, 8 * s, O, stroke="none")
    out += path(f"M{cx},{cy + 40 * s} q-30,-14 -52,6 q24,4 52,-2 q28,6 52,2 q-22,-20 -52,-6Z", BRN_D, stroke_width=5)
    out += path(f"M{cx - 24 * s},{cy + 62 * s} Q{cx},{cy + 74 * s} {cx + 24 * s},{cy + 62 * s}", "none", stroke_width=6)
    return out


def gift_box(cx=128, cy=128, s=1.0, col=PNK, ribbon=YEL):
    out = path(f"M{cx},{cy - 40 * s} Q{cx - 70 * s},{cy - 110 * s} {cx - 64 * s},{cy - 56 * s} Q{cx - 50 * s},{cy - 38 * s} {cx},{cy - 40 * s}Z", ribbon)
    out += path(f"M{cx},{cy - 40 * s} Q{cx + 70 * s},{cy - 110 * s} {cx + 64 * s},{cy - 56 * s} Q{cx + 50 * s},{cy - 38 * s} {cx},{cy - 40 * s}Z", ribbon)
    out += rect(cx - 84 * s, cy - 8 * s, 168 * s, 112 * s, col, rx=8 * s)
    out += rect(cx - 96 * s, cy - 44 * s, 192 * s, 44 * s, col, rx=8 * s)
    out += rect(cx - 16 * s, cy - 44 * s, 32 * s, 148 * s, ribbon, rx=4 * s)
    return out


def no_ads(cx=128, cy=128, s=1.0):
    out = rect(cx - 86 * s, cy - 60 * s, 172 * s, 120 * s, BLU, rx=22 * s)
    out += text(cx, cy + 22 * s, "AD", 64 * s, fill=WHT)
    out += circle(cx, cy, 108 * s, "none", stroke_width=36 * s) + circle(cx, cy, 108 * s, "none", stroke=RED, stroke_width=20 * s)
    out += line(cx - 76 * s, cy + 76 * s, cx + 76 * s, cy - 76 * s, width=36 * s) + line(cx - 76 * s, cy + 76 * s, cx + 76 * s, cy - 76 * s, color=RED, width=20 * s)
    return out


def spin_wheel(cx=128, cy=128, r=96):
    cols = [RED, YEL, BLU, GRN, ORA, PUR, TEAL, PNK]
    out = circle(cx, cy, r, WHT)
    for i, col in enumerate(cols):
        a0, a1 = math.radians(i * 45 - 90), math.radians(i * 45 - 45)
        out += path(f"M{cx},{cy} L{cx + r * 0.88 * math.cos(a0)},{cy + r * 0.88 * math.sin(a0)} A{r * 0.88},{r * 0.88} 0 0 1 {cx + r * 0.88 * math.cos(a1)},{cy + r * 0.88 * math.sin(a1)}Z", col, stroke_width=5)
    out += circle(cx, cy, r * 0.2, YEL)
    out += poly([(cx - 20, cy - r - 14), (cx + 20, cy - r - 14), (cx, cy - r + 26)], RED)
    return out


def trophy(cx=128, cy=128, s=1.0):
    out = path(f"M{cx - 60 * s},{cy - 70 * s} Q{cx - 110 * s},{cy - 70 * s} {cx - 96 * s},{cy - 20 * s} Q{cx - 84 * s},{cy + 10 * s} {cx - 44 * s},{cy + 6 * s}", "none", stroke_width=28 * s) \
        + path(f"M{cx - 60 * s},{cy - 70 * s} Q{cx - 110 * s},{cy - 70 * s} {cx - 96 * s},{cy - 20 * s} Q{cx - 84 * s},{cy + 10 * s} {cx - 44 * s},{cy + 6 * s}", "none", stroke=YEL_D, stroke_width=12 * s)
    out += path(f"M{cx + 60 * s},{cy - 70 * s} Q{cx + 110 * s},{cy - 70 * s} {cx + 96 * s},{cy - 20 * s} Q{cx + 84 * s},{cy + 10 * s} {cx + 44 * s},{cy + 6 * s}", "none", stroke_width=28 * s) \
        + path(f"M{cx + 60 * s},{cy - 70 * s} Q{cx + 110 * s},{cy - 70 * s} {cx + 96 * s},{cy - 20 * s} Q{cx + 84 * s},{cy + 10 * s} {cx + 44 * s},{cy + 6 * s}", "none", stroke=YEL_D, stroke_width=12 * s)
    out += path(f"M{cx - 70 * s},{cy - 90 * s} H{cx + 70 * s} Q{cx + 70 * s},{cy + 30 * s} {cx},{cy + 40 * s} Q{cx - 70 * s},{cy + 30 * s} {cx - 70 * s},{cy - 90 * s}Z", YEL)
    out += rect(cx - 14 * s, cy + 36 * s, 28 * s, 36 * s, YEL_D) + rect(cx - 56 * s, cy + 70 * s, 112 * s, 30 * s, BRN, rx=6 * s)
    out += rounded_star(cx, cy - 30 * s, 30 * s, WHT, stroke_width=5)
    return out
