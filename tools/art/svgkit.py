"""Drawing kit for Reelstack's sprites: palette, SVG document frame and the shapes every picture is made of.

Every picture is drawn on a 256 x 256 board (wider boards for scenes and panels) with thick dark
outlines, flat fills, a white shine and a soft shadow that is the same drawing offset downwards.
"""
import math

# The palette: bright flat colours and one outline colour for everything.
O = "#2B2142"        # outline
WHT = "#FFFFFF"
CREAM = "#FFF3D6"
YEL = "#FFD23F"
YEL_D = "#F2A100"
ORA = "#FF9F1C"
ORA_D = "#E0740B"
RED = "#F0544F"
RED_D = "#B93434"
PNK = "#FF7BAC"
GRN = "#5BC236"
GRN_D = "#3A8F1E"
GRN_L = "#A6E66E"
TEAL = "#2EC4B6"
BLU = "#2F6FE4"
BLU_D = "#1F4FB0"
BLU_L = "#6CB4FF"
SKY = "#9AD8FF"
PUR = "#8E5CD9"
PUR_D = "#5E3BA6"
PUR_L = "#C2A2F5"
BRN = "#B0733F"
BRN_D = "#7A4A26"
BRN_L = "#D9A066"
GRY = "#C3CAD8"
GRY_D = "#7C849A"
GRY_L = "#E8ECF4"
SKIN = "#FFC99A"
INK = "#443A5E"      # dark fill that still shows its outline
GHOST = "#B9F5D8"

STROKE = 8


def fmt(v):
    """Numbers without trailing zeros keep the files small and stable."""
    if isinstance(v, float):
        s = f"{v:.2f}".rstrip("0").rstrip(".")
        return s if s not in ("-0", "") else "0"
    return str(v)


def attrs(**kw):
    out = []
    for k, v in kw.items():
        if v is None:
            continue
        k = k.rstrip("_").replace("_", "-")
        out.append(f'{k}="{fmt(v)}"')
    return " ".join(out)


def circle(cx, cy, r, fill, **kw):
    return f'<circle {attrs(cx=cx, cy=cy, r=r, fill=fill, **kw)}/>'


def ellipse(cx, cy, rx, ry, fill, **kw):
    return f'<ellipse {attrs(cx=cx, cy=cy, rx=rx, ry=ry, fill=fill, **kw)}/>'


def rect(x, y, w, h, fill, rx=0, **kw):
    return f'<rect {attrs(x=x, y=y, width=w, height=h, rx=rx, fill=fill, **kw)}/>'


def path(d, fill, **kw):
    return f'<path {attrs(d=d, fill=fill, **kw)}/>'


def poly(points, fill, **kw):
    pts = " ".join(f"{fmt(float(x))},{fmt(float(y))}" for x, y in points)
    return f'<polygon {attrs(points=pts, fill=fill, **kw)}/>'


def line(x1, y1, x2, y2, color=O, width=STROKE, **kw):
    return f'<line {attrs(x1=x1, y1=y1, x2=x2, y2=y2, stroke=color, stroke_width=width, **kw)}/>'


def polyline(points, color=O, width=STROKE, **kw):
    pts = " ".join(f"{fmt(float(x))},{fmt(float(y))}" for x, y in points)
    return f'<polyline {attrs(points=pts, fill="none", stroke=color, stroke_width=width, **kw)}/>'


def text(x, y, s, size, fill=WHT, weight="bold", stroke=O, sw=None, anchor="middle", **kw):
    sw = STROKE if sw is None else sw
    return (f'<text {attrs(x=x, y=y, font_family="Noto Sans", font_size=size, font_weight=weight, fill=fill, stroke=stroke, stroke_width=sw, text_anchor=anchor, paint_order="stroke", **kw)}>'
            f'{s}</text>')


def g(body, transform=None, **kw):
    a = attrs(transform=transform, **kw)
    return f"<g {a}>{body}</g>" if a else f"<g>{body}</g>"


def at(body, x=0, y=0, s=1.0, rot=0, cx=128, cy=128):
    """Places a 256-board drawing so that its centre lands on (x, y), scaled by s and turned by rot degrees."""
    tr = f"translate({fmt(float(x))} {fmt(float(y))})"
    if rot:
        tr += f" rotate({fmt(float(rot))})"
    if s != 1.0:
        tr += f" scale({fmt(float(s))})"
    tr += f" translate({fmt(float(-cx))} {fmt(float(-cy))})"
    return g(body, transform=tr)


def noline(body):
    return g(body, stroke="none")


def shine(body):
    """White highlights: no outline, part transparent."""
    return g(body, fill=WHT, stroke="none", opacity=0.45)


def star_points(cx, cy, R, r=None, n=5, rot=-90.0):
    r = R * 0.48 if r is None else r
    pts = []
    for i in range(n * 2):
        rad = R if i % 2 == 0 else r
        a = math.radians(rot + i * 180.0 / n)
        pts.append((cx + rad * math.cos(a), cy + rad * math.sin(a)))
    return pts


def rounded_star(cx, cy, R, fill, r=None, n=5, **kw):
    return poly(star_points(cx, cy, R, r, n), fill, **kw)


def document(w, h, body, vb=None, shadow=True, shadow_dy=None):
    """One complete SVG file. The drawing is used twice: a dark copy a little lower is the shadow."""
    vbw, vbh = (w, h) if vb is None else vb
    dy = (vbh * 0.03) if shadow_dy is None else shadow_dy
    style = f'stroke="{O}" stroke-width="{STROKE}" stroke-linejoin="round" stroke-linecap="round"'
    defs = (f'<filter id="sh" filterUnits="userSpaceOnUse" x="0" y="0" width="{vbw}" height="{vbh}">'
            '<feColorMatrix type="matrix" values="0 0 0 0 0.09 0 0 0 0 0.05 0 0 0 0 0.2 0 0 0 0.3 0"/></filter>')
    art = f'<g id="art" {style}>{body}</g>'
    if shadow:
        content = (f"<defs>{defs}{art}</defs>"
                   f'<use xlink:href="#art" transform="translate(0 {fmt(float(dy))})" filter="url(#sh)"/>'
                   f'<use xlink:href="#art"/>')
    else:
        content = art
    return (f'<svg xmlns="http://www.w3.org/2000/svg" xmlns:xlink="http://www.w3.org/1999/xlink" '
            f'width="{w}" height="{h}" viewBox="0 0 {vbw} {vbh}">{content}</svg>\n')
