#!/usr/bin/env python3
"""Writes the particle description fixtures of tests/engine/particle_*.cpp.

Run from anywhere: python3 make_fixtures.py. Only the standard library is used, so the
textures (a 4x4 PNG and a 2x2 TIFF) and their compressed, base64 forms are made here too.
"""
import base64
import gzip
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


def tiff(width, height, rgba):
    # Baseline little-endian TIFF: one uncompressed strip of RGBA, unassociated alpha.
    entries = 10
    ifd_offset = 8
    bits_offset = ifd_offset + 2 + entries * 12 + 4
    pixels_offset = bits_offset + 8
    tags = [
        (256, 3, 1, width),              # ImageWidth
        (257, 3, 1, height),             # ImageLength
        (258, 3, 4, bits_offset),        # BitsPerSample -> 8,8,8,8
        (259, 3, 1, 1),                  # Compression: none
        (262, 3, 1, 2),                  # Photometric: RGB
        (273, 4, 1, pixels_offset),      # StripOffsets
        (277, 3, 1, 4),                  # SamplesPerPixel
        (278, 3, 1, height),             # RowsPerStrip
        (279, 4, 1, len(rgba)),          # StripByteCounts
        (338, 3, 1, 2),                  # ExtraSamples: unassociated alpha
    ]
    out = b"II*\x00" + struct.pack("<I", ifd_offset) + struct.pack("<H", entries)
    for tag, kind, count, value in tags:
        packed = struct.pack("<H", value) + b"\x00\x00" if kind == 3 and count == 1 else struct.pack("<I", value)
        out += struct.pack("<HHI", tag, kind, count) + packed
    out += struct.pack("<I", 0) + struct.pack("<4H", 8, 8, 8, 8) + rgba
    return out


def gzipped(data):
    return gzip.compress(data, 9, mtime=0)


def b64(data):
    text = base64.b64encode(data).decode("ascii")
    # Wrapped like plist editors write it, so the decoder must skip line breaks.
    return "\n".join(text[i:i + 68] for i in range(0, len(text), 68))


DROP = png(4, 4, bytes([40, 150, 255, 255] * 8 + [40, 150, 255, 128] * 8))
SPARK = tiff(2, 2, bytes([255, 220, 90, 255] * 4))


def value_xml(value):
    if isinstance(value, tuple):  # (element, text) written as given
        kind, text = value
        return f"<{kind}>{text}</{kind}>" if text is not None else f"<{kind}/>"
    if isinstance(value, bool):
        return "<true/>" if value else "<false/>"
    if isinstance(value, int):
        return f"<integer>{value}</integer>"
    if isinstance(value, float):
        return f"<real>{value!r}</real>"
    return f"<string>{value}</string>"


def write_plist(name, entries):
    lines = ['<?xml version="1.0" encoding="UTF-8"?>',
             '<!DOCTYPE plist PUBLIC "-//Apple//DTD PLIST 1.0//EN" "http://www.apple.com/DTDs/PropertyList-1.0.dtd">',
             '<plist version="1.0">', "<dict>"]
    for key, value in entries.items():
        lines.append(f"\t<key>{key}</key>")
        if value is not None:
            lines.append(f"\t{value_xml(value)}")
    lines += ["</dict>", "</plist>", ""]
    with open(os.path.join(HERE, name), "w", encoding="utf-8") as out:
        out.write("\n".join(lines))


def write_text(name, text):
    with open(os.path.join(HERE, name), "w", encoding="utf-8") as out:
        out.write(text)


# A gravity-mode shower with every key the loader reads, values that are easy to check.
SHOWER = {
    "configName": "shower",
    "emitterType": 0,
    "maxParticles": 200,
    "duration": -1.0,
    "particleLifespan": 1.5,
    "particleLifespanVariance": 0.25,
    "angle": 270.0,
    "angleVariance": 10.0,
    "speed": 120.0,
    "speedVariance": 20.0,
    "sourcePositionVariancex": 8.0,
    "sourcePositionVariancey": 2.0,
    "gravityx": 5.0,
    "gravityy": -300.0,
    "radialAcceleration": 1.5,
    "radialAccelVariance": 0.5,
    "tangentialAcceleration": 2.5,
    "tangentialAccelVariance": 0.75,
    "startColorRed": 0.5,
    "startColorGreen": 0.75,
    "startColorBlue": 1.0,
    "startColorAlpha": 0.875,
    "startColorVarianceRed": 0.01,
    "startColorVarianceGreen": 0.02,
    "startColorVarianceBlue": 0.03,
    "startColorVarianceAlpha": 0.125,
    "finishColorRed": 0.25,
    "finishColorGreen": 0.375,
    "finishColorBlue": 0.625,
    "finishColorAlpha": 0.0,
    "finishColorVarianceRed": 0.0625,
    "finishColorVarianceGreen": 0.04,
    "finishColorVarianceBlue": 0.05,
    "finishColorVarianceAlpha": 0.06,
    "startParticleSize": 12.0,
    "startParticleSizeVariance": 4.0,
    "finishParticleSize": -1.0,
    "finishParticleSizeVariance": 0.5,
    "rotationStart": 3.0,
    "rotationStartVariance": 15.0,
    "rotationEnd": 90.0,
    "rotationEndVariance": 7.5,
    "blendFuncSource": 770,
    "blendFuncDestination": 771,
    "textureFileName": "drop.png",
}

# A radius-mode swirl whose whole numbers are all stored as <real>, as some editors write them.
SWIRL = {
    "emitterType": ("real", "1"),
    "maxParticles": ("real", "50.0"),
    "duration": ("real", "0.5"),
    "particleLifespan": ("real", "2"),
    "angle": ("real", "0"),
    "angleVariance": ("real", "180"),
    "maxRadius": ("real", "100"),
    "maxRadiusVariance": ("real", "10"),
    "minRadius": ("real", "4"),
    "minRadiusVariance": ("real", "1"),
    "rotatePerSecond": ("real", "-45"),
    "rotatePerSecondVariance": ("real", "5"),
    "startColorRed": 1.0, "startColorGreen": 0.9, "startColorBlue": 0.3, "startColorAlpha": 1.0,
    "finishColorRed": 1.0, "finishColorGreen": 1.0, "finishColorBlue": 1.0, "finishColorAlpha": 0.0,
    "startParticleSize": ("real", "20"),
    "finishParticleSize": ("real", "6"),
    "blendFuncSource": ("real", "770"),
    "blendFuncDestination": ("real", "1"),
    "textureFileName": "drop.png",
}


def with_changes(base, **changes):
    entries = dict(base)
    for key, value in changes.items():
        if value is None and key in entries:
            del entries[key]
        elif value is not None:
            entries[key] = value
    return entries


def embedded(data, name=None):
    return with_changes(SHOWER, textureFileName=name, textureImageData=b64(data))


def main():
    with open(os.path.join(HERE, "drop.png"), "wb") as out:
        out.write(DROP)

    write_plist("shower.plist", SHOWER)
    write_plist("swirl_reals.plist", SWIRL)
    write_plist("premultiplied.plist", with_changes(SHOWER, blendFuncSource=1, blendFuncDestination=771))
    write_plist("no_blend_keys.plist", with_changes(SHOWER, blendFuncSource=None, blendFuncDestination=None))
    write_plist("embedded_gzip.plist", embedded(gzipped(DROP)))
    write_plist("embedded_zlib.plist", embedded(zlib.compress(DROP, 9)))
    write_plist("embedded_tiff.plist", embedded(gzipped(SPARK)))
    # The named file is absent, so the embedded copy is used.
    write_plist("embedded_fallback.plist", embedded(gzipped(DROP), name="not_shipped.png"))
    # A named file that is there but cannot be used: the embedded copy is used instead.
    with open(os.path.join(HERE, "drop_cut_short.png"), "wb") as out:
        out.write(DROP[:len(DROP) - 20])
    write_plist("embedded_over_broken_file.plist", embedded(gzipped(DROP), name="drop_cut_short.png"))
    # A texture file in TIFF, as embedded TIFF is read.
    with open(os.path.join(HERE, "spark.tif"), "wb") as out:
        out.write(SPARK)
    write_plist("named_tiff.plist", with_changes(SHOWER, textureFileName="spark.tif"))
    write_plist("huge_count.plist", with_changes(SHOWER, maxParticles=("real", "1e9")))
    write_plist("sparse.plist", {"emitterType": 0, "maxParticles": 10, "particleLifespan": 1.0,
                                 "textureFileName": "drop.png"})
    # Lives of 0 to 0.25 s: valid, though the lifespan itself is 0.
    write_plist("zero_lifespan.plist", with_changes(SHOWER, particleLifespan=0.0))
    # Blend pairs designer tools write that no mode draws exactly: the nearest mode stands in.
    write_plist("blend_one_one.plist", with_changes(SHOWER, blendFuncSource=1, blendFuncDestination=1))
    write_plist("blend_dst_alpha.plist", with_changes(SHOWER, blendFuncSource=772, blendFuncDestination=771))
    write_plist("blend_inverse_dst_color.plist", with_changes(SHOWER, blendFuncSource=775, blendFuncDestination=1))
    # A life far shorter than any frame; the emitter must neither stall nor lose the particles.
    write_plist("tiny_lifespan.plist", with_changes(SHOWER, maxParticles=100, particleLifespan=1e-30,
                                                    particleLifespanVariance=0.0))

    write_text("not_xml.plist", "emitterType = 0; maxParticles = 10 {\n")
    write_text("empty.plist", "")
    write_text("no_dict.plist", '<?xml version="1.0"?>\n<plist version="1.0"><array><real>1</real></array></plist>\n')
    write_plist("dangling_key.plist", SHOWER | {"zzzLast": None})
    write_plist("speed_as_text.plist", with_changes(SHOWER, speed=("string", "fast")))
    write_plist("speed_not_number.plist", with_changes(SHOWER, speed=("real", "12.5.3")))
    write_plist("speed_infinite.plist", with_changes(SHOWER, speed=("real", "inf")))
    write_plist("speed_nan.plist", with_changes(SHOWER, speed=("real", "nan")))
    write_plist("unknown_type.plist", with_changes(SHOWER, emitterType=7))
    write_plist("fractional_type.plist", with_changes(SHOWER, emitterType=("real", "0.5")))
    write_plist("unknown_blend.plist", with_changes(SHOWER, blendFuncSource=770, blendFuncDestination=999))
    write_plist("huge_blend.plist", with_changes(SHOWER, blendFuncSource=("real", "1e30")))
    write_plist("huge_type.plist", with_changes(SHOWER, emitterType=("real", "1e30")))
    write_plist("no_life.plist", with_changes(SHOWER, particleLifespan=0.0, particleLifespanVariance=0.0))
    write_plist("negative_lifespan.plist", with_changes(SHOWER, particleLifespan=-0.5))
    write_plist("zero_count.plist", with_changes(SHOWER, maxParticles=0))
    write_plist("no_texture.plist", with_changes(SHOWER, textureFileName=None))
    write_plist("escape_relative.plist", embedded(gzipped(DROP), name="../../etc/passwd"))
    write_plist("escape_absolute.plist", with_changes(SHOWER, textureFileName="/etc/passwd"))
    write_plist("escape_backslash.plist", with_changes(SHOWER, textureFileName="..\\..\\etc\\passwd"))
    write_plist("bad_base64.plist", with_changes(SHOWER, textureFileName=None,
                                                 textureImageData="H4sI@@@@ not base64 !!!"))
    write_plist("truncated.plist", embedded(gzipped(DROP)[:40]))
    # 17 MiB of zeros squeeze into a few kilobytes: a bomb just past the 16 MiB limit.
    write_plist("oversized.plist", embedded(zlib.compress(bytes(17 * 1024 * 1024), 9)))
    write_plist("not_image.plist", embedded(gzipped(b"a car wash, not a picture\n" * 4)))
    write_plist("uncompressed.plist", embedded(DROP))


if __name__ == "__main__":
    main()
