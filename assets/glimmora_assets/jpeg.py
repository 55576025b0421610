"""A small baseline JPEG writer (YCbCr, no subsampling, standard tables).

The game ships one JPEG, the camera flash. Python's standard library has no
JPEG encoder, so we write one; blocks that repeat are transformed once.
"""

import math
import struct

ZIGZAG = [0, 1, 8, 16, 9, 2, 3, 10, 17, 24, 32, 25, 18, 11, 4, 5, 12, 19, 26,
          33, 40, 48, 41, 34, 27, 20, 13, 6, 7, 14, 21, 28, 35, 42, 49, 56, 57,
          50, 43, 36, 29, 22, 15, 23, 30, 37, 44, 51, 58, 59, 52, 45, 38, 31,
          39, 46, 53, 60, 61, 54, 47, 55, 62, 63]

Q_LUMA = [16, 11, 10, 16, 24, 40, 51, 61, 12, 12, 14, 19, 26, 58, 60, 55,
          14, 13, 16, 24, 40, 57, 69, 56, 14, 17, 22, 29, 51, 87, 80, 62,
          18, 22, 37, 56, 68, 109, 103, 77, 24, 35, 55, 64, 81, 104, 113, 92,
          49, 64, 78, 87, 103, 121, 120, 101, 72, 92, 95, 98, 112, 100, 103, 99]
Q_CHROMA = [17, 18, 24, 47, 99, 99, 99, 99, 18, 21, 26, 66, 99, 99, 99, 99,
            24, 26, 56, 99, 99, 99, 99, 99, 47, 66, 99, 99, 99, 99, 99, 99] + \
    [99] * 32

DC_LUMA_BITS = [0, 1, 5, 1, 1, 1, 1, 1, 1, 0, 0, 0, 0, 0, 0, 0]
DC_LUMA_VALS = list(range(12))
DC_CHROMA_BITS = [0, 3, 1, 1, 1, 1, 1, 1, 1, 1, 1, 0, 0, 0, 0, 0]
DC_CHROMA_VALS = list(range(12))
AC_LUMA_BITS = [0, 2, 1, 3, 3, 2, 4, 3, 5, 5, 4, 4, 0, 0, 1, 0x7d]
AC_LUMA_VALS = bytes.fromhex(
    "01020300041105122131410613516107227114328191a1082342b1c11552d1f0"
    "2433627282090a161718191a25262728292a3435363738393a434445464748494a"
    "535455565758595a636465666768696a737475767778797a838485868788898a92"
    "939495969798999aa2a3a4a5a6a7a8a9aab2b3b4b5b6b7b8b9bac2c3c4c5c6c7c8"
    "c9cad2d3d4d5d6d7d8d9dae1e2e3e4e5e6e7e8e9eaf1f2f3f4f5f6f7f8f9fa")
AC_CHROMA_BITS = [0, 2, 1, 2, 4, 4, 3, 4, 7, 5, 4, 4, 0, 1, 2, 0x77]
AC_CHROMA_VALS = bytes.fromhex(
    "00010203110405213106124151076171132232810814429" "1a1b1c109233352f0"
    "156272d10a162434e125f11718191a262728292a35363738393a434445464748494a"
    "535455565758595a636465666768696a737475767778797a82838485868788898a"
    "92939495969798999aa2a3a4a5a6a7a8a9aab2b3b4b5b6b7b8b9bac2c3c4c5c6c7"
    "c8c9cad2d3d4d5d6d7d8d9dae2e3e4e5e6e7e8e9eaf2f3f4f5f6f7f8f9fa")


def _huffman(bits, vals):
    codes = {}
    code = 0
    k = 0
    for length in range(1, 17):
        for _ in range(bits[length - 1]):
            codes[vals[k]] = (code, length)
            code += 1
            k += 1
        code <<= 1
    return codes


class _BitWriter:
    def __init__(self):
        self.out = bytearray()
        self.acc = 0
        self.n = 0

    def write(self, code, length):
        self.acc = (self.acc << length) | code
        self.n += length
        while self.n >= 8:
            self.n -= 8
            byte = (self.acc >> self.n) & 255
            self.out.append(byte)
            if byte == 255:
                self.out.append(0)
        self.acc &= (1 << self.n) - 1

    def flush(self):
        if self.n:
            self.write((1 << (8 - self.n)) - 1, 8 - self.n)


def _category(v):
    v = abs(v)
    n = 0
    while v:
        n += 1
        v >>= 1
    return n


def _bits_of(v, n):
    return v if v >= 0 else v + (1 << n) - 1


_COS = [[math.cos((2 * x + 1) * u * math.pi / 16) for x in range(8)]
        for u in range(8)]


def _fdct(block):
    out = [0.0] * 64
    for v in range(8):
        cv = math.sqrt(0.5) if v == 0 else 1.0
        for u in range(8):
            cu = math.sqrt(0.5) if u == 0 else 1.0
            s = 0.0
            for y in range(8):
                row = block[y * 8:y * 8 + 8]
                cy = _COS[v][y]
                for x in range(8):
                    s += row[x] * _COS[u][x] * cy
            out[v * 8 + u] = 0.25 * cu * cv * s
    return out


def write_jpeg(path, width, height, pixel, quality_scale=1.0):
    """pixel(x, y) -> (r, g, b). Writes a baseline JPEG file."""
    qy = [max(1, min(255, int(q * quality_scale))) for q in Q_LUMA]
    qc = [max(1, min(255, int(q * quality_scale))) for q in Q_CHROMA]
    tables = {
        "dcy": _huffman(DC_LUMA_BITS, DC_LUMA_VALS),
        "acy": _huffman(AC_LUMA_BITS, AC_LUMA_VALS),
        "dcc": _huffman(DC_CHROMA_BITS, DC_CHROMA_VALS),
        "acc": _huffman(AC_CHROMA_BITS, AC_CHROMA_VALS),
    }
    bw = _BitWriter()
    cache = {}
    prev_dc = [0, 0, 0]
    for by in range(0, height, 8):
        for bx in range(0, width, 8):
            comps = ([], [], [])
            for y in range(by, by + 8):
                for x in range(bx, bx + 8):
                    r, g, b = pixel(min(x, width - 1), min(y, height - 1))
                    comps[0].append(0.299 * r + 0.587 * g + 0.114 * b - 128)
                    comps[1].append(-0.168736 * r - 0.331264 * g + 0.5 * b)
                    comps[2].append(0.5 * r - 0.418688 * g - 0.081312 * b)
            for c in range(3):
                key = (c, tuple(round(v, 3) for v in comps[c]))
                coeffs = cache.get(key)
                if coeffs is None:
                    q = qy if c == 0 else qc
                    d = _fdct(comps[c])
                    coeffs = [int(round(d[ZIGZAG[i]] / q[ZIGZAG[i]]))
                              for i in range(64)]
                    cache[key] = coeffs
                dc_t = tables["dcy"] if c == 0 else tables["dcc"]
                ac_t = tables["acy"] if c == 0 else tables["acc"]
                diff = coeffs[0] - prev_dc[c]
                prev_dc[c] = coeffs[0]
                n = _category(diff)
                bw.write(*dc_t[n])
                if n:
                    bw.write(_bits_of(diff, n), n)
                run = 0
                for i in range(1, 64):
                    v = coeffs[i]
                    if v == 0:
                        run += 1
                        continue
                    while run > 15:
                        bw.write(*ac_t[0xF0])
                        run -= 16
                    n = _category(v)
                    bw.write(*ac_t[(run << 4) | n])
                    bw.write(_bits_of(v, n), n)
                    run = 0
                if run:
                    bw.write(*ac_t[0x00])
    bw.flush()

    def segment(marker, payload):
        return struct.pack(">BBH", 0xFF, marker, len(payload) + 2) + payload

    def dqt(tid, q):
        return bytes([tid]) + bytes(q[ZIGZAG[i]] for i in range(64))

    def dht(cls_id, bits, vals):
        return bytes([cls_id]) + bytes(bits) + bytes(vals)

    data = bytearray(b"\xff\xd8")
    data += segment(0xE0, b"JFIF\x00\x01\x01\x00\x00\x01\x00\x01\x00\x00")
    data += segment(0xDB, dqt(0, qy) + dqt(1, qc))
    data += segment(0xC0, struct.pack(">BHHB", 8, height, width, 3)
                    + bytes([1, 0x11, 0, 2, 0x11, 1, 3, 0x11, 1]))
    data += segment(0xC4, dht(0x00, DC_LUMA_BITS, DC_LUMA_VALS)
                    + dht(0x10, AC_LUMA_BITS, AC_LUMA_VALS)
                    + dht(0x01, DC_CHROMA_BITS, DC_CHROMA_VALS)
                    + dht(0x11, AC_CHROMA_BITS, AC_CHROMA_VALS))
    data += segment(0xDA, bytes([3, 1, 0x00, 2, 0x11, 3, 0x11, 0, 63, 0]))
    data += bw.out
    data += b"\xff\xd9"
    with open(path, "wb") as f:
        f.write(bytes(data))
