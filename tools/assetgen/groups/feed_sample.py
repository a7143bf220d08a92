"""A sample promotion feed for the local feed server (tools/feedserver): the three documents and
the pictures they name, written under feed_sample/ of the out folder. Not a game asset.

Five poster turns (landscape 940 x 700 and portrait 700 x 940, the placeholder poster's sizes),
sixteen imaginary apps with 100 x 100 icons and names, one featured app with a 102 x 102 icon.
Image links in the documents start with {{host}}, which the server replaces with its own address.
"""
import json
import random

import paint
import promo
import scenery
from paint import tint

GROUP = "feed_sample"
FOLDER = "feed_sample"

NAMES = ["ABC Garden", "Shape Safari", "Colour Splash", "Puzzle Pals", "Happy Farm",
         "Ocean Friends", "Space Hop", "Little Chef", "Dino Dig", "Music Box",
         "Train Town", "Bug Hunt", "Clock Tock", "Animal Sounds", "Rain Drops", "Star Count"]
COLOURS = [paint.GRASS, paint.TEAL, paint.PURPLE, paint.ORANGE, paint.CORAL, paint.SKY,
           paint.SUN]
MOTIFS = ["letters", "shapes", "rainbow", "puzzle"]
POSTER_TURNS = 5
LANDSCAPE = (940, 700)
PORTRAIT = (700, 940)
ICON = 100
FEATURED_ICON = 102


def apps():
    return [{"name": name, "colour": COLOURS[i % len(COLOURS)], "motif": MOTIFS[i % len(MOTIFS)]}
            for i, name in enumerate(NAMES)]


def store_link(i):
    return f"market://details?id=org.numbers.sample{i + 1}"


def poster(out, app, size, turn, name):
    w, h = size
    surface, ctx = paint.canvas(w, h)
    frame = lambda c: paint.rounded_rect(c, 6, 6, w - 12, h - 12, 36)
    ctx.save()
    frame(ctx)
    ctx.clip()
    rng = random.Random(200 + turn)
    scenery.sky(ctx, w, h, tint(app["colour"], 0.6), tint(paint.SKY, 0.7))
    scenery.clouds(ctx, w, 40, h * 0.3, 3, rng, 0.85, (120, 200))
    scenery.hill(ctx, w, h, h * 0.85, 16, app["colour"], 1.0 + turn, 1.2)
    ctx.restore()
    paint.fill_outline(ctx, frame, paint.rgba(paint.WHITE, 0.0), paint.PLUM, 8)
    icon_size = 220
    promo.icon(ctx, app, w / 2 - icon_size / 2, h * 0.15, icon_size)
    paint.text(ctx, app["name"], w / 2, h * 0.15 + icon_size + 70, 80, paint.WHITE, paint.PLUM, 6,
               max_width=w - 120)
    paint.text(ctx, f"Poster {turn}", w / 2, h * 0.15 + icon_size + 150, 40, paint.PLUM,
               paint.WHITE, 4)
    paint.save(surface, out, name)


def documents():
    host = "{{host}}"
    banner = {}
    for turn in range(1, POSTER_TURNS + 1):
        banner[f"banner{turn}"] = [{
            "bannerlandscape": f"{host}/images/poster_landscape_{turn}.png",
            "bannerportrait": f"{host}/images/poster_portrait_{turn}.png",
            "ituneslink": store_link(turn - 1),
        }]
    moregames = {"moregame": [{"icon": f"{host}/images/icon_{i + 1}.png",
                               "ituneslink": store_link(i), "appname": name}
                              for i, name in enumerate(NAMES)]}
    single = {"singlegame": [{"icon": f"{host}/images/featured.png",
                              "ituneslink": store_link(len(NAMES))}]}
    return {"banner.json": banner, "moregames.json": moregames, "singlegame.json": single}


def outputs():
    files = [f"{FOLDER}/{name}" for name in documents()]
    for turn in range(1, POSTER_TURNS + 1):
        files += [f"{FOLDER}/images/poster_landscape_{turn}.png",
                  f"{FOLDER}/images/poster_portrait_{turn}.png"]
    files += [f"{FOLDER}/images/icon_{i + 1}.png" for i in range(len(NAMES))]
    files.append(f"{FOLDER}/images/featured.png")
    return files


def build(out):
    (out / FOLDER / "images").mkdir(parents=True, exist_ok=True)
    for name, document in documents().items():
        (out / FOLDER / name).write_text(json.dumps(document, indent=1) + "\n")
    everyone = apps()
    for turn in range(1, POSTER_TURNS + 1):
        app = everyone[turn - 1]
        poster(out, app, LANDSCAPE, turn, f"{FOLDER}/images/poster_landscape_{turn}.png")
        poster(out, app, PORTRAIT, turn, f"{FOLDER}/images/poster_portrait_{turn}.png")
    for i, app in enumerate(everyone):
        paint.save(promo.icon_picture(app, ICON), out, f"{FOLDER}/images/icon_{i + 1}.png")
    featured = {"name": "Number Rockets", "colour": paint.CORAL, "motif": "shapes"}
    paint.save(promo.icon_picture(featured, FEATURED_ICON), out, f"{FOLDER}/images/featured.png")
