#!/usr/bin/env python3
"""Contact sheet of every sprite: one labelled cell per picture on a checker board, as one PNG.

    python3 tools/art/contact_sheet.py [--atlas <build>/assets/Atlas] [--out docs/shots/sprites.png] [--only PREFIX]

Without --atlas the SVGs of art/ are rendered into a temporary folder first. Needs rsvg-convert.
"""
import argparse
import base64
import os
import subprocess
import sys
import tempfile

ROOT = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", ".."))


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


if __name__ == "__main__":
    sys.exit(main())
