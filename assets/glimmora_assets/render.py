"""Turning SVG text into PNG files with rsvg-convert."""

import os
import subprocess


def svg_to_png(svg_text, png_path, svg_path, rsvg="rsvg-convert"):
    """Writes the SVG source beside the build and renders it to png_path."""
    os.makedirs(os.path.dirname(svg_path), exist_ok=True)
    with open(svg_path, "w", encoding="utf-8") as f:
        f.write(svg_text)
    render_file(svg_path, png_path, 1, rsvg)


def render_file(svg_path, png_path, density, rsvg="rsvg-convert"):
    """Renders an SVG file to png_path at `density` pixels a unit: 1 gives
    the drawing's own size, 2 twice its width and height from the same
    drawing (the sharp set for screens that show a design point larger)."""
    zoom = [] if density == 1 else [f"--zoom={density}"]
    subprocess.run([rsvg, "--format=png", *zoom, "-o", png_path, svg_path],
                   check=True)
