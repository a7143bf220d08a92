"""Count and pair: the object boards, the eighteen countable objects, the numeral slot (its empty
shadow and its numeral), the invisible drop area and the two frames of the pointing hand.

Sizes follow from the game's placements (y up in each picture's own space):
- objects sit on a board between x 52 and 194 and y 132 and 303 at scales 0.4 to 1.0, and the
  numeral slot sits at (120, 61), so a board is 236 x 350 with the slot in its lower part; boards
  stand 245 apart, so neighbours keep a small gap;
- an object is drawn at 120 px, so ten of them at scale 0.4 (48 px, 66 apart) do not touch and a
  single one at scale 1.0 fills the middle of the board;
- the numeral slot (110 x 96) fits under the lowest objects;
- the drop area stands on the board, 200 x 300, fully transparent (only its box is used);
- the hand is a child of an object, its centre 20 px below the object's centre, so its fingertip
  is drawn 25 px above the hand's centre (just above the object's centre).
"""
import math

import numerals
import objects
import paint
from paint import tint, shade, rgba

GROUP = "ui_pairing"

BOARD = (236, 350)
SLOT = (120, 61)
NUMERAL = (110, 96)
OBJECT = 120
DROP = (200, 300)
HAND = (130, 196)
HAND_SCALE = 1.3
SKIN = paint.mix(paint.CREAM, paint.ORANGE, 0.35)


def outputs():
    names = ["pair_board1.png", "detectDiff.png", "Indication_Hand_Anim_1.png",
             "Indication_Hand_Anim_2.png"]
    names += [f"pair_no{n}.png" for n in range(1, 11)] + [f"pair_shadow{n}.png" for n in range(1, 11)]
    names += [f"object_{i}.png" for i in range(1, len(objects.OBJECTS) + 1)]
    return names


def board(out):
    w, h = BOARD
    surface, ctx = paint.canvas(w, h)
    x, y, bw, bh = 5, 5, w - 10, h - 14
    frame = lambda c: paint.rounded_rect(c, x, y, bw, bh, 28)
    paint.soft_shadow(ctx, frame, 0, 6, 4, 0.3)
    paint.fill_outline(ctx, frame, paint.vertical_gradient(y, y + bh, tint(paint.WOOD, 0.2),
                                                           shade(paint.WOOD, 0.1)), paint.PLUM, paint.OUTLINE)
    inner = lambda c: paint.rounded_rect(c, x + 14, y + 14, bw - 28, bh - 28, 18)
    paint.fill_outline(ctx, inner, paint.vertical_gradient(y, y + bh, tint(paint.CREAM, 0.6), paint.CREAM),
                       shade(paint.WOOD, 0.35), 3)
    paint.gloss(ctx, x, y, bw, bh * 0.5, 28, 0.25)
    # The empty numeral slot, where the number appears once its character is brought here.
    sx, sy = SLOT[0], h - SLOT[1]
    sw, sh = NUMERAL[0] - 4, NUMERAL[1] - 8
    slot = lambda c: paint.rounded_rect(c, sx - sw / 2, sy - sh / 2, sw, sh, 18)
    paint.fill_outline(ctx, slot, rgba(tint(paint.WOOD, 0.6), 0.55), None)
    paint.dashed_line(ctx, slot, rgba(shade(paint.WOOD, 0.3), 0.8), 3, [9, 7])
    # Nail heads in the frame's corners.
    for nx, ny in ((x + 7, y + 7), (x + bw - 7, y + 7), (x + 7, y + bh - 7), (x + bw - 7, y + bh - 7)):
        paint.fill_outline(ctx, lambda c, nx=nx, ny=ny: paint.circle(c, nx, ny, 3.5),
                           tint(paint.SUN, 0.2), shade(paint.WOOD, 0.5), 1.5)
    paint.save(surface, out, "pair_board1.png")


def numeral_picture(number, style):
    w, h = NUMERAL
    surface, ctx = paint.canvas(w, h)
    height = h - 12
    if numerals.width_of(number, height) > w - 8:
        height *= (w - 8) / numerals.width_of(number, height)
    numerals.numeral(ctx, number, w / 2, h / 2, height, style)
    return surface


def hand(pressed):
    w, h = HAND
    surface, ctx = paint.canvas(w, h)
    drop = 6 if pressed else 0
    tip = (w / 2 - 5, h / 2 - 25 + drop)  # 5 px above the object's centre when up
    if pressed:
        ctx.save()
        ctx.set_source_rgba(*rgba(paint.WHITE, 0.95))
        ctx.set_line_width(3.5)
        for r, a in ((14, 0.9), (22, 0.55)):
            ctx.set_source_rgba(*rgba(paint.WHITE, a))
            ctx.new_sub_path()
            ctx.arc(tip[0], tip[1] - 2, r * HAND_SCALE, math.pi * 1.05, math.pi * 1.95)
            ctx.stroke()
        ctx.restore()
    ctx.save()
    ctx.translate(*tip)
    ctx.scale(HAND_SCALE, HAND_SCALE)
    fx, fy = -9, 0

    def finger(c):
        paint.rounded_rect(c, fx, fy, 18, 42, 9)

    def palm(c):
        paint.rounded_rect(c, fx - 14, fy + 32, 54, 44, 18)

    def thumb(c):
        paint.rounded_rect(c, fx - 22, fy + 40, 24, 16, 8)

    def knuckles(c):
        for i in range(3):
            paint.rounded_rect(c, fx + 12 + i * 0.5, fy + 32 + i * 13, 18, 15, 7)

    ctx.save()
    ctx.push_group()
    for part in (palm, finger, thumb, knuckles):
        ctx.new_path()
        part(ctx)
        ctx.set_source_rgba(*rgba(paint.PLUM))
        ctx.set_line_width(9)
        ctx.stroke()
    for part in (palm, finger, thumb, knuckles):
        ctx.new_path()
        part(ctx)
        ctx.set_source(paint.vertical_gradient(fy, fy + 76, tint(SKIN, 0.3), shade(SKIN, 0.08)))
        ctx.fill()
    ctx.pop_group_to_source()
    ctx.paint()
    ctx.restore()
    ctx.save()
    ctx.set_source_rgba(*rgba(shade(SKIN, 0.4), 0.7))
    ctx.set_line_width(2)
    for i in range(1, 3):
        ctx.move_to(fx + 14, fy + 32 + i * 13)
        ctx.line_to(fx + 28, fy + 32 + i * 13)
    ctx.stroke()
    ctx.set_source_rgba(*rgba(paint.WHITE, 0.7))
    paint.rounded_rect(ctx, fx + 4, fy + 5, 5, 12, 2.5)
    ctx.fill()
    ctx.restore()
    # A sleeve cuff, so the hand reads as a friendly cartoon hand.
    paint.fill_outline(ctx, lambda c: paint.rounded_rect(c, fx - 16, fy + 72, 58, 16, 7), paint.SKY,
                       paint.PLUM, 4)
    ctx.restore()
    return surface


def build(out):
    board(out)
    for n in range(1, 11):
        paint.save(numeral_picture(n, "solid"), out, f"pair_no{n}.png")
        paint.save(numeral_picture(n, "shadow"), out, f"pair_shadow{n}.png")
    for i in range(1, len(objects.OBJECTS) + 1):
        paint.save(objects.draw(i, OBJECT), out, f"object_{i}.png")
    paint.save(paint.canvas(*DROP)[0], out, "detectDiff.png")
    paint.save(hand(False), out, "Indication_Hand_Anim_1.png")
    paint.save(hand(True), out, "Indication_Hand_Anim_2.png")
