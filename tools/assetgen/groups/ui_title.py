"""Title screen: its background, the title board with its two words, the play button and its
swaying label, the side buttons, the loading screen and the featured-game frame.

Sizes from the placements (y up in each picture's own space):
- the title board holds three characters (about 70 x 100 at scale 0.35) with their feet at
  y 423 to 436 and x 165 to 398, and the words at (306, 349) and (293, 238), so it is 600 x 560
  with a sign whose top edge the characters stand on and the two words on the sign;
- the play button carries its label at (133, 46) with anchor (0.5, 0): 266 wide, 170 high,
  the label (200 x 96) standing on the lower part of the face;
- the loading bar frame carries the bar at its (243, 23): 486 x 50, the bar 462 x 28;
- the featured-game frame shows the icon (102 px at scale 110/102) through a window 13 px above
  its centre, and the rays turn behind both.
"""
import math
import random

import cairo

import numerals
import paint
import promo
import scenery
from paint import tint, shade, rgba

GROUP = "ui_title"
W, H = 1024, 768

TITLE = (600, 560)
SIGN_TOP = 560 - 430  # the characters' feet stand on the sign's top edge
PLAY = (266, 170)
PLAY_LABEL = (200, 96)
RATE = (170, 104)
ROUND = (100, 104)
BAR_BACK = (486, 50)
BAR_CENTRE_Y = 50 - 23  # from the top
BAR = (462, 28)
RAYS = 720
LOADING_TITLE = (560, 330)
FRAME = (150, 176)
ICON = 102
WINDOW = 110
FRAME_RAYS = 260
TITLE_WORD = (470, 120)

WORD_COLOURS = [paint.CORAL, paint.ORANGE, paint.SUN, paint.GRASS, paint.TEAL, paint.SKY, paint.PURPLE,
                paint.PINK]
WORD_1 = "Numbers"
WORD_2 = "1 to 10"


def outputs():
    return ["splash_bg.png", "play.png", "play1.png", "title.png", "title1.png", "title2.png",
            "BT_Rateus_splash.png", "BT_info.png", "loading_bg.png", "loading_rays.png",
            "loading_title.png", "loading_bar_back.png", "loading_inside.png",
            "web_New_Game_Frame.png", "web_new_game_icon.png", "web_rays.png"]


def rainbow(ctx, cx, cy, r, band, alpha):
    colours = [paint.CORAL, paint.ORANGE, paint.SUN, paint.GRASS, paint.SKY, paint.PURPLE]
    ctx.save()
    ctx.set_line_cap(cairo.LINE_CAP_BUTT)
    for i, colour in enumerate(colours):
        ctx.new_path()
        ctx.arc(cx, cy, r - i * band, math.pi, 2 * math.pi)
        ctx.set_source_rgba(*rgba(tint(colour, 0.25), alpha))
        ctx.set_line_width(band + 0.5)
        ctx.stroke()
    ctx.restore()


def splash_bg(out):
    surface, ctx = paint.canvas(W, H)
    rng = random.Random(41)
    scenery.sky(ctx, W, H, tint(paint.SKY, 0.25), tint(paint.SKY, 0.8))
    paint.sunburst(ctx, W / 2, H * 0.62, 760, tint(paint.SUN, 0.5), 24, 0.35)
    rainbow(ctx, W / 2, H * 0.78, 470, 26, 0.75)
    scenery.clouds(ctx, W, 40, 230, 6, rng, 0.9, (120, 200))
    scenery.sun(ctx, 250, 92, 46)
    for base_y, amp, colour, phase, waves in ((560, 30, tint(paint.TEAL, 0.45), 0.3, 1.3),
                                              (610, 22, tint(paint.GRASS, 0.3), 2.2, 1.8),
                                              (680, 14, tint(paint.GRASS, 0.1), 4.0, 1.2)):
        scenery.hill(ctx, W, H, base_y, amp, colour, phase, waves)
    scenery.meadow_flowers(ctx, 0, W, 600, 760, 40, rng, (7, 12), 0.85)
    scenery.grass_blades(ctx, 0, W, 690, 140, rng, (8, 20))
    for x, height in ((60, 170), (970, 190)):
        scenery.tree(ctx, x, 600, height, tint(paint.GRASS, 0.15), paint.PLUM)
    paint.save(surface, out, "splash_bg.png")


def title_board(out):
    w, h = TITLE
    surface, ctx = paint.canvas(w, h)
    x0, x1 = 30, w - 30
    top, bottom = SIGN_TOP, h - 160

    def sign(c):
        paint.rounded_rect(c, x0, top, x1 - x0, bottom - top, 46)

    # Posts, then the sign on them.
    for px in (x0 + 70, x1 - 70):
        paint.fill_outline(ctx, lambda c, px=px: paint.rounded_rect(c, px - 13, bottom - 20, 26, 110, 8),
                           paint.vertical_gradient(bottom, bottom + 90, tint(paint.WOOD, 0.1),
                                                   shade(paint.WOOD, 0.2)))
    paint.soft_shadow(ctx, sign, 0, 10, 8, 0.3)
    paint.fill_outline(ctx, sign, paint.vertical_gradient(top, bottom, tint(paint.WOOD, 0.25),
                                                          shade(paint.WOOD, 0.1)), paint.PLUM, 6)
    inner = lambda c: paint.rounded_rect(c, x0 + 16, top + 16, x1 - x0 - 32, bottom - top - 32, 32)
    paint.fill_outline(ctx, inner, paint.vertical_gradient(top, bottom, tint(paint.CREAM, 0.6),
                                                           paint.CREAM), shade(paint.WOOD, 0.35), 3)
    paint.gloss(ctx, x0, top, x1 - x0, (bottom - top) * 0.7, 46, 0.3)
    # A grassy edge along the top, where the characters stand.
    ctx.save()
    rng = random.Random(5)
    paint.fill_outline(ctx, lambda c: paint.rounded_rect(c, x0 + 6, top - 9, x1 - x0 - 12, 20, 10),
                       paint.vertical_gradient(top - 9, top + 11, tint(paint.GRASS, 0.15),
                                               shade(paint.GRASS, 0.15)), paint.PLUM, 4)
    for i in range(5):
        fx = x0 + 40 + i * (x1 - x0 - 80) / 4 + rng.uniform(-10, 10)
        paint.flower(ctx, fx, top - 4, 9, WORD_COLOURS[i * 2 % 8], paint.SUN, 5, paint.PLUM, 2)
    ctx.restore()
    paint.save(surface, out, "title.png", trim=True)


def title_words(out):
    for name, word, size, colours in (("title1.png", WORD_1, 104, WORD_COLOURS),
                                      ("title2.png", WORD_2, 92, [paint.CORAL, paint.BLUE, paint.BLUE,
                                                                  paint.ORANGE, paint.WOOD])):
        surface, ctx = paint.canvas(*TITLE_WORD)
        paint.sticker_text(ctx, word, surface.get_width() / 2, 60, size, colours,
                           max_width=surface.get_width() - 20)
        paint.save(surface, out, name)


def play_buttons(out):
    w, h = PLAY
    paint.save(paint.button(w, h, paint.GRASS, shape="rounded"), out, "play.png")
    lw, lh = PLAY_LABEL
    surface, ctx = paint.canvas(lw, lh)
    paint.icon_play(ctx, 36, lh / 2, 58)
    paint.text(ctx, "Play", 132, lh / 2, 56, paint.WHITE, paint.PLUM, 5)
    paint.save(surface, out, "play1.png")


def loading_screen(out):
    surface, ctx = paint.canvas(W, H)
    ctx.set_source(paint.radial_gradient(525, 300, 700, tint(paint.SKY, 0.55), tint(paint.BLUE, 0.35)))
    ctx.paint()
    rng = random.Random(17)
    for _ in range(40):
        x, y = rng.uniform(0, W), rng.uniform(0, H)
        ctx.save()
        ctx.set_source_rgba(1, 1, 1, rng.uniform(0.25, 0.6))
        paint.star(ctx, x, y, rng.uniform(4, 9), None, 4)
        ctx.fill()
        ctx.restore()
    scenery.clouds(ctx, W, 600, 740, 7, rng, 0.9, (160, 260))
    paint.save(surface, out, "loading_bg.png")

    surface, ctx = paint.canvas(RAYS, RAYS)
    paint.sunburst(ctx, RAYS / 2, RAYS / 2, RAYS / 2, paint.WHITE, 20, 0.55)
    paint.save(surface, out, "loading_rays.png")

    w, h = LOADING_TITLE
    surface, ctx = paint.canvas(w, h)
    badge = lambda c: paint.rounded_rect(c, 20, 20, w - 40, h - 52, 60)
    paint.soft_shadow(ctx, badge, 0, 10, 8, 0.3)
    paint.fill_outline(ctx, badge, paint.vertical_gradient(20, h - 32, tint(paint.CREAM, 0.5), paint.CREAM),
                       paint.PLUM, 7)
    paint.gloss(ctx, 20, 20, w - 40, h - 52, 60, 0.35)
    for i, n in enumerate((1, 2, 3)):
        numerals.numeral(ctx, n, w / 2 + (i - 1) * 100, 92, 96)
    paint.sticker_text(ctx, "Numbers 1 to 10", w / 2, 210, 66, WORD_COLOURS, max_width=w - 80)
    paint.save(surface, out, "loading_title.png")

    w, h = BAR_BACK
    surface, ctx = paint.canvas(w, h)
    cy = BAR_CENTRE_Y
    trough = lambda c: paint.rounded_rect(c, 4, cy - 21, w - 8, 42, 21)
    paint.soft_shadow(ctx, trough, 0, 4, 3, 0.3)
    paint.fill_outline(ctx, trough, paint.vertical_gradient(cy - 21, cy + 21, shade(paint.PLUM, 0.0),
                                                            tint(paint.PLUM, 0.25)), paint.WHITE, 4)
    paint.save(surface, out, "loading_bar_back.png")

    w, h = BAR
    surface, ctx = paint.canvas(w, h)
    fill = lambda c: paint.rounded_rect(c, 0, 0, w, h, h / 2)
    paint.fill_outline(ctx, fill, paint.vertical_gradient(0, h, tint(paint.SUN, 0.3), paint.ORANGE), None)
    ctx.save()
    fill(ctx)
    ctx.clip()
    ctx.set_source_rgba(1, 1, 1, 0.25)
    for x in range(-20, w + 20, 28):
        paint.polygon(ctx, [(x, h), (x + 12, h), (x + 26, 0), (x + 14, 0)])
    ctx.fill()
    ctx.restore()
    paint.gloss(ctx, 0, 0, w, h, h / 2, 0.45)
    paint.save(surface, out, "loading_inside.png")


def new_game_frame(out):
    w, h = FRAME
    surface, ctx = paint.canvas(w, h)
    cx, cy = w / 2, h / 2 - 13  # window centre, y down
    half = WINDOW / 2

    def frame(c):
        paint.rounded_rect(c, 4, 4, w - 8, h - 30, 30)

    def window(c):
        paint.rounded_rect(c, cx - half, cy - half, WINDOW, WINDOW, 24)

    ctx.save()
    ctx.push_group()
    paint.fill_outline(ctx, frame, paint.vertical_gradient(4, h - 26, tint(paint.SUN, 0.2), paint.ORANGE),
                       paint.PLUM, 5)
    paint.gloss(ctx, 4, 4, w - 8, h - 30, 30, 0.35)
    ctx.set_operator(cairo.OPERATOR_CLEAR)  # clear: the icon behind shows through the window
    window(ctx)
    ctx.fill()
    ctx.set_operator(cairo.OPERATOR_OVER)
    ctx.pop_group_to_source()
    ctx.paint()
    ctx.restore()
    ctx.save()
    window(ctx)
    ctx.set_source_rgba(*rgba(paint.PLUM))
    ctx.set_line_width(5)
    ctx.stroke()
    ctx.restore()
    paint.ribbon(ctx, w / 2, h - 24, w - 44, 34, paint.CORAL, "NEW", 22)
    paint.save(surface, out, "web_New_Game_Frame.png")

    paint.save(promo.icon_picture(promo.APPS[3], ICON), out, "web_new_game_icon.png")
    surface, ctx = paint.canvas(FRAME_RAYS, FRAME_RAYS)
    paint.sunburst(ctx, FRAME_RAYS / 2, FRAME_RAYS / 2, FRAME_RAYS / 2, tint(paint.SUN, 0.2), 14, 0.8)
    paint.save(surface, out, "web_rays.png")


def build(out):
    splash_bg(out)
    title_board(out)
    title_words(out)
    play_buttons(out)
    paint.save(paint.button(*RATE, paint.SUN, "star", shape="rounded", label="Rate", icon_scale=0.5,
                            label_size=34), out, "BT_Rateus_splash.png")
    paint.save(paint.button(*ROUND, paint.TEAL, "info"), out, "BT_info.png")
    loading_screen(out)
    new_game_frame(out)
