"""Turning SVG text into PNG files with rsvg-convert."""

import os
import subprocess


def svg_to_png(svg_text, png_path, svg_path, rsvg="rsvg-convert"):
    """Writes the SVG source beside the build and renders it to png_path."""
    os.makedirs(os.path.dirname(svg_path), exist_ok=True)
    with open(svg_path, "w", encoding="utf-8") as f:
        f.write(svg_text)
    subprocess.run([rsvg, "--format=png", "-o", png_path, svg_path],
                   check=True)
