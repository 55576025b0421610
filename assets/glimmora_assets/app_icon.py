"""The program's icon for desktop menus: the red wash car, shining, on a sky
tile with soap suds. One drawing, rendered at each icon size."""

from . import cars
from . import palette as P
from .svg import (attrs, circle, document, linear_gradient, outlined, path,
                  rect, sparkle_path)

SIZE = 512            # the drawing's own units; rendered to any size
CAR = 1               # the red car
CAR_WIDTH = 452
CAR_CENTRE = (256, 286)
SUDS = [(96, 404, 34), (150, 426, 26), (206, 410, 30), (262, 430, 24),
        (318, 412, 32), (376, 428, 26), (424, 402, 34)]
SHINES = [(128, 118, 44), (392, 96, 32), (446, 178, 20)]


def icon():
    """(svg, width, height) of the icon drawing."""
    body, car_defs, w, h = cars.wash_car_svg(CAR)
    scale = CAR_WIDTH / w
    cx, cy = CAR_CENTRE
    sky = linear_gradient("iconsky", [(0, P.SKY, 1), (1, P.SKY_PALE, 1)])
    tile = rect(16, 16, SIZE - 32, SIZE - 32,
                outlined("url(#iconsky)", 16), r=104)
    suds = "".join(circle(x, y, r, outlined(P.WHITE, 6)) for x, y, r in SUDS)
    car = (f'<g transform="translate({cx - CAR_WIDTH / 2:.2f},'
           f'{cy - h * scale / 2:.2f}) scale({scale:.5f})">{body}</g>')
    shines = "".join(
        path(sparkle_path(x, y, r, r), attrs(
            fill=P.YELLOW_LIGHT, stroke=P.INK, stroke_width=6,
            stroke_linejoin="round"))
        for x, y, r in SHINES)
    return document(SIZE, SIZE, tile + suds + car + shines,
                    sky + car_defs), SIZE, SIZE


WINDOW_ICON_SIZE = 128


def window_icon():
    """(svg, width, height) of the icon the program's window shows in title
    bars, task bars and window switchers: the same drawing, 128 pixels a side."""
    svg, width, height = icon()
    n = WINDOW_ICON_SIZE
    return (svg.replace(f'width="{width}" height="{height}"',
                        f'width="{n}" height="{n}"', 1), n, n)
