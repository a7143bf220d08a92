"""Join the dots: every dot lies on its numeral's dotted outline, every segment picture has ink
along its own segment and nowhere far from it, and the inner outlines (the holes of 4 and 6 in
their own pictures, the loops of 8 and 9 in the outline picture) are drawn and lie well inside
their numeral."""
import argparse
import math
import pathlib
import sys

HERE = pathlib.Path(__file__).resolve().parent
sys.path.insert(0, str(HERE.parent.parent / "tools" / "assetgen" / "lib"))

from dot_shapes import DOTS, HOLES, LINE_COUNT, LOOPS, to_pixels  # noqa: E402
from png_pixels import Picture, Report  # noqa: E402

INK = 200        # alpha of drawn lines and dots (the pale numeral fill stays below it)
ON_DOT = 2       # pixels of slack around a dot position
BAND = 16        # how far a segment's ink may reach from its line (caps, edge, joint cover)
DOTTED = 150     # alpha of the faint dotted lines
INSIDE = 20      # design units between an inner outline and its numeral's outline


def inside(point, polygon):
    """Even-odd point-in-polygon test."""
    x, y = point
    result = False
    for (x0, y0), (x1, y1) in zip(polygon, polygon[1:] + polygon[:1]):
        if (y0 > y) != (y1 > y) and x < x0 + (y - y0) * (x1 - x0) / (y1 - y0):
            result = not result
    return result


def distance_to_outline(point, polygon):
    best = math.inf
    for a, b in zip(polygon, polygon[1:] + polygon[:1]):
        ab = (b[0] - a[0], b[1] - a[1])
        length = ab[0] ** 2 + ab[1] ** 2 or 1.0
        t = max(0.0, min(1.0, ((point[0] - a[0]) * ab[0] + (point[1] - a[1]) * ab[1]) / length))
        best = min(best, math.dist(point, (a[0] + t * ab[0], a[1] + t * ab[1])))
    return best


def check_inner(report, name, picture, numeral, loop):
    for k, point in enumerate(loop):
        x, y = to_pixels(point)
        report.check(picture.max_alpha_near(x, y, ON_DOT) >= DOTTED,
                     f"{name}: inner outline point {k} {point} has no ink")
        report.check(inside(point, numeral) and distance_to_outline(point, numeral) >= INSIDE,
                     f"{name}: inner outline point {k} {point} is not well inside the numeral")


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--assets", required=True, type=pathlib.Path)
    assets = parser.parse_args().assets
    report = Report()
    for n, dots in DOTS.items():
        outline = Picture(assets / f"dot_shape{n}_1.png")
        for k, dot in enumerate(dots):
            x, y = to_pixels(dot)
            report.check(outline.max_alpha_near(x, y, ON_DOT) >= INK,
                         f"numeral {n}: dot {k} {dot} is not on the outline's ink")
        for j in range(1, LINE_COUNT[n] + 1):
            name = f"dot_shape_line_{n}_{j}.png"
            line = Picture(assets / name)
            (ax, ay), (bx, by) = to_pixels(dots[j - 1]), to_pixels(dots[j])
            steps = max(1, int(math.hypot(bx - ax, by - ay) / 3))
            bare = [t / steps for t in range(steps + 1)
                    if line.max_alpha_near(ax + (bx - ax) * t / steps, ay + (by - ay) * t / steps,
                                           1) < INK]
            report.check(not bare, f"{name}: no ink along the segment at t={bare[:3]}")
            box = line.ink_box()
            allowed = (min(ax, bx) - BAND, min(ay, by) - BAND, max(ax, bx) + BAND,
                       max(ay, by) + BAND)
            report.check(box is not None and box[0] >= allowed[0] and box[1] >= allowed[1]
                         and box[2] <= allowed[2] and box[3] <= allowed[3],
                         f"{name}: ink box {box} reaches beyond its segment {allowed}")
    for n, hole in HOLES.items():
        name = f"dot_shape_line_{n}_0.png"
        check_inner(report, name, Picture(assets / name), DOTS[n], hole)
    for n, loops in LOOPS.items():
        name = f"dot_shape{n}_1.png"
        for loop in loops:
            check_inner(report, name, Picture(assets / name), DOTS[n], loop)
    report.finish("join-the-dots outlines")


if __name__ == "__main__":
    main()
