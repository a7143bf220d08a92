"""House-ad banner: the strip at the bottom of the activity picker and the three banners of the
maker's other apps that take turns on it.

The strip stands at design y 44 across the screen, under the tiles (which end at y 270), so it is
1024 x 92; the banners sit at its centre, 680 x 84, and the first banner is also the tap area.
"""
import paint
import promo
from paint import tint, shade, rgba

GROUP = "ui_houseads"

STRIP = (1024, 92)
BANNER = (680, 84)


def outputs():
    return ["blck.png"] + [f"banner_ad_{i}.png" for i in range(1, 4)]


def strip(out):
    w, h = STRIP
    surface, ctx = paint.canvas(w, h)
    ctx.rectangle(0, 0, w, h)
    ctx.set_source(paint.vertical_gradient(0, h, rgba(paint.PLUM, 0.75), rgba(paint.PLUM, 0.9)))
    ctx.fill()
    ctx.rectangle(0, 0, w, 3)
    ctx.set_source_rgba(*rgba(paint.WHITE, 0.35))
    ctx.fill()
    paint.save(surface, out, "blck.png")


def banner(out, index):
    app = promo.APPS[index - 1]
    w, h = BANNER
    surface, ctx = paint.canvas(w, h)
    body = lambda c: paint.rounded_rect(c, 2, 2, w - 4, h - 4, 20)
    fill = paint.vertical_gradient(0, h, tint(app["colour"], 0.6), tint(app["colour"], 0.2))
    paint.fill_outline(ctx, body, fill, paint.WHITE, 3)
    ctx.save()
    body(ctx)
    ctx.clip()
    paint.sunburst(ctx, 50, h / 2, 260, paint.WHITE, 16, 0.35)
    ctx.restore()
    promo.icon(ctx, app, 10, 7, h - 14)
    paint.text(ctx, app["name"], 96, 30, 32, paint.WHITE, paint.PLUM, 4, align="left", max_width=360)
    paint.text(ctx, app["tagline"], 98, 62, 20, paint.PLUM, None, align="left", max_width=360)
    bw, bh = 150, 66
    paint.paste(ctx, paint.button(bw, bh, paint.ORANGE, shape="rounded", label="Play", label_size=30),
                w - bw - 14, (h - bh) / 2 + 3)
    paint.save(surface, out, f"banner_ad_{index}.png")


def build(out):
    strip(out)
    for index in range(1, 4):
        banner(out, index)
