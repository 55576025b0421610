"""Particle descriptions (plist text) and the small textures they use.

The descriptions follow the usual particle-description keys read by the
engine's emitter loader: emitterType 0 is gravity mode, 1 radius mode;
angles in degrees (0 = right, 90 = up), gravity in points per second
squared, colours as 0..1 floats; the emission rate is maxParticles divided
by particleLifespan. Textures are white or grey so that the colours tint
them.
"""

import math

from . import palette as P
from .svg import (attrs, circle, document, ellipse, path, pt, radial_gradient,
                  rect, rounded_polygon, sparkle_path)


# Textures ---------------------------------------------------------------

def _soft(s, inner=0.0):
    defs = radial_gradient("g", [(0, P.WHITE, 1), (inner, P.WHITE, 0.9),
                                 (1, P.WHITE, 0)])
    return document(s, s, circle(s / 2, s / 2, s / 2, attrs(fill="url(#g)")),
                    defs)


def _star(s):
    pts = []
    for i in range(10):
        r = s * (0.44 if i % 2 == 0 else 0.19)
        a = math.radians(-90 + 36 * i)
        pts.append((s / 2 + r * math.cos(a), s / 2 + r * math.sin(a)))
    return document(s, s, path(rounded_polygon(pts, 1.5), attrs(
        fill=P.WHITE, stroke="#d0d0d0", stroke_width=1.5)))


def _drop(w, h):
    d = (f"M{pt(w / 2, 3)} C{pt(w * 0.8, h * 0.45)} {pt(w - 3, h * 0.6)} "
         f"{pt(w - 3, h * 0.68)} A{w / 2 - 3},{w / 2 - 3} 0 0,1 {pt(3, h * 0.68)} "
         f"C{pt(3, h * 0.6)} {pt(w * 0.2, h * 0.45)} {pt(w / 2, 3)} Z")
    return document(w, h, path(d, attrs(fill="#e8f6ff", stroke="#b4d8f0",
                                        stroke_width=1.5))
                    + ellipse(w * 0.36, h * 0.66, 2, 3.5,
                              attrs(fill=P.WHITE)))


def _foam(s):
    out = []
    for x, y, r in [(0.38, 0.55, 0.3), (0.64, 0.5, 0.26), (0.5, 0.32, 0.24)]:
        out.append(circle(s * x, s * y, s * r, attrs(
            fill=P.WHITE, stroke="#dcdcdc", stroke_width=1.5)))
    out.append(circle(s * 0.42, s * 0.26, s * 0.07, attrs(fill="#f0f0f0")))
    return document(s, s, "".join(out))


def _confetti(w, h):
    return document(w, h, rect(2, 2, w - 4, h - 4, attrs(
        fill=P.WHITE, stroke="#d8d8d8", stroke_width=1), r=2.5))


def _streak(w, h):
    defs = radial_gradient("g", [(0, P.WHITE, 0.95), (1, P.WHITE, 0)],
                           r=0.5)
    return document(w, h, ellipse(w / 2, h / 2, w / 2 - 1, h / 2 - 1,
                                  attrs(fill="url(#g)")), defs)


def _ink(s):
    import random
    from .svg import blob
    rng = random.Random(99)
    return document(s, s, path(blob(s / 2, s / 2, s * 0.36, rng, 9, 0.28),
                               attrs(fill="#e6e6e6", stroke="#bdbdbd",
                                     stroke_width=1.5))
                    + circle(s * 0.38, s * 0.38, s * 0.08,
                             attrs(fill=P.WHITE)))


def _ring(s):
    return document(s, s, circle(s / 2, s / 2, s / 2 - 2.5, attrs(
        fill=P.WHITE, fill_opacity=0.25, stroke=P.WHITE, stroke_width=2.5))
        + circle(s * 0.36, s * 0.36, s * 0.09, attrs(fill=P.WHITE)))


def _shine(s):
    return document(s, s, path(sparkle_path(s / 2, s / 2, s / 2 - 1,
                                            s / 2 - 1, 0.18),
                               attrs(fill=P.WHITE))
                    + circle(s / 2, s / 2, s * 0.14, attrs(fill=P.WHITE)))


TEXTURES = {
    "particle_star.png": (lambda: _star(32), 32, 32),
    "particle_shine.png": (lambda: _shine(32), 32, 32),
    "particle_drop.png": (lambda: _drop(20, 28), 20, 28),
    "particle_foam.png": (lambda: _foam(32), 32, 32),
    "particle_confetti.png": (lambda: _confetti(18, 12), 18, 12),
    "particle_bigconfetti.png": (lambda: _confetti(40, 26), 40, 26),
    "particle_mist.png": (lambda: _soft(48, 0.0), 48, 48),
    "particle_streak.png": (lambda: _streak(56, 14), 56, 14),
    "particle_ink.png": (lambda: _ink(28), 28, 28),
    "particle_bubble.png": (lambda: _ring(24), 24, 24),
}


def texture(name):
    make, w, h = TEXTURES[name]
    return make(), w, h


# Descriptions -----------------------------------------------------------

def _colour(prefix, rgba, var=(0, 0, 0, 0)):
    out = {}
    for key, v in zip(("Red", "Green", "Blue", "Alpha"), rgba):
        out[f"{prefix}Color{key}"] = v
    for key, v in zip(("Red", "Green", "Blue", "Alpha"), var):
        out[f"{prefix}ColorVariance{key}"] = v
    return out


BASE = dict(
    emitterType=0, maxParticles=50, duration=-1.0,
    particleLifespan=1.0, particleLifespanVariance=0.0,
    angle=90.0, angleVariance=0.0, speed=0.0, speedVariance=0.0,
    sourcePositionx=0.0, sourcePositiony=0.0,
    sourcePositionVariancex=0.0, sourcePositionVariancey=0.0,
    gravityx=0.0, gravityy=0.0,
    radialAcceleration=0.0, radialAccelVariance=0.0,
    tangentialAcceleration=0.0, tangentialAccelVariance=0.0,
    maxRadius=0.0, maxRadiusVariance=0.0, minRadius=0.0,
    rotatePerSecond=0.0, rotatePerSecondVariance=0.0,
    startParticleSize=16.0, startParticleSizeVariance=0.0,
    finishParticleSize=-1.0, finishParticleSizeVariance=0.0,
    rotationStart=0.0, rotationStartVariance=0.0,
    rotationEnd=0.0, rotationEndVariance=0.0,
    blendFuncSource=770, blendFuncDestination=771,
)
ADDITIVE = dict(blendFuncSource=770, blendFuncDestination=1)
CONFETTI_START = _colour("start", (0.6, 0.55, 0.55, 1.0), (0.4, 0.45, 0.45, 0))
CONFETTI_END = _colour("finish", (0.6, 0.55, 0.55, 0.0), (0.4, 0.45, 0.45, 0))


def _desc(texture_name, **kw):
    d = dict(BASE)
    d.update(_colour("start", (1, 1, 1, 1)))
    d.update(_colour("finish", (1, 1, 1, 0)))
    d.update(kw)
    d["textureFileName"] = texture_name
    return d


DESCRIPTIONS = {
    # confetti burst over the car just chosen (about 1 s)
    "Dressup.plist": _desc(
        "particle_confetti.png", maxParticles=120, duration=0.4,
        particleLifespan=0.6, particleLifespanVariance=0.15,
        angle=90.0, angleVariance=70.0, speed=420.0, speedVariance=140.0,
        sourcePositionVariancex=160.0, sourcePositionVariancey=50.0,
        gravityy=-700.0, startParticleSize=22.0, startParticleSizeVariance=6.0,
        finishParticleSize=16.0, rotationStartVariance=180.0,
        rotationEnd=360.0, rotationEndVariance=360.0,
        **CONFETTI_START, **CONFETTI_END),
    # water falling from the shower head, all the time it is held
    "waterShowerHead_SD.plist": _desc(
        "particle_drop.png", maxParticles=90, particleLifespan=0.35,
        particleLifespanVariance=0.1, angle=270.0, angleVariance=6.0,
        speed=260.0, speedVariance=50.0, sourcePositionVariancex=34.0,
        sourcePositionVariancey=40.0, gravityy=-900.0,
        startParticleSize=16.0, startParticleSizeVariance=5.0,
        finishParticleSize=12.0,
        **_colour("start", (0.75, 0.9, 1.0, 0.95), (0.1, 0.05, 0, 0.05)),
        **_colour("finish", (0.6, 0.85, 1.0, 0.3))),
    # foam flecks thrown off by the scrub brush
    "scrubbed.plist": _desc(
        "particle_foam.png", maxParticles=60, particleLifespan=0.6,
        particleLifespanVariance=0.2, angle=90.0, angleVariance=180.0,
        speed=70.0, speedVariance=40.0, sourcePositionVariancex=36.0,
        sourcePositionVariancey=26.0, gravityy=-160.0,
        startParticleSize=22.0, startParticleSizeVariance=8.0,
        finishParticleSize=8.0, rotationStartVariance=180.0,
        **_colour("start", (1, 1, 1, 1)), **_colour("finish", (0.9, 0.95, 1, 0))),
    # foam sprayed from the foam lance
    "Fan.plist": _desc(
        "particle_foam.png", maxParticles=120, particleLifespan=0.7,
        particleLifespanVariance=0.2, angle=90.0, angleVariance=28.0,
        speed=200.0, speedVariance=60.0, sourcePositionVariancex=8.0,
        sourcePositionVariancey=6.0, gravityy=-220.0,
        startParticleSize=14.0, startParticleSizeVariance=4.0,
        finishParticleSize=42.0, finishParticleSizeVariance=10.0,
        rotationStartVariance=180.0, rotationEndVariance=90.0,
        **_colour("start", (1, 1, 1, 1)), **_colour("finish", (1, 0.92, 0.97, 0))),
    # solvent mist from the spray bottle's nozzle, up and to the left
    "Color_dirt_remover.plist": _desc(
        "particle_mist.png", maxParticles=80, particleLifespan=0.6,
        particleLifespanVariance=0.2, angle=135.0, angleVariance=40.0,
        speed=90.0, speedVariance=40.0, sourcePositionVariancex=14.0,
        sourcePositionVariancey=14.0, startParticleSize=30.0,
        startParticleSizeVariance=8.0, finishParticleSize=70.0,
        finishParticleSizeVariance=12.0,
        **_colour("start", (0.7, 1.0, 0.95, 0.7), (0.1, 0, 0.05, 0.1)),
        **_colour("finish", (0.85, 1.0, 1.0, 0.0))),
    # polish glitter swirling in to the polisher's pad (radius mode)
    "Star_particle.plist": _desc(
        "particle_shine.png", emitterType=1, maxParticles=60,
        particleLifespan=0.9, particleLifespanVariance=0.3,
        angle=90.0, angleVariance=180.0, maxRadius=60.0,
        maxRadiusVariance=14.0, minRadius=4.0, rotatePerSecond=200.0,
        rotatePerSecondVariance=60.0, startParticleSize=20.0,
        startParticleSizeVariance=8.0, finishParticleSize=6.0,
        rotationStartVariance=45.0, rotationEnd=180.0,
        **_colour("start", (1.0, 0.92, 0.5, 1.0), (0.0, 0.08, 0.4, 0.0)),
        **_colour("finish", (1.0, 1.0, 1.0, 0.0)), **ADDITIVE),
    # warm air blowing out of the dryer to the left
    "Last_dryer.plist": _desc(
        "particle_streak.png", maxParticles=70, particleLifespan=0.45,
        particleLifespanVariance=0.15, angle=180.0, angleVariance=10.0,
        speed=320.0, speedVariance=80.0, sourcePositionVariancex=4.0,
        sourcePositionVariancey=16.0, startParticleSize=40.0,
        startParticleSizeVariance=10.0, finishParticleSize=64.0,
        **_colour("start", (1.0, 0.8, 0.55, 0.75), (0, 0.1, 0.1, 0.1)),
        **_colour("finish", (1.0, 0.95, 0.85, 0.0)), **ADDITIVE),
    # stars bursting out over the screen's centre when a step is done
    "Tool_Complit.plist": _desc(
        "particle_star.png", maxParticles=100, duration=0.35,
        particleLifespan=0.7, particleLifespanVariance=0.2,
        angle=90.0, angleVariance=180.0, speed=430.0, speedVariance=130.0,
        gravityy=-300.0, startParticleSize=46.0,
        startParticleSizeVariance=14.0, finishParticleSize=12.0,
        rotationStartVariance=180.0, rotationEnd=360.0,
        rotationEndVariance=180.0,
        **_colour("start", (1.0, 0.85, 0.25, 1.0), (0.0, 0.15, 0.3, 0.0)),
        **_colour("finish", (1.0, 1.0, 0.8, 0.0)), **ADDITIVE),
    # big confetti raining over the whole screen when the wash is finished
    # (about 2 s; the game takes it away after 2 s)
    "Full_scrn_particle.plist": _desc(
        "particle_bigconfetti.png", maxParticles=220, duration=1.0,
        particleLifespan=1.6, particleLifespanVariance=0.3,
        angle=270.0, angleVariance=30.0, speed=160.0, speedVariance=70.0,
        sourcePositionVariancex=520.0, sourcePositionVariancey=390.0,
        gravityy=-160.0, startParticleSize=58.0, startParticleSizeVariance=16.0,
        finishParticleSize=50.0, rotationStartVariance=180.0,
        rotationEnd=540.0, rotationEndVariance=360.0,
        # the game gives each piece one of the palette's bright hues; alpha stays
        # at 0.6 or more while it falls
        **_colour("start", (1.0, 1.0, 1.0, 1.0)), **_colour("finish", (1.0, 1.0, 1.0, 0.6))),
    # a splash of octopus ink where the octopus was tapped
    "octo_click.plist": _desc(
        "particle_ink.png", maxParticles=60, duration=0.2,
        particleLifespan=0.45, particleLifespanVariance=0.12,
        angle=90.0, angleVariance=180.0, speed=220.0, speedVariance=80.0,
        gravityy=-420.0, startParticleSize=26.0,
        startParticleSizeVariance=10.0, finishParticleSize=8.0,
        **_colour("start", (0.42, 0.25, 0.62, 0.95), (0.08, 0.05, 0.1, 0.05)),
        **_colour("finish", (0.3, 0.2, 0.5, 0.0))),
    # a popped bubble's little droplets
    "PimpleParticle.plist": _desc(
        "particle_bubble.png", maxParticles=40, duration=0.15,
        particleLifespan=0.3, particleLifespanVariance=0.08,
        angle=90.0, angleVariance=180.0, speed=170.0, speedVariance=60.0,
        startParticleSize=16.0, startParticleSizeVariance=6.0,
        finishParticleSize=4.0,
        **_colour("start", (0.8, 0.93, 1.0, 1.0), (0.1, 0.05, 0, 0)),
        **_colour("finish", (1.0, 1.0, 1.0, 0.0))),
}

INTEGER_KEYS = {"emitterType", "maxParticles", "blendFuncSource",
                "blendFuncDestination"}


def _value(key, v):
    if isinstance(v, str):
        return f"<string>{v}</string>"
    if key in INTEGER_KEYS:
        return f"<integer>{int(v)}</integer>"
    text = f"{float(v):.4f}".rstrip("0")
    if text.endswith("."):
        text += "0"
    return f"<real>{text}</real>"


def description(name):
    """(plist text, manifest summary) of one particle description."""
    d = DESCRIPTIONS[name]
    lines = ['<?xml version="1.0" encoding="UTF-8"?>',
             '<!DOCTYPE plist PUBLIC "-//Apple//DTD PLIST 1.0//EN" '
             '"http://www.apple.com/DTDs/PropertyList-1.0.dtd">',
             '<plist version="1.0">', "<dict>"]
    for key in sorted(d):
        lines.append(f"\t<key>{key}</key>")
        lines.append(f"\t{_value(key, d[key])}")
    lines += ["</dict>", "</plist>", ""]
    duration = d["duration"]
    life = d["particleLifespan"] + d["particleLifespanVariance"]
    rate = d["maxParticles"] / d["particleLifespan"]
    if duration < 0:
        length = f"continuous {rate:.0f}/s"
    else:
        count = min(d["maxParticles"], round(rate * duration))
        length = f"burst of {count} over {duration + life:.2f}s"
    summary = (f"plist max={d['maxParticles']} {length} "
               f"texture={d['textureFileName']}")
    return "\n".join(lines), summary
