"""Writes pictures small for the download without visible loss.

A picture is palette-quantised by pngquant when the result stays within picture_distance's limits
of the full-colour original; otherwise it keeps full colour with optipng's deflate (-o2: its
higher levels found nothing smaller on these pictures, at 8 to 15 times the time). The
full-colour original stays under .full-colour/ of the out folder (never shipped), so the asset
tests can hold every shipped picture to it.

The original is written at once; the shrinking runs on worker threads (it is mostly pngquant,
optipng and numpy, which leave Python's lock free), and a group's build ends with wait(), which
also raises the first failure. pngquant itself runs single-threaded (OMP_NUM_THREADS=1): its
threads could split the work differently from run to run, and generation must give the same bytes
every time.
"""
import os
import pathlib
import shutil
import subprocess
import tempfile
from concurrent.futures import ThreadPoolExecutor

import cairo

import picture_distance
import png_trim

ORIGINALS = ".full-colour"
PNGQUANT_ENV = {**os.environ, "OMP_NUM_THREADS": "1"}
_workers = ThreadPoolExecutor(max_workers=len(os.sched_getaffinity(0)))
_pending = []


def wait():
    """Blocks until every picture handed over so far is written; raises the first failure."""
    done, _pending[:] = list(_pending), []
    for future in done:
        future.result()


def original_path(out, name):
    return pathlib.Path(out) / ORIGINALS / name


def quantise(source, target, dither):
    """True when pngquant wrote target."""
    command = ["pngquant", "--strip", "--force", "--output", str(target)]
    if not dither:
        command.append("--nofs")
    result = subprocess.run(command + ["--", str(source)], env=PNGQUANT_ENV,
                            capture_output=True)
    return result.returncode == 0


def deflate_best(source, target):
    target.unlink(missing_ok=True)  # optipng would keep a file in its way as a .bak
    subprocess.run(["optipng", "-quiet", "-o2", "-strip", "all", "-out", str(target), str(source)],
                   check=True)


def write_original(surface, out, name):
    path = original_path(out, name)
    path.parent.mkdir(parents=True, exist_ok=True)
    surface.flush()
    surface.write_to_png(str(path))
    return path


def quantised_is_better(original, quantised):
    """True when the quantised copy is smaller and close to the original."""
    return (quantised.exists() and quantised.stat().st_size < original.stat().st_size
            and picture_distance.close_enough(picture_distance.distance(original, quantised)))


def shrink(original, target, trim):
    if not (quantise(original, target, dither=True) and quantised_is_better(original, target)):
        deflate_best(original, target)
    if trim:
        png_trim.trim(original, target)


def save(surface, out, name, trim=False):
    """trim: cut the picture down to its visible part (png_trim), for pictures that only the
    game's sprites draw, whole."""
    original = write_original(surface, out, name)
    target = pathlib.Path(out) / name
    target.parent.mkdir(parents=True, exist_ok=True)
    _pending.append(_workers.submit(shrink, original, target, trim))
    return target


def paint_onto(target, source, top):
    """Copies source into target, its top-left corner at (0, top), pixels unchanged."""
    ctx = cairo.Context(target)
    ctx.set_operator(cairo.OPERATOR_SOURCE)
    ctx.set_source_surface(source, 0, top)
    ctx.rectangle(0, top, source.get_width(), source.get_height())
    ctx.fill()


def shrink_sharing_palette(scratch, sheet, originals, tops, targets):
    try:
        share_palette(scratch, sheet, originals, tops, targets)
    finally:
        shutil.rmtree(scratch)


def share_palette(scratch, sheet, originals, tops, targets):
    pieces = [scratch / f"{index}.png" for index in range(len(originals))]
    if quantise(sheet, scratch / "sheet-quantised.png", dither=False):
        quantised = cairo.ImageSurface.create_from_png(str(scratch / "sheet-quantised.png"))
        for original, top, piece in zip(originals, tops, pieces):
            # The piece holds only palette colours, which pngquant keeps exactly.
            size = cairo.ImageSurface.create_from_png(str(original))
            cut = cairo.ImageSurface(cairo.FORMAT_ARGB32, size.get_width(), size.get_height())
            paint_onto(cut, quantised, -top)
            cut.write_to_png(str(scratch / f"cut{piece.name}"))
            quantise(scratch / f"cut{piece.name}", piece, dither=False)
    share = all(quantised_is_better(o, p) for o, p in zip(originals, pieces))
    for original, piece, target in zip(originals, pieces, targets):
        if share:
            shutil.copyfile(piece, target)
        else:
            deflate_best(original, target)


def save_sharing_palette(out, pictures):
    """Writes [(surface, name), ...] with one palette and no dithering, so that pixels equal in
    the full-colour pictures stay equal in the small ones, across pictures and within each (the
    halves of a find-the-difference pair and the patches laid over them). All are quantised or,
    when one would show the loss, none."""
    originals = [write_original(surface, out, name) for surface, name in pictures]
    targets = [pathlib.Path(out) / name for _, name in pictures]
    for target in targets:
        target.parent.mkdir(parents=True, exist_ok=True)
    scratch = pathlib.Path(tempfile.mkdtemp(prefix="assetgen-palette-"))
    sheet = cairo.ImageSurface(cairo.FORMAT_ARGB32, max(s.get_width() for s, _ in pictures),
                               sum(s.get_height() for s, _ in pictures))
    tops = []
    for surface, _ in pictures:
        tops.append(sum(s.get_height() for s, _ in pictures[:len(tops)]))
        paint_onto(sheet, surface, tops[-1])
    sheet.write_to_png(str(scratch / "sheet.png"))
    _pending.append(_workers.submit(shrink_sharing_palette, scratch, scratch / "sheet.png",
                                    originals, tops, targets))
    return targets
