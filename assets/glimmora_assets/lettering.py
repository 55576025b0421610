"""Our own rounded stroke lettering for the title, labels and tool numbers.

Each glyph is a centre line drawn on a grid: cap height 10 (y = 0 at the top,
10 on the baseline, lower-case letters from y = 4, descenders to 13). The
letters are drawn as thick round-capped strokes, an outline stroke under a
colour stroke, which gives the bubbly cartoon lettering of the game without
depending on any font.
"""

from . import palette
from .svg import attrs, num

# glyph: (advance width, path data)
GLYPHS = {
    "G": (10.4, "M8.9,1.7 A5,5 0 1,0 10,6.2 L10,5.9 L6.6,5.9"),
    "L": (6.2, "M0.5,0 L0.5,10 L6,10"),
    "P": (6.4, "M0.5,10 L0.5,0 L3.4,0 A2.9,2.8 0 0,1 3.4,5.6 L0.5,5.6"),
    "A": (8.6, "M0.3,10 L4.3,0 L8.3,10 M1.9,6.6 L6.7,6.6"),
    "Y": (8.2, "M0.3,0 L4.1,5 L7.9,0 M4.1,5 L4.1,10"),
    "a": (6.6, "M6,7 A3,3 0 1,1 0,7 A3,3 0 1,1 6,7 M6,4 L6,10"),
    "d": (6.6, "M6,7 A3,3 0 1,1 0,7 A3,3 0 1,1 6,7 M6,0 L6,10"),
    "g": (6.6, "M6,7 A3,3 0 1,1 0,7 A3,3 0 1,1 6,7 M6,4 L6,11 "
               "Q6,13.4 3,13.4 Q1.2,13.4 0.4,12.4"),
    "c": (6.2, "M5.8,5.2 A3,3 0 1,0 5.8,8.8"),
    "e": (6.4, "M0.2,7 L6,7 Q6,4 3.1,4 Q0.2,4 0.2,7 Q0.2,10 3.1,10 Q4.8,10 5.8,9"),
    "h": (6.0, "M0.4,0 L0.4,10 M0.4,6.6 Q0.4,4.1 2.9,4.1 Q5.6,4.1 5.6,6.6 "
               "L5.6,10"),
    "s": (6.2, "M5.6,4.9 Q4.6,4 3,4 Q0.5,4 0.5,5.6 Q0.5,7 3,7 Q5.8,7 5.8,8.5 "
               "Q5.8,10 3,10 Q1.2,10 0.3,9.1"),
    "w": (7.4, "M0.2,4.2 L1.9,10 L3.7,5.6 L5.5,10 L7.2,4.2"),
    "i": (1.8, "M0.9,4.2 L0.9,10 M0.9,1.2 L0.9,1.3"),
    "l": (1.8, "M0.9,0 L0.9,10"),
    "m": (9.4, "M0.4,4.2 L0.4,10 M0.4,6.4 Q0.4,4.1 2.5,4.1 Q4.6,4.1 4.6,6.4 "
               "L4.6,10 M4.6,6.4 Q4.6,4.1 6.8,4.1 Q9,4.1 9,6.4 L9,10"),
    "n": (6.0, "M0.4,4.2 L0.4,10 M0.4,6.6 Q0.4,4.1 2.9,4.1 Q5.6,4.1 5.6,6.6 "
               "L5.6,10"),
    "o": (6.6, "M6,7 A3,3 0 1,1 0,7 A3,3 0 1,1 6,7"),
    "r": (4.4, "M0.4,4.2 L0.4,10 M0.4,7 Q0.4,4.1 4,4.3"),
    " ": (3.0, ""),
    "0": (6.4, "M3.2,0 A3,5 0 1,0 3.2,10 A3,5 0 1,0 3.2,0"),
    "1": (4.0, "M0.4,2.2 L2.8,0 L2.8,10"),
    "2": (6.4, "M0.2,2.6 Q0.6,0 3.2,0 Q6.2,0 6.2,2.8 Q6.2,5 0.2,10 L6.2,10"),
    "3": (6.4, "M0.3,1.2 Q1.6,0 3.2,0 Q6,0 6,2.5 Q6,4.8 2.6,4.8 "
               "Q6.3,4.8 6.3,7.4 Q6.3,10 3.2,10 Q1.2,10 0.1,8.8"),
    "4": (6.8, "M4.8,10 L4.8,0 L0.2,7 L6.6,7"),
    "5": (6.4, "M5.9,0 L1.1,0 L0.6,4.3 Q1.9,3.6 3.2,3.6 Q6.3,3.6 6.3,6.8 "
               "Q6.3,10 3.1,10 Q1.1,10 0.1,8.9"),
    "6": (6.4, "M5.6,0.6 Q4.6,0 3.3,0 Q0.2,0 0.2,5.8 Q0.2,10 3.2,10 "
               "Q6.2,10 6.2,7 Q6.2,4 3.2,4 Q0.8,4 0.2,6.2"),
    "7": (6.2, "M0.1,0 L6.1,0 L2.3,10"),
    "8": (6.4, "M3.2,4.6 A2.6,2.3 0 1,1 3.2,0 A2.6,2.3 0 1,1 3.2,4.6 "
               "A3,2.7 0 1,0 3.2,10 A3,2.7 0 1,0 3.2,4.6"),
    "9": (6.4, "M0.6,9.4 Q1.6,10 2.9,10 Q6,10 6,4.2 Q6,0 3.1,0 Q0.2,0 0.2,3 "
               "Q0.2,6 3.1,6 Q5.4,6 6,3.8"),
}

SPACING = 1.6   # gap between glyphs, in grid units
STROKE = 2.3    # colour stroke width, in grid units


def text_width(text, spacing=SPACING):
    width = 0.0
    for i, ch in enumerate(text):
        width += GLYPHS[ch][0] + (spacing if i else 0.0)
    return width + STROKE   # the stroke reaches half a width past both ends


def word(text, x, y, size, colours, outline=palette.INK, outline_extra=1.5,
         highlight=True, spacing=SPACING, tilt=None):
    """SVG of a word; (x, y) is the top-left of the cap box, size its height.

    colours: one colour for all letters or a list cycled per letter.
    tilt: optional list of small per-letter rotations in degrees (bounce).
    """
    scale = size / 10.0
    if isinstance(colours, str):
        colours = [colours]
    layers_outline, layers_fill, layers_shine = [], [], []
    cx = STROKE / 2
    for i, ch in enumerate(text):
        adv, d = GLYPHS[ch]
        angle = tilt[i % len(tilt)] if tilt else 0
        t = f"translate({num(cx)},0)"
        if angle:
            t += f" rotate({num(angle)},{num(adv / 2)},6)"
        colour = colours[i % len(colours)]
        layers_outline.append(
            f'<path transform="{t}" d="{d}" ' + attrs(
                fill="none", stroke=outline,
                stroke_width=STROKE + outline_extra,
                stroke_linecap="round", stroke_linejoin="round") + "/>")
        layers_fill.append(
            f'<path transform="{t}" d="{d}" ' + attrs(
                fill="none", stroke=colour, stroke_width=STROKE,
                stroke_linecap="round", stroke_linejoin="round") + "/>")
        if highlight:
            layers_shine.append(
                f'<path transform="{t} translate(-0.45,-0.45)" d="{d}" ' + attrs(
                    fill="none", stroke=palette.WHITE, stroke_opacity=0.55,
                    stroke_width=STROKE * 0.28, stroke_linecap="round",
                    stroke_linejoin="round", stroke_dasharray="1.2,3.5") + "/>")
        cx += adv + spacing
    body = "".join(layers_outline + layers_fill + layers_shine)
    top = STROKE / 2 + outline_extra / 2
    return (f'<g transform="translate({num(x)},{num(y)}) scale({num(scale)}) '
            f'translate(0,{num(top)})">{body}</g>')


def word_box(text, size, outline_extra=1.5, spacing=SPACING):
    """(width, height) in pixels that word() covers at this size, for caps."""
    scale = size / 10.0
    w = (text_width(text, spacing) + outline_extra) * scale
    h = (10 + STROKE + outline_extra) * scale
    return w, h
