#!/usr/bin/env python3
"""Copies the game's asset folder for the browser build, its PNG files
recompressed smaller with optipng: the same pixels in the same colour type and
bit depth (no reductions), only a tighter deflate stream, so the download is
smaller and every image decodes as on the desktop.

    pack_assets.py SOURCE_DIR OUT_DIR [--sharp BUNDLE] [--optipng PATH] [--jobs N]

OUT_DIR is made anew on every run: no file of an earlier asset set is left.
With --sharp, the 2x images (NAME@2x.png) stay out of OUT_DIR, which the page
downloads before the game starts, and go into BUNDLE.data, one file after the
other, with BUNDLE.json naming each and its byte range: the page fetches that
set after the first frame, only on a screen that wants it.
"""

import sys

sys.dont_write_bytecode = True

import argparse
import concurrent.futures
import json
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


def is_sharp(name):
    return os.path.splitext(name)[0].endswith("@2x")


def write_bundle(folder, names, bundle):
    """Appends the files `names` of `folder` into bundle.data and lists them
    in bundle.json: {"files": [{"name", "start", "end"}], "bytes": total}."""
    entries = []
    start = 0
    with open(bundle + ".data.new", "wb") as data:
        for name in names:
            with open(os.path.join(folder, name), "rb") as f:
                body = f.read()
            data.write(body)
            entries.append({"name": name, "start": start,
                            "end": start + len(body)})
            start += len(body)
    with open(bundle + ".json.new", "w", encoding="utf-8") as f:
        json.dump({"files": entries, "bytes": start}, f, indent=0)
        f.write("\n")
    os.replace(bundle + ".data.new", bundle + ".data")
    os.replace(bundle + ".json.new", bundle + ".json")


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("source")
    parser.add_argument("out")
    parser.add_argument("--sharp", help="bundle the 2x images here (a path "
                        "without extension) instead of OUT_DIR")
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
    if opts.sharp:
        sharp = sorted(p for p in pngs if is_sharp(os.path.basename(p)))
        os.makedirs(os.path.dirname(os.path.abspath(opts.sharp)), exist_ok=True)
        write_bundle(staging, sharp, opts.sharp)
        for name in sharp:
            os.remove(os.path.join(staging, name))
    shutil.rmtree(opts.out, ignore_errors=True)
    os.rename(staging, opts.out)


if __name__ == "__main__":
    main()
