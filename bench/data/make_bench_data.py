#!/usr/bin/env python3
"""Writes the particle texture and the two particle descriptions of bench/render_bench.cpp.

Run from anywhere: python3 make_bench_data.py. Only the standard library is used.
"""
import math
import os
import struct
import zlib

HERE = os.path.dirname(os.path.abspath(__file__))


def png(width, height, rgba):
    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)

    rows = b"".join(b"\x00" + rgba[y * width * 4:(y + 1) * width * 4] for y in range(height))
    header = struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0)
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(rows, 9)) +
            chunk(b"IEND", b""))


def spark(size=16):
    """A white dot whose alpha falls off from the middle."""
    pixels = bytearray()
    for y in range(size):
        for x in range(size):
            d = math.hypot(x + 0.5 - size / 2, y + 0.5 - size / 2) / (size / 2)
            pixels += bytes([255, 255, 255, int(round(max(0.0, 1.0 - d) ** 1.5 * 255))])
    return png(size, size, bytes(pixels))


def plist(entries):
    out = ('<?xml version="1.0" encoding="UTF-8"?>\n'
           '<!DOCTYPE plist PUBLIC "-//Apple//DTD PLIST 1.0//EN" '
           '"http://www.apple.com/DTDs/PropertyList-1.0.dtd">\n'
           '<plist version="1.0">\n<dict>\n')
    for key, value in entries:
        if isinstance(value, str):
            out += f"\t<key>{key}</key>\n\t<string>{value}</string>\n"
        elif isinstance(value, int):
            out += f"\t<key>{key}</key>\n\t<integer>{value}</integer>\n"
        else:
            out += f"\t<key>{key}</key>\n\t<real>{value}</real>\n"
    return out + "</dict>\n</plist>\n"


def colours(start, finish):
    return [
        ("startColorRed", start[0]), ("startColorGreen", start[1]), ("startColorBlue", start[2]),
        ("startColorAlpha", start[3]),
        ("startColorVarianceRed", 0.05), ("startColorVarianceGreen", 0.05), ("startColorVarianceBlue", 0.0),
        ("startColorVarianceAlpha", 0.1),
        ("finishColorRed", finish[0]), ("finishColorGreen", finish[1]), ("finishColorBlue", finish[2]),
        ("finishColorAlpha", finish[3]),
        ("finishColorVarianceRed", 0.0), ("finishColorVarianceGreen", 0.0), ("finishColorVarianceBlue", 0.0),
        ("finishColorVarianceAlpha", 0.0),
    ]


# Foam: unturned bubbles rising from a nozzle under light gravity, straight alpha.
FOAM = [
    ("configName", "bench foam"), ("emitterType", 0), ("maxParticles", 250), ("duration", -1.0),
    ("particleLifespan", 1.0), ("particleLifespanVariance", 0.2), ("angle", 90.0), ("angleVariance", 35.0),
    ("speed", 160.0), ("speedVariance", 50.0), ("sourcePositionVariancex", 40.0), ("sourcePositionVariancey", 6.0),
    ("gravityx", 0.0), ("gravityy", -120.0), ("radialAcceleration", 0.0), ("radialAccelVariance", 0.0),
    ("tangentialAcceleration", 0.0), ("tangentialAccelVariance", 0.0),
] + colours((0.85, 0.95, 1.0, 0.9), (0.7, 0.85, 1.0, 0.0)) + [
    ("startParticleSize", 22.0), ("startParticleSizeVariance", 6.0), ("finishParticleSize", 10.0),
    ("finishParticleSizeVariance", 2.0), ("rotationStart", 0.0), ("rotationStartVariance", 0.0),
    ("rotationEnd", 0.0), ("rotationEndVariance", 0.0), ("blendFuncSource", 770), ("blendFuncDestination", 771),
    ("textureFileName", "bench_spark.png"),
]

# Sparkle: turning stars circling in to the source, added as light.
SPARKLE = [
    ("configName", "bench sparkle"), ("emitterType", 1), ("maxParticles", 250), ("duration", -1.0),
    ("particleLifespan", 1.2), ("particleLifespanVariance", 0.3), ("angle", 0.0), ("angleVariance", 180.0),
    ("maxRadius", 120.0), ("maxRadiusVariance", 30.0), ("minRadius", 5.0), ("minRadiusVariance", 0.0),
    ("rotatePerSecond", 120.0), ("rotatePerSecondVariance", 40.0),
] + colours((1.0, 0.85, 0.4, 1.0), (1.0, 0.5, 0.2, 0.0)) + [
    ("startParticleSize", 18.0), ("startParticleSizeVariance", 6.0), ("finishParticleSize", 6.0),
    ("finishParticleSizeVariance", 2.0), ("rotationStart", 0.0), ("rotationStartVariance", 180.0),
    ("rotationEnd", 360.0), ("rotationEndVariance", 90.0), ("blendFuncSource", 770), ("blendFuncDestination", 1),
    ("textureFileName", "bench_spark.png"),
]


def main():
    with open(os.path.join(HERE, "bench_spark.png"), "wb") as out:
        out.write(spark())
    for name, entries in (("bench_foam.plist", FOAM), ("bench_sparkle.plist", SPARKLE)):
        with open(os.path.join(HERE, name), "w") as out:
            out.write(plist(entries))


if __name__ == "__main__":
    main()
