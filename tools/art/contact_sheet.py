#!/usr/bin/env python3
"""Contact sheet of every sprite: one labelled cell per picture on a checker board, as one PNG.

    python3 tools/art/contact_sheet.py [--atlas <build>/assets/Atlas] [--out docs/shots/sprites.png] [--only PREFIX,...]
                                       [--kit docs/shots/sprites_kit.png]

Without --atlas the SVGs of art/ are rendered into a temporary folder first. With --kit it also draws a mock
window from the interface pieces, stretched by their nine-slice borders as the interface draws them, so
that a border that cuts through a corner shows. Needs rsvg-convert.
"""
import argparse
import base64
import os
import re
import subprocess
import sys
import tempfile

ROOT = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", ".."))


def borders():
    """Nine-slice borders (left, bottom, right, top) from the uses in the sprite list."""
    found = {}
    with open(os.path.join(ROOT, "art", "sprites.txt"), encoding="utf-8") as f:
        for ln in f:
            hit = re.search(r"nine-slice border \[(\d+), (\d+), (\d+), (\d+)\]", ln)
            if hit and not ln.startswith("#"):
                found[ln.split(" ", 1)[0]] = tuple(int(v) for v in hit.groups())
    return found


def png_uri(atlas, name):
    with open(os.path.join(atlas, name + ".png"), "rb") as f:
        return "data:image/png;base64," + base64.b64encode(f.read()).decode("ascii")


def sliced(atlas, size, border, name, x, y, w, h):
    """Nine pieces: corners unscaled, edges stretched one way, the middle both ways."""
    pw, ph = size
    left, bottom, right, top = border
    uri = png_uri(atlas, name)
    # Borders wider than the rectangle shrink in proportion, as the interface's renderer does.
    kx = min(1.0, w / (left + right))
    ky = min(1.0, h / (top + bottom))
    dl, dr, dt, db = left * kx, right * kx, top * ky, bottom * ky
    xs = [(0, left, x, dl), (left, pw - left - right, x + dl, w - dl - dr), (pw - right, right, x + w - dr, dr)]
    ys = [(0, top, y, dt), (top, ph - top - bottom, y + dt, h - dt - db), (ph - bottom, bottom, y + h - db, db)]
    out = []
    for sx, sw, dx, dw in xs:
        for sy, sh, dy, dh in ys:
            if sw <= 0 or sh <= 0 or dw <= 0 or dh <= 0:
                continue
            out.append(f'<svg x="{dx}" y="{dy}" width="{dw}" height="{dh}" viewBox="{sx} {sy} {sw} {sh}" preserveAspectRatio="none">'
                       f'<image width="{pw}" height="{ph}" xlink:href="{uri}"/></svg>')
    return "".join(out)


def kit(atlas, out_png):
    sizes = {n: (w, h) for n, w, h in sprites()}
    bd = borders()

    def sl(name, x, y, w, h):
        return sliced(atlas, sizes["UI/" + name], bd["UI/" + name], "UI/" + name, x, y, w, h)

    def img(name, x, y, w, h=None):
        return f'<image x="{x}" y="{y}" width="{w}" height="{h or w}" xlink:href="{png_uri(atlas, name)}"/>'

    def label(x, y, s, size=30, fill="#fff"):
        return (f'<text x="{x}" y="{y}" font-family="Noto Sans" font-weight="bold" font-size="{size}" text-anchor="middle" '
                f'fill="{fill}" stroke="#2B2142" stroke-width="6" paint-order="stroke">{s}</text>')

    W, H = 750, 1334
    p = [f'<svg xmlns="http://www.w3.org/2000/svg" xmlns:xlink="http://www.w3.org/1999/xlink" width="{W}" height="{H}">',
         f'<rect width="{W}" height="{H}" fill="#5B48A8"/>']
    p.append(img("UI/World_0", -100, 380, 950, 594))
    p.append(f'<rect width="{W}" height="{H}" fill="#10122e" opacity="0.55"/>')
    p.append(sl("panel_blue", 20, 20, 330, 84) + img("UI/money5", 28, 22, 80) + label(220, 76, "12.5M") + img("UI/btn_add", 300, 38, 48))
    p.append(sl("panel_blue", 400, 20, 330, 84) + img("UI/diamond_11", 408, 22, 80) + label(590, 76, "350") + img("UI/btn_add", 680, 38, 48))
    p.append(sl("panel", 60, 230, 630, 760))
    p.append(sl("banner_title", 150, 180, 450, 120) + label(375, 252, "Online Rewards", 40))
    p.append(img("UI/btn_close", 620, 200, 96))
    for i, (kind, st) in enumerate([(1, "C"), (2, "B"), (3, ""), (4, ""), (5, "")]):
        cx = 110 + (i % 3) * 190
        cy = 320 + (i // 3) * 230
        p.append(sl("panel_inset", cx - 10, cy, 170, 200) + img(f"UI/Chest_{kind}{st}", cx, cy + 6, 150))
        p.append(sl("progress_frame", cx, cy + 156, 150, 34) + sl("progress_fill_yellow", cx + 2, cy + 158, 146 if st else 70, 30))
    p.append(sl("speech_bubble", 470, 560, 200, 130) + label(570, 625, "Tap!", 34, "#FFD23F"))
    p.append(sl("btn_green", 110, 800, 250, 110) + label(235, 868, "Collect"))
    p.append(sl("btn_orange", 390, 800, 250, 110) + img("UI/icon_ad", 410, 820, 70) + label(540, 868, "x2"))
    p.append(sl("btn_grey", 250, 920, 250, 60) + label(375, 962, "Later", 28))
    p.append(img("UI/arrow_left", 10, 1040, 110) + img("UI/arrow_right", 630, 1040, 110))
    p.append(img("UI/finger", 420, 860, 150))
    p.append(sl("tabbar_bg", 0, 1174, 750, 160))
    for i, n in enumerate(["btn_world", "btn_collect", "btn_movie", "btn_shop"]):
        p.append(img(f"UI/{n}", 40 + i * 180, 1190, 120))
    p.append(sl("not_cover", 390, 800, 250, 110))
    p.append("</svg>")
    sheet = out_png + ".svg"
    with open(sheet, "w", encoding="utf-8") as f:
        f.write("".join(p))
    subprocess.run(["rsvg-convert", "-o", out_png, sheet], check=True)
    os.remove(sheet)
    print(f"interface kit on {out_png}")


def sprites():
    out = []
    with open(os.path.join(ROOT, "art", "sprites.txt"), encoding="utf-8") as f:
        for ln in f:
            if ln.startswith("#") or not ln.strip():
                continue
            name, w, h = ln.split(" ", 3)[:3]
            out.append((name, int(w), int(h)))
    return out


def render_all(dest, items):
    for name, _, _ in items:
        png = os.path.join(dest, name + ".png")
        os.makedirs(os.path.dirname(png), exist_ok=True)
        subprocess.run(["rsvg-convert", "-o", png, os.path.join(ROOT, "art", name + ".svg")], check=True)


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--atlas")
    ap.add_argument("--out", default=os.path.join(ROOT, "docs", "shots", "sprites.png"))
    ap.add_argument("--only", default="", help="comma-separated name prefixes")
    ap.add_argument("--kit")
    ap.add_argument("--cell", type=int, default=150)
    ap.add_argument("--cols", type=int, default=12)
    args = ap.parse_args()

    prefixes = tuple(args.only.split(","))
    items = [s for s in sprites() if s[0].startswith(prefixes)]
    tmp = None
    atlas = args.atlas
    if atlas is None:
        tmp = tempfile.TemporaryDirectory()
        atlas = tmp.name
        render_all(atlas, items)

    cell, cols = args.cell, args.cols
    rows = (len(items) + cols - 1) // cols
    W, H = cols * cell, rows * (cell + 18)
    parts = [f'<svg xmlns="http://www.w3.org/2000/svg" xmlns:xlink="http://www.w3.org/1999/xlink" width="{W}" height="{H}">',
             '<defs><pattern id="ck" width="16" height="16" patternUnits="userSpaceOnUse"><rect width="16" height="16" fill="#d9dce4"/>'
             '<rect width="8" height="8" fill="#eef0f5"/><rect x="8" y="8" width="8" height="8" fill="#eef0f5"/></pattern></defs>',
             f'<rect width="{W}" height="{H}" fill="#ffffff"/>']
    for i, (name, w, h) in enumerate(items):
        x, y = (i % cols) * cell, (i // cols) * (cell + 18)
        k = min((cell - 12) / w, (cell - 12) / h)
        dw, dh = w * k, h * k
        with open(os.path.join(atlas, name + ".png"), "rb") as f:
            data = base64.b64encode(f.read()).decode("ascii")
        parts.append(f'<rect x="{x + 3}" y="{y + 3}" width="{cell - 6}" height="{cell - 6}" fill="url(#ck)"/>')
        parts.append(f'<image x="{x + (cell - dw) / 2}" y="{y + (cell - dh) / 2}" width="{dw}" height="{dh}" xlink:href="data:image/png;base64,{data}"/>')
        label = name.split("/", 1)[1]
        parts.append(f'<text x="{x + cell / 2}" y="{y + cell + 12}" font-family="Noto Sans" font-size="11" text-anchor="middle" fill="#333">{label}</text>')
    parts.append("</svg>")
    sheet = os.path.join(atlas, "_sheet.svg")
    with open(sheet, "w", encoding="utf-8") as f:
        f.write("".join(parts))
    os.makedirs(os.path.dirname(os.path.abspath(args.out)), exist_ok=True)
    subprocess.run(["rsvg-convert", "-o", args.out, sheet], check=True)
    if tmp is None:
        os.remove(sheet)
    print(f"{len(items)} sprites on {args.out}")
    if args.kit:
        if tmp is not None and len(items) != len(sprites()):
            render_all(atlas, sprites())
        kit(atlas, args.kit)


if __name__ == "__main__":
    sys.exit(main())
