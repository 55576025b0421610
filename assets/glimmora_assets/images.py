"""Reading and writing image files, through Pillow (Debian: python3-pil)."""

from PIL import Image

# The flash is one flat colour; 4:4:4 keeps any colour edge exact should it
# ever carry a tint, and optimised Huffman tables keep the file small. Pillow
# writes no timestamp, so the file is the same on every run.
JPEG_OPTIONS = {"quality": 90, "subsampling": 0, "optimize": True}


def size(path):
    """(width, height) of an image file, read from its header."""
    with Image.open(path) as image:
        return image.size


def write_jpeg(path, width, height, pixel):
    """pixel(x, y) -> (r, g, b). Writes a baseline JPEG file."""
    data = bytearray(width * height * 3)
    i = 0
    for y in range(height):
        for x in range(width):
            data[i:i + 3] = bytes(pixel(x, y))
            i += 3
    image = Image.frombytes("RGB", (width, height), bytes(data))
    image.save(path, "JPEG", **JPEG_OPTIONS)
