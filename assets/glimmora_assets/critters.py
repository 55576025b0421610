"""The cat, the octopus, the hint hand, and the small marks of the wash:
bubbles, sparkles, soap marks and paint splats."""

import math
import random

from . import palette as P
from .svg import (attrs, blob, circle, document, ellipse, gloss, outlined,
                  path, pt, radial_gradient, rounded_polygon, smooth_closed,
                  smooth_open, sparkle_path)

CAT = "#ffa24a"
CAT_DARK = "#e07d25"
CAT_FAR = "#e88c37"


def _leg(x, y, angle, length, colour, width=13):
    a = math.radians(angle)
    fx, fy = x + length * math.sin(a), y + length * math.cos(a)
    return (path(f"M{pt(x, y)} L{pt(fx, fy)}", attrs(
        stroke=P.INK, stroke_width=width + 6, stroke_linecap="round"))
        + path(f"M{pt(x, y)} L{pt(fx, fy)}", attrs(
            stroke=colour, stroke_width=width, stroke_linecap="round")))


def cat_frame(i):
    """Cat_animation_i (1..7): one step of a walk to the right."""
    w, h = 160, 124
    phase = 2 * math.pi * (i - 1) / 7
    bob = 2.5 * abs(math.sin(phase))
    swing = 24
    body_y = 56 - bob
    out = []
    # far legs, behind the body
    out.append(_leg(50, body_y + 8, swing * math.sin(phase + math.pi), 34,
                    CAT_FAR))
    out.append(_leg(100, body_y + 8, swing * math.sin(phase), 34, CAT_FAR))
    # tail, swaying with the step
    sway = 8 * math.sin(phase)
    tail = smooth_open([(36, body_y), (18, body_y - 10),
                        (12 + sway * 0.5, body_y - 30),
                        (20 + sway, body_y - 46)])
    out.append(path(tail, attrs(stroke=P.INK, stroke_width=18, fill="none",
                                stroke_linecap="round")))
    out.append(path(tail, attrs(stroke=CAT, stroke_width=11, fill="none",
                                stroke_linecap="round")))
    # body with stripes and a cream belly
    out.append(ellipse(75, body_y, 44, 23, outlined(CAT, P.LINE_MEDIUM)))
    out.append(ellipse(78, body_y + 11, 30, 9, attrs(fill=P.CREAM)))
    for x in (58, 72, 86):
        out.append(path(f"M{pt(x, body_y - 22)} Q{pt(x - 4, body_y - 12)} "
                        f"{pt(x, body_y - 6)}", attrs(
            stroke=CAT_DARK, stroke_width=5, fill="none",
            stroke_linecap="round")))
    # near legs, in front
    out.append(_leg(56, body_y + 10, swing * math.sin(phase), 34, CAT))
    out.append(_leg(96, body_y + 10, swing * math.sin(phase + math.pi), 34, CAT))
    # head
    hx, hy = 118, body_y - 22
    out.append(path(rounded_polygon([(hx - 18, hy - 10), (hx - 14, hy - 34),
                                     (hx - 2, hy - 16)], 3),
                    outlined(CAT, P.LINE_SMALL + 1)))
    out.append(path(rounded_polygon([(hx + 4, hy - 16), (hx + 16, hy - 34),
                                     (hx + 20, hy - 8)], 3),
                    outlined(CAT, P.LINE_SMALL + 1)))
    out.append(circle(hx, hy, 22, outlined(CAT, P.LINE_MEDIUM)))
    out.append(path(rounded_polygon([(hx + 8, hy - 28), (hx + 14, hy - 25),
                                     (hx + 12, hy - 16)], 2),
                    attrs(fill=P.PINK_LIGHT)))
    out.append(ellipse(hx + 9, hy + 8, 11, 8, attrs(fill=P.CREAM)))
    blink = i == 4
    for ex in (hx - 4, hx + 10):
        if blink:
            out.append(path(f"M{pt(ex - 4, hy - 3)} Q{pt(ex, hy + 1)} "
                            f"{pt(ex + 4, hy - 3)}", attrs(
                stroke=P.INK, stroke_width=3, fill="none",
                stroke_linecap="round")))
        else:
            out.append(ellipse(ex, hy - 3, 4, 5.5, attrs(fill=P.INK)))
            out.append(circle(ex + 1.3, hy - 5, 1.6, attrs(fill=P.WHITE)))
    out.append(path(rounded_polygon([(hx + 13, hy + 4), (hx + 19, hy + 4),
                                     (hx + 16, hy + 8)], 1.5),
                    attrs(fill=P.PINK)))
    for dy in (-1, 3):
        out.append(path(f"M{pt(hx + 22, hy + 6)} L{pt(hx + 34, hy + 4 + dy * 2)}",
                        attrs(stroke=P.INK, stroke_width=1.8,
                              stroke_linecap="round")))
    out.append(circle(hx - 8, hy + 8, 4, attrs(fill=P.PINK, fill_opacity=0.5)))
    out.append(gloss(hx - 12, hy - 18, 14, 5, 0.5))
    # a little room round the cat, so that no paw or ear meets the edge
    return document(w, h, f'<g transform="translate(4,6)">{"".join(out)}</g>'), w, h


def octopus(frame):
    """octopus.png (frame 0) and octopus1.png (frame 1): two wriggles."""
    s = 90
    out = []
    # five arms hanging under the head, the outer ones drawn first so every
    # arm keeps its own outline
    arms = {}
    for j in range(5):
        u = (j - 2) / 2.0                    # -1 left arm .. +1 right arm
        bx = 45 + u * 22
        tx = 45 + u * 25
        wave = (1 if (j + frame) % 2 else -1) * 5
        tip_y = 80 - (10 * abs(u) if frame else 3 * abs(u))
        arms[j] = smooth_open([(bx, 50), (bx + u * 4 + wave, 63),
                               (tx - wave, 73), (tx + wave * 1.1, tip_y),
                               (tx + wave * 1.8, tip_y - 5)])
    for j in (0, 4, 1, 3, 2):
        out.append(path(arms[j], attrs(stroke=P.INK, stroke_width=13,
                                       fill="none", stroke_linecap="round",
                                       stroke_linejoin="round")))
        out.append(path(arms[j], attrs(stroke=P.PINK, stroke_width=7,
                                       fill="none", stroke_linecap="round",
                                       stroke_linejoin="round")))
    squash = 3 if frame else 0
    head = smooth_closed([(45, 8 + squash), (72 + squash, 22 + squash),
                          (76 + squash, 46), (62, 60), (28, 60),
                          (14 - squash, 46), (18 - squash, 22 + squash)])
    out.append(path(head, outlined(P.PINK, P.LINE_MEDIUM)))
    for x, y, r in [(58, 20, 4), (66, 32, 3), (26, 24, 3)]:
        out.append(circle(x, y + squash, r, attrs(fill=P.PINK_DARK,
                                                  fill_opacity=0.6)))
    look = 1.5 if frame else -1.0
    for ex in (34, 56):
        out.append(circle(ex, 38, 9, outlined(P.WHITE, 3)))
        out.append(circle(ex + look, 39, 5, attrs(fill=P.INK)))
        out.append(circle(ex + look + 1.5, 37, 1.8, attrs(fill=P.WHITE)))
    mouth = "M38,50 Q45,57 52,50" if frame else "M39,51 Q45,55 51,51"
    out.append(path(mouth, attrs(stroke=P.INK, stroke_width=3, fill="none",
                                 stroke_linecap="round")))
    out.append(circle(26, 48, 4, attrs(fill=P.PINK_DARK, fill_opacity=0.5)))
    out.append(circle(64, 48, 4, attrs(fill=P.PINK_DARK, fill_opacity=0.5)))
    out.append(gloss(28, 14 + squash, 22, 6, 0.55))
    return document(s, s, "".join(out)), s, s


def hint_hand():
    """A gloved hand pointing down at the tool panel."""
    w, h = 100, 120
    out = []
    palm = rounded_polygon([(22, 14), (78, 14), (84, 62), (62, 74), (34, 74),
                            (18, 58)], 16)
    cuff = rounded_polygon([(20, 4), (80, 4), (80, 20), (20, 20)], 6)
    out.append(path(cuff, outlined(P.BLUE, P.LINE_MEDIUM)))
    out.append(path(palm, outlined(P.WHITE, P.LINE_MEDIUM)))
    # curled fingers across the palm, the index finger pointing down
    for x in (58, 70):
        out.append(path(f"M{pt(x, 56)} Q{pt(x + 6, 66)} {pt(x - 2, 72)}",
                        attrs(stroke=P.INK, stroke_width=3.5, fill="none",
                              stroke_linecap="round")))
    finger = rounded_polygon([(36, 60), (54, 60), (54, 110), (36, 110)], 9)
    out.append(path(finger, outlined(P.WHITE, P.LINE_MEDIUM)))
    out.append(path(rounded_polygon([(14, 36), (26, 30), (34, 58), (22, 64)], 7),
                    outlined(P.WHITE, P.LINE_MEDIUM)))
    out.append(gloss(30, 22, 36, 7, 0.8))
    for i in range(3):
        a = math.radians(200 + 70 * i)
        out.append(path(f"M{pt(45 + 16 * math.cos(a), 112 + 10 * math.sin(a))} "
                        f"L{pt(45 + 26 * math.cos(a), 112 + 16 * math.sin(a))}",
                        attrs(stroke=P.YELLOW, stroke_width=4,
                              stroke_linecap="round")))
    return document(w, h, "".join(out)), w, h


def bubble():
    s = 50
    defs = radial_gradient("film", [(0, P.WHITE, 0.1), (0.75, P.SKY, 0.25),
                                    (0.92, P.PINK_LIGHT, 0.45),
                                    (1, P.AQUA, 0.6)], cx=0.45, cy=0.42,
                           r=0.55)
    body = (circle(25, 25, 21, attrs(fill="url(#film)", stroke="#3f95e6",
                                     stroke_width=2.5))
            + path("M12,20 A14,14 0 0,1 24,9", attrs(
                stroke=P.WHITE, stroke_width=4, fill="none",
                stroke_linecap="round", stroke_opacity=0.95))
            + circle(33, 34, 2.5, attrs(fill=P.WHITE, fill_opacity=0.8)))
    return document(s, s, body, defs), s, s


def sparkle():
    s = 40
    defs = radial_gradient("shine", [(0, P.WHITE, 1), (0.5, P.YELLOW_LIGHT, 1),
                                     (1, P.YELLOW, 1)])
    body = (circle(20, 20, 12, attrs(fill=P.YELLOW_LIGHT, fill_opacity=0.35))
            + path(sparkle_path(20, 20, 17, 17), attrs(
                fill="url(#shine)", stroke=P.INK, stroke_width=2,
                stroke_linejoin="round"))
            + circle(20, 20, 3, attrs(fill=P.WHITE)))
    return document(s, s, body, defs), s, s


def soap_mark():
    """mask_dot.png: drawn at twice the size, the towel's marks together make
    a soapy film; each is a soft white blob with a hint of blue."""
    s = 16
    defs = radial_gradient("soap", [(0, P.WHITE, 0.95), (0.55, P.WHITE, 0.8),
                                    (0.8, P.SKY_PALE, 0.45),
                                    (1, P.SKY_PALE, 0)])
    body = (circle(8, 8, 7.2, attrs(fill="url(#soap)"))
            + circle(6, 6, 1.6, attrs(fill=P.WHITE)))
    return document(s, s, body, defs), s, s


def paint_splat(n):
    """Color_Dirt1/2: light grey splats; the game tints them pink and green."""
    w, h = 72, 60
    rng = random.Random(500 + n)
    out = []
    main = blob(36, 28, 19 if n == 1 else 17, rng, lobes=11, wobble=0.32)
    drops = []
    for _ in range(6 if n == 1 else 8):
        a = rng.uniform(0, 2 * math.pi)
        d = rng.uniform(22, 28)
        drops.append((36 + d * math.cos(a), 28 + d * 0.8 * math.sin(a),
                      rng.uniform(2.5, 5)))
    drip_x = [28, 44] if n == 1 else [22, 38, 50]
    for x in drip_x:
        length = rng.uniform(10, 20)
        out.append(path(f"M{pt(x, 30)} L{pt(x, 30 + length)}", attrs(
            stroke="#8c8c8c", stroke_width=11, stroke_linecap="round")))
        out.append(path(f"M{pt(x, 30)} L{pt(x, 30 + length)}", attrs(
            stroke="#f2f2f2", stroke_width=7, stroke_linecap="round")))
    out.append(path(main, attrs(fill="#f2f2f2", stroke="#8c8c8c",
                                stroke_width=2.5, stroke_linejoin="round")))
    for x, y, r in drops:
        out.append(circle(x, y, r, attrs(fill="#f2f2f2", stroke="#8c8c8c",
                                         stroke_width=2)))
    out.append(path(blob(32, 24, 8, rng, 7, 0.3), attrs(fill="#c4c4c4")))
    out.append(circle(40, 20, 3, attrs(fill="#ffffff")))
    return document(w, h, "".join(out)), w, h
