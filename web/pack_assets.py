#!/usr/bin/env python3
"""Copies the game's asset folder for the browser build, its PNG files
recompressed smaller with optipng: the same pixels in the same colour type and
bit depth (no reductions), only a tighter deflate stream, so the download is
smaller and every image decodes as on the desktop.

    pack_assets.py SOURCE_DIR OUT_DIR [--optipng PATH] [--jobs N]

OUT_DIR is made anew on every run: no file of an earlier asset set is left.
"""

import sys

sys.dont_write_bytecode = True

import argparse
import concurrent.futures
import os
import shutil
import subprocess

from PIL import Image


def pixels(png):
    with Image.open(png) as image:
        return image.mode, image.size, image.tobytes()


def recompress(optipng, original, png):
    # -nx: no colour-type, bit-depth or palette change; -o2: a few deflate trials.
    subprocess.run([optipng, "-quiet", "-o2", "-nx", png], check=True)
    if pixels(png) != pixels(original):
        raise SystemExit(f"pack_assets.py: {png} no longer decodes as {original}")


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("source")
    parser.add_argument("out")
    parser.add_argument("--optipng", default="optipng")
    parser.add_argument("--jobs", type=int, default=os.cpu_count() or 1)
    opts = parser.parse_args()
    if not os.path.isfile(os.path.join(opts.source, "manifest.txt")):
        raise SystemExit(f"pack_assets.py: {opts.source} has no manifest.txt")
    staging = opts.out + ".new"
    shutil.rmtree(staging, ignore_errors=True)
    shutil.copytree(opts.source, staging)
    pngs = [os.path.relpath(os.path.join(folder, name), staging)
            for folder, _, names in os.walk(staging)
            for name in sorted(names) if name.endswith(".png")]
    with concurrent.futures.ThreadPoolExecutor(max(1, opts.jobs)) as pool:
        list(pool.map(lambda png: recompress(opts.optipng,
                                             os.path.join(opts.source, png),
                                             os.path.join(staging, png)),
                      pngs))
    shutil.rmtree(opts.out, ignore_errors=True)
    os.rename(staging, opts.out)


if __name__ == "__main__":
    main()
