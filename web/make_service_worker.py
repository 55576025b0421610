#!/usr/bin/env python3
"""Writes the browser build's service worker: the worker's source with the
build's file list put in, each file with its SHA-256, and a version made of
them all that names the worker's cache. Any change to any file of the build
makes a new worker, which is how browsers learn of a new build.

    make_service_worker.py PAGE_DIR WORKER_SOURCE

Lists every file under PAGE_DIR but the worker itself, and writes
PAGE_DIR/service-worker.js (left untouched when its bytes would not change).
Writes the same list, each file with its SHA-256, as PAGE_DIR/build-files.json,
which the page checks its first download of the packed assets against (and
which the worker keeps with the rest).
The 2x images' set (glimmora-2x.*) is listed under `later` too: the worker keeps
it once a screen that wants it has fetched it, not before.
"""

import sys

sys.dont_write_bytecode = True

import argparse
import hashlib
import json
import os

WORKER = "service-worker.js"
LIST = "build-files.json"
MARK = "/* BUILD */ { version: 'unbuilt', files: {}, later: [] }"
LATER = ("glimmora-2x.data", "glimmora-2x.json")


def build_files(page_dir):
    """{path relative to page_dir, with / between folders: SHA-256 hex}."""
    files = {}
    for folder, dirs, names in os.walk(page_dir):
        dirs.sort()
        for name in sorted(names):
            full = os.path.join(folder, name)
            path = os.path.relpath(full, page_dir).replace(os.sep, "/")
            if path in (WORKER, LIST) or name.startswith("."):
                continue
            with open(full, "rb") as f:
                files[path] = hashlib.sha256(f.read()).hexdigest()
    return files


def write_list(page_dir, files):
    """Writes files as page_dir/LIST (untouched when the same) and returns
    the list's own SHA-256."""
    text = json.dumps(files, indent=1, sort_keys=True) + "\n"
    out = os.path.join(page_dir, LIST)
    if not os.path.exists(out) or open(out, encoding="utf-8").read() != text:
        with open(out + ".new", "w", encoding="utf-8") as f:
            f.write(text)
        os.replace(out + ".new", out)
    return hashlib.sha256(text.encode()).hexdigest()


def version_of(files):
    lines = "".join(f"{digest}  {path}\n" for path, digest in sorted(files.items()))
    return hashlib.sha256(lines.encode()).hexdigest()[:16]


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("page_dir")
    parser.add_argument("worker_source")
    opts = parser.parse_args()
    with open(opts.worker_source, encoding="utf-8") as f:
        source = f.read()
    if source.count(MARK) != 1:
        raise SystemExit(f"make_service_worker.py: {opts.worker_source} lacks {MARK!r}")
    files = build_files(opts.page_dir)
    if "index.html" not in files:
        raise SystemExit(f"make_service_worker.py: {opts.page_dir} has no index.html")
    files[LIST] = write_list(opts.page_dir, files)
    later = [path for path in LATER if path in files]
    build = {"version": version_of(files), "files": files, "later": later}
    worker = source.replace(MARK, json.dumps(build, indent=1, sort_keys=True))
    out = os.path.join(opts.page_dir, WORKER)
    if os.path.exists(out):
        with open(out, encoding="utf-8") as f:
            if f.read() == worker:
                return
    with open(out + ".new", "w", encoding="utf-8") as f:
        f.write(worker)
    os.replace(out + ".new", out)
    print(f"service worker for build {build['version']}: {len(files)} files")


if __name__ == "__main__":
    main()
