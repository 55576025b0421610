"""Backdrops (opaque), overlays and the drifting cloud.

Heights in comments are in the game's design units (y up); the SVG itself is
y down, so design y = 768 - svg y.

A backdrop is wider than the design: its middle 1024 x 768 is the scene as
designed, and on either side the same street, sky or sunburst goes on for
REACH more, so that a screen up to about 21:9 shows the scene's own world
beside the design area. Each backdrop is one drawing made twice: once wide
(its full-width parts stretched out and more of the same beside them), and
once as designed, laid over the middle and cut to it, so the design area is
the same picture as ever and the seam runs through shapes both share.
"""

import math
import random

from . import lettering
from . import palette as P
from .svg import (attrs, circle, document, ellipse, gloss, linear_gradient,
                  num, outlined, path, pt, radial_gradient, rect,
                  rounded_polygon, smooth_open, sparkle_path)

W, H = 1024, 768
# Design units a backdrop reaches beyond the design on each side; WIDE is the
# backdrop's whole width.
REACH = 416
WIDE = W + 2 * REACH


def _backdrop(design_body, wide_body, defs):
    """A backdrop document: the wide drawing, with the design's own drawing
    over its middle, both in design coordinates."""
    clip = f'<clipPath id="design">{rect(0, 0, W, H, "")}</clipPath>'
    body = (f'<g transform="translate({REACH},0)">{wide_body}'
            f'<g clip-path="url(#design)">{design_body}</g></g>')
    return document(WIDE, H, body, defs + clip), WIDE, H


def _beside(rng, count, inset, place):
    """count positions in the two strips beside the design, at least inset
    from the seams and the outer edges: place(rng, x0, x1) draws one."""
    out = []
    for i in range(count):
        if i % 2:
            out.append(place(rng, W + inset, W + REACH - inset))
        else:
            out.append(place(rng, -REACH + inset, -inset))
    return "".join(out)


def _cloud_shape(cx, cy, w, h, rng, style):
    bumps = []
    n = 5
    for i in range(n):
        t = i / (n - 1)
        x = cx - w / 2 + w * (0.12 + 0.76 * t)
        r = h * (0.32 + 0.22 * math.sin(math.pi * t)) * rng.uniform(0.9, 1.1)
        bumps.append(circle(x, cy - r * 0.35, r, style))
    base = rect(cx - w / 2 + h * 0.1, cy - h * 0.2, w - h * 0.2, h * 0.42,
                style, r=h * 0.21)
    return base + "".join(bumps)


def cloud_group(cx, cy, w, h, seed, outline="#9cc8f0", fill=P.WHITE):
    rng = random.Random(seed)
    s1 = attrs(fill=outline, stroke=outline, stroke_width=8,
               stroke_linejoin="round")
    rng2 = random.Random(seed)
    s2 = attrs(fill=fill)
    return (_cloud_shape(cx, cy, w, h, rng, s1)
            + _cloud_shape(cx, cy, w, h, rng2, s2)
            + ellipse(cx - w * 0.12, cy - h * 0.3, w * 0.16, h * 0.08,
                      attrs(fill=P.SKY_PALE, fill_opacity=0.9)))


def cloud():
    w, h = 200, 100
    return document(w, h, cloud_group(100, 60, 172, 62, 7)), w, h


def _sky(gid, top, bottom):
    return linear_gradient(gid, [(0, top, 1), (1, bottom, 1)])


def _bubbles(rng, count, box, rmin, rmax):
    x0, y0, x1, y1 = box
    out = []
    for _ in range(count):
        x, y = rng.uniform(x0, x1), rng.uniform(y0, y1)
        r = rng.uniform(rmin, rmax)
        out.append(circle(x, y, r, attrs(fill=P.WHITE, fill_opacity=0.18,
                                         stroke=P.WHITE, stroke_opacity=0.7,
                                         stroke_width=2.5)))
        out.append(path(f"M{pt(x - r * 0.6, y - r * 0.1)} A{num(r * 0.65)},"
                        f"{num(r * 0.65)} 0 0,1 {pt(x - r * 0.1, y - r * 0.6)}",
                        attrs(stroke=P.WHITE, stroke_width=max(r * 0.16, 1.5),
                              fill="none", stroke_linecap="round")))
    return "".join(out)


def _hill_points(y, amp, seed):
    rng = random.Random(seed)
    pts = [(-40, y)]
    x = -40
    while x < W + 40:
        x += rng.uniform(120, 200)
        pts.append((x, y - rng.uniform(0, amp)))
    pts.append((W + 40, y))
    return pts


def _hill_path(pts, left, right):
    """A hill filled down below the picture from its outline through pts,
    closed at x = left and right."""
    d = smooth_open(pts)
    d = (f"M{pt(left, H + 40)} L{pt(*pts[0])} " + d[d.index("C"):]
         + f" L{pt(right, H + 40)} Z")
    return d


def _hills(y, colour, amp, seed, outline):
    pts = _hill_points(y, amp, seed)
    return path(_hill_path(pts, -40, W + 40),
                attrs(fill=colour, stroke=outline, stroke_width=4,
                      stroke_linejoin="round"))


def _curve_height(pts, x):
    """Height of the smooth outline through pts (as smooth_open draws it)
    where it first crosses x."""
    n = len(pts)
    for i in range(n - 1):
        p0, p1, p2 = pts[max(i - 1, 0)], pts[i], pts[i + 1]
        p3 = pts[min(i + 2, n - 1)]
        c1 = (p1[0] + (p2[0] - p0[0]) / 6, p1[1] + (p2[1] - p0[1]) / 6)
        c2 = (p2[0] - (p3[0] - p1[0]) / 6, p2[1] - (p3[1] - p1[1]) / 6)
        prev = None
        for k in range(401):
            t = k / 400
            u = 1 - t
            bx = (u ** 3 * p1[0] + 3 * u * u * t * c1[0]
                  + 3 * u * t * t * c2[0] + t ** 3 * p2[0])
            by = (u ** 3 * p1[1] + 3 * u * u * t * c1[1]
                  + 3 * u * t * t * c2[1] + t ** 3 * p2[1])
            if prev is not None and (prev[0] - x) * (bx - x) <= 0:
                return by
            prev = (bx, by)
    return pts[0][1]


def _wide_hills(y, colour, amp, seed, outline):
    """The hills of _hills, and beside the design more of them, each side
    starting where the design's outline crosses the seam."""
    pts = _hill_points(y, amp, seed)
    style = attrs(fill=colour, stroke=outline, stroke_width=4,
                  stroke_linejoin="round")
    out = []
    rng = random.Random(seed + 100)
    for side in (-1, 1):
        seam = 0 if side < 0 else W
        start = _curve_height(pts, seam)
        # just inside the design the outline runs as the design's does, and
        # leaves the seam along the design's own slope there
        inner = seam - side * 30
        slope = (_curve_height(pts, seam + 1) - _curve_height(pts, seam - 1)) / 2
        along = inner + side * 120
        side_pts = [(inner, _curve_height(pts, inner)), (seam, start),
                    (along, start + slope * (along - seam))]
        x = along
        while abs(x - seam) < REACH + 40:
            x += side * rng.uniform(120, 200)
            side_pts.append((x, y - rng.uniform(0, amp)))
        if side < 0:
            side_pts.reverse()
            d = _hill_path(side_pts, side_pts[0][0], inner)
            box = (-REACH - 60, 0, REACH + 60, H + 60)
        else:
            d = _hill_path(side_pts, inner, side_pts[-1][0])
            box = (W, 0, REACH + 60, H + 60)
        cid = f"hills{seed}{'l' if side < 0 else 'r'}"
        out.append(f'<clipPath id="{cid}">{rect(*box, "")}</clipPath>'
                   f'<g clip-path="url(#{cid})">{path(d, style)}</g>')
    return "".join(out)


def _car_wash_building(x, y):
    """A little car-wash hall in the distance; (x, y) its bottom left."""
    out = []
    out.append(rect(x, y - 170, 300, 170, outlined(P.CREAM, 5)))
    out.append(path(rounded_polygon([(x - 20, y - 168), (x + 150, y - 236),
                                     (x + 320, y - 168)], 10),
                    outlined(P.BLUE, 5)))
    out.append(path(f"M{pt(x + 70, y)} L{pt(x + 70, y - 100)} "
                    f"A80,80 0 0,1 {pt(x + 230, y - 100)} L{pt(x + 230, y)} Z",
                    outlined(P.INK_SOFT, 5)))
    colours = [P.BLUE_LIGHT, P.AQUA, P.YELLOW, P.PINK, P.GREEN_LIGHT]
    for i in range(8):
        sx = x + 84 + i * 19
        out.append(rect(sx, y - 150 + abs(3.5 - i) * 8, 12, 140 - abs(3.5 - i) * 8,
                        attrs(fill=colours[i % 5], stroke=P.INK_SOFT,
                              stroke_width=2), r=5))
    out.append(rect(x + 88, y - 218, 124, 40, outlined(P.YELLOW, 4), r=12))
    for i in range(3):
        out.append(circle(x + 118 + i * 32, y - 198, 10,
                          outlined(P.WHITE, 3)))
    return "".join(out)


def _main_body(wide):
    """The menu's scene; wide: with what lies beside the design."""
    rng = random.Random(11)
    x0, x1 = (-REACH, W + REACH) if wide else (0, W)
    out = [rect(x0, 0, x1 - x0, H, attrs(fill="url(#sky)"))]
    # sunbeams behind everything, reaching the wide picture's corners
    beam = 1500 if wide else 900
    for i in range(14):
        a0 = math.radians(i * 360 / 14)
        a1 = a0 + math.radians(11)
        cx, cy = 470, 150
        out.append(path(f"M{pt(cx, cy)} L{pt(cx + beam * math.cos(a0), cy + beam * math.sin(a0))} "
                        f"L{pt(cx + beam * math.cos(a1), cy + beam * math.sin(a1))} Z",
                        attrs(fill=P.WHITE, fill_opacity=0.1)))
    out.append(circle(470, 150, 150, attrs(fill="url(#sun)")))
    out.append(circle(470, 150, 58, outlined(P.YELLOW_LIGHT, 5,
                                             stroke="#f5c542")))
    clouds = [(150, 120, 230, 80, 1), (820, 90, 200, 70, 2),
              (650, 250, 150, 54, 3), (90, 330, 140, 50, 4)]
    if wide:
        clouds += [(-250, 110, 210, 74, 21), (1230, 150, 220, 76, 22),
                   (-150, 290, 150, 52, 23), (1340, 320, 140, 50, 24)]
    for cx, cy, w, h, s in clouds:
        out.append(cloud_group(cx, cy, w, h, s))
    # wide, the design's hills stop at its edges, where the hills beside it
    # take over (their closing sides lie just beyond the design)
    for y, colour, amp, seed, outline in [(470, "#a8e39a", 60, 5, "#8fcf83"),
                                          (560, P.GRASS, 40, 6, P.GRASS_DARK)]:
        hills = _hills(y, colour, amp, seed, outline)
        if wide:
            hills = (_wide_hills(y, colour, amp, seed, outline)
                     + f'<g clip-path="url(#design)">{hills}</g>')
        out.append(hills)
        if wide and seed == 5:
            out.append(_menu_far_side())
        if seed == 5:
            out.append(_car_wash_building(560, 556))
    # the plaza
    out.append(rect(x0, 575, x1 - x0, 193, attrs(fill=P.PAVEMENT)))
    # the kerb's ends lie beyond the picture, so none shows at a seam
    out.append(rect(x0 - 10, 565, x1 - x0 + 20, 16,
                    outlined(P.WHITE, 4, stroke="#aab3c5")))
    for i in range(-5, 17) if wide else range(12):
        x = i * 96 - 30
        out.append(path(f"M{pt(x, 768)} L{pt(x + 60, 581)}", attrs(
            stroke="#c3c9d6", stroke_width=4)))
    for i in range(-3, 11) if wide else range(8):
        x = 20 + i * 140
        out.append(rect(x, 680, 80, 12, attrs(fill=P.WHITE, fill_opacity=0.9),
                        r=6))
    if wide:
        out.append(_menu_near_side())
    # soap bubbles drifting over the scene
    out.append(_bubbles(rng, 22, (0, 40, W, 560), 6, 22))
    if wide:
        more = random.Random(111)
        out.append(_beside(more, 30, 26, lambda r, a, b: _bubbles(
            r, 1, (a, 40, b, 560), 6, 22)))
    return "".join(out)


def _tree(x, base, s):
    """A round tree standing on base, s its size (1 = the street's)."""
    return (rect(x - 7 * s, base - 70 * s, 14 * s, 70 * s,
                 outlined("#a0673a", 3, stroke="#6f7fa8"), r=4 * s)
            + circle(x, base - 90 * s, 40 * s, outlined(P.GRASS, 4,
                                                       stroke="#4f9a52"))
            + circle(x - 14 * s, base - 104 * s, 12 * s,
                     attrs(fill=P.GREEN_LIGHT)))


def _menu_far_side():
    """Beside the menu's design, on the far hills: little houses and trees."""
    out = [_house(-350, 470, 90, 70, P.PINK_LIGHT, P.RED, 31),
           _house(-150, 466, 80, 64, "#ffe3a8", P.BLUE, 32),
           _house(1110, 468, 90, 70, "#cfe3ff", P.PURPLE, 33),
           _house(1300, 470, 80, 66, P.GREEN_LIGHT, P.ORANGE, 34)]
    for x, base, s in [(-230, 486, 0.7), (-50, 480, 0.55), (1070, 484, 0.6),
                       (1240, 486, 0.7), (1410, 482, 0.5)]:
        out.append(_tree(x, base, s))
    return "".join(out)


def _bush(x, base, colour):
    """A flowering bush in a planter on the plaza."""
    out = [rect(x - 34, base - 26, 68, 26, outlined(P.CREAM, 4), r=6)]
    for dx, r in [(-20, 18), (0, 24), (20, 18)]:
        out.append(circle(x + dx, base - 34, r, outlined(P.GRASS, 4,
                                                         stroke="#4f9a52")))
    for dx, dy in [(-22, -40), (-4, -52), (14, -38), (24, -50), (2, -30)]:
        out.append(circle(x + dx, base + dy, 5, outlined(colour, 2)))
    return "".join(out)


def _menu_near_side():
    """Beside the menu's design, on the plaza: planters with flowers."""
    colours = [P.PINK, P.YELLOW, P.RED, P.PURPLE]
    xs = [-370, -230, -90, 1110, 1250, 1390]
    return "".join(_bush(x, 640, colours[i % 4]) for i, x in enumerate(xs))


def main_backdrop():
    """mainbg.png: sunny sky, hills, a car wash and a wide bright plaza."""
    defs = (_sky("sky", "#5fbdfb", "#d4f0ff")
            + radial_gradient("sun", [(0, "#fff7c2", 1), (0.5, "#fff0a0", 0.6),
                                      (1, "#fff0a0", 0)]))
    return _backdrop(_main_body(False), _main_body(True), defs)


def _loading_body(wide):
    rng = random.Random(12)
    x0, x1 = (-REACH, W + REACH) if wide else (0, W)
    glow = "url(#glowwide)" if wide else "url(#glow)"
    out = [rect(x0, 0, x1 - x0, H, attrs(fill=glow))]
    cx, cy = 512, 330
    ray = 1600 if wide else 1000
    for i in range(18):
        a0 = math.radians(i * 20)
        a1 = a0 + math.radians(10)
        out.append(path(f"M{pt(cx, cy)} L{pt(cx + ray * math.cos(a0), cy + ray * math.sin(a0))} "
                        f"L{pt(cx + ray * math.cos(a1), cy + ray * math.sin(a1))} Z",
                        attrs(fill=P.WHITE, fill_opacity=0.1)))
    out.append(_bubbles(rng, 40, (0, 0, W, H), 8, 36))
    if wide:
        more = random.Random(112)
        out.append(_beside(more, 28, 40, lambda r, a, b: _bubbles(
            r, 1, (a, 0, b, 640), 8, 36)))
    # a wave of foam along the bottom
    first, last = (-REACH - 40, W + REACH + 80) if wide else (-40, W + 80)
    pts = [(x, 690 + 18 * math.sin(x / 60.0)) for x in range(first, last, 40)]
    d = smooth_open(pts)
    out.append(path(f"{d} L{pt(last - 40, H + 10)} L{pt(first, H + 10)} Z",
                    attrs(fill=P.WHITE, stroke=P.BLUE_LIGHT, stroke_width=5)))
    for i in range(26):
        x = rng.uniform(0, W)
        y = rng.uniform(690, 760)
        out.append(circle(x, y, rng.uniform(6, 16),
                          attrs(fill=P.SKY_PALE, stroke=P.BLUE_LIGHT,
                                stroke_width=2)))
    if wide:
        more = random.Random(113)

        def foam(r, a, b):
            return circle(r.uniform(a, b), r.uniform(700, 760),
                          r.uniform(6, 16),
                          attrs(fill=P.SKY_PALE, stroke=P.BLUE_LIGHT,
                                stroke_width=2))
        out.append(_beside(more, 22, 20, foam))
    return "".join(out)


def loading_backdrop():
    """Loading_BG.png: a blue sunburst with bubbles and a foam wave."""
    stops = [(0, "#8fd8ff", 1), (1, "#2f8fe8", 1)]
    defs = radial_gradient("glow", stops, cx=0.5, cy=0.45, r=0.75)
    # Wide, the glow is the ellipse the design's rectangle gives it (centre
    # 0.5, 0.45 of it, radius 0.75 of each side), fixed in place: a circle
    # squeezed to the design's shape.
    wide = radial_gradient("glowwide", stops, cx=0.5 * W, cy=0.45 * W,
                           r=0.75 * W, units="userSpaceOnUse")
    defs += wide.replace("<radialGradient ", '<radialGradient '
                         f'gradientTransform="scale(1,{num(H / W)})" ', 1)
    return _backdrop(_loading_body(False), _loading_body(True), defs)


def _house(x, base, w, h, colour, roof, seed):
    rng = random.Random(seed)
    out = [rect(x, base - h, w, h, outlined(colour, 4, stroke="#6f7fa8"))]
    out.append(path(rounded_polygon([(x - 12, base - h + 2),
                                     (x + w / 2, base - h - w * 0.42),
                                     (x + w + 12, base - h + 2)], 8),
                    outlined(roof, 4, stroke="#6f7fa8")))
    cols = max(1, int(w / 56))
    for c in range(cols):
        for r in range(max(1, int(h / 70))):
            wx = x + (w - cols * 56) / 2 + 14 + c * 56
            wy = base - h + 20 + r * 66
            lit = rng.random() < 0.3
            out.append(rect(wx, wy, 30, 36, outlined(
                P.YELLOW_LIGHT if lit else P.GLASS, 3, stroke="#6f7fa8"), r=5))
    return "".join(out)


def _street_body(wide):
    x0, x1 = (-REACH, W + REACH) if wide else (0, W)
    span = x1 - x0
    out = [rect(x0, 0, span, H, attrs(fill="url(#sky)"))]
    out.append(circle(880, 90, 46, outlined(P.YELLOW_LIGHT, 5,
                                            stroke="#f5c542")))
    houses = [(20, 230, 150, P.PINK_LIGHT, P.RED, 1),
              (200, 260, 190, "#ffe3a8", P.BLUE, 2),
              (430, 200, 140, P.GREEN_LIGHT, P.ORANGE, 3),
              (600, 250, 200, "#cfe3ff", P.PURPLE, 4),
              (840, 220, 160, "#ffd0e4", P.AQUA, 5)]
    trees = [(180, 1.0), (410, 0.9), (580, 1.1), (820, 0.95)]
    if wide:
        # more of the street on either side, none across a seam
        houses += [(-396, 240, 170, "#cfe3ff", P.ORANGE, 6),
                   (-180, 210, 150, "#ffe3a8", P.PURPLE, 7),
                   (1046, 250, 180, P.GREEN_LIGHT, P.RED, 8),
                   (1270, 220, 140, P.PINK_LIGHT, P.BLUE, 9)]
        trees += [(-203, 1.0), (1250, 0.9)]
    for x, h, w, colour, roof, seed in houses:
        out.append(_house(x, 400, w, h, colour, roof, seed))
    # trees between the houses
    for x, s in trees:
        out.append(rect(x - 7, 330, 14, 70, outlined("#a0673a", 3,
                                                     stroke="#6f7fa8"), r=4))
        out.append(circle(x, 310, 40 * s, outlined(P.GRASS, 4,
                                                   stroke="#4f9a52")))
        out.append(circle(x - 14 * s, 296, 12 * s, attrs(fill=P.GREEN_LIGHT)))
    # garden wall: cream bricks with a ledge at design y 380
    # the wall's ends lie beyond the picture, so none shows at a seam
    out.append(rect(x0 - 10, 388, span + 20, 84, attrs(
        fill="#f6d7a8", stroke="#b98d5a", stroke_width=3)))
    bricks = range(-9, 26) if wide else range(-1, 18)
    for row in range(3):
        y = 400 + row * 24
        off = 0 if row % 2 else 30
        for i in bricks:
            out.append(rect(i * 60 + off, y, 56, 20, attrs(
                fill="#f9e2bd", stroke="#d2a977", stroke_width=2), r=4))
    out.append(rect(x0 - 10, 380, span + 20, 16, outlined("#fff1d8", 4,
                                                          stroke="#b98d5a"), r=6))
    # pavement
    out.append(rect(x0, 472, span, 58, attrs(fill=P.PAVEMENT)))
    for i in range(-5, 17) if wide else range(12):
        out.append(path(f"M{pt(i * 92, 472)} L{pt(i * 92 - 20, 530)}",
                        attrs(stroke="#b8c0cf", stroke_width=3)))
    out.append(rect(x0 - 10, 526, span + 20, 14, outlined("#eef1f6", 4,
                                                          stroke="#8d98ad")))
    # the road
    out.append(rect(x0, 538, span, 230, attrs(fill=P.ROAD)))
    out.append(rect(x0, 538, span, 20, attrs(fill=P.ROAD_DARK, fill_opacity=0.5)))
    for i in range(-3, 10) if wide else range(7):
        out.append(rect(i * 160 + 20, 690, 96, 14, attrs(fill=P.WHITE,
                                                         fill_opacity=0.85),
                        r=7))
    rng = random.Random(13)
    for _ in range(60):
        out.append(circle(rng.uniform(0, W), rng.uniform(560, 768),
                          rng.uniform(1.5, 3), attrs(fill=P.ROAD_DARK)))
    if wide:
        more = random.Random(114)

        def speck(r, a, b):
            return circle(r.uniform(a, b), r.uniform(560, 768),
                          r.uniform(1.5, 3), attrs(fill=P.ROAD_DARK))
        out.append(_beside(more, 50, 4, speck))
        # the street's lamps go on too, one on each side (the design's own
        # stand in Street_light.png, over the cars)
        out.append(_lamp(-260, 512, False) + _lamp(1290, 512, True))
    return "".join(out)


def street_backdrop():
    """LevelBG.png: a friendly street. Sky and houses above a garden wall
    whose top (design y 380) the cat walks along; a pavement; the road on
    which the cars stand."""
    defs = _sky("sky", "#66c3ff", "#dff4ff") + _LAMP_GLOW
    return _backdrop(_street_body(False), _street_body(True), defs)


def _lamp(x, base, flip):
    s = -1 if flip else 1
    top = 120
    out = []
    arm = (f"M{pt(x, top + 60)} C{pt(x, top)} {pt(x + 40 * s, top - 10)} "
           f"{pt(x + 80 * s, top + 14)}")
    out.append(path(arm, attrs(stroke=P.INK, stroke_width=16, fill="none",
                               stroke_linecap="round")))
    out.append(path(arm, attrs(stroke="#4a5a8a", stroke_width=8, fill="none",
                               stroke_linecap="round")))
    out.append(rect(x - 9, top + 50, 18, base - top - 50,
                    outlined("#4a5a8a", 5)))
    out.append(path(rounded_polygon([(x - 22, base), (x - 14, base - 50),
                                     (x + 14, base - 50), (x + 22, base)], 6),
                    outlined("#4a5a8a", 5)))
    hx = x + 80 * s
    out.append(circle(hx, top + 52, 42, attrs(fill="url(#lampglow)")))
    out.append(path(rounded_polygon([(hx - 28, top + 30), (hx + 28, top + 30),
                                     (hx + 16, top + 12), (hx - 16, top + 12)],
                                    6), outlined("#4a5a8a", 5)))
    out.append(ellipse(hx, top + 40, 18, 12, outlined(P.YELLOW_LIGHT, 4)))
    out.append(rect(x - 30, top + 150, 60, 16, outlined(P.RED, 4), r=8))
    for i in range(3):
        out.append(circle(x - 18 + i * 18, top + 150, 9,
                          outlined([P.PINK, P.YELLOW, P.AQUA][i], 3)))
    return "".join(out)


_LAMP_GLOW = radial_gradient("lampglow", [(0, "#fff6b0", 0.9),
                                          (1, "#fff6b0", 0)])


def street_lights():
    """Street_light.png: two lamp posts on the pavement; clear elsewhere."""
    defs = _LAMP_GLOW
    body = _lamp(140, 512, False) + _lamp(890, 512, True)
    return document(W, H, body, defs), W, H


def photo_frame():
    """frame.png: the snapshot's border, clear inside."""
    rng = random.Random(14)
    inset, radius = 40, 34
    hole = (f"M0,0 H{W} V{H} H0 Z M{inset + radius},{inset} "
            f"H{W - inset - radius} A{radius},{radius} 0 0,1 {W - inset},{inset + radius} "
            f"V{H - inset - radius} A{radius},{radius} 0 0,1 {W - inset - radius},{H - inset} "
            f"H{inset + radius} A{radius},{radius} 0 0,1 {inset},{H - inset - radius} "
            f"V{inset + radius} A{radius},{radius} 0 0,1 {inset + radius},{inset} Z")
    defs = linear_gradient("rim", [(0, P.PINK_LIGHT, 1), (0.5, P.YELLOW_LIGHT, 1),
                                   (1, P.BLUE_LIGHT, 1)], x2=1, y2=1)
    out = [path(hole, attrs(fill="url(#rim)", fill_rule="evenodd"))]
    out.append(rect(inset, inset, W - 2 * inset, H - 2 * inset,
                    attrs(fill="none", stroke=P.INK, stroke_width=6), r=radius))
    out.append(rect(4, 4, W - 8, H - 8, attrs(fill="none", stroke=P.INK,
                                              stroke_width=8), r=18))
    # confetti dots and sparkles on the border
    colours = [P.RED, P.ORANGE, P.YELLOW, P.GREEN, P.AQUA, P.BLUE, P.PURPLE,
               P.PINK]
    for i in range(46):
        side = i % 4
        t = rng.uniform(0.04, 0.96)
        x, y = {0: (t * W, 20), 1: (t * W, H - 20), 2: (20, t * H),
                3: (W - 20, t * H)}[side]
        if i % 5 == 0:
            out.append(path(sparkle_path(x, y, 9, 11), outlined(P.WHITE, 2.5)))
        else:
            out.append(circle(x, y, rng.uniform(4, 7),
                              outlined(colours[i % 8], 2)))
    for x, y in [(inset, inset), (W - inset, inset), (inset, H - inset),
                 (W - inset, H - inset)]:
        out.append(path(sparkle_path(x, y, 26, 30), outlined(P.YELLOW, 4)))
    # a ribbon with the game's name at the top
    size = 40
    tw, th = lettering.word_box("Glimmora", size)
    rw = tw + 80
    rx = (W - rw) / 2
    out.append(path(rounded_polygon([(rx - 30, 8), (rx + 10, 8), (rx + 10, 70),
                                     (rx - 30, 70), (rx - 12, 39)], 4),
                    outlined(P.RED_DARK, 5)))
    out.append(path(rounded_polygon([(rx + rw + 30, 8), (rx + rw - 10, 8),
                                     (rx + rw - 10, 70), (rx + rw + 30, 70),
                                     (rx + rw + 12, 39)], 4),
                    outlined(P.RED_DARK, 5)))
    out.append(rect(rx, 0, rw, 74, outlined(P.RED, 5), r=14))
    out.append(gloss(rx + 20, 8, rw - 40, 10, 0.35))
    colours_title = [P.YELLOW, P.WHITE]
    out.append(lettering.word("Glimmora", rx + 40, 10, size, colours_title))
    return document(W, H, "".join(out), defs), W, H


def flash():
    """flash.jpg: plain white, the camera's flash."""
    return W, H, lambda x, y: (255, 255, 255)
