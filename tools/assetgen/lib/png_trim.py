"""Cuts a picture that is mostly transparent down to its visible part, so that the game fills only
what is seen, and records where the part sits: a private PNG chunk "trIm" of four big-endian
32-bit numbers (left, top, full width, full height), which the engine's decoder reads and the
engine's Sprite honours, so that the picture keeps its place and size on screen.

The cut is lossless and made on the shipped file, after it was made small (png_shrink): a
palette stays the palette pngquant chose for the whole picture, so every pixel drawn is the one
drawn before. The full-colour original is cut to the same box. One transparent pixel is kept
around the visible part, so that linear filtering at its edge blends the same neighbours as
before. optipng first rewrites a file with no row filters and its colour type and depth as they
are (-f0 -nx), which leaves only slicing to do here, then makes the cut file small again.
"""
import pathlib
import struct
import subprocess
import tempfile
import zlib

import numpy

CHUNK = b"trIm"
MARGIN = 1  # transparent pixels kept around the visible part
# Pictures are cut only when that saves at least this share of their pixels.
WORTH_CUTTING = 0.2


def chunks(data):
    """[(kind, body), ...] of a PNG file's bytes."""
    out, at = [], 8
    while at < len(data):
        length, kind = struct.unpack(">I4s", data[at:at + 8])
        out.append((kind, data[at + 8:at + 8 + length]))
        at += 12 + length
    return out


def chunk(kind, body):
    return struct.pack(">I", len(body)) + kind + body + struct.pack(">I", zlib.crc32(kind + body))


def optipng(arguments, source, target):
    """optipng writing source's pixels to a new file target (it refuses to overwrite one)."""
    target.unlink(missing_ok=True)
    subprocess.run(["optipng", "-quiet", "-force"] + arguments + ["-out", str(target), str(source)],
                   check=True)


def flatten(path, scratch):
    """The file rewritten by optipng with no row filters, colour type and depth unchanged."""
    flat = pathlib.Path(scratch) / "flat.png"
    optipng(["-o1", "-f0", "-nx"], path, flat)
    return flat.read_bytes()


def samples(data):
    """(header fields, other chunks before IDAT, pixels as an array of rows of samples)."""
    parts = chunks(data)
    width, height, depth, colour, _, _, interlace = struct.unpack(">IIBBBBB", parts[0][1])
    if interlace:
        raise ValueError("png_trim: interlaced pictures are not cut")
    channels = {0: 1, 2: 3, 3: 1, 4: 2, 6: 4}[colour]
    raw = zlib.decompress(b"".join(body for kind, body in parts if kind == b"IDAT"))
    row_bytes = (width * channels * depth + 7) // 8
    rows = numpy.frombuffer(raw, dtype=numpy.uint8).reshape(height, row_bytes + 1)
    if rows[:, 0].any():
        raise ValueError("png_trim: rows with filters left after optipng -f0")
    packed = rows[:, 1:]
    if depth == 8:
        pixels = packed.reshape(height, width, channels)
    elif depth < 8 and channels == 1:
        bits = numpy.unpackbits(packed, axis=1)[:, :width * depth].reshape(height, width, depth)
        pixels = (bits * (1 << numpy.arange(depth - 1, -1, -1))).sum(axis=2).astype(numpy.uint8)
        pixels = pixels.reshape(height, width, 1)
    else:
        raise ValueError("png_trim: %d-bit samples are not cut" % depth)
    extra = [(kind, body) for kind, body in parts[1:] if kind in (b"PLTE", b"tRNS")]
    return (width, height, depth, colour), extra, pixels


def alpha(header, extra, pixels):
    """Each pixel's alpha, 0 to 255."""
    colour = header[3]
    if colour in (4, 6):
        return pixels[:, :, -1]
    if colour == 3:
        table = numpy.full(256, 255, dtype=numpy.uint8)
        trns = dict(extra).get(b"tRNS", b"")
        table[:len(trns)] = numpy.frombuffer(trns, dtype=numpy.uint8)
        return table[pixels[:, :, 0]]
    return numpy.full(pixels.shape[:2], 255, dtype=numpy.uint8)  # no alpha: nothing to cut


def visible_box(alphas):
    """(left, top, right, bottom) holding every pixel that is not fully transparent in any of
    the alpha arrays, with the margin; None when nothing is visible."""
    seen = numpy.logical_or.reduce([a > 0 for a in alphas])
    ys, xs = numpy.nonzero(seen)
    if len(xs) == 0:
        return None
    height, width = seen.shape
    return (max(int(xs.min()) - MARGIN, 0), max(int(ys.min()) - MARGIN, 0),
            min(int(xs.max()) + 1 + MARGIN, width), min(int(ys.max()) + 1 + MARGIN, height))


def write_cut(path, header, extra, pixels, box, scratch):
    """The box of pixels as a PNG (8-bit samples, no filters), made small by optipng, with the
    trim chunk after the header."""
    width, height, depth, colour = header
    left, top, right, bottom = box
    part = numpy.ascontiguousarray(pixels[top:bottom, left:right])
    rows = part.reshape(bottom - top, -1)
    raw = numpy.hstack([numpy.zeros((rows.shape[0], 1), dtype=numpy.uint8), rows]).tobytes()
    ihdr = struct.pack(">IIBBBBB", right - left, bottom - top, 8, colour, 0, 0, 0)
    body = b"".join(chunk(kind, data) for kind, data in extra)
    cut = pathlib.Path(scratch) / "cut.png"
    cut.write_bytes(b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", ihdr) + body +
                    chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b""))
    small = pathlib.Path(scratch) / "small.png"
    optipng(["-o2", "-strip", "all"], cut, small)
    data = small.read_bytes()
    record = struct.pack(">IIII", left, top, width, height)
    ihdr_end = 8 + 12 + 13
    path.write_bytes(data[:ihdr_end] + chunk(CHUNK, record) + data[ihdr_end:])


def trim(original, target):
    """Cuts the shipped picture and its full-colour original to the same visible box, when that
    saves enough of their pixels."""
    with tempfile.TemporaryDirectory(prefix="assetgen-trim-") as scratch:
        decoded = {}
        for path in (original, target):
            decoded[path] = samples(flatten(path, scratch))
        box = visible_box([alpha(*decoded[path]) for path in (original, target)])
        width, height = decoded[target][0][:2]
        if box is None:
            return
        left, top, right, bottom = box
        if (right - left) * (bottom - top) > (1 - WORTH_CUTTING) * width * height:
            return
        for path in (original, target):
            write_cut(pathlib.Path(path), *decoded[path], box, scratch)
