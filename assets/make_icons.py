#!/usr/bin/env python3
"""Renders the program's desktop icon at the sizes desktops look for.

    make_icons.py OUT_DIR [--sizes 48 128 256] [--work DIR] [--rsvg PATH]
    make_icons.py --web OUT_DIR [--work DIR] [--rsvg PATH]

Writes OUT_DIR/hicolor/<n>x<n>/apps/glimmora.png, the layout of the icon
theme a desktop searches under share/icons/. With --web, the browser build's
icons instead: OUT_DIR/icon-192.png and icon-512.png (the tile), and the
full-bleed form a phone crops to its own shape, icon-maskable-512.png, and
its home-screen touch icon, apple-touch-icon.png (180 px). The same bytes on
every run.
"""

import sys

sys.dont_write_bytecode = True

import argparse
import os
import subprocess

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)

from glimmora_assets import app_icon, images  # noqa: E402


# The browser build's icons: (file, drawing, size).
WEB_ICONS = [
    ("icon-192.png", app_icon.icon, 192),
    ("icon-512.png", app_icon.icon, 512),
    ("icon-maskable-512.png", app_icon.full_bleed_icon, 512),
    ("apple-touch-icon.png", app_icon.full_bleed_icon, 180),
]


def write_svg(drawing, work):
    svg, _, _ = drawing()
    os.makedirs(work, exist_ok=True)
    svg_path = os.path.join(work, f"glimmora_{drawing.__name__}.svg")
    with open(svg_path, "w", encoding="utf-8") as f:
        f.write(svg)
    return svg_path


def render(rsvg, svg_path, n, png):
    os.makedirs(os.path.dirname(png), exist_ok=True)
    subprocess.run([rsvg, "--format=png", "-w", str(n), "-h", str(n),
                    "-o", png, svg_path], check=True)
    if images.size(png) != (n, n):
        raise SystemExit(f"make_icons.py: {png} is not {n}x{n}")


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("out")
    parser.add_argument("--sizes", type=int, nargs="+", default=[48, 128, 256])
    parser.add_argument("--web", action="store_true")
    parser.add_argument("--work", default=None)
    parser.add_argument("--rsvg", default="rsvg-convert")
    opts = parser.parse_args()
    work = opts.work or opts.out
    if opts.web:
        for name, drawing, n in WEB_ICONS:
            render(opts.rsvg, write_svg(drawing, work), n,
                   os.path.join(opts.out, name))
        return
    svg_path = write_svg(app_icon.icon, work)
    for n in opts.sizes:
        render(opts.rsvg, svg_path, n,
               os.path.join(opts.out, "hicolor", f"{n}x{n}", "apps",
                            "glimmora.png"))


if __name__ == "__main__":
    main()
