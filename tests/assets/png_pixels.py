"""Reads generated PNGs for the picture tests (cairo's ARGB32: bytes B, G, R, A per pixel). A
picture the generator cut down to its visible part (its "trIm" chunk, tools/assetgen/lib/
png_trim.py) is read as the whole picture it was cut from, transparent around the part."""
import struct
import sys

import cairo


def trim_record(path):
    """(left, top, full width, full height) of a cut picture, or None."""
    data = open(path, "rb").read()
    at = 8
    while at < len(data):
        length, kind = struct.unpack(">I4s", data[at:at + 8])
        if kind == b"trIm":
            return struct.unpack(">IIII", data[at + 8:at + 8 + length])
        if kind == b"IDAT":
            return None
        at += 12 + length
    return None


class Picture:
    def __init__(self, path):
        surface = cairo.ImageSurface.create_from_png(str(path))
        self.width = surface.get_width()
        self.height = surface.get_height()
        self.stride = surface.get_stride()
        self.data = bytes(surface.get_data())
        record = trim_record(path)
        if record:
            left, top, width, height = record
            whole = bytearray(width * 4 * height)
            for y in range(self.height):
                start = (top + y) * width * 4 + left * 4
                whole[start:start + self.width * 4] = self.row(y)
            self.width, self.height, self.stride, self.data = width, height, width * 4, bytes(whole)

    def row(self, y, x0=0, x1=None):
        """Raw bytes of pixels x0..x1-1 of row y."""
        x1 = self.width if x1 is None else x1
        start = y * self.stride
        return self.data[start + 4 * x0:start + 4 * x1]

    def alpha(self, x, y):
        if not (0 <= x < self.width and 0 <= y < self.height):
            return 0
        return self.data[y * self.stride + 4 * x + 3]

    def max_alpha_near(self, x, y, radius):
        xi, yi = round(x), round(y)
        return max(self.alpha(xi + dx, yi + dy)
                   for dx in range(-radius, radius + 1) for dy in range(-radius, radius + 1))

    def ink_box(self):
        """Bounding box (x0, y0, x1, y1) of every pixel with any alpha, or None."""
        box = None
        for y in range(self.height):
            alphas = self.row(y)[3::4]
            first = len(alphas) - len(alphas.lstrip(b"\0"))
            if first == len(alphas):
                continue
            last = len(alphas.rstrip(b"\0")) - 1
            box = (first, y, last, y) if box is None else (
                min(box[0], first), box[1], max(box[2], last), y)
        return box


class Report:
    """Collects failures so one run names every broken picture."""

    def __init__(self):
        self.failures = []

    def check(self, ok, message):
        if not ok:
            self.failures.append(message)

    def finish(self, what):
        for line in self.failures:
            print(f"FAIL {line}")
        print(f"{what}: {len(self.failures)} failure(s)")
        sys.exit(1 if self.failures else 0)
