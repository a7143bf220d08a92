"""More-games pop-up: the list cards (landscape and portrait), their header frames, the game boxes,
the placeholder icon and the connecting screen with its spinner.

Sizes from the placements (y up in each picture's own space):
- landscape: header centred at (415.5, 338) on the card, so card and header are 831 x 676; the
  list (card width x 580) starts at y 18, the close button stands at (788, 636) on the title bar;
- portrait: list card width x 920 from y 18, close at (704, 987), boxes at x 192 and 560, so the
  card is 752 x 1030;
- boxes are 128 apart with the icon at (59, 59.5) and the name at (120, 90): 119 high, 376 wide
  (346 in portrait), so both columns fit inside the list's rim, the icon 100 px.
"""
import math

import cairo

import paint
from paint import tint, shade, rgba

GROUP = "ui_moregames"
W, H = 1024, 768

LANDSCAPE = {"card": (831, 676), "list_top": 676 - 18 - 580, "list_bottom": 676 - 18,
             "names": ("web_moregameAlert.png", "web_alert_upper.png", "game_box.png"), "box_w": 376}
PORTRAIT = {"card": (752, 1030), "list_top": 1030 - 18 - 920, "list_bottom": 1030 - 18,
            "names": ("web_moregameAlert1.png", "web_alert_upper1.png", "game_box1.png"), "box_w": 346}
BOX_H = 119
ICON = (59, 59.5)
ICON_SIZE = 100
NAME_X = 120
SPINNER = 96


def outputs():
    return [*LANDSCAPE["names"], *PORTRAIT["names"], "web_icon.png", "web_connecting_alert.png",
            "web_progress_loading.png"]


def card(out, layout):
    w, h = layout["card"]
    card_name, header_name, _ = layout["names"]
    top, bottom = layout["list_top"], layout["list_bottom"]
    surface, ctx = paint.canvas(w, h)
    paint.card(ctx, 6, 6, w - 12, h - 12, radius=32, shadow=False)
    paint.fill_outline(ctx, lambda c: paint.rounded_rect(c, 16, top, w - 32, bottom - top, 18),
                       tint(paint.SKY, 0.8), None)
    paint.save(surface, out, card_name)

    # The header frame: a title bar above the list and a rim round it; the list shows through.
    surface, ctx = paint.canvas(w, h)
    ctx.save()
    ctx.set_fill_rule(cairo.FILL_RULE_EVEN_ODD)
    paint.rounded_rect(ctx, 6, 6, w - 12, h - 12, 32)
    paint.rounded_rect(ctx, 16, top, w - 32, bottom - top, 18)
    ctx.set_source(paint.vertical_gradient(0, h, tint(paint.PURPLE, 0.15), shade(paint.PURPLE, 0.1)))
    ctx.fill()
    ctx.restore()
    paint.fill_outline(ctx, lambda c: paint.rounded_rect(c, 6, 6, w - 12, h - 12, 32), rgba(paint.WHITE, 0.0),
                       paint.PLUM, 7)
    paint.fill_outline(ctx, lambda c: paint.rounded_rect(c, 16, top, w - 32, bottom - top, 18),
                       rgba(paint.WHITE, 0.0), paint.PLUM, 4)
    paint.gloss(ctx, 6, 6, w - 12, top * 1.6, 32, 0.3)
    paint.sticker_text(ctx, "More Games", w / 2, top / 2 + 3, 44, [paint.SUN, paint.WHITE], max_width=w * 0.5,
                       tilt=0.04)
    for sx in (w / 2 - 200, w / 2 + 200):
        paint.shiny_star(ctx, sx, top / 2 + 3, 16)
    paint.save(surface, out, header_name)


def box(out, layout):
    w, h = layout["box_w"], BOX_H
    surface, ctx = paint.canvas(w, h)
    body = lambda c: paint.rounded_rect(c, 4, 4, w - 8, h - 10, 22)
    paint.soft_shadow(ctx, body, 0, 3, 2, 0.25)
    paint.fill_outline(ctx, body, paint.vertical_gradient(4, h, paint.WHITE, tint(paint.SUN, 0.75)),
                       paint.PLUM, 4)
    ix, iy = ICON[0], h - ICON[1]
    half = ICON_SIZE / 2 + 4
    paint.fill_outline(ctx, lambda c: paint.rounded_rect(c, ix - half, iy - half, 2 * half, 2 * half, 24),
                       rgba(tint(paint.PURPLE, 0.7), 0.6), None)
    # A "free" badge and rating stars under the name (the name label is drawn by the game).
    paint.fill_outline(ctx, lambda c: paint.rounded_rect(c, NAME_X, h - 50, 76, 30, 15), paint.GRASS,
                       paint.PLUM, 3)
    paint.text(ctx, "FREE", NAME_X + 38, h - 35, 17, paint.WHITE, paint.PLUM, 2.5)
    for i in range(5):
        paint.shiny_star(ctx, NAME_X + 100 + i * 24, h - 35, 10, paint.SUN, 2)
    paint.save(surface, out, layout["names"][2])


def connecting(out):
    surface, ctx = paint.canvas(W, H)
    ctx.set_source_rgba(*rgba(paint.mix(paint.PLUM, paint.BLACK, 0.5)))
    ctx.paint()
    paint.text(ctx, "Connecting...", W / 2, H - 360 - 110, 44, paint.WHITE, paint.PLUM)
    paint.save(surface, out, "web_connecting_alert.png")

    surface, ctx = paint.canvas(SPINNER, SPINNER)
    colours = [paint.CORAL, paint.ORANGE, paint.SUN, paint.GRASS, paint.TEAL, paint.SKY, paint.BLUE,
               paint.PURPLE, paint.PINK, paint.WHITE]
    c = SPINNER / 2
    for i, colour in enumerate(colours):
        a = -math.pi / 2 + i * 2 * math.pi / len(colours)
        r = 5 + 6 * i / len(colours)
        paint.fill_outline(ctx, lambda k, a=a, r=r: paint.circle(k, c + (c - 14) * math.cos(a),
                                                                 c + (c - 14) * math.sin(a), r),
                           colour, paint.PLUM, 2.5)
    paint.save(surface, out, "web_progress_loading.png")


def placeholder_icon(out):
    surface, ctx = paint.canvas(ICON_SIZE, ICON_SIZE)
    path = lambda c: paint.rounded_rect(c, 3, 3, ICON_SIZE - 6, ICON_SIZE - 6, 22)
    paint.fill_outline(ctx, path, paint.vertical_gradient(0, ICON_SIZE, tint(paint.SKY, 0.5), paint.SKY),
                       paint.PLUM, 4)
    paint.shiny_star(ctx, ICON_SIZE / 2, ICON_SIZE / 2 + 3, 30)
    paint.face(ctx, ICON_SIZE / 2, ICON_SIZE / 2 + 8, 9)
    paint.gloss(ctx, 3, 3, ICON_SIZE - 6, ICON_SIZE - 6, 22, 0.3)
    paint.save(surface, out, "web_icon.png")


def build(out):
    for layout in (LANDSCAPE, PORTRAIT):
        card(out, layout)
        box(out, layout)
    connecting(out)
    placeholder_icon(out)
