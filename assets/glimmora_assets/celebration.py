"""What the game shows when the work is done: the tick on a finished tool's
icon, the sticker on a car washed in this run, and the shine that sweeps
across a finished car."""

import math

from . import palette as P
from .svg import (attrs, circle, document, gloss, linear_gradient, outlined,
                  path, pt, radial_gradient, sparkle_path)


def _tick_path(cx, cy, s):
    return (f"M{pt(cx - 0.42 * s, cy + 0.02 * s)} "
            f"L{pt(cx - 0.12 * s, cy + 0.3 * s)} "
            f"L{pt(cx + 0.44 * s, cy - 0.3 * s)}")


def _tick(cx, cy, s, width):
    d = _tick_path(cx, cy, s)
    return (path(d, attrs(fill="none", stroke=P.INK, stroke_width=width + 5,
                          stroke_linecap="round", stroke_linejoin="round"))
            + path(d, attrs(fill="none", stroke=P.WHITE, stroke_width=width,
                            stroke_linecap="round", stroke_linejoin="round")))


def tool_tick():
    """Tool_tick.png: a green badge with a white tick, for a finished tool."""
    s = 44
    body = (circle(s / 2, s / 2, s / 2 - 3, outlined(P.GREEN, 3.5))
            + gloss(12, 9, 18, 5, 0.5)
            + _tick(s / 2, s / 2 + 1, 22, 5.5))
    return document(s, s, body), s, s


def washed_sticker():
    """Washed_sticker.png: a gold rosette with a tick and sparkles, stuck on
    a car that was washed in this run."""
    s = 120
    c = s / 2
    points = []
    for i in range(24):
        r = 52 if i % 2 == 0 else 44
        a = math.radians(i * 15 - 90)
        points.append((c + r * math.cos(a), c + r * math.sin(a)))
    rosette = "M" + " L".join(pt(x, y) for x, y in points) + " Z"
    body = (path(rosette, outlined(P.YELLOW, 4))
            + circle(c, c, 34, outlined(P.GREEN, 4))
            + gloss(c - 22, c - 28, 30, 8, 0.5)
            + _tick(c, c + 2, 36, 8))
    for x, y, r in [(18, 20, 9), (102, 24, 7), (104, 98, 8)]:
        body += path(sparkle_path(x, y, r, r * 1.4), outlined(P.WHITE, 2.5))
    return document(s, s, body), s, s


def shine_sweep():
    """Shine_sweep.png: a soft band of light, clear at its sides, that the
    finish sweeps across the car."""
    w, h = 180, 600
    defs = linear_gradient("band", [(0, P.WHITE, 0), (0.35, P.WHITE, 0.35),
                                    (0.5, P.WHITE, 0.8), (0.65, P.WHITE, 0.35),
                                    (1, P.WHITE, 0)], x1=0, y1=0, x2=1, y2=0)
    defs += linear_gradient("ends", [(0, P.WHITE, 0), (0.2, P.WHITE, 1),
                                     (0.8, P.WHITE, 1), (1, P.WHITE, 0)])
    defs += (f'<mask id="soft" maskUnits="userSpaceOnUse" x="0" y="0" '
             f'width="{w}" height="{h}"><rect x="0" y="0" width="{w}" '
             f'height="{h}" fill="url(#ends)"/></mask>')
    body = (f'<rect x="0" y="0" width="{w}" height="{h}" fill="url(#band)" '
            f'mask="url(#soft)"/>'
            + "".join(path(sparkle_path(x, y, r, r * 1.5), attrs(fill=P.WHITE))
                      for x, y, r in [(90, 120, 16), (70, 330, 12), (110, 480, 14)]))
    return document(w, h, body, defs), w, h


def tool_glow():
    """Tool_glow.png: a warm glow with little rays, drawn behind the icon of
    the tool to take next (and behind a panel arrow) while it pulses."""
    s = 150
    c = s / 2
    defs = radial_gradient("glow", [(0, P.YELLOW_LIGHT, 1), (0.45, P.YELLOW, 0.9),
                                    (0.75, P.ORANGE, 0.45), (1, P.ORANGE, 0)])
    body = circle(c, c, c, attrs(fill="url(#glow)"))
    for i in range(8):
        a = math.radians(i * 45 + 22.5)
        x, y = c + 62 * math.cos(a), c + 62 * math.sin(a)
        body += path(sparkle_path(x, y, 6, 9), attrs(fill=P.WHITE, fill_opacity=0.9))
    return document(s, s, body, defs), s, s
