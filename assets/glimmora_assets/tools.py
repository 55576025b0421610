"""The ten wash tools as held in the hand, and their panel icons.

Each tool is drawn in its own image so that, with the image's anchor point
on the finger, the tool's working end sits at the point where the game looks
for its effect (its probe or emitter offset from the finger):
  1 sponge: works under the finger          6 spray bottle: nozzle up-left
  2 shower head: rains downward              7 towel: works under the finger
  3 scrub brush: bristles up-left            8 polisher: pad up-left
  4 foam lance: sprays from its top end      9 hair dryer: blows to the left
  5 rubber duck: beak to the left           10 magic wand: star up-left
"""

import math

from . import lettering
from . import palette as P
from .svg import (attrs, circle, document, ellipse, gloss, num, outlined,
                  path, pt, rect, rounded_polygon, smooth_closed, sparkle_path)

L = P.LINE_MEDIUM

# The shower's picture is tall: with its anchor low in the image, the rose sits right above
# the water and the hose runs up beyond the top of the screen.
SIZES = {1: (160, 130), 2: (180, 1056), 3: (200, 200), 4: (150, 320),
         5: (160, 130), 6: (180, 660), 7: (160, 130), 8: (170, 190),
         9: (220, 190), 10: (160, 160)}


def _bubbles(cx, cy, spread, count, seed):
    import random
    rng = random.Random(seed)
    out = []
    for _ in range(count):
        r = rng.uniform(6, 13)
        x = cx + rng.uniform(-spread, spread)
        y = cy + rng.uniform(-spread * 0.35, spread * 0.35)
        out.append(circle(x, y, r, outlined(P.WHITE, 3)))
        out.append(circle(x - r * 0.35, y - r * 0.35, r * 0.25,
                          attrs(fill=P.SKY, fill_opacity=0.8)))
    return "".join(out)


def sponge():
    body = rounded_polygon([(18, 44), (142, 40), (148, 112), (14, 116)], 22)
    holes = "".join(ellipse(x, y, rx, ry, attrs(fill=P.YELLOW_DARK))
                    for x, y, rx, ry in [(44, 80, 7, 5), (70, 96, 5, 4),
                                         (98, 76, 8, 5), (122, 98, 6, 4),
                                         (36, 102, 4, 3), (116, 64, 4, 3)])
    return (path(body, outlined(P.YELLOW, L)) + holes
            + gloss(30, 50, 70, 9, 0.5)
            + path(body, attrs(fill="none", stroke=P.INK, stroke_width=L))
            + _bubbles(80, 38, 62, 9, 11))


def shower(height=None):
    """The shower head, its rose at the bottom of a picture `height` tall
    (the held tool's own by default) and its hose running up out of the
    top."""
    w, h = SIZES[2][0], height or SIZES[2][1]
    dy = h - 300  # the rose is drawn for a 300 px picture, then moved down
    top = -20 if height is None else 22
    hose = (f"M148,{top} C172,{num(dy + 64)} 150,{num(dy + 120)} 118,{num(dy + 150)} "
            f"C96,{num(dy + 172)} 92,{num(dy + 196)} 92,{num(dy + 226)}")
    if height is None:
        # the long run from the top of the picture down to the bend
        hose = (f"M132,{top} C120,{num(dy * 0.35)} 168,{num(dy * 0.7)} 148,{num(dy + 22)} "
                + hose[hose.index("C172"):])
    out = [path(hose, attrs(fill="none", stroke=P.INK, stroke_width=30,
                            stroke_linecap="round")),
           path(hose, attrs(fill="none", stroke=P.GREY, stroke_width=19,
                            stroke_linecap="round")),
           path(hose, attrs(fill="none", stroke=P.WHITE, stroke_width=5,
                            stroke_linecap="round", stroke_dasharray="2,14",
                            stroke_opacity=0.8))]
    rose = []
    # neck and the rose, its face turned down
    rose.append(path(rounded_polygon([(74, 212), (110, 212), (120, 250),
                                      (64, 250)], 6), outlined(P.CHROME, L)))
    rose.append(ellipse(92, 262, 80, 26, outlined(P.BLUE_LIGHT, L)))
    rose.append(ellipse(92, 272, 66, 16, outlined(P.CHROME, 4)))
    for i in range(9):
        x = 42 + i * 12.5
        rose.append(circle(x, 273 + 3 * math.sin(i), 2.6, attrs(fill=P.INK)))
    rose.append(gloss(40, 244, 70, 8, 0.6))
    # a few drops already falling from the rose
    for x, y in [(52, 288), (92, 291), (132, 288)]:
        rose.append(path(f"M{pt(x, y - 8)} Q{pt(x + 5, y)} {pt(x, y + 3)} "
                         f"Q{pt(x - 5, y)} {pt(x, y - 8)} Z",
                         outlined(P.SKY, 2.5)))
    out.append(f'<g transform="translate(0,{num(dy)})">{"".join(rose)}</g>')
    return "".join(out)


def scrub_brush():
    out = []
    handle = rounded_polygon([(112, 104), (132, 88), (190, 168), (172, 186)], 14)
    out.append(path(handle, outlined(P.ORANGE, L)))
    out.append(circle(176, 172, 5, attrs(fill=P.INK)))
    # the block, turned so that its bristles face up and to the left
    block = (f'<g transform="rotate(-40 94 86)">'
             + rect(44, 84, 100, 40, outlined(P.BLUE, L), r=14)
             + "".join(rect(50 + i * 12, 52, 8, 34,
                            outlined(P.YELLOW_LIGHT, 3), r=3)
                       for i in range(8))
             + gloss(56, 92, 60, 8, 0.5) + "</g>")
    out.append(block)
    return "".join(out)


def foam_lance(frame=0):
    """Tool 4; frame 1..3 are the puffing frames of the working animation."""
    out = []
    # lance from the bottle up to the nozzle at the top
    out.append(rect(70, 30, 16, 150, outlined(P.CHROME, L), r=6))
    out.append(path(rounded_polygon([(62, 5), (94, 5), (90, 40), (66, 40)], 5),
                    outlined(P.ORANGE, L)))
    # the foam bottle
    out.append(rect(40, 160, 76, 96, outlined(P.GLASS, L), r=20))
    level = 200 + (0, -6, 4, -2)[frame]
    out.append(f'<clipPath id="bottle{frame}"><rect x="40" y="160" width="76" '
               f'height="96" rx="20"/></clipPath>')
    out.append(f'<g clip-path="url(#bottle{frame})">'
               + rect(30, level, 100, 80, attrs(fill=P.PINK_LIGHT))
               + _bubbles(78, level, 26, 4, 40 + frame) + "</g>")
    out.append(rect(40, 160, 76, 96, attrs(fill="none", stroke=P.INK,
                                           stroke_width=L), r=20))
    out.append(rect(52, 150, 52, 18, outlined(P.BLUE, L), r=6))
    # grip and trigger, held at the bottom centre
    out.append(path(rounded_polygon([(56, 250), (100, 250), (96, 316),
                                     (60, 316)], 12), outlined(P.BLUE, L)))
    out.append(path(rounded_polygon([(100, 262), (124, 272), (118, 290),
                                     (100, 284)], 6), outlined(P.YELLOW, 4)))
    out.append(gloss(48, 170, 14, 60, 0.5))
    if frame:
        import random
        rng = random.Random(70 + frame)
        puff = []
        for _ in range(5 + frame):
            r = rng.uniform(6, 10) + frame
            x = 78 + rng.uniform(-36, 36)
            y = 16 + rng.uniform(0, 10)
            puff.append((x, y, r))
        for x, y, r in puff:
            out.append(circle(x, y, r + 3, attrs(fill=P.INK)))
        for x, y, r in puff:
            out.append(circle(x, y, r, attrs(fill=P.WHITE)))
            out.append(circle(x - r * 0.3, y - r * 0.3, r * 0.25,
                              attrs(fill=P.SKY_PALE)))
    return "".join(out)


def rubber_duck():
    out = []
    body = smooth_closed([(44, 86), (70, 66), (120, 64), (152, 54), (150, 84),
                          (138, 112), (92, 122), (54, 114)])
    out.append(path(body, outlined(P.YELLOW, L)))
    out.append(path("M86,90 Q104,78 126,88 Q110,104 88,98 Z",
                    outlined(P.YELLOW_DARK, 3.5)))
    out.append(circle(64, 48, 30, outlined(P.YELLOW, L)))
    out.append(path(rounded_polygon([(42, 58), (12, 62), (20, 74), (44, 72)], 7),
                    outlined(P.ORANGE, L)))
    out.append(circle(62, 40, 7, attrs(fill=P.INK)))
    out.append(circle(60, 38, 2.5, attrs(fill=P.WHITE)))
    out.append(circle(80, 56, 6, attrs(fill=P.PINK, fill_opacity=0.6)))
    out.append(gloss(50, 24, 26, 7, 0.6))
    return "".join(out)


def spray_bottle():
    """The bottle hangs from the finger; the nozzle's mouth, up and to the
    left, is where the mist comes out."""
    out = []
    # bottle
    out.append(path(rounded_polygon([(76, 78), (150, 78), (160, 212),
                                     (66, 212)], 18), outlined(P.PINK, L)))
    out.append(rect(82, 120, 68, 54, outlined(P.WHITE, 3.5), r=10))
    out.append(path("M116,130 Q130,150 116,164 Q102,150 116,130 Z",
                    outlined(P.AQUA, 3)))
    out.append(gloss(84, 88, 12, 90, 0.45))
    # pump head with its nozzle pointing up and to the left
    out.append(rect(94, 56, 46, 26, outlined(P.CHROME, L), r=6))
    out.append(path(rounded_polygon([(20, 26), (60, 10), (158, 12), (160, 40),
                                     (80, 54), (30, 50)], 10),
                    outlined(P.AQUA, L)))
    out.append(path(rounded_polygon([(6, 16), (26, 8), (34, 40), (14, 44)], 5),
                    outlined(P.ORANGE, 4)))
    out.append(path(rounded_polygon([(96, 50), (118, 50), (110, 104),
                                     (96, 98)], 6), outlined(P.AQUA, 4)))
    out.append(gloss(56, 18, 80, 7, 0.5))
    return '<g transform="translate(0,-6)">' + "".join(out) + "</g>"


def towel():
    out = []
    body = rounded_polygon([(14, 34), (146, 22), (150, 104), (18, 114)], 18)
    out.append(path(body, outlined(P.PINK_LIGHT, L)))
    out.append(path(rounded_polygon([(14, 34), (146, 22), (148, 56), (16, 66)],
                                    14), outlined(P.PINK, L)))
    for i in range(6):
        x = 30 + i * 20
        out.append(path(f"M{pt(x, 70 - i)} L{pt(x + 2, 104 - i)}", attrs(
            stroke=P.PINK, stroke_width=4, stroke_linecap="round")))
    out.append(gloss(30, 32, 70, 8, 0.55))
    return "".join(out)


def polisher():
    out = []
    # body from under the pad down to the grip, then the pad on top
    out.append(path(rounded_polygon([(44, 52), (74, 30), (166, 140),
                                     (140, 162)], 18), outlined(P.PURPLE, L)))
    out.append(path(rounded_polygon([(126, 116), (152, 104), (164, 180),
                                     (136, 186)], 12), outlined(P.INK_SOFT, L)))
    out.append(rect(100, 92, 30, 12, outlined(P.YELLOW, 3), r=5))
    out.append(f'<g transform="rotate(-30 58 40)">'
               + ellipse(58, 50, 56, 20, outlined(P.YELLOW, L))
               + ellipse(58, 36, 46, 16, outlined(P.WHITE, L))
               + "</g>")
    out.append(path(sparkle_path(40, 24, 10, 14), outlined(P.YELLOW_LIGHT, 3)))
    out.append(gloss(84, 70, 36, 8, 0.5))
    return "".join(out)


def hair_dryer():
    out = []
    out.append(path(rounded_polygon([(132, 96), (174, 96), (180, 182),
                                     (144, 184)], 14), outlined(P.AQUA, L)))
    out.append(rect(146, 124, 20, 12, outlined(P.YELLOW, 3), r=4))
    body = rounded_polygon([(30, 44), (150, 28), (206, 40), (214, 70),
                            (206, 100), (150, 112), (30, 90)], 30)
    out.append(path(body, outlined(P.AQUA, L)))
    out.append(circle(168, 70, 26, outlined(P.AQUA_DARK, 4)))
    for a in range(0, 360, 60):
        r = math.radians(a)
        out.append(path(f"M{pt(168, 70)} L{pt(168 + 20 * math.cos(r), 70 + 20 * math.sin(r))}",
                        attrs(stroke=P.INK, stroke_width=3,
                              stroke_linecap="round")))
    out.append(path(rounded_polygon([(8, 46), (36, 42), (36, 92), (8, 88)], 6),
                    outlined(P.ORANGE, L)))
    out.append(gloss(50, 40, 80, 9, 0.5))
    return "".join(out)


def magic_wand():
    out = []
    out.append(path(rounded_polygon([(62, 74), (74, 64), (154, 146), (142, 156)],
                                    6), outlined(P.PURPLE, L)))
    for t in (0.3, 0.55, 0.8):
        x, y = 68 + (148 - 68) * t, 69 + (151 - 69) * t
        out.append(path(f"M{pt(x - 8, y + 8)} L{pt(x + 8, y - 8)}",
                        attrs(stroke=P.YELLOW, stroke_width=5,
                              stroke_linecap="round")))
    star = rounded_polygon(
        [(41 + r * math.cos(math.radians(-90 + 36 * i)),
          62 + r * math.sin(math.radians(-90 + 36 * i)))
         for i, r in enumerate([38, 16] * 5)], 4)
    out.append(path(star, outlined(P.YELLOW, L)))
    out.append(circle(33, 56, 4, attrs(fill=P.INK)))
    out.append(circle(49, 56, 4, attrs(fill=P.INK)))
    out.append(path("M34,68 Q41,74 48,68", attrs(stroke=P.INK, stroke_width=3,
                                                 fill="none",
                                                 stroke_linecap="round")))
    for x, y, s in [(10, 20, 7), (84, 22, 9), (92, 62, 6)]:
        out.append(path(sparkle_path(x, y, s, s * 1.4), outlined(P.WHITE, 2.5)))
    return "".join(out)


DRAW = {1: sponge, 2: shower, 3: scrub_brush, 4: foam_lance, 5: rubber_duck,
        6: spray_bottle, 7: towel, 8: polisher, 9: hair_dryer, 10: magic_wand}


def held_tool(k):
    w, h = SIZES[k]
    return document(w, h, DRAW[k]()), w, h


def foam_frame(n):
    """Use_tool41..43: the foam lance puffing, frames 1..3."""
    w, h = SIZES[4]
    return document(w, h, foam_lance(n)), w, h


# panel icons: the long tools are turned to lie across the slot
ICON_TURN = {2: 35, 4: 38}
# The icon shows the shower with a short hose, in a picture of this height.
ICON_HEIGHT = {2: 300}


def _icon_drawing(k):
    """(width, height, svg body) of the picture a panel icon frames."""
    w, h = SIZES[k]
    if k in ICON_HEIGHT:
        return w, ICON_HEIGHT[k], shower(ICON_HEIGHT[k])
    return w, h, DRAW[k]()
ICON_BOX = 84


def _content_box(k):
    """Pixel box (x0, y0, x1, y1) of what tool k's drawing covers, measured
    from a rendering, so the icon can frame the drawing itself."""
    import os
    import tempfile
    from PIL import Image
    from . import render
    w, h, body = _icon_drawing(k)
    svg = document(w, h, body)
    turn = ICON_TURN.get(k, 0)
    if turn:
        big = int(math.hypot(w, h)) + 2
        svg = document(big, big, f'<g transform="translate({big / 2},{big / 2}) '
                       f'rotate({turn}) translate({-w / 2},{-h / 2})">'
                       f'{body}</g>')
        w = h = big
    with tempfile.TemporaryDirectory() as d:
        png = os.path.join(d, "tool.png")
        render.svg_to_png(svg, png, os.path.join(d, "tool.svg"))
        with Image.open(png) as image:
            # pixels more than faintly covered: the soft edge of a shadow
            # does not widen the box
            covered = image.convert("RGBA").getchannel("A").point(
                lambda a: 255 if a > 24 else 0)
            x0, y0, x1, y1 = covered.getbbox()
    return x0, y0, x1, y1, w, h


def panel_icon(k):
    """Panel_ToolNo_k: a picture of tool k with its number, fits a slot."""
    s = 96
    w, h, inner = _icon_drawing(k)
    turn = ICON_TURN.get(k, 0)
    x0, y0, x1, y1, cw, ch = _content_box(k)
    scale = ICON_BOX / max(x1 - x0, y1 - y0)
    cx, cy = (x0 + x1) / 2, (y0 + y1) / 2
    if turn:
        inner = (f'<g transform="translate({cw / 2},{ch / 2}) rotate({turn}) '
                 f'translate({-w / 2},{-h / 2})">{inner}</g>')
    art = (f'<g transform="translate(46,46) scale({num(scale)}) '
           f'translate({num(-cx)},{num(-cy)})">{inner}</g>')
    label = str(k)
    size = 20
    tw, th = lettering.word_box(label, size, outline_extra=2.2, spacing=0.6)
    badge_r = 15
    bx, by = s - badge_r - 3, s - badge_r - 3
    badge = (circle(bx, by, badge_r, outlined(P.RED, 3))
             + lettering.word(label, bx - tw / 2, by - th / 2 + 0.5, size,
                              P.WHITE, outline_extra=2.2, highlight=False,
                              spacing=0.6))
    return document(s, s, art + badge), s, s
