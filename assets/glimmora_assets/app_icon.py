"""The program's icon for desktop menus: the red wash car, shining, on a sky
tile with soap suds. One drawing, rendered at each icon size. A phone's home
screen crops its icons to its own shape (a circle, a squircle): the full-bleed
form fills the square with sky and keeps the car inside the middle circle any
such crop leaves (80 % of the side)."""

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


FULL_BLEED_SCALE = 0.76  # the tile's art shrunk about the centre into the safe circle


def icon():
    """(svg, width, height) of the icon drawing."""
    sky, art = _art()
    tile = rect(16, 16, SIZE - 32, SIZE - 32,
                outlined("url(#iconsky)", 16), r=104)
    return document(SIZE, SIZE, tile + art, sky), SIZE, SIZE


def full_bleed_icon():
    """(svg, width, height) of the icon for crops: sky to every edge."""
    sky, art = _art()
    back = rect(0, 0, SIZE, SIZE, 'fill="url(#iconsky)"')
    c = SIZE / 2
    shrunk = (f'<g transform="translate({c:.2f},{c:.2f}) '
              f'scale({FULL_BLEED_SCALE}) translate({-c:.2f},{-c:.2f})">'
              f'{art}</g>')
    return document(SIZE, SIZE, back + shrunk, sky), SIZE, SIZE


def _art():
    """(defs, body) of the sky gradient and the suds, car and shines."""
    body, car_defs, w, h = cars.wash_car_svg(CAR)
    scale = CAR_WIDTH / w
    cx, cy = CAR_CENTRE
    sky = linear_gradient("iconsky", [(0, P.SKY, 1), (1, P.SKY_PALE, 1)])
    suds = "".join(circle(x, y, r, outlined(P.WHITE, 6)) for x, y, r in SUDS)
    car = (f'<g transform="translate({cx - CAR_WIDTH / 2:.2f},'
           f'{cy - h * scale / 2:.2f}) scale({scale:.5f})">{body}</g>')
    shines = "".join(
        path(sparkle_path(x, y, r, r), attrs(
            fill=P.YELLOW_LIGHT, stroke=P.INK, stroke_width=6,
            stroke_linejoin="round"))
        for x, y, r in SHINES)
    return sky + car_defs, suds + car + shines


WINDOW_ICON_SIZE = 128


def window_icon():
    """(svg, width, height) of the icon the program's window shows in title
    bars, task bars and window switchers: the same drawing, 128 pixels a side."""
    svg, width, height = icon()
    n = WINDOW_ICON_SIZE
    return (svg.replace(f'width="{width}" height="{height}"',
                        f'width="{n}" height="{n}"', 1), n, n)
