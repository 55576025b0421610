"""Dirt layers and water films cut from each car's own silhouette.

Each layer image is centred on its own point in the car layer, which differs
a little from the car's body point. The image is laid out in the same design
coordinates as the car and masked by the car's silhouette, so wherever it is
drawn at its point it lies exactly on the body.

Layers 1 and 3 (mud and dust) cover the whole car: their images are grown on
the sides away from the body point so that they still hold the whole car.
Layer 2 (grime) is a partial layer: its image is the part of the car's
rectangle that is centred on its point, so it dirties the part of the body
around that point (mostly the lower body) and its bounding box stays on the
car, as the foam tool's working area.
"""

import math
import random

from .carkit import Mapping, draw, line_art
from .cars import WASH_CARS
from .geometry import CAR_BODY, DIRT_POINT
from .svg import attrs, blob, circle, document, path, pt, smooth_open

MUD, MUD_DARK, MUD_LIGHT = "#7a5230", "#553820", "#a07444"
GRIME, GRIME_DARK = "#5e5a46", "#3d3a2c"
DUST, DUST_DARK, DUST_LIGHT = "#cdb88a", "#a8905f", "#efe3c2"


def layer_size(k, n):
    w, h = WASH_CARS[k]["size"]
    cx, cy = CAR_BODY[k]
    dx, dy = DIRT_POINT[k][n]
    ox, oy = abs(dx - cx), abs(dy - cy)
    if n == 2:
        return int(w - 2 * ox), int(h - 2 * oy)
    return int(w + 2 * ox), int(h + 2 * oy)


def _frame(k, point, size):
    w, h = size
    return Mapping(point[0] - w / 2, point[1] + h / 2)


BLUR = ('<filter id="soft" x="-20%" y="-20%" width="140%" height="140%">'
        '<feGaussianBlur stdDeviation="6"/></filter>'
        '<filter id="softer" x="-20%" y="-20%" width="140%" height="140%">'
        '<feGaussianBlur stdDeviation="2"/></filter>')


WHITEN = ('<filter id="white" x="0" y="0" width="1" height="1" '
          'filterUnits="userSpaceOnUse">'
          '<feColorMatrix type="matrix" values="0 0 0 0 1 0 0 0 0 1 '
          '0 0 0 0 1 0 0 0 1 0"/></filter>')


def _masked(k, T, w, h, content, uid, lines=True, tyres="#333"):
    """The dirt content cut to car k's silhouette, with the car's ink lines
    repeated on top.

    The mask is the clean car's own drawing turned white (its alpha kept),
    so the layer covers exactly the pixels the car covers. tyres: the mask's
    grey over the wheels, i.e. how much dirt the rubber shows.
    """
    car = WASH_CARS[k]
    body, body_defs = draw(car, T, f"mask{uid}")
    rubber = "".join(
        circle(*T(wx, wy), T.length(car["R"]), attrs(fill=tyres))
        for wx, wy in car["wheels"])
    white = WHITEN.replace('width="1" height="1"',
                           f'width="{w}" height="{h}"')
    mask = (f'<mask id="m{uid}" maskUnits="userSpaceOnUse" x="0" y="0" '
            f'width="{w}" height="{h}"><g filter="url(#white)">{body}</g>'
            f'{rubber}</mask>')
    ink, ink_defs = line_art(car, T, uid) if lines else ("", "")
    return document(w, h, f'<g mask="url(#m{uid})">{content}</g>{ink}',
                    mask + body_defs + white + BLUR + ink_defs)


def _car_box(k):
    w, h = WASH_CARS[k]["size"]
    cx, cy = CAR_BODY[k]
    return cx - w / 2, cy - h / 2, cx + w / 2, cy + h / 2


def mud(k):
    """Layer 1: brown mud splashed up from the road, heaviest low down."""
    point = DIRT_POINT[k][1]
    w, h = layer_size(k, 1)
    T = _frame(k, point, (w, h))
    rng = random.Random(1000 + k)
    x0, y0, x1, y1 = _car_box(k)
    car = WASH_CARS[k]
    out = []
    # the splash band along the sills, its top edge torn into tongues
    top = car["shade_y"] + 10
    edge = [T(x1 + 30, y0 - 30), T(x0 - 30, y0 - 30), T(x0 - 30, top)]
    x = x0 - 10
    while x < x1 + 10:
        edge.append(T(x, top + rng.uniform(-30, 10)))
        x += rng.uniform(20, 60)
        edge.append(T(x, top + rng.uniform(10, 80)))
        x += rng.uniform(30, 70)
    edge.append(T(x1 + 30, top))
    band = smooth_open(edge) + " Z"
    out.append(path(band, attrs(fill=MUD, fill_opacity=0.8)))
    # darker wet mud low in the band and on the tyres
    for _ in range(30):
        cx, cy = T(rng.uniform(x0, x1), rng.uniform(y0, top - 30))
        out.append(path(blob(cx, cy, rng.uniform(10, 26), rng, 7, 0.3),
                        attrs(fill=MUD_DARK, fill_opacity=0.55)))
    # splats thrown higher up the body, each with droplets around it
    for _ in range(34):
        bx = rng.uniform(x0 + 20, x1 - 20)
        by = rng.uniform(top, y1 - 40)
        r = rng.uniform(8, 22) * (1.0 - 0.5 * (by - top) / (y1 - top))
        cx, cy = T(bx, by)
        colour = rng.choice([MUD, MUD, MUD_LIGHT])
        out.append(path(blob(cx, cy, r, rng, lobes=8, wobble=0.4), attrs(
            fill=colour, fill_opacity=0.88)))
        for _ in range(rng.randint(2, 4)):
            a = rng.uniform(0, 2 * math.pi)
            d = r * rng.uniform(1.4, 2.4)
            out.append(circle(cx + d * math.cos(a), cy + d * math.sin(a),
                              rng.uniform(2, 4.5), attrs(fill=colour,
                                                         fill_opacity=0.85)))
    # a few drips with round ends hanging from the band
    for _ in range(9):
        dx = rng.uniform(x0 + 40, x1 - 40)
        ty = top + rng.uniform(-10, 20)
        length = rng.uniform(25, 55)
        a, b = T(dx, ty), T(dx, ty - length)
        width = rng.uniform(9, 14)
        out.append(path(f"M{pt(*a)} L{pt(*b)}", attrs(
            stroke=MUD, stroke_width=width, stroke_linecap="round",
            stroke_opacity=0.85)))
        out.append(circle(b[0], b[1], width * 0.75, attrs(
            fill=MUD, fill_opacity=0.85)))
    # the glint of wet mud: light flecks on the band
    for _ in range(40):
        cx, cy = T(rng.uniform(x0, x1), rng.uniform(y0 + 20, top))
        out.append(circle(cx, cy, rng.uniform(1.5, 3.5), attrs(
            fill=MUD_LIGHT, fill_opacity=0.9)))
    return _masked(k, T, w, h, "".join(out), f"mud{k}", tyres="#aaa"), w, h


def grime(k):
    """Layer 2: greasy grey road grime smudged along the body."""
    point = DIRT_POINT[k][2]
    w, h = layer_size(k, 2)
    T = _frame(k, point, (w, h))
    rng = random.Random(2000 + k)
    x0, y0 = point[0] - w / 2, point[1] - h / 2
    x1, y1 = point[0] + w / 2, point[1] + h / 2
    smudge = []
    # broad soft smears, swept sideways by the road
    for _ in range(26):
        sx = rng.uniform(x0 - 40, x1 - 60)
        sy = y0 + (y1 - y0) * (rng.random() ** 1.2)
        length = rng.uniform(120, 300)
        tilt = rng.uniform(-0.12, 0.12)
        pts = [T(sx + length * t, sy + length * t * tilt
                 + 8 * math.sin(t * 5 + sx)) for t in (0, 0.33, 0.66, 1.0)]
        smudge.append(path("M" + " L".join(pt(*p) for p in pts), attrs(
            stroke=rng.choice([GRIME, GRIME, GRIME_DARK]),
            stroke_width=rng.uniform(24, 50), fill="none",
            stroke_linecap="round", stroke_linejoin="round",
            stroke_opacity=rng.uniform(0.35, 0.6))))
    # oily thumb-print smudges
    for _ in range(18):
        cx, cy = T(rng.uniform(x0, x1), rng.uniform(y0, y1))
        smudge.append(path(blob(cx, cy, rng.uniform(16, 34), rng, 9, 0.3),
                           attrs(fill=GRIME_DARK, fill_opacity=0.45)))
    crisp = []
    # thin grime runs where dirty rain dried
    for _ in range(22):
        sx = rng.uniform(x0 + 10, x1 - 10)
        sy = rng.uniform(y0 + (y1 - y0) * 0.35, y1 - 10)
        pts = [T(sx + rng.uniform(-3, 3), sy - i * rng.uniform(14, 22))
               for i in range(5)]
        crisp.append(path("M" + " L".join(pt(*p) for p in pts), attrs(
            stroke=GRIME_DARK, stroke_width=rng.uniform(3, 6), fill="none",
            stroke_linecap="round", stroke_linejoin="round",
            stroke_opacity=0.5)))
    content = (f'<g filter="url(#soft)">{"".join(smudge)}</g>'
               f'<g filter="url(#softer)">{"".join(crisp)}</g>')
    return _masked(k, T, w, h, content, f"grime{k}"), w, h


def dust(k):
    """Layer 3: a dry tan haze with fine specks over the whole car."""
    point = DIRT_POINT[k][3]
    w, h = layer_size(k, 3)
    T = _frame(k, point, (w, h))
    rng = random.Random(3000 + k)
    x0, y0, x1, y1 = _car_box(k)
    haze = [f'<rect x="0" y="0" width="{w}" height="{h}" fill="{DUST}" '
            f'fill-opacity="0.42"/>']
    # uneven clouds of thicker dust, mostly on the upper surfaces
    for _ in range(26):
        cx, cy = T(rng.uniform(x0, x1), y1 - (y1 - y0) * rng.random() ** 1.5)
        haze.append(path(blob(cx, cy, rng.uniform(30, 70), rng, 9, 0.3),
                         attrs(fill=DUST_LIGHT, fill_opacity=0.4)))
    specks = []
    for _ in range(800):
        cx, cy = T(rng.uniform(x0, x1), rng.uniform(y0, y1))
        specks.append(circle(cx, cy, rng.uniform(1.0, 2.8), attrs(
            fill=rng.choice([DUST_DARK, DUST_DARK, DUST_LIGHT]),
            fill_opacity=rng.uniform(0.5, 0.9))))
    # a few finger-drawn squiggles in the dust
    for _ in range(3):
        sx = rng.uniform(x0 + 180, x1 - 300)
        sy = rng.uniform(y0 + 150, y1 - 140)
        pts = [T(sx + i * 26, sy + 16 * math.sin(i * 1.4)) for i in range(7)]
        specks.append(path(smooth_open(pts), attrs(
            stroke=DUST_LIGHT, stroke_width=8, fill="none",
            stroke_linecap="round", stroke_linejoin="round",
            stroke_opacity=0.8)))
    content = (f'<g filter="url(#soft)">{"".join(haze)}</g>'
               + "".join(specks))
    return _masked(k, T, w, h, content, f"dust{k}"), w, h


def water_mask(k):
    """The water film: a light wet sheen (about a sixth of the way to pale
    blue) with soft highlights, runs ending in drips, and a few droplets;
    the car's own colours stay clear under it."""
    point = CAR_BODY[k]
    w, h = WASH_CARS[k]["size"]
    T = _frame(k, point, (w, h))
    rng = random.Random(4000 + k)
    x0, y0, x1, y1 = _car_box(k)
    out = [f'<rect x="0" y="0" width="{w}" height="{h}" fill="#bfe4ff" '
           f'fill-opacity="0.16"/>']
    # broad soft highlights slanting across the body
    for i in range(4):
        sx = x0 + (x1 - x0) * (0.12 + 0.24 * i) + rng.uniform(-20, 20)
        a, b = T(sx, y1 - 30), T(sx + 70, y0 + 40)
        out.append(path(f"M{pt(*a)} L{pt(*b)}", attrs(
            stroke="#ffffff", stroke_width=rng.uniform(22, 34),
            stroke_linecap="round", stroke_opacity=0.2,
            filter="url(#soft)")))
    # a sheen along the top of the body
    pts = [T(x0 + 60, y1 - 110), T((x0 + x1) / 2, y1 - 90), T(x1 - 60, y1 - 130)]
    out.append(path("M" + " L".join(pt(*p) for p in pts), attrs(
        stroke="#ffffff", stroke_width=18, fill="none", stroke_opacity=0.3,
        stroke_linecap="round", stroke_linejoin="round",
        filter="url(#softer)")))
    # water running down, each run ending in a drip
    for _ in range(16):
        sx = rng.uniform(x0 + 30, x1 - 30)
        top = rng.uniform(y0 + 60, y1 - 40)
        bottom = top - rng.uniform(40, 120)
        a, b = T(sx, top), T(sx + rng.uniform(-3, 3), bottom)
        out.append(path(f"M{pt(*a)} L{pt(*b)}", attrs(
            stroke="#e8f6ff", stroke_width=rng.uniform(3, 5),
            stroke_linecap="round", stroke_opacity=0.4)))
        bx, by = b
        r = rng.uniform(4, 6)
        out.append(path(f"M{pt(bx, by - r * 1.8)} Q{pt(bx + r, by)} "
                        f"{pt(bx, by + r)} Q{pt(bx - r, by)} "
                        f"{pt(bx, by - r * 1.8)} Z",
                        attrs(fill="#d8efff", fill_opacity=0.55,
                              stroke="#7cc2f0", stroke_opacity=0.45,
                              stroke_width=1.2)))
        out.append(circle(bx - r * 0.3, by - r * 0.1, r * 0.3,
                          attrs(fill="#ffffff", fill_opacity=0.9)))
    # droplets with a glint
    for _ in range(40):
        cx, cy = T(rng.uniform(x0, x1), rng.uniform(y0, y1))
        r = rng.uniform(2.5, 6)
        out.append(circle(cx, cy, r, attrs(fill="#e3f4ff", fill_opacity=0.4,
                                           stroke="#7cc2f0",
                                           stroke_opacity=0.4,
                                           stroke_width=1.2)))
        out.append(circle(cx - r * 0.35, cy - r * 0.35, r * 0.3,
                          attrs(fill="#ffffff", fill_opacity=0.85)))
    return _masked(k, T, w, h, "".join(out), f"water{k}"), w, h


def gloss(k):
    """The polish's gloss: bright soft streaks and a shine along the roof
    line, cut to the car. Drawn over the clean car, more of it the further
    the polish has come."""
    point = CAR_BODY[k]
    w, h = WASH_CARS[k]["size"]
    T = _frame(k, point, (w, h))
    rng = random.Random(5000 + k)
    x0, y0, x1, y1 = _car_box(k)
    out = []
    for i in range(5):
        sx = x0 + (x1 - x0) * (0.08 + 0.2 * i) + rng.uniform(-15, 15)
        a, b = T(sx, y1 - 20), T(sx + 110, y0 + 30)
        out.append(path(f"M{pt(*a)} L{pt(*b)}", attrs(
            stroke="#ffffff", stroke_width=rng.uniform(26, 46),
            stroke_linecap="round", stroke_opacity=0.55,
            filter="url(#soft)")))
        a, b = T(sx + 40, y1 - 20), T(sx + 150, y0 + 30)
        out.append(path(f"M{pt(*a)} L{pt(*b)}", attrs(
            stroke="#ffffff", stroke_width=8, stroke_linecap="round",
            stroke_opacity=0.5, filter="url(#softer)")))
    pts = [T(x0 + 50, y1 - 100), T((x0 + x1) / 2, y1 - 75), T(x1 - 50, y1 - 120)]
    out.append(path("M" + " L".join(pt(*p) for p in pts), attrs(
        stroke="#ffffff", stroke_width=22, fill="none", stroke_opacity=0.7,
        stroke_linecap="round", stroke_linejoin="round",
        filter="url(#softer)")))
    return _masked(k, T, w, h, "".join(out), f"gloss{k}", lines=False,
                   tyres="#000"), w, h


def drops(k):
    """Water drops left on the body after the shower, until the dryer blows
    them away: clear beads with a dark rim and a glint, cut to the car."""
    point = CAR_BODY[k]
    w, h = WASH_CARS[k]["size"]
    T = _frame(k, point, (w, h))
    rng = random.Random(6000 + k)
    x0, y0, x1, y1 = _car_box(k)
    out = []
    for _ in range(90):
        cx, cy = T(rng.uniform(x0 + 10, x1 - 10), rng.uniform(y0 + 10, y1 - 10))
        r = rng.uniform(5, 11)
        out.append(path(f"M{pt(cx, cy - r * 1.5)} Q{pt(cx + r, cy - r * 0.2)} "
                        f"{pt(cx, cy + r)} Q{pt(cx - r, cy - r * 0.2)} "
                        f"{pt(cx, cy - r * 1.5)} Z",
                        attrs(fill="#dff2ff", fill_opacity=0.55,
                              stroke="#3f8fd0", stroke_opacity=0.6,
                              stroke_width=1.4)))
        out.append(circle(cx - r * 0.3, cy - r * 0.3, r * 0.3,
                          attrs(fill="#ffffff", fill_opacity=0.95)))
    return _masked(k, T, w, h, "".join(out), f"drops{k}", lines=False,
                   tyres="#000"), w, h
