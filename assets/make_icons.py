#!/usr/bin/env python3
"""Renders the program's desktop icon at the sizes desktops look for.

    make_icons.py OUT_DIR [--sizes 48 128 256] [--work DIR] [--rsvg PATH]

Writes OUT_DIR/hicolor/<n>x<n>/apps/glimmora.png, the layout of the icon
theme a desktop searches under share/icons/. The same bytes on every run.
"""

import sys

sys.dont_write_bytecode = True

import argparse
import os
import subprocess

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)

from glimmora_assets import app_icon, images  # noqa: E402


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("out")
    parser.add_argument("--sizes", type=int, nargs="+", default=[48, 128, 256])
    parser.add_argument("--work", default=None)
    parser.add_argument("--rsvg", default="rsvg-convert")
    opts = parser.parse_args()
    svg, _, _ = app_icon.icon()
    work = opts.work or opts.out
    os.makedirs(work, exist_ok=True)
    svg_path = os.path.join(work, "glimmora_icon.svg")
    with open(svg_path, "w", encoding="utf-8") as f:
        f.write(svg)
    for n in opts.sizes:
        folder = os.path.join(opts.out, "hicolor", f"{n}x{n}", "apps")
        os.makedirs(folder, exist_ok=True)
        png = os.path.join(folder, "glimmora.png")
        subprocess.run([opts.rsvg, "--format=png", "-w", str(n), "-h", str(n),
                        "-o", png, svg_path], check=True)
        if images.size(png) != (n, n):
            raise SystemExit(f"make_icons.py: {png} is not {n}x{n}")


if __name__ == "__main__":
    main()
