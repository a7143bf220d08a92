"""Memory match: four card backs, ten card faces of the same size, three level-complete banners.

Cards are CARD_W x CARD_H so that sixteen of them at 0.8 scale still leave a gap between the
rows of the densest board (slots 163 design units apart). A face shows its numeral and as many
dots, so a pair is the same picture and also a small counting exercise.
"""
import math

import numerals
import paint
from paint import PLUM, WHITE, rgba, shade, tint

GROUP = "match"
CARD_W, CARD_H = 176, 190
RADIUS = 22
BACKS = {1: (paint.CORAL, "stars"), 2: (paint.SKY, "dots"), 3: (paint.GRASS, "flowers"),
         4: (paint.PURPLE, "hearts")}
BANNERS = {1: "Well done!", 2: "Impressive!", 3: "Intelligent!"}
BANNER_W, BANNER_H = 640, 420


def outputs():
    return ([f"match_board{k}.png" for k in BACKS] + [f"match_board_open{n}.png" for n in range(1, 11)]
            + [f"BG_Level_Completed_{k}.png" for k in BANNERS])


def card_body(c):
    paint.rounded_rect(c, 5, 4, CARD_W - 10, CARD_H - 12, RADIUS)


def card_base(fill_pattern):
    surface, ctx = paint.canvas(CARD_W, CARD_H)
    paint.soft_shadow(ctx, card_body, 0, 4, 3, 0.3)
    paint.fill_outline(ctx, card_body, fill_pattern)
    return surface, ctx


def back_pattern(ctx, colour, kind):
    ctx.save()
    card_body(ctx)
    ctx.clip()
    light = rgba(tint(colour, 0.45), 0.7)
    for row in range(6):
        for col in range(5):
            x = 14 + col * 38 + (19 if row % 2 else 0)
            y = 20 + row * 32
            ctx.new_path()
            if kind == "stars":
                paint.star(ctx, x, y, 9)
            elif kind == "dots":
                paint.circle(ctx, x, y, 6)
            elif kind == "flowers":
                for a in range(5):
                    t = a * 2 * math.pi / 5
                    paint.circle(ctx, x + 5 * math.cos(t), y + 5 * math.sin(t), 3.6)
            else:
                paint.heart(ctx, x, y, 15)
            ctx.set_source_rgba(*light)
            ctx.fill()
    ctx.restore()


def back(out, k):
    colour, kind = BACKS[k]
    surface, ctx = card_base(paint.vertical_gradient(4, CARD_H - 8, tint(colour, 0.15), shade(colour, 0.12)))
    back_pattern(ctx, colour, kind)
    paint.dashed_line(ctx, lambda c: paint.rounded_rect(c, 14, 13, CARD_W - 28, CARD_H - 30, RADIUS - 8),
                      rgba(WHITE, 0.8), 3, [9, 7])
    cx, cy = CARD_W / 2, (CARD_H - 8) / 2
    paint.fill_outline(ctx, lambda c: paint.circle(c, cx, cy, 44),
                       paint.radial_gradient(cx - 10, cy - 12, 56, WHITE, paint.CREAM), PLUM, 5)
    paint.text(ctx, "?", cx, cy + 2, 62, colour, PLUM, 4)
    paint.gloss(ctx, 5, 4, CARD_W - 10, CARD_H - 12, RADIUS, 0.3)
    paint.save(surface, out, f"match_board{k}.png")


def counting_dots(ctx, n, cx, y, colour):
    rows = [n] if n <= 5 else [5, n - 5]
    for r, count in enumerate(rows):
        for i in range(count):
            x = cx + (i - (count - 1) / 2) * 24
            paint.fill_outline(ctx, lambda c, x=x, y=y + r * 24: paint.circle(c, x, y, 8.5),
                               paint.radial_gradient(x - 3, y + r * 24 - 3, 10, tint(colour, 0.4), colour),
                               PLUM, 2.5)


def face(out, n):
    colour = paint.NUMBER_COLOURS[n]
    surface, ctx = card_base(paint.vertical_gradient(4, CARD_H - 8, WHITE, paint.CREAM))
    ctx.save()
    ctx.set_source_rgba(*rgba(tint(colour, 0.3)))
    ctx.set_line_width(5)
    paint.rounded_rect(ctx, 13, 12, CARD_W - 26, CARD_H - 28, RADIUS - 8)
    ctx.stroke()
    ctx.restore()
    cx = CARD_W / 2
    paint.sunburst(ctx, cx, 72, 70, tint(colour, 0.5), 14, 0.45)
    numerals.numeral(ctx, n, cx, 72, 92)
    counting_dots(ctx, n, cx, 140 if n <= 5 else 132, colour)
    paint.save(surface, out, f"match_board_open{n}.png")


def banner(out, k):
    surface, ctx = paint.canvas(BANNER_W, BANNER_H)
    cx = BANNER_W / 2
    paint.sunburst(ctx, cx, 220, 230, paint.SUN, 18, 0.55)
    paint.card(ctx, 70, 120, BANNER_W - 140, 260, radius=30)
    for dx, dy, r in ((-120, 70, 40), (0, 52, 54), (120, 70, 40)):
        paint.shiny_star(ctx, cx + dx, dy, r, paint.SUN, 5)
    paint.ribbon(ctx, cx, 214, 440, 96, (paint.CORAL, paint.TEAL, paint.PURPLE)[k - 1], BANNERS[k], 50)
    paint.text(ctx, "Level complete", cx, 312, 34, PLUM, None)
    for x, y, colour in ((120, 312, paint.SKY), (520, 312, paint.PINK)):
        paint.shiny_star(ctx, x, y, 16, colour, 3.5)
    paint.save(surface, out, f"BG_Level_Completed_{k}.png")


def build(out):
    for k in BACKS:
        back(out, k)
    for n in range(1, 11):
        face(out, n)
    for k in BANNERS:
        banner(out, k)
