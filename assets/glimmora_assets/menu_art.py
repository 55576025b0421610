"""The main menu's two cars (wheels and ornaments apart), the title logo
and the little car of the loading screen."""

from . import lettering
from . import palette as P
from .carkit import Mapping, draw, wheel
from .geometry import MENU_CAR_SIZE
from .svg import (attrs, circle, document, gloss, outlined, path, rect,
                  rounded_polygon, sparkle_path)


MENU_CARS = {
    # car1: a pink bubble car facing right; wheels at local (105, 77), (507, 77)
    1: dict(colour=P.PINK, dark=P.PINK_DARK, light=P.PINK_LIGHT, rim=P.WHITE,
            R=50, wheels=[(105, 77), (507, 77)], shade_y=96,
            outline=[(44, 40, 12), (14, 66, 20), (12, 150, 40), (44, 212, 60),
                     (170, 304, 80), (380, 312, 70), (476, 232, 50),
                     (590, 196, 40), (612, 128, 30), (606, 52, 18),
                     (572, 36, 12)],
            windows=[[(118, 212, 10), (190, 284, 40), (282, 290, 14),
                      (282, 212, 8)],
                     [(306, 212, 8), (306, 290, 14), (372, 288, 30),
                      (440, 216, 10)]],
            seams=[[(296, 206), (298, 60)]],
            handles=[(262, 186)],
            highlights=[([(70, 196), (300, 200), (560, 186)], 12)],
            lamps=[("head", 600, 150, 20, 34), ("tail", 18, 150, 14, 40)],
            bumpers=[(560, 70, 52, 26), (10, 70, 50, 26)]),
    # car2: an aqua camper van facing left; wheels at (123, 83), (498, 84)
    2: dict(colour=P.AQUA, dark=P.AQUA_DARK, light="#8ae8df", rim=P.YELLOW,
            R=52, wheels=[(123, 83), (498, 84)], shade_y=104,
            outline=[(84, 40, 12), (10, 66, 16), (8, 170, 30), (44, 250, 60),
                     (150, 330, 50), (560, 334, 40), (608, 300, 30),
                     (612, 60, 18), (580, 40, 12)],
            windows=[[(40, 204, 10), (68, 262, 30), (150, 300, 20),
                      (196, 300, 10), (196, 204, 8)],
                     [(222, 204, 8), (222, 300, 10), (380, 300, 10),
                      (380, 204, 8)],
                     [(404, 204, 8), (404, 300, 10), (574, 300, 20),
                      (586, 270, 10), (586, 204, 8)]],
            seams=[[(210, 198), (212, 60)], [(392, 198), (392, 60)]],
            handles=[(238, 180)],
            highlights=[([(30, 190), (300, 196), (590, 188)], 12)],
            lamps=[("head", 18, 150, 16, 36), ("tail", 604, 170, 12, 40)],
            bumpers=[(10, 74, 50, 26), (566, 74, 46, 26)]),
}


def _camper_stripe(T, lw):
    a = T(0, 196)
    b = T(640, 172)
    return rect(a[0], a[1], b[0] - a[0], b[1] - a[1],
                attrs(fill=P.WHITE, fill_opacity=0.9))


MENU_CARS[2]["stripes"] = [_camper_stripe]


def menu_car(k):
    w, h = MENU_CAR_SIZE
    body, defs = draw(MENU_CARS[k], Mapping(0, h), f"m{k}", with_wheels=False)
    return document(w, h, body, defs), w, h


def menu_wheel(k):
    s = 110
    rim = MENU_CARS[k]["rim"]
    hub = P.PINK if k == 1 else P.ORANGE
    return document(s, s, wheel(55, 55, 50, rim, P.LINE, spokes=5, hub=hub)), s, s


def ornament():
    """big.png: a big shine that sparkles on the clean menu cars."""
    s = 72
    body = (circle(36, 36, 20, attrs(fill=P.YELLOW_LIGHT, fill_opacity=0.35))
            + path(sparkle_path(36, 36, 32, 32, 0.2), outlined(P.WHITE, 4))
            + path(sparkle_path(36, 36, 14, 14, 0.25),
                   attrs(fill=P.YELLOW_LIGHT))
            + path(sparkle_path(58, 14, 8, 10, 0.25), outlined(P.WHITE, 2.5)))
    return document(s, s, body), s, s


def title():
    """tittle.png: the game's name in bubble letters over a ribbon."""
    w, h = 520, 250
    out = []
    size = 76
    tw, th = lettering.word_box("Glimmora", size)
    colours = [P.RED, P.ORANGE, P.YELLOW, P.GREEN, P.AQUA, P.BLUE, P.PURPLE,
               P.PINK]
    # bubbles behind the word
    for x, y, r in [(30, 40, 18), (486, 34, 22), (500, 120, 12), (16, 130, 10),
                    (250, 14, 10)]:
        out.append(circle(x, y, r, attrs(fill=P.WHITE, fill_opacity=0.35,
                                         stroke=P.WHITE, stroke_width=3)))
    out.append(lettering.word("Glimmora", (w - tw) / 2, 22, size, colours,
                              outline_extra=1.7,
                              tilt=[-4, 3, -2, 4, -3, 2, -4, 3]))
    # the ribbon
    ry, rh = 168, 62
    rw = 330
    rx = (w - rw) / 2
    for side in (-1, 1):
        ex = rx - 34 if side < 0 else rx + rw + 34
        ix = rx + 12 if side < 0 else rx + rw - 12
        out.append(path(rounded_polygon([(ex, ry + 10), (ix, ry + 10),
                                         (ix, ry + rh + 10), (ex, ry + rh + 10),
                                         (ex + side * -16, ry + rh / 2 + 10)],
                                        5), outlined(P.BLUE_DARK, 5)))
    out.append(rect(rx, ry, rw, rh, outlined(P.BLUE, 5), r=16))
    out.append(gloss(rx + 20, ry + 8, rw - 40, 9, 0.4))
    sub = 34
    sw, sh = lettering.word_box("car wash", sub)
    out.append(lettering.word("car wash", (w - sw) / 2, ry + (rh - sh) / 2 - 2,
                              sub, P.WHITE))
    for x, y in [(rx - 6, ry - 6), (rx + rw + 4, ry + rh)]:
        out.append(path(sparkle_path(x, y, 14, 17), outlined(P.YELLOW, 3)))
    return document(w, h, "".join(out)), w, h


LOADING_CAR = dict(
    colour=P.RED, dark=P.RED_DARK, light=P.RED_LIGHT, rim=P.CHROME, R=9,
    wheels=[(20, 11), (68, 11)], shade_y=16,
    outline=[(8, 6, 3), (4, 14, 4), (6, 24, 6), (24, 30, 6), (34, 46, 8),
             (62, 46, 8), (74, 30, 6), (86, 26, 5), (87, 10, 3), (80, 6, 2)],
    windows=[[(38, 30, 2), (40, 42, 3), (52, 42, 2), (52, 30, 2)],
             [(56, 30, 2), (56, 42, 2), (62, 42, 3), (70, 30, 2)]],
    lamps=[("head", 84, 20, 4, 6)],
)


def loading_car():
    """car.png: a small red car facing right that rides along the bar."""
    w, h = 90, 50
    # drawn a little smaller than its 90 x 50 grid, so no wheel meets the edge
    body, defs = draw(LOADING_CAR, Mapping(-2.9, 51.5, scale=0.94), "lc", line=3)
    return document(w, h, body, defs), w, h
