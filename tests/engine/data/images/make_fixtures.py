#!/usr/bin/env python3
"""Writes the image fixtures of tests/engine/image_*.cpp and tests/app/asset_check_test.cpp.

Run from anywhere: python3 make_fixtures.py. Only the standard library is used. The oversized
images are what an attacker or a slip of an artist's export would hand the game: headers that
promise more pixels than the game may decode, behind a few bytes of compressed data.
"""
import os
import struct
import sys
import zlib

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "particles"))
import make_fixtures as particles  # noqa: E402  (the shower description and its helpers)


def chunk(kind, data):
    body = kind + data
    return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)


def png_header(width, height):
    return b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0))


def png_of_zeros(width, height):
    """A complete, valid PNG of transparent black, compressed row by row so a large one costs
    little memory to write."""
    packer = zlib.compressobj(9)
    row = bytes(1 + width * 4)  # filter byte 0, then the pixels
    data = b"".join(packer.compress(row) for _ in range(height)) + packer.flush()
    return png_header(width, height) + chunk(b"IDAT", data) + chunk(b"IEND", b"")


def png_header_only(width, height):
    """The header of a huge image and a few bytes of pixels: what the decoder sees first decides
    how much it allocates."""
    return png_header(width, height) + chunk(b"IDAT", zlib.compress(bytes(64))) + chunk(b"IEND", b"")


def jpeg_header_only(width, height):
    """Start of image, a JFIF segment, a baseline frame header of one component, and the end."""
    jfif = b"\xff\xe0" + struct.pack(">H", 16) + b"JFIF\x00\x01\x01\x00\x00\x01\x00\x01\x00\x00"
    frame = b"\xff\xc0" + struct.pack(">HBHHB", 11, 8, height, width, 1) + b"\x01\x11\x00"
    return b"\xff\xd8" + jfif + frame + b"\xff\xd9"


def write_plist(name, entries):
    """A particle description in the particle fixtures' layout, written into this folder."""
    lines = ['<?xml version="1.0" encoding="UTF-8"?>', '<plist version="1.0">', "<dict>"]
    for key, value in entries.items():
        lines += [f"\t<key>{key}</key>", f"\t{particles.value_xml(value)}"]
    lines += ["</dict>", "</plist>", ""]
    with open(os.path.join(HERE, name), "w", encoding="utf-8") as out:
        out.write("\n".join(lines))


def write(name, data):
    with open(os.path.join(HERE, name), "wb") as out:
        out.write(data)


def main():
    write("huge_header.png", png_header_only(30000, 30000))
    write("huge_header.jpg", jpeg_header_only(5000, 5000))
    # One pixel past the side limit either way, and exactly at it.
    write("too_wide.png", png_of_zeros(4097, 1))
    write("too_tall.png", png_of_zeros(1, 4097))
    write("widest.png", png_of_zeros(4096, 1))
    write("tallest.png", png_of_zeros(1, 4096))
    # Not a PNG at all, though named one: SDL_image would pick its SVG reader by the content and
    # draw the picture at the size it asks for.
    with open(os.path.join(HERE, "drawing_named.png"), "w", encoding="utf-8") as out:
        out.write('<svg xmlns="http://www.w3.org/2000/svg" width="20000" height="20000">'
                  '<rect width="20000" height="20000" fill="#3af"/></svg>\n')
    # A real header and a cut-off body: the decoder itself must refuse it.
    whole = png_of_zeros(16, 16)
    write("cut_short.png", whole[:len(whole) - 20])

    # The first 33 bytes of a game image (signature and IHDR) and one chunk header claiming a
    # gigabyte: the decoder, reading past the end, would work through a stale buffer for good.
    chunk_past_end = png_header(1024, 768) + struct.pack(">I", 1 << 30) + b"tEXt"
    write("chunk_past_end.png", chunk_past_end)
    write("background_past_end.png", png_header(1024, 768) + struct.pack(">I", 1 << 30) + b"bKGD")
    write_plist("embedded_chunk_past_end.plist", particles.embedded(particles.gzipped(chunk_past_end)))

    # Particle descriptions carrying such images: a few kilobytes that would decode to 8000 x 8000.
    write_plist("embedded_huge_png.plist", particles.embedded(particles.gzipped(png_of_zeros(8000, 8000))))
    write_plist("embedded_huge_tiff.plist", particles.embedded(particles.gzipped(particles.tiff(8000, 8000, bytes(16)))))


if __name__ == "__main__":
    main()
