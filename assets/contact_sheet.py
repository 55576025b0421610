#!/usr/bin/env python3
"""Builds one PNG showing every image of the asset folder with its name.

    contact_sheet.py ASSET_DIR OUTPUT.png [--work DIR]

The sheet is an SVG that embeds each image (as a data URI) in a labelled
cell over a checkerboard, so transparency shows; rsvg-convert renders it.
Labels use the DejaVu Sans font (Debian package fonts-dejavu-core).
"""

import sys

sys.dont_write_bytecode = True

import argparse
import base64
import os

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)

from glimmora_assets.images import size as image_size  # noqa: E402
from glimmora_assets.render import svg_to_png  # noqa: E402

CELL_W, CELL_H, IMG_H, COLS = 236, 214, 170, 8


def escape(text):
    return (text.replace("&", "&amp;").replace("<", "&lt;")
            .replace(">", "&gt;"))


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("assets")
    parser.add_argument("output")
    parser.add_argument("--work", default=None)
    parser.add_argument("--rsvg", default="rsvg-convert")
    opts = parser.parse_args()
    names = sorted(n for n in os.listdir(opts.assets)
                   if n.endswith((".png", ".jpg")))
    rows = (len(names) + COLS - 1) // COLS
    width, height = COLS * CELL_W + 20, rows * CELL_H + 90
    parts = [
        '<pattern id="check" width="16" height="16" patternUnits="userSpaceOnUse">'
        '<rect width="16" height="16" fill="#e9edf3"/>'
        '<rect width="8" height="8" fill="#cfd6e2"/>'
        '<rect x="8" y="8" width="8" height="8" fill="#cfd6e2"/></pattern>']
    body = [f'<rect width="{width}" height="{height}" fill="#ffffff"/>',
            f'<text x="20" y="50" font-family="DejaVu Sans" font-size="30" '
            f'font-weight="bold" fill="#1d2b53">Glimmora assets: '
            f'{len(names)} images</text>']
    for i, name in enumerate(names):
        path = os.path.join(opts.assets, name)
        w, h = image_size(path)
        col, row = i % COLS, i // COLS
        x0, y0 = 10 + col * CELL_W, 70 + row * CELL_H
        scale = min((CELL_W - 16) / w, IMG_H / h, 1.0)
        dw, dh = w * scale, h * scale
        ix, iy = x0 + (CELL_W - dw) / 2, y0 + 6 + (IMG_H - dh) / 2
        mime = "image/png" if name.endswith(".png") else "image/jpeg"
        with open(path, "rb") as f:
            data = base64.b64encode(f.read()).decode("ascii")
        body.append(f'<rect x="{x0 + 4}" y="{y0 + 2}" width="{CELL_W - 8}" '
                    f'height="{IMG_H + 8}" fill="url(#check)" rx="6"/>')
        body.append(f'<image x="{ix:.1f}" y="{iy:.1f}" width="{dw:.1f}" '
                    f'height="{dh:.1f}" preserveAspectRatio="none" '
                    f'xlink:href="data:{mime};base64,{data}"/>')
        body.append(f'<rect x="{ix:.1f}" y="{iy:.1f}" width="{dw:.1f}" '
                    f'height="{dh:.1f}" fill="none" stroke="#9aa8bf" '
                    f'stroke-width="1" stroke-dasharray="3,3"/>')
        body.append(f'<text x="{x0 + CELL_W / 2}" y="{y0 + IMG_H + 24}" '
                    f'font-family="DejaVu Sans" font-size="13" '
                    f'text-anchor="middle" fill="#1d2b53">{escape(name)}</text>')
        body.append(f'<text x="{x0 + CELL_W / 2}" y="{y0 + IMG_H + 39}" '
                    f'font-family="DejaVu Sans" font-size="11" '
                    f'text-anchor="middle" fill="#6b7a99">{w} x {h}</text>')
    svg = (f'<svg xmlns="http://www.w3.org/2000/svg" '
           f'xmlns:xlink="http://www.w3.org/1999/xlink" width="{width}" '
           f'height="{height}"><defs>{"".join(parts)}</defs>'
           f'{"".join(body)}</svg>\n')
    work = opts.work or os.path.dirname(os.path.abspath(opts.output))
    svg_to_png(svg, os.path.abspath(opts.output),
               os.path.join(work, "asset_contact_sheet.svg"), opts.rsvg)


if __name__ == "__main__":
    main()
