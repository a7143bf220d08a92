"""Alert pop-up: the cross-promotion poster shown until the feed's own poster arrives (landscape
and portrait) and the close button that sits on it.

The close button stands at (885, 655) on the landscape poster and at (655, 885) on the portrait
one (y up), so the posters are 940 x 700 and 700 x 940 with the button in the top-right corner.
"""
import random

import paint
import promo
import scenery
from paint import tint, shade, rgba

GROUP = "ui_poster"

LANDSCAPE = (940, 700)
PORTRAIT = (700, 940)
CLOSE = (84, 88)
APP = promo.APPS[0]


def poster(out, size, name):
    w, h = size
    portrait = h > w
    surface, ctx = paint.canvas(w, h)
    frame = lambda c: paint.rounded_rect(c, 6, 6, w - 12, h - 12, 36)
    ctx.save()
    frame(ctx)
    ctx.clip()
    rng = random.Random(61)
    scenery.sky(ctx, w, h, tint(paint.SKY, 0.2), tint(paint.SKY, 0.75))
    paint.sunburst(ctx, w / 2, h * 0.42, max(w, h) * 0.8, paint.WHITE, 22, 0.35)
    scenery.clouds(ctx, w, 40, h * 0.3, 4, rng, 0.85, (120, 200))
    scenery.hill(ctx, w, h, h * 0.8, 18, tint(APP["colour"], 0.25), 0.8, 1.4)
    scenery.hill(ctx, w, h, h * 0.88, 12, APP["colour"], 2.6, 1.1)
    scenery.meadow_flowers(ctx, 0, w, h * 0.82, h - 10, 30, rng, (8, 13), 0.9)
    ctx.restore()
    paint.fill_outline(ctx, frame, rgba(paint.WHITE, 0.0), paint.PLUM, 8)
    icon_size = 220 if portrait else 200
    icon_y = h * (0.2 if portrait else 0.12)
    promo.icon(ctx, APP, w / 2 - icon_size / 2, icon_y, icon_size)
    title_y = icon_y + icon_size + 70
    paint.sticker_text(ctx, APP["name"], w / 2, title_y, 92, [paint.CORAL, paint.ORANGE, paint.SUN,
                                                              paint.GRASS, paint.SKY, paint.PURPLE],
                       max_width=w - 120)
    paint.text(ctx, APP["tagline"] + "!", w / 2, title_y + 80, 40, paint.PLUM, paint.WHITE, 4,
               max_width=w - 140)
    bw, bh = 300, 96
    paint.paste(ctx, paint.button(bw, bh, paint.GRASS, "play", shape="rounded", label="Play now",
                                  label_size=40, icon_scale=0.5), w / 2 - bw / 2, title_y + 130)
    for side in (-1, 1):
        paint.shiny_star(ctx, w / 2 + side * (icon_size / 2 + 60), icon_y + icon_size / 2, 34)
    paint.save(surface, out, name)


def outputs():
    return ["web_poster1.png", "web_posterPortrait.png", "web_close.png"]


def build(out):
    poster(out, LANDSCAPE, "web_poster1.png")
    poster(out, PORTRAIT, "web_posterPortrait.png")
    paint.save(paint.button(*CLOSE, paint.CORAL, "close", icon_scale=0.6), out, "web_close.png")
