"""The ten number characters: "%d_ani.json" skeletons, "%d_ani.atlas" atlases, "%d_ani.png" pages."""
import json
import pathlib

import characters
import paint

GROUP = "characters"
NUMBERS = range(1, 11)
PAGE_WIDTH = 512


def outputs():
    return [f"{n}_ani.{ext}" for n in NUMBERS for ext in ("json", "atlas", "png")]


def build(out):
    out = pathlib.Path(out)
    for n in NUMBERS:
        parts = characters.parts_of(n)
        places, height = characters.pack(parts, PAGE_WIDTH)
        paint.save(characters.page(parts, places, PAGE_WIDTH, height), out, f"{n}_ani.png")
        (out / f"{n}_ani.atlas").write_text(characters.atlas_text(n, places, PAGE_WIDTH, height))
        data = characters.skeleton(n, places)
        (out / f"{n}_ani.json").write_text(json.dumps(data, indent=1, sort_keys=False) + "\n")
