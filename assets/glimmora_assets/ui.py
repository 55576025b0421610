"""Buttons, the tool panel, progress bars and arrows.

Every button is a round (or pill) badge with the ink outline, one soft gloss
at the top and a white pictogram, each function in its own colour so the
buttons are told apart at a glance.
"""

import math

from . import lettering
from . import palette as P
from .svg import (attrs, circle, document, gloss, linear_gradient, num,
                  outlined, path, pt, rect, rounded_polygon)

ICON = outlined(P.WHITE, 4.5)


def _badge(size, colour, dark, icon, uid, pad=5):
    """A round button of `size` pixels with `icon` drawn in a 100-box."""
    c = size / 2
    r = c - pad
    body = [circle(c, c + 3, r, attrs(fill=P.INK, fill_opacity=0.25))]
    body.append(circle(c, c, r, outlined(colour, P.LINE_MEDIUM)))
    # darker lower rim, then the one gloss
    body.append(path(
        f"M{pt(c - r * 0.86, c + r * 0.5)} A{num(r)},{num(r)} 0 0,0 "
        f"{pt(c + r * 0.86, c + r * 0.5)} A{num(r * 1.2)},{num(r * 1.2)} 0 0,1 "
        f"{pt(c - r * 0.86, c + r * 0.5)} Z", attrs(fill=dark, fill_opacity=0.6)))
    body.append(gloss(c - r * 0.5, c - r * 0.82, r, r * 0.28, 0.5))
    body.append(circle(c, c, r, attrs(fill="none", stroke=P.INK,
                                      stroke_width=P.LINE_MEDIUM)))
    s = (2 * r * 0.74) / 100
    body.append(f'<g transform="translate({num(c - 50 * s)},{num(c - 50 * s)}) '
                f'scale({num(s)})">{icon}</g>')
    return document(size, size, "".join(body))


# Pictograms, each in a 100 x 100 box ------------------------------------

def icon_speaker(waves=True):
    out = [path(rounded_polygon([(16, 38), (36, 38), (58, 18), (58, 82),
                                 (36, 62), (16, 62)], 4), ICON)]
    if waves:
        for r in (14, 27):
            out.append(path(f"M{pt(62 + r * 0.2, 50 - r)} A{r},{r} 0 0,1 "
                            f"{pt(62 + r * 0.2, 50 + r)}", attrs(
                fill="none", stroke=P.INK, stroke_width=13,
                stroke_linecap="round")))
            out.append(path(f"M{pt(62 + r * 0.2, 50 - r)} A{r},{r} 0 0,1 "
                            f"{pt(62 + r * 0.2, 50 + r)}", attrs(
                fill="none", stroke=P.WHITE, stroke_width=5,
                stroke_linecap="round")))
    return "".join(out)


def _cross(cx, cy, r, colour=P.WHITE, width=10):
    d = (f"M{pt(cx - r, cy - r)} L{pt(cx + r, cy + r)} "
         f"M{pt(cx + r, cy - r)} L{pt(cx - r, cy + r)}")
    return path(d, attrs(stroke=P.INK, stroke_width=width + 8,
                         stroke_linecap="round", fill="none")) + path(
        d, attrs(stroke=colour, stroke_width=width, stroke_linecap="round",
                 fill="none"))


def icon_mute():
    return icon_speaker(False) + _cross(78, 50, 12, P.WHITE, 8)


def icon_more_games():
    out = []
    colours = [P.YELLOW, P.PINK, P.AQUA, P.ORANGE]
    for i, (x, y) in enumerate([(12, 12), (54, 12), (12, 54), (54, 54)]):
        out.append(rect(x, y, 34, 34, outlined(colours[i], 4.5), r=9))
    return "".join(out)


def icon_home():
    return (path(rounded_polygon([(50, 10), (92, 48), (80, 48), (80, 88),
                                  (20, 88), (20, 48), (8, 48)], 5), ICON)
            + rect(40, 60, 20, 28, outlined(P.ORANGE, 4), r=4))


def icon_arrow_right():
    return path(rounded_polygon([(10, 36), (52, 36), (52, 14), (92, 50),
                                 (52, 86), (52, 64), (10, 64)], 6), ICON)


def icon_refresh():
    d = "M78,50 A28,28 0 1,1 66,27"
    return (path(d, attrs(fill="none", stroke=P.INK, stroke_width=20,
                          stroke_linecap="round"))
            + path(d, attrs(fill="none", stroke=P.WHITE, stroke_width=10,
                            stroke_linecap="round"))
            + path(rounded_polygon([(54, 10), (86, 16), (72, 44)], 4), ICON))


def icon_car():
    body = rounded_polygon([(8, 66), (10, 50), (24, 44), (36, 26), (70, 26),
                            (82, 44), (92, 50), (92, 66)], 8)
    return (path(body, ICON)
            + path(rounded_polygon([(40, 32), (66, 32), (74, 44), (32, 44)], 3),
                   outlined(P.GLASS, 3.5))
            + circle(28, 68, 11, outlined(P.TYRE, 4))
            + circle(72, 68, 11, outlined(P.TYRE, 4)))


def icon_gear():
    pts = []
    teeth = 8
    for i in range(teeth * 2):
        a = math.pi * i / teeth
        for j, da in enumerate((-0.18, 0.18)):
            r = 44 if i % 2 == 0 else 32
            pts.append((50 + r * math.cos(a + da), 50 + r * math.sin(a + da)))
    return (path(rounded_polygon(pts, 3), ICON)
            + circle(50, 50, 13, outlined(P.GREY, 4)))


def icon_camera():
    return (path(rounded_polygon([(8, 30), (30, 30), (38, 16), (62, 16),
                                  (70, 30), (92, 30), (92, 82), (8, 82)], 8),
                 ICON)
            + circle(50, 55, 19, outlined(P.BLUE_LIGHT, 4.5))
            + circle(50, 55, 8, attrs(fill=P.INK))
            + circle(45, 50, 3.5, attrs(fill=P.WHITE))
            + rect(74, 38, 11, 7, attrs(fill=P.YELLOW), r=3))


def icon_share():
    nodes = [(26, 50), (72, 24), (72, 76)]
    d = (f"M{pt(*nodes[0])} L{pt(*nodes[1])} M{pt(*nodes[0])} "
         f"L{pt(*nodes[2])}")
    out = [path(d, attrs(stroke=P.INK, stroke_width=16, stroke_linecap="round")),
           path(d, attrs(stroke=P.WHITE, stroke_width=7, stroke_linecap="round"))]
    for x, y in nodes:
        out.append(circle(x, y, 14, ICON))
    return "".join(out)


def icon_photos():
    """Three snapshots fanned out, the top one showing a little car."""
    out = []
    for turn, colour in ((-16, P.BLUE_LIGHT), (10, P.YELLOW_LIGHT)):
        out.append(f'<g transform="rotate({turn} 50 54)">'
                   + rect(18, 24, 64, 54, outlined(colour, 4), r=6) + "</g>")
    out.append(rect(16, 22, 68, 58, outlined(P.WHITE, 4.5), r=6))
    out.append(rect(24, 30, 52, 34, attrs(fill=P.SKY), r=3))
    out.append(path(rounded_polygon([(30, 58), (36, 48), (62, 48), (70, 58)], 3),
                    outlined(P.RED, 3)))
    out.append(circle(38, 60, 5, outlined(P.TYRE, 2.5)))
    out.append(circle(62, 60, 5, outlined(P.TYRE, 2.5)))
    return "".join(out)


BUTTONS = {
    # name: (size, colour, dark, icon)
    "mainscreen_sound.png": (112, P.ORANGE, P.ORANGE_DARK, icon_speaker),
    "mainscreen_mute.png": (112, P.GREY_DARK, P.INK_SOFT, icon_mute),
    "mainscreen_moregames.png": (112, P.PURPLE, P.PURPLE_DARK, icon_more_games),
    "More_games.png": (100, P.PURPLE, P.PURPLE_DARK, icon_more_games),
    "home.png": (100, P.BLUE, P.BLUE_DARK, icon_home),
    "next.png": (104, P.GREEN, P.GREEN_DARK, icon_arrow_right),
    "refresh.png": (100, P.AQUA, P.AQUA_DARK, icon_refresh),
    "LevelButton.png": (100, P.YELLOW, P.YELLOW_DARK, icon_car),
    "sound.png": (100, P.ORANGE, P.ORANGE_DARK, icon_speaker),
    "mute.png": (100, P.GREY_DARK, P.INK_SOFT, icon_mute),
    "setting.png": (104, P.BLUE_LIGHT, P.BLUE, icon_gear),
    # the setting button while the panel is open: same colour, a cross
    "CancelButton.png": (104, P.BLUE_LIGHT, P.BLUE, lambda: _cross(50, 50, 24)),
    "CameraButton.png": (116, P.PINK, P.PINK_DARK, icon_camera),
    "CameraClose.png": (100, P.RED, P.RED_DARK, lambda: _cross(50, 50, 22)),
    # the photo booth's album of earlier photos, and its page buttons (drawn
    # pointing right; the left one is the same picture flipped)
    "Photo_album.png": (116, P.ORANGE, P.ORANGE_DARK, icon_photos),
    "Photo_page.png": (120, P.AQUA, P.AQUA_DARK, icon_arrow_right),
}


def button(name):
    size, colour, dark, icon = BUTTONS[name]
    return _badge(size, colour, dark, icon(), name.split(".")[0]), size, size


def _pill(w, h, colour, dark, content):
    r = h / 2 - 6
    body = [rect(6, 9, w - 12, h - 12, attrs(fill=P.INK, fill_opacity=0.25), r=r)]
    body.append(rect(6, 6, w - 12, h - 12, outlined(colour, P.LINE_MEDIUM), r=r))
    body.append(rect(14, h * 0.58, w - 28, h * 0.3, attrs(fill=dark,
                                                          fill_opacity=0.5),
                     r=h * 0.15))
    body.append(gloss(w * 0.14, 14, w * 0.6, h * 0.16, 0.5))
    body.append(rect(6, 6, w - 12, h - 12, attrs(fill="none", stroke=P.INK,
                                                 stroke_width=P.LINE_MEDIUM),
                     r=r))
    body.append(content)
    return document(w, h, "".join(body))


def play_button():
    w, h = 240, 120
    tri = path(rounded_polygon([(34, 32), (78, 60), (34, 88)], 6),
               outlined(P.WHITE, 4.5))
    size = 34
    tw, th = lettering.word_box("PLAY", size)
    label = lettering.word("PLAY", 86, (h - th) / 2, size, P.WHITE)
    return _pill(w, h, P.GREEN, P.GREEN_DARK, tri + label), w, h


def share_button():
    w, h = 150, 84
    s = 0.56
    icon = f'<g transform="translate(18,14) scale({s})">{icon_share()}</g>'
    arrow = path(rounded_polygon([(84, 50), (110, 50), (110, 34), (134, 56),
                                  (110, 78), (110, 62), (84, 62)], 4),
                 outlined(P.WHITE, 4))
    return _pill(w, h, P.BLUE, P.BLUE_DARK, icon + arrow), w, h


# Tool panel --------------------------------------------------------------

# Design units the tool panel's tray runs on beyond its 1000-unit middle on
# each side: it is centred 5 units left of the design's middle, so this takes
# it past the edges of the widest backdrop (scenery.REACH beyond the design),
# its rounded ends out of sight.
PANEL_REACH = 440


def bottom_panel():
    """Bottom_panel.png: the tray along the foot of the wash, running on to
    the screen's edges; its middle 1000 units hold the tool slots."""
    w, h = 1000, 180
    r = PANEL_REACH
    wide = w + 2 * r
    defs = linear_gradient("tray", [(0, "#5aa8ff", 1), (1, P.BLUE_DARK, 1)])
    body = [rect(10, 22, wide - 20, h - 28, attrs(fill=P.INK, fill_opacity=0.2),
                 r=44)]
    body.append(rect(8, 14, wide - 16, h - 24, outlined("url(#tray)", P.LINE),
                     r=44))
    # a lighter rim along the top edge and a row of little bubbles
    body.append(rect(30, 24, wide - 60, 20, attrs(fill=P.WHITE,
                                                 fill_opacity=0.3), r=10))
    for i in range(-8, 26):
        x = r + 40 + i * 54
        body.append(circle(x, 150 + 6 * math.sin(i), 5 + (i % 3) * 2,
                           attrs(fill=P.WHITE, fill_opacity=0.25)))
    return document(wide, h, "".join(body), defs), wide, h


def tool_slot():
    s = 110
    body = [rect(6, 9, s - 12, s - 12, attrs(fill=P.INK, fill_opacity=0.3),
                 r=24),
            rect(6, 6, s - 12, s - 12, outlined(P.CREAM, P.LINE_MEDIUM), r=24),
            rect(16, 16, s - 32, s - 32, attrs(fill=P.SKY_PALE), r=16),
            gloss(22, 12, 50, 10, 0.7)]
    return document(s, s, "".join(body)), s, s


def arrow(w, h, colour, dark):
    """A chunky arrow pointing right, filling w x h."""
    pts = [(6, h * 0.3), (w * 0.5, h * 0.3), (w * 0.5, 6), (w - 6, h / 2),
           (w * 0.5, h - 6), (w * 0.5, h * 0.7), (6, h * 0.7)]
    d = rounded_polygon(pts, 8)
    body = [f'<g transform="translate(0,3)">'
            + path(d, attrs(fill=P.INK, fill_opacity=0.25)) + "</g>",
            path(d, outlined(colour, P.LINE_MEDIUM)),
            path(rounded_polygon([(12, h * 0.36), (w * 0.56, h * 0.36),
                                  (w * 0.56, h * 0.2), (w * 0.8, h * 0.42),
                                  (12, h * 0.44)], 4),
                 attrs(fill=P.WHITE, fill_opacity=0.45)),
            path(d, attrs(fill="none", stroke=P.INK,
                          stroke_width=P.LINE_MEDIUM,
                          stroke_linejoin="round"))]
    return document(w, h, "".join(body))


def panel_arrow():
    return arrow(70, 100, P.YELLOW, P.YELLOW_DARK), 70, 100


def next_arrow():
    return arrow(90, 110, P.ORANGE, P.ORANGE_DARK), 90, 110


# Progress bars ----------------------------------------------------------

def bar_frame(w, h, horizontal=True):
    r = (h if horizontal else w) / 2 - 4
    body = [rect(4, 4, w - 8, h - 8, outlined(P.WHITE, P.LINE_MEDIUM), r=r),
            rect(9, 9, w - 18, h - 18, attrs(fill=P.GREY), r=r - 5)]
    return document(w, h, "".join(body))


def bar_fill(w, h, horizontal=True):
    """The fill drawn over the frame: the same size, inset past its rim."""
    r = (h if horizontal else w) / 2 - 9
    stripes = []
    gid = "fill"
    if horizontal:
        defs = linear_gradient(gid, [(0, P.GREEN_LIGHT, 1), (1, P.GREEN, 1)],
                               x2=0, y2=1)
        for i in range(-2, int(w / 22) + 2):
            x = 9 + i * 22
            stripes.append(path(f"M{pt(x, h - 9)} L{pt(x + 12, 9)} "
                                f"L{pt(x + 22, 9)} L{pt(x + 10, h - 9)} Z",
                                attrs(fill=P.WHITE, fill_opacity=0.3)))
    else:
        defs = linear_gradient(gid, [(0, P.YELLOW, 1), (1, P.ORANGE, 1)],
                               x2=1, y2=0)
        for i in range(-2, int(h / 22) + 2):
            y = 9 + i * 22
            stripes.append(path(f"M{pt(9, y + 12)} L{pt(w - 9, y)} "
                                f"L{pt(w - 9, y + 10)} L{pt(9, y + 22)} Z",
                                attrs(fill=P.WHITE, fill_opacity=0.3)))
    clip = (f'<clipPath id="inner"><rect x="9" y="9" width="{w - 18}" '
            f'height="{h - 18}" rx="{num(r)}"/></clipPath>')
    body = [f'<g clip-path="url(#inner)">',
            rect(9, 9, w - 18, h - 18, attrs(fill=f"url(#{gid})")),
            "".join(stripes)]
    if horizontal:
        body.append(rect(16, 12, w - 32, (h - 18) * 0.3,
                         attrs(fill=P.WHITE, fill_opacity=0.45), r=4))
    else:
        body.append(rect(12, 16, (w - 18) * 0.3, h - 32,
                         attrs(fill=P.WHITE, fill_opacity=0.45), r=4))
    body.append("</g>")
    return document(w, h, "".join(body), defs + clip)


def loading_bar_frame():
    return bar_frame(600, 44), 600, 44


def loading_bar_fill():
    return bar_fill(600, 44), 600, 44


def step_bar_frame():
    return bar_frame(50, 320, False), 50, 320


def step_bar_fill():
    return bar_fill(50, 320, False), 50, 320


def loading_dot():
    s = 24
    return document(s, s, circle(12, 12, 8.5, outlined(P.WHITE, 4))
                    + circle(10, 10, 2.5, attrs(fill=P.SKY))), s, s


def loading_label():
    size = 64
    w, h = lettering.word_box("Loading", size, outline_extra=1.8)
    W, H = int(math.ceil(w + 16)), int(math.ceil(h + 30))
    W += W % 2
    H += H % 2
    body = lettering.word("Loading", 8, 8, size, P.WHITE, outline_extra=1.8)
    return document(W, H, body), W, H


def close_normal():
    """Never seen in play (used at opacity 0 or under the background): only
    its 40 x 40 size matters, as the tools' working area and hit areas."""
    s = 40
    return document(s, s, circle(20, 20, 17, outlined(P.RED, 3))
                    + _cross(20, 20, 7, P.WHITE, 4)), s, s
