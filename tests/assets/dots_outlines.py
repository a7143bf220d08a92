"""Join the dots: every dot lies on its numeral's dotted outline, and every segment picture has
ink along its own segment and nowhere far from it."""
import argparse
import math
import pathlib
import sys

HERE = pathlib.Path(__file__).resolve().parent
sys.path.insert(0, str(HERE.parent.parent / "tools" / "assetgen" / "lib"))

from dot_shapes import DOTS, HOLES, LINE_COUNT, to_pixels  # noqa: E402
from png_pixels import Picture, Report  # noqa: E402

INK = 200        # alpha of drawn lines and dots (the pale numeral fill stays below it)
ON_DOT = 2       # pixels of slack around a dot position
BAND = 16        # how far a segment's ink may reach from its line (caps, edge, joint cover)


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
    for n in HOLES:
        report.check(Picture(assets / f"dot_shape_line_{n}_0.png").ink_box() is not None,
                     f"numeral {n}: inner outline is empty")
    report.finish("join-the-dots outlines")


if __name__ == "__main__":
    main()
