"""Small helpers that write SVG text.

All numbers are printed with fixed precision so that the same input always
gives byte-identical SVG, and therefore identical PNG files.
"""

import math

from . import palette


def num(value):
    """A number as short fixed-precision text ("12", "3.5", "-0.25")."""
    text = f"{value:.2f}".rstrip("0").rstrip(".")
    return "0" if text in ("-0", "") else text


def pt(x, y):
    return f"{num(x)},{num(y)}"


def document(width, height, body, defs=""):
    """A complete SVG document of the given pixel size."""
    defs_block = f"<defs>{defs}</defs>" if defs else ""
    return (
        f'<svg xmlns="http://www.w3.org/2000/svg" '
        f'xmlns:xlink="http://www.w3.org/1999/xlink" '
        f'width="{width}" height="{height}" viewBox="0 0 {width} {height}">'
        f"{defs_block}{body}</svg>\n"
    )


def attrs(**kwargs):
    """Attribute text; underscores in names become dashes, None is skipped."""
    parts = []
    for key, value in kwargs.items():
        if value is None:
            continue
        name = key.rstrip("_").replace("_", "-")
        if isinstance(value, float):
            value = num(value)
        parts.append(f'{name}="{value}"')
    return " ".join(parts)


def outlined(fill, width=palette.LINE, stroke=palette.INK, **extra):
    """Style of a flat shape with the game's round-jointed outline."""
    return attrs(fill=fill, stroke=stroke, stroke_width=width,
                 stroke_linejoin="round", stroke_linecap="round", **extra)


def path(d, style):
    return f'<path d="{d}" {style}/>'


def circle(cx, cy, r, style):
    return f'<circle cx="{num(cx)}" cy="{num(cy)}" r="{num(r)}" {style}/>'


def ellipse(cx, cy, rx, ry, style):
    return (f'<ellipse cx="{num(cx)}" cy="{num(cy)}" rx="{num(rx)}" '
            f'ry="{num(ry)}" {style}/>')


def rect(x, y, w, h, style, r=0):
    radius = f' rx="{num(r)}" ry="{num(r)}"' if r else ""
    return (f'<rect x="{num(x)}" y="{num(y)}" width="{num(w)}" '
            f'height="{num(h)}"{radius} {style}/>')


def linear_gradient(gid, stops, x1=0, y1=0, x2=0, y2=1, units=None):
    """stops: list of (offset 0..1, colour, opacity)."""
    unit_attr = f' gradientUnits="{units}"' if units else ""
    body = "".join(
        f'<stop offset="{num(o)}" stop-color="{c}" stop-opacity="{num(a)}"/>'
        for o, c, a in stops)
    return (f'<linearGradient id="{gid}" x1="{num(x1)}" y1="{num(y1)}" '
            f'x2="{num(x2)}" y2="{num(y2)}"{unit_attr}>{body}</linearGradient>')


def radial_gradient(gid, stops, cx=0.5, cy=0.5, r=0.5, fx=None, fy=None,
                    units=None):
    unit_attr = f' gradientUnits="{units}"' if units else ""
    focus = ""
    if fx is not None:
        focus = f' fx="{num(fx)}" fy="{num(fy)}"'
    body = "".join(
        f'<stop offset="{num(o)}" stop-color="{c}" stop-opacity="{num(a)}"/>'
        for o, c, a in stops)
    return (f'<radialGradient id="{gid}" cx="{num(cx)}" cy="{num(cy)}" '
            f'r="{num(r)}"{focus}{unit_attr}>{body}</radialGradient>')


def rounded_polygon(points, radius):
    """Closed path through the corners of a polygon, each corner rounded.

    radius is one number or a list with one radius per corner.
    """
    n = len(points)
    radii = radius if isinstance(radius, (list, tuple)) else [radius] * n
    starts, ends = [], []
    for i in range(n):
        px, py = points[i]
        ax, ay = points[i - 1]
        bx, by = points[(i + 1) % n]
        la = math.hypot(ax - px, ay - py) or 1.0
        lb = math.hypot(bx - px, by - py) or 1.0
        ta = min(radii[i] / la, 0.5)
        tb = min(radii[i] / lb, 0.5)
        starts.append((px + (ax - px) * ta, py + (ay - py) * ta))
        ends.append((px + (bx - px) * tb, py + (by - py) * tb))
    d = [f"M{pt(*starts[0])}"]
    for i in range(n):
        d.append(f"Q{pt(*points[i])} {pt(*ends[i])}")
        d.append(f"L{pt(*starts[(i + 1) % n])}")
    d.append("Z")
    return " ".join(d)


def smooth_closed(points, tension=1.0):
    """Closed Catmull-Rom curve through the points, as cubic Beziers."""
    n = len(points)
    d = [f"M{pt(*points[0])}"]
    for i in range(n):
        p0 = points[i - 1]
        p1 = points[i]
        p2 = points[(i + 1) % n]
        p3 = points[(i + 2) % n]
        c1 = (p1[0] + (p2[0] - p0[0]) * tension / 6,
              p1[1] + (p2[1] - p0[1]) * tension / 6)
        c2 = (p2[0] - (p3[0] - p1[0]) * tension / 6,
              p2[1] - (p3[1] - p1[1]) * tension / 6)
        d.append(f"C{pt(*c1)} {pt(*c2)} {pt(*p2)}")
    d.append("Z")
    return " ".join(d)


def smooth_open(points, tension=1.0):
    """Open Catmull-Rom curve through the points."""
    n = len(points)
    d = [f"M{pt(*points[0])}"]
    for i in range(n - 1):
        p0 = points[max(i - 1, 0)]
        p1 = points[i]
        p2 = points[i + 1]
        p3 = points[min(i + 2, n - 1)]
        c1 = (p1[0] + (p2[0] - p0[0]) * tension / 6,
              p1[1] + (p2[1] - p0[1]) * tension / 6)
        c2 = (p2[0] - (p3[0] - p1[0]) * tension / 6,
              p2[1] - (p3[1] - p1[1]) * tension / 6)
        d.append(f"C{pt(*c1)} {pt(*c2)} {pt(*p2)}")
    return " ".join(d)


def blob(cx, cy, r, rng, lobes=9, wobble=0.25):
    """An irregular round blob (splats, clouds of dirt), seeded by rng."""
    pts = []
    for i in range(lobes):
        a = 2 * math.pi * i / lobes + rng.uniform(-0.15, 0.15)
        rr = r * (1 + rng.uniform(-wobble, wobble))
        pts.append((cx + rr * math.cos(a), cy + rr * math.sin(a)))
    return smooth_closed(pts)


def sparkle_path(cx, cy, rx, ry, pinch=0.22):
    """A four-pointed shine with concave sides."""
    k = pinch
    return (f"M{pt(cx, cy - ry)} "
            f"Q{pt(cx + rx * k, cy - ry * k)} {pt(cx + rx, cy)} "
            f"Q{pt(cx + rx * k, cy + ry * k)} {pt(cx, cy + ry)} "
            f"Q{pt(cx - rx * k, cy + ry * k)} {pt(cx - rx, cy)} "
            f"Q{pt(cx - rx * k, cy - ry * k)} {pt(cx, cy - ry)} Z")


def gloss(x, y, w, h, opacity=0.45):
    """The one soft highlight a shape gets: a white rounded streak."""
    return rect(x, y, w, h, attrs(fill=palette.WHITE, fill_opacity=opacity),
                r=min(w, h) / 2)
