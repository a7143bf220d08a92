"""Find the difference: the two halves of every pair differ only near the ten spots, each spot
holds a whole changed object at least 40 px across, and each patch, laid on its changed side,
makes that side look like the other one again."""
import argparse
import math
import pathlib
import sys

HERE = pathlib.Path(__file__).resolve().parent
sys.path.insert(0, str(HERE.parent.parent / "tools" / "assetgen" / "lib"))

import difference_layout as layout  # noqa: E402
from png_pixels import Picture, Report  # noqa: E402

SLACK = 2          # pixels of antialiasing allowed beyond an object's reach
MIN_ACROSS = 40    # the larger side of a difference's box
MIN_NARROW = 24    # its smaller side: a difference is an object, not a sliver
MATCH = 10         # per-channel tolerance after a patch is laid on its side (drawing
                   # alone leaves up to 6; the shared palette adds a few levels)


def pixel(picture, x, y):
    start = y * picture.stride + 4 * x
    return picture.data[start:start + 4]


def differing_pixels(picture):
    """Window coordinates of every pixel where the left and the right half differ."""
    (lx, ly), (rx, _) = layout.window_origin(0), layout.window_origin(1)
    _, _, w, h = layout.WINDOW
    found = []
    for y in range(h):
        left, right = picture.row(ly + y, lx, lx + w), picture.row(ly + y, rx, rx + w)
        if left == right:
            continue
        found += [(x, y) for x in range(w) if left[4 * x:4 * x + 4] != right[4 * x:4 * x + 4]]
    return found


def spot_centres(pair):
    """Both table spots of every difference, in window coordinates."""
    return {i: [layout.to_local(layout.spot_pixels(pair, i, side), side) for side in (0, 1)]
            for i in range(1, 11)}


def nearest(point, spots):
    return min((math.dist(point, s), i) for i, pair in spots.items() for s in pair)


def laid_patch_matches(picture, patch, pair, difference, pixels):
    """True when the patch, composited over its changed side, turns every given pixel (window
    coordinates) into the other side's pixel."""
    side = layout.changed_side(difference)
    px, py = layout.patch_origin(pair, difference)
    ox, oy = layout.window_origin(side)
    tx, ty = layout.window_origin(1 - side)
    for x, y in pixels:
        u, v = ox + x - px, oy + y - py
        if not (0 <= u < patch.width and 0 <= v < patch.height):
            return False
        src, dst, want = pixel(patch, u, v), pixel(picture, ox + x, oy + y), pixel(picture, tx + x, ty + y)
        keep = 255 - src[3]
        for c in range(4):
            if abs(src[c] + (dst[c] * keep + 127) // 255 - want[c]) > MATCH:
                return False
    return True


def check_pair(report, assets, pair):
    name = f"difference_bg{pair}.png"
    picture = Picture(assets / name)
    if (picture.width, picture.height) != (1024, 768):
        report.check(False, f"{name}: size {picture.width}x{picture.height}")
        return
    spots = spot_centres(pair)
    by_spot = {i: [] for i in spots}
    stray = []
    for point in differing_pixels(picture):
        distance, i = nearest(point, spots)
        if distance <= layout.REACH + SLACK:
            by_spot[i].append(point)
        else:
            stray.append(point)
    report.check(not stray, f"{name}: {len(stray)} pixels differ away from every spot, e.g. "
                            f"{stray[:3]} (window coordinates)")
    for i, pixels in by_spot.items():
        if not pixels:
            report.check(False, f"{name}: difference {i} does not differ")
            continue
        xs, ys = [p[0] for p in pixels], [p[1] for p in pixels]
        across = sorted((max(xs) - min(xs) + 1, max(ys) - min(ys) + 1))
        report.check(across[1] >= MIN_ACROSS and across[0] >= MIN_NARROW,
                     f"{name}: difference {i} is only {across[1]}x{across[0]} px")
        patch_name = f"difference_bg{pair}_{i}.png"
        patch = Picture(assets / patch_name)
        report.check((patch.width, patch.height) == (layout.PATCH, layout.PATCH),
                     f"{patch_name}: size {patch.width}x{patch.height}")
        report.check(laid_patch_matches(picture, patch, pair, i, pixels),
                     f"{patch_name}: laid on its side it does not cover difference {i}")


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--assets", required=True, type=pathlib.Path)
    assets = parser.parse_args().assets
    report = Report()
    for pair in layout.SPOTS:
        check_pair(report, assets, pair)
    report.finish("find-the-difference pairs")


if __name__ == "__main__":
    main()
