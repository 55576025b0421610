"""The five wash cars, the two main-menu cars and the loading-screen car.

The wash cars are described in the car-wash design space (1024 x 768, y up)
exactly where the game draws them: each image is centred on its car-body
point, so the body covers the coverage dots, and the dirt layers and the
water film, centred on their own points, are cut from the very same drawing.
Each image holds its car with a few pixels to spare on every side (the body
is not centred on its point, so one side has more). All five face right
(the front, with the headlamps, is at the large x end), the way they drive:
they come in from the left and leave to the right in car selection, in the
wash and in the photo scene. The main-menu cars face the way they come in:
car1 from the left faces right, car2 from the right faces left.
"""

from . import palette as P
from .carkit import Mapping, draw
from .geometry import CAR_BODY
from .svg import attrs, num, outlined, path, pt, rounded_polygon


def _box(T, x0, y0, x1, y1):
    """Image rectangle (x, y, width, height) between two design corners."""
    (ax, ay), (bx, by) = T(x0, y0), T(x1, y1)
    return min(ax, bx), min(ay, by), abs(bx - ax), abs(by - ay)


def _rect(box, style, r=None):
    x, y, w, h = box
    radius = f'rx="{num(r)}" ' if r is not None else ""
    return (f'<rect x="{num(x)}" y="{num(y)}" width="{num(w)}" '
            f'height="{num(h)}" {radius}{style}/>')


def _side_mirror(x, y, colour):
    """The wing mirror: a small rounded box, 30 x 22, reaching from (x, y)
    up and forwards (to the right), just ahead of the front side window."""
    def extra(T, lw):
        box = _box(T, x, y, x + 30, y + 22)
        return _rect(box, outlined(colour, lw * 0.7), box[3] / 2)
    return extra


def _taxi_sign(x0, x1, y0, y1):
    def extra(T, lw):
        bx, by, bw, bh = box = _box(T, x0, y0, x1, y1)
        body = _rect(box, outlined(P.CREAM, lw * 0.8), T.length(12))
        # three little checks on the sign
        cw = (bw - T.length(24)) / 3
        checks = "".join(
            _rect((bx + T.length(12) + i * cw + cw * 0.15, by + bh * 0.3,
                   cw * 0.7, bh * 0.4), f'fill="{P.INK}"', T.length(3))
            for i in range(3))
        return body + checks
    return extra


def _checker(y_top, y_bottom, x_start, x_end, size):
    def stripe(T, lw):
        out = []
        cols = int((x_end - x_start) / size)
        for c in range(cols):
            for r in range(2):
                if (c + r) % 2:
                    continue
                x = x_start + c * size
                y = y_top - r * size / 2
                out.append(_rect(_box(T, x, y, x + size, y - size / 2),
                                 f'fill="{P.INK}" fill-opacity="0.9"'))
        out.append(_rect(_box(T, x_start, y_top, x_start + cols * size,
                              y_bottom),
                         f'fill="none" stroke="{P.INK}" '
                         f'stroke-width="{num(lw * 0.4)}"'))
        return "".join(out)
    return stripe


def _racing_stripe(points):
    def stripe(T, lw):
        d = "M" + " L".join(pt(*T(x, y)) for x, y in points) + " Z"
        return path(d, attrs(fill=P.PINK_LIGHT, fill_opacity=0.9))
    return stripe


def _spoiler(wing, post):
    def extra(T, lw):
        d = rounded_polygon([T(x, y) for x, y in wing], T.length(6))
        p = rounded_polygon([T(x, y) for x, y in post], T.length(3))
        return path(p, outlined(P.PURPLE_DARK, lw * 0.7)) + path(
            d, outlined(P.PURPLE_DARK, lw * 0.8))
    return extra


def _roof_rack(x0, x1, posts):
    def extra(T, lw):
        out = [_rect(_box(T, x0, 582, x1, 570), outlined(P.GREY_DARK, lw * 0.7),
                     T.length(6))]
        for x in posts:
            out.append(_rect(_box(T, x - 8, 574, x + 8, 560),
                             outlined(P.GREY_DARK, lw * 0.6)))
        return "".join(out)
    return extra


def _roof_box(corners, colour, dark):
    """A luggage box on the roof, drawn under the body: its lower edge runs
    along the roof's outline, so only the box above the roof shows. corners
    are (x, y, corner radius)."""
    def under(T, lw):
        d = rounded_polygon([T(x, y) for x, y, _ in corners],
                            [T.length(r) for _, _, r in corners])
        out = [path(d, outlined(colour, lw * 0.8))]
        # a lid seam and a soft shine along the top
        top = max(y for _, y, _ in corners)
        xs = [x for x, _, _ in corners]
        x0, x1 = min(xs) + 40, max(xs) - 60
        a, b = T(x0, top - 16), T(x1, top - 16)
        out.append(path(f"M{pt(*a)} L{pt(*b)}", attrs(
            stroke=dark, stroke_width=lw * 0.5, stroke_linecap="round")))
        a, b = T(x0 + 20, top - 7), T(x0 + 160, top - 7)
        out.append(path(f"M{pt(*a)} L{pt(*b)}", attrs(
            stroke=P.WHITE, stroke_width=lw * 0.9, stroke_linecap="round",
            stroke_opacity=0.6)))
        return "".join(out)
    return under


def _grille(x0, y0, x1, y1, bars):
    def extra(T, lw):
        bx, by, bw, bh = box = _box(T, x0, y0, x1, y1)
        out = [_rect(box, outlined(P.GREY_DARK, lw * 0.6), T.length(6))]
        for i in range(1, bars):
            y = by + bh * i / bars
            out.append(path(f"M{pt(bx + 2, y)} L{pt(bx + bw - 2, y)}", attrs(
                stroke=P.INK, stroke_width=lw * 0.4)))
        return "".join(out)
    return extra


def _fender_flare(x, y, r, colour):
    def extra(T, lw):
        cx, cy = T(x, y)
        rr = T.length(r)
        return path(
            f"M{pt(cx - rr, cy + T.length(4))} A{num(rr)},{num(rr)} 0 0,1 "
            f"{pt(cx + rr, cy + T.length(4))}",
            attrs(fill="none", stroke=P.INK, stroke_width=lw * 2.6,
                  stroke_linecap="round")) + path(
            f"M{pt(cx - rr, cy + T.length(4))} A{num(rr)},{num(rr)} 0 0,1 "
            f"{pt(cx + rr, cy + T.length(4))}",
            attrs(class_="paint", fill="none", stroke=colour,
                  stroke_width=lw * 1.5, stroke_linecap="round"))
    return extra


def _sliding_rail(x0, x1, y):
    def extra(T, lw):
        a, b = T(x0, y), T(x1, y)
        return path(f"M{pt(*a)} L{pt(*b)}", attrs(stroke=P.INK_SOFT,
                                                 stroke_width=lw * 0.5,
                                                 stroke_linecap="round"))
    return extra


WASH_CARS = {
    # 1: red hatchback, round and friendly, with a short round nose
    1: dict(
        size=(846, 388), colour=P.RED, dark=P.RED_DARK, light=P.RED_LIGHT,
        rim=P.CHROME, R=66, wheels=[(246, 270), (713, 270)], shade_y=280,
        outline=[(138, 210, 12), (104, 232, 20), (98, 300, 30),
                 (106, 398, 40), (140, 468, 50), (222, 540, 50),
                 (338, 574, 60), (600, 574, 60), (716, 548, 50),
                 (800, 486, 50), (846, 410, 40), (864, 320, 30),
                 (856, 232, 20), (822, 210, 12)],
        windows=[[(206, 438, 8), (206, 450, 16), (258, 514, 24),
                  (332, 548, 24), (466, 548, 14), (466, 438, 10)],
                 [(494, 438, 10), (494, 548, 14), (604, 548, 24),
                  (690, 516, 24), (756, 450, 16), (756, 438, 8)]],
        seams=[[(480, 432), (478, 238)]],
        handles=[(520, 398)],
        highlights=[([(168, 406), (438, 420), (708, 414)], 14),
                    ([(796, 452), (838, 380)], 10)],
        lamps=[("head", 846, 330, 30, 46), ("tail", 106, 392, 18, 62),
               ("blink", 842, 262, 14, 14)],
        bumpers=[(790, 258, 76, 30), (92, 258, 66, 30)],
        extras=[_side_mirror(750, 448, P.RED)],
    ),
    # 2: purple sports coupe, low and long, a wedge nose and a rear wing,
    # with a long luggage box on its roof
    2: dict(
        size=(862, 456), colour=P.PURPLE, dark=P.PURPLE_DARK,
        light=P.PURPLE_LIGHT, rim=P.YELLOW, R=68,
        wheels=[(242, 245), (716, 245)], shade_y=262,
        outline=[(136, 184, 12), (90, 202, 18), (76, 270, 30),
                 (80, 340, 30), (108, 396, 40), (216, 470, 60),
                 (356, 514, 70), (568, 523, 70), (740, 470, 60),
                 (848, 396, 40), (876, 340, 30), (880, 270, 30),
                 (866, 202, 18), (820, 184, 12)],
        windows=[[(216, 400, 10), (240, 444, 24), (346, 494, 30),
                  (442, 496, 12), (442, 400, 8)],
                 [(466, 400, 8), (466, 496, 12), (560, 498, 20),
                  (690, 462, 30), (770, 402, 10)]],
        seams=[[(454, 396), (452, 214)]],
        handles=[(494, 370)],
        highlights=[([(156, 376), (436, 390), (716, 384)], 12),
                    ([(790, 400), (860, 350)], 10)],
        stripes=[_racing_stripe([(866, 286), (656, 336), (96, 330),
                                 (86, 300), (656, 304), (866, 262)])],
        lamps=[("head", 864, 300, 26, 34), ("tail", 84, 330, 16, 44),
               ("blink", 860, 236, 14, 12)],
        bumpers=[(816, 236, 70, 26), (70, 232, 66, 26)],
        under=[_roof_box([(262, 484, 6), (250, 556, 26), (300, 566, 30),
                          (640, 566, 30), (716, 548, 30), (772, 500, 16),
                          (762, 455, 4), (700, 482, 10), (649, 498, 10),
                          (605, 510, 10), (556, 518, 10), (505, 520, 10),
                          (446, 518, 10), (398, 515, 10), (357, 510, 10),
                          (330, 504, 10), (286, 492, 10)],
                         P.AQUA, P.AQUA_DARK)],
        extras=[_spoiler([(166, 404), (72, 430), (66, 412), (144, 384)],
                         [(130, 396), (114, 420), (104, 418), (116, 390)]),
                _side_mirror(764, 408, P.PURPLE)],
    ),
    # 3: yellow taxi cab, a tall upright cabin with a roof sign and checks
    3: dict(
        size=(822, 436), colour=P.YELLOW, dark=P.YELLOW_DARK,
        light=P.YELLOW_LIGHT, rim=P.CHROME, R=64,
        wheels=[(268, 262), (742, 262)], shade_y=276,
        outline=[(152, 210, 12), (118, 236, 18), (118, 366, 30),
                 (148, 428, 40), (214, 470, 30), (252, 566, 40),
                 (700, 566, 40), (796, 480, 30), (858, 430, 40),
                 (886, 366, 30), (888, 236, 18), (854, 212, 12)],
        windows=[[(262, 424, 8), (262, 500, 20), (292, 540, 24),
                  (486, 540, 10), (486, 424, 8)],
                 [(510, 424, 8), (510, 540, 10), (676, 540, 24),
                  (756, 466, 16), (756, 424, 8)]],
        seams=[[(498, 418), (496, 236)], [(258, 414), (248, 300)]],
        handles=[(534, 394), (314, 394)],
        highlights=[([(144, 392), (484, 406), (764, 400)], 12)],
        stripes=[_checker(340, 316, 284, 704, 24)],
        lamps=[("head", 878, 330, 28, 42), ("tail", 124, 380, 16, 48),
               ("blink", 876, 266, 14, 14)],
        bumpers=[(822, 256, 76, 30), (106, 256, 50, 30)],
        extras=[_taxi_sign(440, 580, 556, 588),
                _side_mirror(730, 430, P.YELLOW)],
    ),
    # 4: green jeep, boxy, high, big wheels and a roof rack
    4: dict(
        size=(822, 410), colour=P.GREEN, dark=P.GREEN_DARK,
        light=P.GREEN_LIGHT, rim=P.ORANGE, R=74,
        wheels=[(254, 266), (720, 266)], shade_y=292,
        outline=[(134, 214, 10), (100, 236, 14), (104, 440, 20),
                 (118, 540, 24), (170, 568, 30), (724, 568, 20),
                 (782, 444, 20), (856, 438, 20), (874, 408, 16),
                 (870, 234, 14), (830, 214, 10)],
        windows=[[(144, 424, 8), (144, 500, 12), (160, 544, 20),
                  (306, 544, 12), (306, 424, 8)],
                 [(330, 424, 8), (330, 544, 12), (476, 544, 12),
                  (476, 424, 8)],
                 [(500, 424, 8), (500, 544, 12), (700, 544, 16),
                  (752, 476, 8), (752, 424, 8)]],
        seams=[[(488, 418), (486, 246)], [(318, 418), (318, 300)]],
        handles=[(526, 396), (352, 396)],
        highlights=[([(120, 400), (450, 408), (720, 402)], 12),
                    ([(798, 426), (846, 422)], 8)],
        lamps=[("head", 866, 384, 22, 30), ("tail", 106, 470, 14, 40),
               ("fog", 854, 272, 22, 18)],
        bumpers=[(792, 250, 94, 36), (84, 250, 60, 34)],
        extras=[_grille(838, 362, 874, 296, 4),
                _roof_rack(200, 660, (230, 430, 630)),
                _fender_flare(254, 266, 90, P.GREEN_DARK),
                _fender_flare(720, 266, 90, P.GREEN_DARK),
                _side_mirror(746, 430, P.GREEN)],
    ),
    # 5: blue minivan, one tall rounded box with a sliding door
    5: dict(
        size=(812, 390), colour=P.BLUE, dark=P.BLUE_DARK, light=P.BLUE_LIGHT,
        rim=P.CHROME, R=62, wheels=[(258, 263), (732, 263)], shade_y=282,
        outline=[(142, 212, 12), (108, 240, 18), (110, 420, 30),
                 (134, 530, 50), (224, 570, 60), (720, 570, 60),
                 (850, 470, 60), (876, 400, 30), (878, 240, 18),
                 (842, 212, 12)],
        windows=[[(144, 430, 10), (150, 506, 24), (200, 542, 30),
                  (320, 542, 14), (320, 430, 10)],
                 [(344, 430, 10), (344, 542, 14), (520, 542, 14),
                  (520, 430, 10)],
                 [(544, 430, 10), (544, 542, 14), (700, 542, 30),
                  (790, 480, 30), (812, 430, 10)]],
        seams=[[(532, 424), (530, 236)], [(332, 424), (332, 236)]],
        handles=[(558, 396), (508, 396)],
        highlights=[([(124, 406), (464, 418), (774, 412)], 14),
                    ([(836, 430), (864, 380)], 10)],
        lamps=[("head", 870, 330, 24, 48), ("tail", 112, 440, 16, 70),
               ("blink", 868, 272, 14, 14)],
        bumpers=[(808, 256, 80, 30), (96, 256, 48, 30)],
        extras=[_sliding_rail(294, 514, 420),
                _side_mirror(806, 440, P.BLUE)],
    ),
}


def wash_mapping(k, point=None, size=None):
    """Mapping of car k's design space into an image centred on `point`."""
    px, py = point or CAR_BODY[k]
    w, h = size or WASH_CARS[k]["size"]
    return Mapping(px - w / 2, py + h / 2)


def wash_car_svg(k):
    """(svg body, defs, width, height) of the clean wash car k."""
    car = WASH_CARS[k]
    w, h = car["size"]
    body, defs = draw(car, wash_mapping(k), f"c{k}")
    return body, defs, w, h


