"""The five wash cars, the two main-menu cars and the loading-screen car.

The wash cars are described in the car-wash design space (1024 x 768, y up)
exactly where the game draws them: each image is centred on its car-body
point, so the body covers the coverage dots, and the dirt layers and the
water film, centred on their own points, are cut from the very same drawing.
Each image holds its car with a few pixels to spare on every side (the body
is not centred on its point, so one side has more). All cars face left (the
front is at the small x end).
"""

from . import palette as P
from .carkit import Mapping, draw
from .geometry import CAR_BODY
from .svg import attrs, num, outlined, path, pt, rounded_polygon


def _side_mirror(x, y, colour):
    def extra(T, lw):
        px, py = T(x, y)
        w, h = T.length(30), T.length(22)
        return (f'<rect x="{num(px - w)}" y="{num(py - h)}" width="{num(w)}" '
                f'height="{num(h)}" rx="{num(h / 2)}" '
                + outlined(colour, lw * 0.7) + "/>")
    return extra


def _taxi_sign(T, lw):
    x0, y0 = T(470, 562)
    x1, y1 = T(590, 530)
    body = (f'<rect x="{num(x0)}" y="{num(y0)}" width="{num(x1 - x0)}" '
            f'height="{num(y1 - y0)}" rx="{num(T.length(12))}" '
            + outlined(P.CREAM, lw * 0.8) + "/>")
    # three little checks on the sign
    cw = (x1 - x0 - T.length(24)) / 3
    checks = "".join(
        f'<rect x="{num(x0 + T.length(12) + i * cw + cw * 0.15)}" '
        f'y="{num(y0 + (y1 - y0) * 0.3)}" width="{num(cw * 0.7)}" '
        f'height="{num((y1 - y0) * 0.4)}" rx="{num(T.length(3))}" '
        f'fill="{P.INK}"/>' for i in range(3))
    return body + checks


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
                a = T(x, y)
                b = T(x + size, y - size / 2)
                out.append(f'<rect x="{num(a[0])}" y="{num(a[1])}" '
                           f'width="{num(b[0] - a[0])}" height="{num(b[1] - a[1])}" '
                           f'fill="{P.INK}" fill-opacity="0.9"/>')
        a = T(x_start, y_top)
        b = T(x_start + cols * size, y_bottom)
        out.append(f'<rect x="{num(a[0])}" y="{num(a[1])}" '
                   f'width="{num(b[0] - a[0])}" height="{num(b[1] - a[1])}" '
                   f'fill="none" stroke="{P.INK}" stroke-width="{num(lw * 0.4)}"/>')
        return "".join(out)
    return stripe


def _racing_stripe(T, lw):
    pts = [T(x, y) for x, y in [(90, 286), (300, 336), (860, 330), (870, 300),
                                (300, 304), (90, 262)]]
    d = "M" + " L".join(pt(*p) for p in pts) + " Z"
    return path(d, attrs(fill=P.PINK_LIGHT, fill_opacity=0.9))


def _spoiler(T, lw):
    d = rounded_polygon([T(x, y) for x, y in
                         [(790, 404), (884, 430), (890, 412), (812, 384)]],
                        T.length(6))
    post = rounded_polygon([T(x, y) for x, y in
                            [(826, 396), (842, 420), (852, 418), (840, 390)]],
                           T.length(3))
    return path(post, outlined(P.PURPLE_DARK, lw * 0.7)) + path(
        d, outlined(P.PURPLE_DARK, lw * 0.8))


def _roof_rack(T, lw):
    out = []
    bar_a, bar_b = T(350, 582), T(770, 570)
    out.append(f'<rect x="{num(bar_a[0])}" y="{num(bar_a[1])}" '
               f'width="{num(bar_b[0] - bar_a[0])}" height="{num(bar_b[1] - bar_a[1])}" '
               f'rx="{num(T.length(6))}" ' + outlined(P.GREY_DARK, lw * 0.7) + "/>")
    for x in (380, 560, 740):
        a, b = T(x - 8, 574), T(x + 8, 560)
        out.append(f'<rect x="{num(a[0])}" y="{num(a[1])}" '
                   f'width="{num(b[0] - a[0])}" height="{num(b[1] - a[1])}" '
                   + outlined(P.GREY_DARK, lw * 0.6) + "/>")
    return "".join(out)


def _grille(x0, y0, x1, y1, bars):
    def extra(T, lw):
        a, b = T(x0, y0), T(x1, y1)
        out = [f'<rect x="{num(a[0])}" y="{num(a[1])}" width="{num(b[0] - a[0])}" '
               f'height="{num(b[1] - a[1])}" rx="{num(T.length(6))}" '
               + outlined(P.GREY_DARK, lw * 0.6) + "/>"]
        for i in range(1, bars):
            y = a[1] + (b[1] - a[1]) * i / bars
            out.append(path(f"M{pt(a[0] + 2, y)} L{pt(b[0] - 2, y)}", attrs(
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


def _sliding_rail(T, lw):
    a, b = T(470, 420), T(690, 420)
    return path(f"M{pt(*a)} L{pt(*b)}", attrs(stroke=P.INK_SOFT,
                                             stroke_width=lw * 0.5,
                                             stroke_linecap="round"))


WASH_CARS = {
    # 1: red hatchback, round and friendly
    1: dict(
        size=(846, 388), colour=P.RED, dark=P.RED_DARK, light=P.RED_LIGHT,
        rim=P.CHROME, R=66, wheels=[(245, 270), (712, 270)], shade_y=280,
        outline=[(140, 210, 12), (106, 234, 20), (100, 300, 30),
                 (126, 344, 36), (178, 384, 40), (208, 444, 60),
                 (270, 526, 60), (360, 570, 50), (620, 574, 60),
                 (736, 540, 50), (818, 468, 50), (852, 398, 40),
                 (860, 300, 30), (854, 232, 20), (820, 210, 12)],
        windows=[[(246, 438, 10), (302, 516, 30), (372, 546, 20),
                  (480, 548, 14), (480, 438, 10)],
                 [(508, 438, 10), (508, 548, 14), (626, 548, 24),
                  (700, 514, 24), (752, 450, 16), (752, 438, 8)]],
        seams=[[(494, 432), (496, 238)]],
        handles=[(458, 398)],
        highlights=[([(250, 414), (520, 420), (790, 406)], 14),
                    ([(130, 330), (180, 366)], 10)],
        lamps=[("head", 116, 304, 30, 46), ("tail", 852, 392, 18, 62),
               ("blink", 120, 258, 14, 14)],
        bumpers=[(92, 258, 76, 30), (800, 258, 66, 30)],
        extras=[_side_mirror(252, 448, P.RED)],
    ),
    # 2: purple sports coupe, low and long
    2: dict(
        size=(862, 360), colour=P.PURPLE, dark=P.PURPLE_DARK,
        light=P.PURPLE_LIGHT, rim=P.YELLOW, R=68,
        wheels=[(240, 245), (714, 245)], shade_y=262,
        outline=[(130, 188, 14), (80, 212, 20), (74, 262, 30),
                 (104, 312, 40), (184, 360, 50), (214, 404, 36),
                 (278, 498, 56), (430, 518, 60), (600, 514, 70),
                 (740, 470, 60), (848, 396, 40), (876, 340, 30),
                 (880, 270, 30), (866, 202, 18), (820, 184, 12)],
        windows=[[(252, 402, 10), (304, 482, 30), (440, 498, 20),
                  (500, 496, 12), (500, 400, 8)],
                 [(524, 400, 8), (524, 496, 12), (610, 494, 30),
                  (716, 444, 24), (740, 400, 10)]],
        seams=[[(508, 396), (512, 214)]],
        handles=[(474, 370)],
        highlights=[([(280, 384), (560, 390), (800, 376)], 12),
                    ([(110, 318), (196, 346)], 10)],
        stripes=[_racing_stripe],
        lamps=[("head", 92, 290, 26, 34), ("tail", 872, 330, 16, 44),
               ("blink", 96, 236, 14, 12)],
        bumpers=[(70, 236, 70, 26), (820, 232, 66, 26)],
        extras=[_spoiler, _side_mirror(280, 408, P.PURPLE)],
    ),
    # 3: yellow taxi cab, a sedan with a roof sign and checks
    3: dict(
        size=(822, 394), colour=P.YELLOW, dark=P.YELLOW_DARK,
        light=P.YELLOW_LIGHT, rim=P.CHROME, R=64,
        wheels=[(262, 262), (736, 262)], shade_y=276,
        outline=[(150, 212, 12), (118, 236, 18), (114, 300, 26),
                 (140, 342, 34), (206, 378, 40), (240, 424, 50),
                 (306, 514, 60), (400, 538, 40), (650, 538, 50),
                 (768, 462, 40), (856, 420, 40), (886, 366, 30),
                 (886, 236, 18), (852, 210, 12)],
        windows=[[(266, 424, 10), (320, 500, 30), (400, 518, 14),
                  (498, 518, 10), (498, 424, 8)],
                 [(522, 424, 8), (522, 518, 10), (640, 518, 30),
                  (736, 452, 20), (736, 424, 8)]],
        seams=[[(510, 418), (512, 236)], [(746, 414), (756, 300)]],
        handles=[(474, 394), (690, 394)],
        highlights=[([(240, 400), (520, 406), (860, 392)], 12)],
        stripes=[_checker(340, 316, 300, 720, 24)],
        lamps=[("head", 126, 306, 28, 42), ("tail", 880, 380, 16, 48),
               ("blink", 128, 256, 14, 14)],
        bumpers=[(106, 256, 76, 30), (848, 256, 50, 30)],
        extras=[_taxi_sign, _side_mirror(276, 430, P.YELLOW)],
    ),
    # 4: green jeep, boxy, high, big wheels and a roof rack
    4: dict(
        size=(822, 410), colour=P.GREEN, dark=P.GREEN_DARK,
        light=P.GREEN_LIGHT, rim=P.ORANGE, R=74,
        wheels=[(250, 266), (716, 266)], shade_y=292,
        outline=[(140, 214, 10), (100, 234, 14), (94, 334, 20),
                 (112, 376, 20), (214, 398, 24), (244, 412, 30),
                 (296, 558, 40), (340, 568, 20), (800, 568, 30),
                 (852, 540, 24), (866, 440, 20), (870, 236, 14),
                 (836, 214, 10)],
        windows=[[(286, 424, 8), (326, 544, 20), (470, 544, 12),
                  (470, 424, 8)],
                 [(494, 424, 8), (494, 544, 12), (640, 544, 12),
                  (640, 424, 8)],
                 [(664, 424, 8), (664, 544, 12), (810, 544, 20),
                  (826, 500, 12), (826, 424, 8)]],
        seams=[[(482, 418), (484, 246)], [(652, 418), (652, 300)]],
        handles=[(444, 396), (618, 396)],
        highlights=[([(250, 402), (520, 408), (850, 400)], 12),
                    ([(120, 384), (230, 398)], 8)],
        lamps=[("head", 106, 350, 22, 30), ("tail", 864, 470, 14, 40),
               ("fog", 116, 272, 22, 18)],
        bumpers=[(84, 250, 94, 36), (826, 250, 60, 34)],
        extras=[_grille(96, 334, 132, 286, 4), _roof_rack,
                _fender_flare(250, 266, 90, P.GREEN_DARK),
                _fender_flare(716, 266, 90, P.GREEN_DARK),
                _side_mirror(290, 430, P.GREEN)],
    ),
    # 5: blue minivan, one tall rounded box with a sliding door
    5: dict(
        size=(812, 390), colour=P.BLUE, dark=P.BLUE_DARK, light=P.BLUE_LIGHT,
        rim=P.CHROME, R=62, wheels=[(252, 263), (726, 263)], shade_y=282,
        outline=[(150, 212, 12), (110, 234, 16), (104, 300, 26),
                 (118, 350, 40), (170, 396, 60), (230, 480, 80),
                 (330, 566, 80), (760, 570, 60), (850, 530, 50),
                 (874, 420, 30), (876, 240, 18), (842, 212, 12)],
        windows=[[(230, 430, 10), (276, 500, 40), (348, 540, 24),
                  (440, 542, 14), (440, 430, 10)],
                 [(464, 430, 10), (464, 542, 14), (640, 542, 14),
                  (640, 430, 10)],
                 [(664, 430, 10), (664, 542, 14), (760, 542, 30),
                  (820, 500, 30), (838, 430, 10)]],
        seams=[[(452, 424), (454, 236)], [(652, 424), (652, 236)]],
        handles=[(426, 396), (476, 396)],
        highlights=[([(210, 412), (520, 418), (860, 406)], 14),
                    ([(120, 336), (160, 372)], 10)],
        lamps=[("head", 112, 312, 24, 48), ("tail", 872, 440, 16, 70),
               ("blink", 116, 262, 14, 14)],
        bumpers=[(96, 256, 80, 30), (840, 256, 48, 30)],
        extras=[_sliding_rail, _side_mirror(236, 440, P.BLUE)],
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


