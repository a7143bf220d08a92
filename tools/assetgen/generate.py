#!/usr/bin/python3
"""Generates every asset of the game into one folder, deterministically.

Each module in groups/ is one group of assets. A group module defines:

    GROUP = "buttons"                 # unique name
    def outputs() -> list[str]        # every file name it writes (relative to the out folder)
    def build(out: pathlib.Path)      # writes them

A group is rebuilt when its stamp changes (the hash of its own source, of everything in lib/, of the
layout tables and of the list of its outputs) or when one of its outputs is missing. Groups run in
parallel processes.

Must run on Debian's /usr/bin/python3 (it needs Debian's python3-cairo).

    generate.py --out DIR [--only GROUP ...] [--force] [--jobs N] [--list] [--sheet FILE]

--sheet FILE writes, after generating, a contact sheet of every PNG in DIR (or of the named groups'
PNGs with --only): a grid of thumbnails on a checkerboard, each with its file name and size under it.
"""
import argparse
import hashlib
import importlib.util
import json
import os
import pathlib
import sys
import time
from concurrent.futures import ProcessPoolExecutor

HERE = pathlib.Path(__file__).resolve().parent
sys.path.insert(0, str(HERE / "lib"))
import layout_tables  # noqa: E402
import png_shrink  # noqa: E402


def load_group(path):
    module_spec = importlib.util.spec_from_file_location(f"group_{path.stem}", path)
    module = importlib.util.module_from_spec(module_spec)
    module_spec.loader.exec_module(module)
    return module


def discover():
    groups = {}
    for path in sorted((HERE / "groups").glob("*.py")):
        if path.name.startswith("_"):
            continue
        module = load_group(path)
        name = getattr(module, "GROUP", path.stem)
        if name in groups:
            raise SystemExit(f"assetgen: group {name} defined twice ({path})")
        groups[name] = path
    return groups


def lib_hash():
    digest = hashlib.sha256()
    for path in sorted((HERE / "lib").rglob("*.py")) + sorted(layout_tables.FOLDER.glob("*.json")):
        digest.update(path.name.encode())
        digest.update(path.read_bytes())
    return digest.hexdigest()


def stamp_of(path, module, common):
    digest = hashlib.sha256()
    digest.update(path.read_bytes())
    digest.update(common.encode())
    digest.update("\n".join(module.outputs()).encode())
    return digest.hexdigest()


def run_group(path_text, out_text, force):
    path = pathlib.Path(path_text)
    out = pathlib.Path(out_text)
    module = load_group(path)
    name = getattr(module, "GROUP", path.stem)
    stamp_file = out / ".stamps" / f"{name}.stamp"
    stamp = stamp_of(path, module, lib_hash())
    outputs = module.outputs()
    fresh = (not force and stamp_file.exists() and stamp_file.read_text() == stamp
             and all((out / o).exists() for o in outputs)
             and all(png_shrink.original_path(out, o).exists()
                     for o in outputs if o.endswith(".png")))
    if fresh:
        return name, 0.0, False
    started = time.monotonic()
    try:
        module.build(out)
    finally:
        png_shrink.wait()  # the group's pictures, also those handed over before a failure
    missing = [o for o in outputs if not (out / o).exists()]
    if missing:
        raise RuntimeError(f"group {name} did not write: {', '.join(missing[:10])}")
    stamp_file.parent.mkdir(parents=True, exist_ok=True)
    stamp_file.write_text(stamp)
    return name, time.monotonic() - started, True


def write_sheet(out, names, sheet_path, cell=(200, 170), columns=8):
    import cairo

    names = sorted(n for n in names if n.endswith(".png"))
    rows = max(1, (len(names) + columns - 1) // columns)
    label = 30
    width, height = cell[0] * columns, (cell[1] + label) * rows
    sheet = cairo.ImageSurface(cairo.FORMAT_RGB24, width, height)
    ctx = cairo.Context(sheet)
    ctx.set_source_rgb(0.93, 0.92, 0.95)
    ctx.paint()
    for index, name in enumerate(names):
        x0 = (index % columns) * cell[0]
        y0 = (index // columns) * (cell[1] + label)
        ctx.save()
        ctx.rectangle(x0 + 4, y0 + 4, cell[0] - 8, cell[1] - 8)
        ctx.clip()
        for cy in range(0, cell[1], 10):  # checkerboard shows transparency
            for cx in range(0, cell[0], 10):
                shade = 0.84 if (cx // 10 + cy // 10) % 2 else 0.97
                ctx.set_source_rgb(shade, shade, shade)
                ctx.rectangle(x0 + cx, y0 + cy, 10, 10)
                ctx.fill()
        try:
            image = cairo.ImageSurface.create_from_png(str(out / name))
            iw, ih = image.get_width(), image.get_height()
            k = min((cell[0] - 12) / iw, (cell[1] - 12) / ih, 1.0)
            ctx.translate(x0 + (cell[0] - iw * k) / 2, y0 + (cell[1] - ih * k) / 2)
            ctx.scale(k, k)
            ctx.set_source_surface(image, 0, 0)
            ctx.get_source().set_filter(cairo.FILTER_GOOD)
            ctx.paint()
            caption = f"{iw}x{ih}"
        except (cairo.Error, MemoryError):
            caption = "UNREADABLE"
        ctx.restore()
        ctx.set_source_rgb(0.24, 0.17, 0.37)
        ctx.select_font_face("Sans", cairo.FONT_SLANT_NORMAL, cairo.FONT_WEIGHT_NORMAL)
        for line, text in enumerate((name, caption)):
            size = 11
            ctx.set_font_size(size)
            while ctx.text_extents(text).width > cell[0] - 8 and size > 6:
                size -= 1
                ctx.set_font_size(size)
            ctx.move_to(x0 + 4, y0 + cell[1] + 11 + line * 13)
            ctx.show_text(text)
    sheet.write_to_png(str(sheet_path))
    print(f"assetgen: contact sheet of {len(names)} pictures in {sheet_path}")


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--out", required=True, type=pathlib.Path)
    parser.add_argument("--only", nargs="*", default=None)
    parser.add_argument("--force", action="store_true")
    parser.add_argument("--jobs", type=int, default=os.cpu_count() or 2)
    parser.add_argument("--list", action="store_true", help="print every output file and exit")
    parser.add_argument("--sheet", type=pathlib.Path, help="also write a contact sheet PNG here")
    args = parser.parse_args()

    groups = discover()
    if args.only:
        unknown = [g for g in args.only if g not in groups]
        if unknown:
            raise SystemExit(f"assetgen: unknown group(s): {', '.join(unknown)}")
        groups = {g: groups[g] for g in args.only}

    if args.list:
        seen = {}
        for name, path in groups.items():
            for output in load_group(path).outputs():
                if output in seen:
                    raise SystemExit(f"assetgen: {output} written by both {seen[output]} and {name}")
                seen[output] = name
                print(output)
        return

    args.out.mkdir(parents=True, exist_ok=True)
    failed = False
    with ProcessPoolExecutor(max_workers=max(1, args.jobs)) as pool:
        futures = {pool.submit(run_group, str(p), str(args.out), args.force): n for n, p in groups.items()}
        for future, name in futures.items():
            try:
                _, seconds, built = future.result()
                if built:
                    print(f"assetgen: {name} built in {seconds:.1f} s")
            except Exception as error:  # a group's failure names the group and fails the build
                print(f"assetgen: group {name} failed: {error}", file=sys.stderr)
                failed = True
    if args.sheet and not failed:
        if args.only:
            names = [o for p in groups.values() for o in load_group(p).outputs()]
        else:
            names = [p.relative_to(args.out).as_posix() for p in args.out.rglob("*.png")
                     if not p.relative_to(args.out).parts[0].startswith(".")]
        write_sheet(args.out, names, args.sheet)
    sys.exit(1 if failed else 0)


if __name__ == "__main__":
    main()
