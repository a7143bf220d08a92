"""Every shipped picture stays within a small colour distance of its full-colour original (kept by
the generator under .full-colour/), so that no picture silently turns ugly when it is made small.

    picture_fidelity.py --assets DIR [--jobs N] [--show]

--show prints the distances of every picture, not only the failures.
"""
import argparse
import pathlib
import sys
from concurrent.futures import ProcessPoolExecutor

HERE = pathlib.Path(__file__).resolve().parent
sys.path.insert(0, str(HERE.parent.parent / "tools" / "assetgen" / "lib"))

import picture_distance  # noqa: E402
import png_shrink  # noqa: E402
from png_pixels import Report  # noqa: E402


def shipped_pictures(assets):
    return sorted(p for p in assets.rglob("*.png")
                  if not p.relative_to(assets).parts[0].startswith("."))


def measure(assets, picture):
    name = picture.relative_to(assets).as_posix()
    original = png_shrink.original_path(assets, name)
    if not original.is_file():
        return name, "no full-colour original"
    return name, picture_distance.distance(original, picture)


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--assets", required=True, type=pathlib.Path)
    parser.add_argument("--jobs", type=int, default=2)
    parser.add_argument("--show", action="store_true")
    args = parser.parse_args()
    pictures = shipped_pictures(args.assets)
    report = Report()
    report.check(len(pictures) > 300, f"only {len(pictures)} pictures in {args.assets}")
    with ProcessPoolExecutor(max_workers=max(1, args.jobs)) as pool:
        results = list(pool.map(measure, [args.assets] * len(pictures), pictures))
    for name, measured in results:
        if isinstance(measured, str) or measured is None:
            report.check(False, f"{name}: {measured or 'size differs from its original'}")
            continue
        mean, area, worst = measured
        if args.show:
            print(f"{name}: mean {mean:.2f}, blocks {area:.1f} (99.9 %) {worst:.1f} (worst)")
        report.check(picture_distance.close_enough(measured),
                     f"{name}: mean {mean:.2f} (limit {picture_distance.MAX_MEAN}), blocks "
                     f"{area:.1f} at 99.9 % (limit {picture_distance.MAX_BLOCK_AREA}), worst block "
                     f"{worst:.1f} (limit {picture_distance.MAX_BLOCK})")
    report.finish(f"picture fidelity of {len(pictures)} pictures")


if __name__ == "__main__":
    main()
