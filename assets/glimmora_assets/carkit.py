"""Drawing a cartoon car from a description in design coordinates.

A car description is a dict of shapes given in the coordinates of the scene
the car is drawn in (y up). A mapping T turns those into image pixels. The
same description yields the clean car, the ink lines alone (laid over the
dirt layers) and smaller copies.

Keys of a description:
  outline   list of (x, y, corner radius): the body
  wheels    list of (x, y); radius R; rim colour 'rim'
  windows   list of polygons, each a list of (x, y, radius)
  colour, dark, light   body paint
  shade_y   y below which the lower body is shaded darker
  seams     list of polylines (door seams and creases)
  handles   list of (x, y)
  lamps     list of (kind, x, y, w, h): kind 'head', 'tail', 'fog', 'blink'
  bumpers   list of (x, y, w, h) rectangles (x, y = top-left, y up)
  extras    list of callables extra(T, scale) -> SVG drawn over the body
  under     list of callables drawn before the body
"""

from . import palette
from .svg import (attrs, circle, num, outlined, path, pt, rounded_polygon,
                  smooth_open)


class Mapping:
    """Design point -> image pixel: x to the right, y flipped, scaled."""

    def __init__(self, left, top, scale=1.0, mirror_width=None):
        self.left = left
        self.top = top
        self.scale = scale
        self.mirror_width = mirror_width

    def __call__(self, x, y):
        ix = (x - self.left) * self.scale
        if self.mirror_width is not None:
            ix = self.mirror_width - ix
        return ix, (self.top - y) * self.scale

    def length(self, v):
        return v * self.scale


def _poly(T, pts):
    mapped = [T(x, y) for x, y, _ in pts]
    radii = [T.length(r) for _, _, r in pts]
    return rounded_polygon(mapped, radii)


def body_path(car, T):
    return _poly(T, car["outline"])


def wheel(cx, cy, r, rim, line, spokes=5, angle=0.0, hub=palette.CHROME):
    """A tyre with a coloured rim; spokes make a turning wheel visible."""
    import math
    out = [circle(cx, cy, r, outlined(palette.TYRE, line))]
    out.append(circle(cx, cy, r * 0.62, outlined(rim, line * 0.8)))
    for i in range(spokes):
        a = math.radians(angle + 360 * i / spokes)
        x1 = cx + r * 0.18 * math.cos(a)
        y1 = cy + r * 0.18 * math.sin(a)
        x2 = cx + r * 0.55 * math.cos(a)
        y2 = cy + r * 0.55 * math.sin(a)
        out.append(path(f"M{pt(x1, y1)} L{pt(x2, y2)}", attrs(
            stroke=palette.INK, stroke_width=line * 0.9,
            stroke_linecap="round", fill="none")))
    out.append(circle(cx, cy, r * 0.2, outlined(hub, line * 0.7)))
    # the tyre's one soft highlight
    out.append(path(
        f"M{pt(cx - r * 0.78, cy - r * 0.22)} "
        f"A{num(r * 0.8)},{num(r * 0.8)} 0 0,1 {pt(cx - r * 0.3, cy - r * 0.74)}",
        attrs(class_="hl", stroke=palette.WHITE, stroke_opacity=0.35,
              stroke_width=line * 1.1, fill="none", stroke_linecap="round")))
    return "".join(out)


def draw(car, T, uid, with_wheels=True, line=palette.LINE, wheel_angle=0.0):
    """The clean car as SVG (body, windows, details, wheels)."""
    s = T.length(1.0)
    lw = max(line * s, 1.6)
    out = []
    defs = []
    for under in car.get("under", []):
        out.append(under(T, lw))
    body_d = body_path(car, T)
    clip_id = f"body{uid}"
    defs.append(f'<clipPath id="{clip_id}"><path d="{body_d}"/></clipPath>')
    out.append(path(body_d, attrs(fill=car["colour"])))
    # lower body shade and the one soft highlight along the shoulder
    clip = f'clip-path="url(#{clip_id})"'
    _, shade_top = T(0, car["shade_y"])
    out.append(f'<g {clip}>'
               f'<rect x="-10" y="{num(shade_top)}" width="4000" height="2000" '
               f'fill="{car["dark"]}"/>')
    for hl in car.get("highlights", []):
        pts = [T(x, y) for x, y in hl[0]]
        out.append(path(smooth_open(pts), attrs(
            class_="hl",
            stroke=car["light"], stroke_width=T.length(hl[1]), fill="none",
            stroke_linecap="round", stroke_opacity=0.85)))
    for stripe in car.get("stripes", []):
        out.append(stripe(T, lw))
    out.append("</g>")
    # wheel arches
    for wx, wy in car["wheels"]:
        x, y = T(wx, wy)
        r = T.length(car["R"] + 9)
        out.append(path(
            f"M{pt(x - r, y)} A{num(r)},{num(r)} 0 0,1 {pt(x + r, y)} Z",
            attrs(fill=palette.TYRE, fill_opacity=0.85)))
    # windows with a glare
    for i, win in enumerate(car.get("windows", [])):
        wd = _poly(T, win)
        wclip = f"win{uid}_{i}"
        defs.append(f'<clipPath id="{wclip}"><path d="{wd}"/></clipPath>')
        out.append(path(wd, attrs(fill=palette.GLASS)))
        xs = [T(x, y)[0] for x, y, _ in win]
        ys = [T(x, y)[1] for x, y, _ in win]
        x0, x1, y0, y1 = min(xs), max(xs), min(ys), max(ys)
        h = y1 - y0
        g = (f'<g clip-path="url(#{wclip})">'
             f'<rect x="{num(x0)}" y="{num(y0 + h * 0.55)}" width="{num(x1 - x0)}" '
             f'height="{num(h)}" fill="{palette.GLASS_DARK}"/>'
             f'<path d="M{pt(x0 + (x1 - x0) * 0.18, y1 + 5)} '
             f'L{pt(x0 + (x1 - x0) * 0.42, y0 - 5)} '
             f'L{pt(x0 + (x1 - x0) * 0.54, y0 - 5)} '
             f'L{pt(x0 + (x1 - x0) * 0.30, y1 + 5)} Z" fill="#fff" '
             f'fill-opacity="0.55"/></g>')
        out.append(g)
        out.append(path(wd, attrs(fill="none", stroke=palette.INK,
                                  stroke_width=lw * 0.8,
                                  stroke_linejoin="round")))
    for seam in car.get("seams", []):
        pts = [T(x, y) for x, y in seam]
        out.append(path("M" + " L".join(pt(*p) for p in pts), attrs(
            stroke=palette.INK_SOFT, stroke_width=lw * 0.55, fill="none",
            stroke_linecap="round", stroke_linejoin="round")))
    for hx, hy in car.get("handles", []):
        x, y = T(hx, hy)
        w, h = T.length(34), T.length(10)
        out.append(f'<rect x="{num(x - w / 2)}" y="{num(y - h / 2)}" '
                   f'width="{num(w)}" height="{num(h)}" rx="{num(h / 2)}" '
                   + outlined(palette.CHROME, lw * 0.5) + "/>")
    for bx, by, bw, bh in car.get("bumpers", []):
        x, y = T(bx, by)
        w, h = T.length(bw), T.length(bh)
        out.append(f'<rect x="{num(x)}" y="{num(y)}" width="{num(w)}" '
                   f'height="{num(h)}" rx="{num(min(w, h) / 2)}" '
                   + outlined(palette.CHROME, lw * 0.8) + "/>")
    for kind, lx, ly, lw_, lh in car.get("lamps", []):
        x, y = T(lx, ly)
        w, h = T.length(lw_), T.length(lh)
        fill = {"head": palette.YELLOW_LIGHT, "tail": palette.RED,
                "fog": palette.WHITE, "blink": palette.ORANGE}[kind]
        out.append(f'<rect x="{num(x - w / 2)}" y="{num(y - h / 2)}" '
                   f'width="{num(w)}" height="{num(h)}" rx="{num(min(w, h) / 2)}" '
                   + outlined(fill, lw * 0.7) + "/>")
        if kind == "head":
            out.append(circle(x - w * 0.15, y - h * 0.15, min(w, h) * 0.18,
                              attrs(fill="#fff", fill_opacity=0.9)))
    for extra in car.get("extras", []):
        out.append(extra(T, lw))
    # the outline over everything painted on the body
    out.append(path(body_d, attrs(fill="none", stroke=palette.INK,
                                  stroke_width=lw, stroke_linejoin="round")))
    if with_wheels:
        for wx, wy in car["wheels"]:
            x, y = T(wx, wy)
            out.append(wheel(x, y, T.length(car["R"]), car["rim"], lw,
                             angle=wheel_angle))
    return "".join(out), "".join(defs)


LINE_ART_STYLE = (
    "<style>.lineart path, .lineart circle, .lineart rect, .lineart ellipse "
    "{fill: none} .lineart .hl, .lineart .paint {display: none}</style>")


def line_art(car, T, uid):
    """Only the ink lines of the car (no paint), exactly where draw() puts
    them: laid over a dirt layer it keeps the car's drawing crisp, and as it
    coincides with the car's own lines, fading the layer changes nothing
    there."""
    body, defs = draw(car, T, uid)
    return f'<g class="lineart">{body}</g>', defs + LINE_ART_STYLE
