#!/usr/bin/python3
"""Rasterises number-character poses from "%d_ani.json" + "%d_ani.atlas" with cairo, as a check of
the generated skeletons before (and beside) the engine's own renderer.

    preview_skeleton.py --assets DIR --out sheet.png [--numbers 1 2 ..] [--times 0 0.3 ..]

One row per number and animation, one column per time; the pose maths follows
docs/skeleton-format.md (setup pose, relative timelines, linear or stepped keys).
"""
import argparse
import bisect
import json
import math
import pathlib

import cairo


def read_atlas(path):
    page, regions = None, {}
    for line in path.read_text().splitlines():
        words = line.split()
        if not words or words[0].startswith("#"):
            continue
        if words[0] == "page":
            page = (words[1], int(words[2]), int(words[3]))
        elif words[0] == "region":
            regions[words[1]] = tuple(int(v) for v in words[2:6])
    return page, regions


def sample(keys, time, names):
    times = [k["time"] for k in keys]
    i = bisect.bisect_right(times, time) - 1
    if i < 0:
        return [keys[0].get(n) for n in names]
    a = keys[i]
    if i + 1 == len(keys) or a.get("curve") == "stepped":
        return [a.get(n) for n in names]
    b = keys[i + 1]
    span = b["time"] - a["time"]
    t = (time - a["time"]) / span if span > 0 else 1.0
    return [a[n] + (b[n] - a[n]) * t for n in names]


def pose(data, animation, time):
    bones = {}
    local = []
    for bone in data["bones"]:
        local.append([bone.get("x", 0), bone.get("y", 0), bone.get("rotation", 0),
                      bone.get("scaleX", 1), bone.get("scaleY", 1)])
    index = {b["name"]: i for i, b in enumerate(data["bones"])}
    slots = {s["name"]: s.get("attachment") for s in data["slots"]}
    if animation:
        for name, timelines in animation.get("bones", {}).items():
            l = local[index[name]]
            if "rotate" in timelines:
                l[2] += sample(timelines["rotate"], time, ["angle"])[0]
            if "translate" in timelines:
                x, y = sample(timelines["translate"], time, ["x", "y"])
                l[0] += x
                l[1] += y
            if "scale" in timelines:
                x, y = sample(timelines["scale"], time, ["x", "y"])
                l[3] *= x
                l[4] *= y
        for name, timelines in animation.get("slots", {}).items():
            if "attachment" in timelines:
                keys = timelines["attachment"]
                times = [k["time"] for k in keys]
                i = max(0, bisect.bisect_right(times, time) - 1)
                slots[name] = keys[i].get("name")
    world = []
    for i, bone in enumerate(data["bones"]):
        x, y, r, sx, sy = local[i]
        c, s = math.cos(math.radians(r)), math.sin(math.radians(r))
        own = cairo.Matrix(c * sx, s * sx, -s * sy, c * sy, x, y)
        parent = bone.get("parent")
        world.append(own.multiply(world[index[parent]]) if parent else own)
        bones[bone["name"]] = world[-1]
    return bones, slots


def draw(ctx, data, atlas, page_surface, animation, time):
    page, regions = atlas
    bones, slots = pose(data, animation, time)
    attachments = {(a["slot"], a["name"]): a for a in data.get("attachments", [])}
    for slot in data["slots"]:
        name = slots.get(slot["name"])
        if not name:
            continue
        a = attachments[(slot["name"], name)]
        rx, ry, rw, rh = regions[a.get("region", name)]
        w, h = a.get("width", rw), a.get("height", rh)
        ctx.save()
        # Skeleton space is y-up; the sheet cell is y-down.
        m = cairo.Matrix(1, 0, 0, -1, 0, 0)
        ctx.transform(m)
        ctx.transform(bones[slot["bone"]])
        ctx.translate(a.get("x", 0), a.get("y", 0))
        ctx.rotate(math.radians(a.get("rotation", 0)))
        ctx.scale(w / rw, -h / rh)
        ctx.translate(-rw / 2, -rh / 2)
        ctx.rectangle(0, 0, rw, rh)
        ctx.clip()
        ctx.set_source_surface(page_surface, -rx, -ry)
        ctx.paint()
        ctx.restore()


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--assets", required=True, type=pathlib.Path)
    parser.add_argument("--out", required=True)
    parser.add_argument("--numbers", nargs="*", type=int, default=list(range(1, 11)))
    parser.add_argument("--times", nargs="*", type=float, default=[0, 0.3, 0.6, 1.1])
    parser.add_argument("--animations", nargs="*", default=None)
    parser.add_argument("--cell", type=int, default=150)
    args = parser.parse_args()
    rows = []
    for n in args.numbers:
        data = json.loads((args.assets / f"{n}_ani.json").read_text())
        atlas = read_atlas(args.assets / f"{n}_ani.atlas")
        page = cairo.ImageSurface.create_from_png(str(args.assets / atlas[0][0]))
        names = args.animations or list(data["animations"].keys())
        for name in names:
            full = name if name.startswith(f"{n}_") or name == "3_rotate_lens" else f"{n}_{name}"
            if full in data["animations"]:
                rows.append((n, full, data, atlas, page))
    cell, scale = args.cell, args.cell / 440
    surface = cairo.ImageSurface(cairo.FORMAT_ARGB32, int(cell * 1.5) * (len(args.times) + 1), cell * len(rows))
    ctx = cairo.Context(surface)
    ctx.set_source_rgb(0.93, 0.97, 1.0)
    ctx.paint()
    for r, (n, name, data, atlas, page) in enumerate(rows):
        ctx.set_source_rgb(0.24, 0.17, 0.37)
        ctx.select_font_face("Comfortaa", cairo.FONT_SLANT_NORMAL, cairo.FONT_WEIGHT_BOLD)
        ctx.set_font_size(13)
        ctx.move_to(6, r * cell + cell / 2)
        ctx.show_text(name)
        for c, t in enumerate(args.times):
            ctx.save()
            ctx.translate((c + 1) * int(cell * 1.5) + cell * 0.75, (r + 1) * cell - 12)
            ctx.scale(scale, scale)
            ctx.set_source_rgba(0.5, 0.6, 0.7, 0.5)
            ctx.rectangle(-200, 0, 400, 2)
            ctx.fill()
            if n == 10:
                one = json.loads((args.assets / "1_ani.json").read_text())
                one_atlas = read_atlas(args.assets / "1_ani.atlas")
                one_page = cairo.ImageSurface.create_from_png(str(args.assets / one_atlas[0][0]))
                ctx.save()
                ctx.translate(-122, 0)
                ctx.save()
                ctx.translate(-244 + 0, 4)
                one_name = "1_" + name.split("_", 1)[1]
                draw(ctx, one, one_atlas, one_page, one["animations"].get(one_name), t)
                ctx.restore()
                draw(ctx, data, atlas, page, data["animations"][name], t)
                ctx.restore()
            else:
                draw(ctx, data, atlas, page, data["animations"][name], t)
            ctx.restore()
    surface.write_to_png(args.out)


if __name__ == "__main__":
    main()
