#!/usr/bin/env python3
"""How the world beside the game's 4:3 picture looks next to the picture itself.

    tools/world_figures.py SHOT.png...

For each screenshot (any size; the picture is the largest 4:3 rectangle that fits, centred, as
the game lays it out) prints the mean edge energy of the greyscale picture (Pillow's
FIND_EDGES) and its mean luminance, beside the picture and inside it, and their ratios.
Needs Pillow (Debian: python3-pil).
"""

import sys

from PIL import Image, ImageFilter


def picture_box(width, height):
    """The game's picture in a shot of width x height pixels: (x0, y0, x1, y1)."""
    scale = min(width / 1024, height / 768)
    w = min(width, round(round(1024 * scale) * min(width / round(1024 * scale), 1)))
    h = min(height, round(768 * scale))
    x0, y0 = (width - w) // 2, (height - h) // 2
    return x0, y0, x0 + w, y0 + h


def means(image, box):
    """Mean of the image's values inside box and outside it (the border pixel left out)."""
    width, height = image.size
    data = image.load()
    inside = [0, 0]
    beside = [0, 0]
    x0, y0, x1, y1 = box
    for y in range(1, height - 1):
        for x in range(1, width - 1):
            tally = inside if x0 <= x < x1 and y0 <= y < y1 else beside
            tally[0] += data[x, y]
            tally[1] += 1
    return inside[0] / inside[1], (beside[0] / beside[1]) if beside[1] else 0.0


def main():
    for path in sys.argv[1:]:
        grey = Image.open(path).convert("L")
        box = picture_box(*grey.size)
        edge_in, edge_out = means(grey.filter(ImageFilter.FIND_EDGES), box)
        light_in, light_out = means(grey, box)
        print(f"{path}: edge energy {edge_out:.2f} beside / {edge_in:.2f} inside"
              f" = {edge_out / edge_in:.2f}; luminance {light_out:.1f} beside /"
              f" {light_in:.1f} inside = {light_out / light_in:.2f}")


if __name__ == "__main__":
    main()
