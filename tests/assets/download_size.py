"""What a phone build ships stays under its size budget: every generated file but the promotion
feed's sample (feed_sample/, which stands in for the web service and is served to the desktop
game) and the generator's own folders (.stamps, .full-colour). Prints the size by kind.

    download_size.py --assets DIR [--budget MB]
"""
import argparse
import collections
import pathlib
import sys

NOT_SHIPPED = {"feed_sample"}
KINDS = {".png": "pictures", ".mp3": "sounds", ".ttf": "fonts", ".otf": "fonts"}


def shipped_files(assets):
    for path in sorted(assets.rglob("*")):
        top = path.relative_to(assets).parts[0]
        if path.is_file() and top not in NOT_SHIPPED and not top.startswith("."):
            yield path


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--assets", required=True, type=pathlib.Path)
    parser.add_argument("--budget", type=float, default=4.0, help="megabytes (10^6 bytes)")
    args = parser.parse_args()
    by_kind = collections.Counter()
    count = collections.Counter()
    for path in shipped_files(args.assets):
        kind = KINDS.get(path.suffix.lower(), "other (skeletons, particles, licences)")
        by_kind[kind] += path.stat().st_size
        count[kind] += 1
    total = sum(by_kind.values())
    for kind, size in sorted(by_kind.items(), key=lambda item: -item[1]):
        print(f"{kind:40} {count[kind]:4} files {size / 1e6:6.2f} MB")
    print(f"{'shipped':40} {sum(count.values()):4} files {total / 1e6:6.2f} MB "
          f"(budget {args.budget:.2f} MB)")
    if total > args.budget * 1e6 or not count["pictures"]:
        print("FAIL the shipped assets are over the budget" if count["pictures"]
              else f"FAIL no pictures in {args.assets}")
        sys.exit(1)


if __name__ == "__main__":
    main()
