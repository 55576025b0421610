#!/usr/bin/env python3
"""Builds Glimmora's asset folder from the sources in this directory.

    generate.py --out DIR [--work DIR] [--jobs N]   build every asset
    generate.py --list                              print the file names

Images are SVG text rendered by rsvg-convert (the one JPEG is written by
Pillow), sounds are synthesised, set to their loudness by ffmpeg's EBU R128
meter and encoded by lame, particle descriptions
are written as plist text. The output is the same, byte for byte, on every
run. A manifest.txt in the output folder lists every file with its pixel
size or its length. Images are rendered at 1x and, from the same SVG, at 2x
as NAME@2x.png (see catalog.has_sharp).
"""

import sys

sys.dont_write_bytecode = True

import argparse
import concurrent.futures
import importlib
import os
import shutil

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)

from glimmora_assets import catalog, images  # noqa: E402
from glimmora_assets.render import render_file, svg_to_png  # noqa: E402


ASSET_TYPES = (".png", ".jpg", ".mp3", ".plist")


def build_one(entry, out_dir, work_dir, tools):
    name, kind, module, func, args = entry
    os.environ["GLIMMORA_SOUND_WORK"] = os.path.join(work_dir, "sound")
    os.environ["GLIMMORA_SOX"] = tools["sox"]
    mod = importlib.import_module(f"glimmora_assets.{module}")
    result = getattr(mod, func)(*args)
    target = os.path.join(out_dir, name)
    if kind == catalog.PNG:
        svg, width, height = result
        svg_path = os.path.join(work_dir, "svg", name[:-4] + ".svg")
        svg_to_png(svg, target, svg_path, tools["rsvg"])
        made = [(name, target, 1)]
        if catalog.has_sharp(entry):
            sharp = catalog.sharp_name(name)
            render_file(svg_path, os.path.join(out_dir, sharp), 2,
                        tools["rsvg"])
            made.append((sharp, os.path.join(out_dir, sharp), 2))
        summaries = []
        for made_name, path, density in made:
            want = (width * density, height * density)
            got = images.size(path)
            if got != want:
                raise RuntimeError(f"{made_name}: rendered {got}, expected "
                                   f"{want}")
            summaries.append((made_name, f"{want[0]}x{want[1]}"))
        return summaries
    if kind == catalog.JPG:
        width, height, pixel = result
        images.write_jpeg(target, width, height, pixel)
        return [(name, f"{width}x{height}")]
    if kind == catalog.MP3:
        from glimmora_assets import audio
        seconds = audio.encode(result, target, work_dir, tools)
        return [(name, f"{seconds:.3f}s")]
    if kind == catalog.PLIST:
        text, summary = result
        with open(target, "w", encoding="utf-8") as f:
            f.write(text)
        return [(name, summary)]
    raise ValueError(kind)


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--out", help="asset folder to write")
    parser.add_argument("--work", help="folder for intermediate files")
    parser.add_argument("--jobs", type=int, default=os.cpu_count() or 2)
    parser.add_argument("--list", action="store_true",
                        help="print the names of the files built")
    parser.add_argument("--only", nargs="*", help="build only these names")
    parser.add_argument("--rsvg", default="rsvg-convert")
    parser.add_argument("--lame", default="lame")
    parser.add_argument("--sox", default="sox")
    parser.add_argument("--ffmpeg", default="ffmpeg")
    opts = parser.parse_args()

    entries = catalog.entries()
    names = catalog.file_names(entries)
    if len(set(names)) != len(names):
        raise SystemExit("generate.py: duplicate asset names in the catalog")
    if opts.list:
        for n in names + ["manifest.txt"]:
            print(n)
        return
    if not opts.out:
        parser.error("--out is required")
    out_dir = os.path.abspath(opts.out)
    work_dir = os.path.abspath(opts.work or os.path.join(out_dir, "..",
                                                         "asset_work"))
    os.makedirs(out_dir, exist_ok=True)
    os.makedirs(work_dir, exist_ok=True)
    tools = {"rsvg": opts.rsvg, "lame": opts.lame, "sox": opts.sox,
             "ffmpeg": opts.ffmpeg}
    if opts.only:
        entries = [e for e in entries if e[0] in opts.only
                   or catalog.sharp_name(e[0]) in opts.only]

    # the slow recipes (music, long loops) first, so the pool stays busy
    order = sorted(entries, key=lambda e: (e[1] != catalog.MP3,
                                           e[1] != catalog.JPG))
    results = {}
    with concurrent.futures.ProcessPoolExecutor(max_workers=opts.jobs) as pool:
        futures = {pool.submit(build_one, e, out_dir, work_dir, tools): e[0]
                   for e in order}
        for fut in concurrent.futures.as_completed(futures):
            for name, summary in fut.result():
                results[name] = summary

    if opts.only:
        for n in sorted(results):
            print(f"{n}\t{results[n]}")
        return
    # files of an earlier build whose recipe is gone (a renamed asset, say)
    for stale in sorted(os.listdir(out_dir)):
        if stale.endswith(ASSET_TYPES) and stale not in results:
            os.remove(os.path.join(out_dir, stale))
    manifest = os.path.join(out_dir, "manifest.txt")
    with open(manifest + ".tmp", "w", encoding="utf-8") as f:
        f.write("# Glimmora asset folder: file, then pixel size, length in "
                "seconds, or particle summary\n")
        for n in sorted(results):
            f.write(f"{n}\t{results[n]}\n")
    shutil.move(manifest + ".tmp", manifest)


if __name__ == "__main__":
    main()
